// Which task server runs a device: the HqU's placement first (QueryWhereDevInTS), then the
// device's own fixed setting `zq_fixtsserver` (one name, or several separated by ";" or ",").
// Every HqU question opens its own connection; nothing here takes a lock of its own, so the
// functions serve the user-interface thread and dialog workers alike.
#pragma once

#include <string>

#include "platform/cstring.h"

class CCommObj;
class CHqDataDocoment;
class CHqUObject;

// Answers longer than this are task-server keys of the HqU's table, not names to use.
constexpr std::size_t kTaskServerNameLimit = 15;

// The choice from the device's `zq_fixtsserver`: empty when the setting is; the one name when it
// holds one; with two or more names the first one the HqU at `hquAddress` reports with flag bit
// 2 (QueryTSInfo's flag4), empty when none does. A name the HqU cannot answer for is not
// available.
std::string ChooseFixedTaskServer(CCommObj& device, const std::string& hquAddress);

// The task server of the device: the HqU's answer, else the choice from the fixed setting of the
// document's object of that id; empty when neither knows one.
std::string& GetFixedTaskServer(const CString& id, CHqDataDocoment& document, std::string& result);

// The same, made ready for use and traced step by step: an answer over 15 characters is replaced
// by the first text of the record `hqu`'s task-server table holds under it (when it holds one);
// an empty answer, "127.0.0.1" or "localhost" (any case) becomes the console's server address.
// Never empty. `hqu` may be null (no translation); its table is read under the document's
// LockTaskServerCache().
std::string& ResolveTaskServer(CHqDataDocoment& document, CHqUObject* hqu, std::string& result,
                               const CString& id);

// Maps a task-server name through `hqu`'s cache: its name table first (the console's own server
// address is also looked up as "127.0.0.1"), else the server table under the name itself, whose
// name then becomes the label. Without a record: 1. Otherwise, unless the name is the console's
// server address, the name becomes the record's address; an empty label becomes the key found;
// the result is the record's running flag (0 or 1). Callers reading a document's
// central-control object hold its LockTaskServerCache().
int TranslateServerName(CHqUObject* hqu, std::string& name, std::string& label);

// One trace line "<label> :<value>\n" to the debugger output.
void DebugTrace(const char* label, const std::string& value);
