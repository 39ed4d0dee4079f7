// A monitor's latest values as the pages show them: the value text (one line per output with
// label, unit and value, or a state note), the value lines behind it, and single values looked
// up by field name (the field numbers come from the monitor's table on its task server).
#pragma once

#include <string>

#include "platform/cstring.h"

class CCommObj;
class CPluginLabelCache;

// Rebuilds the object's value lines and value text and returns the text (also in `out`):
// - disabled object or device: state 5, a note with the device-disabled text, the
//   object-disabled text, or the last latest value (a dependency marker in it replaced by the
//   dependency text and the display path of the monitor named after it, read from `logServer`);
// - state 4: a note with the last latest value; state 0: nothing (or "\r\n");
// - other states by the plug-in's monitor way: way 1 takes output k's value from latest value
//   k + 1 ("label(unit)=value", bit rates and byte sizes scaled to readable units with two
//   decimals); other ways read the output definitions from the log server and the values from
//   the data line in latest value 1.
// Lines end with "\r\n" with line breaks, else they are joined by ",".
CString FormatMonitorValues(CPluginLabelCache& cache, void*& treeFile, CCommObj& object,
                            CString& out, const CString& logServer, bool lineBreaks);

// Scales a value of unit kind "2" (bit rates, step 1000) or "3" (byte sizes, step 1024) to the
// unit that shows it best: up while the value and the value over the step are at least 1 and a
// larger unit exists, down while it is between 0 and 1 and a smaller one exists. The unit's
// first letter decides the step (bit/s, Kbit/s, Mbit/s, Gbit/s; B, KB, MB, GB). Other kinds and
// the value 0 are left as they are.
void ScaleUnitValue(const std::string& kind, double& value, std::string& unit);

// The next unit up (bit/s -> Kbit/s -> Mbit/s -> Gbit/s, B -> KB -> MB -> GB) or down, chosen by
// the unit's first letter (either case); null when there is none. `bits` picks the rate units.
const char* LargerUnit(bool bits, char first);
const char* SmallerUnit(bool bits, char first);

// Replaces, in a state text, the dependency marker ("监测器ID:" or its English entry) found after
// the first character and the monitor id that follows it by the dependency text and the
// monitor's display path (read from `server`).
void ReplaceDependencyMarker(std::string& text, const CString& server);

// "<device name>\<monitor name>" from the two keys' zqname in ZQSE; empty when a step fails.
CString GetMonitorDisplayPath(const CString& monitorId, const CString& server);

// OpenDB of "zqdb" on the server into `handle`; true on 1.
bool OpenTaskServerDB(const std::string& server, void*& handle);
