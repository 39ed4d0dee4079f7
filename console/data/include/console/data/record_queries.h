// Record reads through the web service, for single-server mode and the passive logs: the record
// list (GetRecorde.dyn), record deletion (DelRecord.dyn), the current states of a group's
// monitors (GetAllDyn.dyn) and the syslog and SNMP-trap logs (GetPassiveLog.log).
//
// Every request is one GET with its values in the query, each percent-encoded (UTF-8), so that
// '&', blanks or non-ASCII bytes in a host, id, group or server name cannot change the query.
// Replies are read with a time-out (SetRecordQueryTimeout, 60 s by default), so a stalled web
// service ends the request instead of freezing the page.
//
// Record-list reply: records each ended by '&' (text after the last '&' is ignored); a record is
// items "name,value;" (the first ',' separates, further ones are dropped); names and values are
// percent-encoded UTF-8. "zq_monitortime" and "zqrid" carry decimal numbers; every other value is
// "<text>?<tag>", the text decoded and typed by the tag (1 text, 2/3/5 int32, 4 int64, 6/7
// double, 8 block, 9 time; any other tag an empty value). "State" becomes "zq_stat" (Rollup's
// stored-state mapping), "Error" becomes "zq_statdes".
//
// Passive-log reply: XML whose first element carries ret="suc"; its first "fields" child holds
// one child per output (zqname, zqlabel in UTF-8, zqdatatype, zqunit, optional zqvar), its
// first "datas" child one child per record with an attribute per output. TinyXML resolves no
// external entity (a DOCTYPE is skipped as unknown markup), and the nesting is measured before
// it reads.
//
// Definition lists: the parsers empty the caller's list without deleting what it held (its
// owner is the caller); the definitions they create belong to the list's owner.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "console/data/record_row.h"
#include "console/data/return.h"
#include "foundation/values/time_face.h"

// Appends one row per record of the table between the two times (count 0: all, else at most
// that many). With definitions, only the items a definition names are kept besides the four
// fixed ones. A failed request writes a debugger line and leaves the rows as they were. Always
// false.
bool GetDataRecordThHqU(const std::string& table, RecordRows* rows, const std::string& server,
                        int port, int count, vorn::TimeFace begin, vorn::TimeFace end,
                        const std::list<CReturn*>* definitions);
// Deletes record `index` of table `id`: true when the reply is exactly "ok". A failed request
// throws the client's result code (int).
bool DeleteRecordThHqU(const std::string& server, int port, const std::string& host,
                       const std::string& id, std::int64_t index);
// The states of the monitors of a group: names[decoded table name] and ids[table number]. A
// failed request throws the client's result code (int). Always 1.
int GetAllDynThHqU(const std::string& server, int port, const std::string& host,
                   const std::string& group, std::unordered_map<std::string, std::int32_t>& names,
                   std::unordered_map<std::int32_t, std::int32_t>& ids, bool mode);
// Reads a passive log (log type "syslog", "snmptrap" or empty) into the definitions and rows:
// true when the reply was a successful log reply with at least one output. `logServerCopy` is
// not sent. A failed request writes a debugger line and gives false.
bool GetPassiveLogThHqU(const std::string& logType, const std::string& server,
                        const std::string& logServer, const std::string& taskServerId,
                        const std::string& host, RecordRows* rows, const std::string& logServerCopy,
                        int port, int count, vorn::TimeFace begin, vorn::TimeFace end,
                        std::list<CReturn*>* definitions);

// The record-list reply parser (above). Always false.
bool ParseRecordReplyText(const char* text, RecordRows* rows,
                          const std::list<CReturn*>* definitions);
// The same reply given as the GetAllDyn body: the name part before the first '&', the number
// part after it (without '&' both parts are the whole text).
void ParseAllDynReply(const std::string& text, std::unordered_map<std::string, std::int32_t>& names,
                      std::unordered_map<std::int32_t, std::int32_t>& ids);
// The passive-log reply parser (above): false for a text that does not parse, a first element
// without ret="suc", or no accepted output.
bool ParseLogReplyXml(std::list<CReturn*>* definitions, const char* text, RecordRows* rows);

// UTF-8 to the process code page through UTF-16; on any failure `out` is left as it was.
void Utf8ToLocalText(const char* utf8, std::string& out);
bool Utf8ToWide(const char* utf8, std::u16string& out);
bool WideToLocalText(const std::u16string& wide, std::string& out);

// Seconds a reply may stall before the request fails (default 60; negative: no limit).
void SetRecordQueryTimeout(int seconds);
int GetRecordQueryTimeout();
