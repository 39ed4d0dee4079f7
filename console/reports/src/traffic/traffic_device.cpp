/*
 * Loads one device entry from its key and converts its monitor ids between a list and
 * semicolon-ended text.
 */
#include "console/reports/traffic/traffic_device.h"

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

int CTrafficDevice::ReadProperties(void*& key) {
    PropertyList properties;
    // A failed read leaves the members as they were, and the result is still 1.
    if (SelectKeyPropertys(key, properties) == kKeyOk) TakeProperties(properties);
    return 1;
}

void CTrafficDevice::TakeProperties(const PropertyList& properties) {
    m_strLabel = FindPropertyString(properties, "zqlabel", "");
    m_strDeviceId = FindPropertyString(properties, "zq_deviceid", "");
    m_nSelectAll = FindPropertyInt(properties, "zq_selectall", -1) == 1 ? 1 : 0;
    m_monitorIds = SplitMonitorIds(FindPropertyString(properties, "zq_monitorid", ""));
}

// Each id must end in a semicolon, as JoinMonitorIds writes it: 12;15; gives two ids, while 12;15
// gives only 12. An empty piece ends the list.
std::vector<std::string> CTrafficDevice::SplitMonitorIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = text.find(';', at);
        if (end == std::string::npos || end == at) break;
        ids.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

std::string CTrafficDevice::JoinMonitorIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += id + ";";
    return text;
}
