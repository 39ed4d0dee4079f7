// The custom SNMP monitor types of one device type, as its list shows them: every property of
// EntityTemplate\<device type>\MonitorEx names a type id, whose key there holds the label shown.
// Ids and labels that could not stay one key are left out (they would become key paths), as are
// ids whose key or label cannot be read.
#pragma once

#include <string>
#include <vector>

namespace varbindwatch {

// One line: the type id and the label it shows.
struct CustomTypeRow {
    std::string typeId;
    std::string label;
};

// The types in the order of the MonitorEx properties; false (and no rows) when the MonitorEx key
// or its properties cannot be read.
bool ReadCustomTypeRows(const std::string& server, const std::string& deviceType,
                        std::vector<CustomTypeRow>& rows);

}  // namespace varbindwatch
