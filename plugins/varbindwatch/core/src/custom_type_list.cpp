/*
 * Lists the MonitorEx properties of a device type first, then moves the same handle from sub-key
 * to sub-key to fetch the labels. A type that fails a check or a read is skipped without changing
 * the result, which tells only whether the list itself was read.
 */
#include "varbindwatch/custom_type_list.h"

#include <list>

#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "varbindwatch/oid_list.h"

namespace varbindwatch {

bool ReadCustomTypeRows(const std::string& server, const std::string& deviceType,
                        std::vector<CustomTypeRow>& rows) {
    rows.clear();
    const std::string base = deviceType + "\\MonitorEx";
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    const bool read = OpenKey(server, "EntityTemplate", base, key, 8) == 1 &&
                      SelectKeyPropertys(key, properties) == 1;
    if (read) {
        // The names are already in the local list, so pointing the handle at a sub-key does not
        // disturb the loop.
        for (const auto& [typeId, value] : properties) {
            if (!IsSafeKeyName(typeId)) continue;
            vorn::VariableData label;
            if (ReopenSubKey(key, base + "\\" + typeId, 8) != 1 ||
                GetKeyProperty(key, "zqlabel", label) != 1)
                continue;
            std::string text = VariableDataToString(label);
            if (!IsSafeKeyName(text)) continue;
            rows.push_back({typeId, std::move(text)});
        }
    }
    CloseCTHandle(key);
    return read;
}

}  // namespace varbindwatch
