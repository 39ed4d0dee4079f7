// CTrafficDevice: one device of a traffic report: its label, id, whether all its interface
// monitors are drawn, and the ids of the chosen ones. Stored as the entry "<device id>" under the
// report's "Device" key, the monitor ids as one text, each followed by ";".
//
// The report owns its devices. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "console/data/packed_values.h"

class CTrafficDevice {
public:
    CTrafficDevice() = default;
    CTrafficDevice(const CTrafficDevice&) = delete;
    CTrafficDevice& operator=(const CTrafficDevice&) = delete;

    // Takes the device from the properties of the key `key` stands on. Always 1.
    int ReadProperties(void*& key);
    // The same from properties fetched already: "zqlabel", "zq_deviceid" (empty when missing),
    // "zq_selectall" (selected only when it is 1) and "zq_monitorid".
    void TakeProperties(const PropertyList& properties);

    // The ids of a stored "zq_monitorid" text: each id ends with ";"; an id without its ";" is
    // not one, and an empty id (";;" or a leading ";") ends the list.
    static std::vector<std::string> SplitMonitorIds(const std::string& text);
    // The stored text of `ids`: every id followed by ";".
    static std::string JoinMonitorIds(const std::vector<std::string>& ids);

    int m_nSelectAll = 0;  // 1: every interface monitor of the device
    std::string m_strLabel;
    std::string m_strDeviceId;
    std::vector<std::string> m_monitorIds;
};
