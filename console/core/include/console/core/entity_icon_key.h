// The skin key of a tree node's icon: "<icon><size><colour>", where the icon is the one the
// entity template of the node's kind names (zqIcon), the size part says small, big, or big with
// alerts off, and the colour follows the node's display state. Trees, pages and maps fetch the
// icon's image under that key.
#pragma once

#include <string>

#include "platform/cstring.h"

class CCommObj;
class CHqDataDocoment;
struct TreeData;

// The size parts and colours a key is made of; the skin holds every combination for each icon
// that a template may name.
inline constexpr const char* kEntityIconSizes[] = {"_S_", "_B_", "_B_BELL_FORBIDDEN_"};
inline constexpr const char* kEntityIconColours[] = {"WHITE", "GREEN", "YELLOW", "RED", "GRAY"};

// The icon of a template that names none, or that cannot be read.
inline constexpr const char kEntityIconDefault[] = "COMMON";

// The key of a node whose object is not in the document.
inline constexpr const char kEntityIconNoObject[] = "COMMON_S_WHITE";

// The template whose icon a node shows, by the node's kind: "Group" for a top group (whose
// display state then becomes 1), "GroupOpen" or "Group" for a group as it is shown expanded or
// not, "CriticalMonitor" or "Monitor" for a monitor as it is important or not, and for a device
// "Switch", "SwtichRouter" or "Router" by its SNMP device type (0 or 2, 3, 4, read as atoi does),
// else its device type. The empty text for any other kind.
std::string EntityIconBaseName(TreeData& node, CCommObj& object, bool expanded);

// The colour part of a display state; a red monitor of plug-in "VADari" whose own state code is
// 4 shows white.
const char* EntityIconColour(int displayState, const std::string& pluginName, int objectState);

// The icon the template `baseName` names: the document's template cache when it knows it, else
// the template key on `server` (zqIcon), else "COMMON".
std::string LookUpEntityIcon(CHqDataDocoment& document, const std::string& server,
                             const std::string& baseName);

// The icon key of `node` in `document` (templates read from `server` when the cache does not
// have them). Never fails: a null node or a node without an object gives "COMMON_S_WHITE".
CString GetEntityIconKey(CHqDataDocoment& document, const std::string& server, TreeData* node,
                         bool large, bool expanded, bool alertsOff);

// The same for the application's document and server.
CString GetEntityIconKey(TreeData* node, bool large, bool expanded, bool alertsOff);
