// What the passive-monitor dialogs write on a monitor and read back: the properties by page
// ("" the object's main set, "page1", "page2"), the interval's three units and the interval as
// the ID list shows it. Passive monitors (plug-ins MonitorPassive and MorePassive) carry their
// interval in _distancetime (a count of units) and _distancetime_unit ("5seconds", "minute",
// "hour"), and the interval check in zq_checkerr of "page2" ("0" on, "1" off).
#pragma once

#include <string>

class CCommObj;

namespace alerts {

constexpr int kPassiveUnitCount = 3;
// The unit value of combo item `index` (0 "5seconds", 1 "minute", 2 "hour"); "" outside.
const char* PassiveUnitValue(int index);
// The shown text of item `index`: "5秒", "分钟", "小时" in the process code page.
std::string PassiveUnitText(int index);
// The item of a stored unit value (exact bytes), 0 when none matches.
int PassiveUnitIndex(const std::string& unit);

// Sets one property of `monitor` in `page` ("" the main set).
void SetPassiveProp(CCommObj& monitor, const char* page, const char* name,
                    const std::string& value);
// A property's value text wherever the monitor holds it; "" when absent.
std::string PassiveProp(CCommObj& monitor, const char* name);

// Fills a new passive monitor's main properties (importance and error frequency empty, plan
// "4", enabled, name, plug-in, description) and its object name.
void SetNewPassiveMonitor(CCommObj& monitor, const std::string& name, const std::string& plugin,
                          const std::string& description);

// The interval as the ID list shows it: "<5n> Second" for "5seconds", "<n> hour" for "hour",
// "<n> minute" for any other unit, n the leading number of `count`.
std::string PassiveIntervalText(const std::string& count, const std::string& unit);

}  // namespace alerts
