#include "console/alerts/passive_monitor_fields.h"

#include <cstdlib>

#include "console/data/comm_obj.h"
#include "console/data/property_value.h"
#include "platform/codepage.h"

namespace alerts {

namespace {

constexpr const char* kPassiveUnits[kPassiveUnitCount] = {"5seconds", "minute", "hour"};
// The items as the operators have always read them, in UTF-8.
constexpr const char* kPassiveUnitTexts[kPassiveUnitCount] = {
    "5\xE7\xA7\x92", "\xE5\x88\x86\xE9\x92\x9F", "\xE5\xB0\x8F\xE6\x97\xB6"};

}  // namespace

const char* PassiveUnitValue(int index) {
    return index >= 0 && index < kPassiveUnitCount ? kPassiveUnits[index] : "";
}

std::string PassiveUnitText(int index) {
    return index >= 0 && index < kPassiveUnitCount ? tarvex::from_utf8(kPassiveUnitTexts[index])
                                                   : std::string();
}

int PassiveUnitIndex(const std::string& unit) {
    for (int i = 0; i < kPassiveUnitCount; ++i)
        if (unit == kPassiveUnits[i]) return i;
    return 0;
}

void SetPassiveProp(CCommObj& monitor, const char* page, const char* name,
                    const std::string& value) {
    PropertyValue property(value);
    property.m_strName = name;
    property.m_strText = value;
    monitor.SetProp(page, name, true, property);
}

std::string PassiveProp(CCommObj& monitor, const char* name) {
    std::string value;
    monitor.GetPropValueText(name, value);
    return value;
}

void SetNewPassiveMonitor(CCommObj& monitor, const std::string& name, const std::string& plugin,
                          const std::string& description) {
    SetPassiveProp(monitor, "", "_important_level", "");
    SetPassiveProp(monitor, "", "zq_errfreqsec", "");
    SetPassiveProp(monitor, "", "zq_plan", "4");
    SetPassiveProp(monitor, "", "zqdisable", "0");
    SetPassiveProp(monitor, "", "zqname", name);
    SetPassiveProp(monitor, "", "zqpluginname", plugin);
    SetPassiveProp(monitor, "", "zqhelp", description);
    monitor.m_strName = name.c_str();
}

std::string PassiveIntervalText(const std::string& count, const std::string& unit) {
    const long n = std::strtol(count.c_str(), nullptr, 10);
    if (unit == "5seconds") return std::to_string(5 * n) + " Second";
    if (unit == "hour") return std::to_string(n) + " hour";
    return std::to_string(n) + " minute";
}

}  // namespace alerts
