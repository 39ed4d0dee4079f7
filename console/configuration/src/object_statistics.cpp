#include "console/configuration/object_statistics.h"

#include "console/data/comm_obj.h"

namespace {
constexpr int kKindMonitor = 1;
constexpr int kKindDevice = 2;
}  // namespace

void CountObjectStatistics(const std::unordered_map<std::string, CCommObj*>& objects,
                           const TemplateLabelLookup& labelOf, CTplCountMap& monitors,
                           CTplCountMap& devices) {
    for (const auto& [id, object] : objects) {
        if (object == nullptr || object->m_nType != kKindMonitor) continue;
        std::string plugin;
        if (object->GetPluginName(plugin) && !plugin.empty() && plugin != kNullPluginName)
            monitors.Add(plugin);
    }
    for (const auto& [id, object] : objects) {
        if (object == nullptr || object->m_nType != kKindDevice) continue;
        std::string type, label;
        if (!object->GetDeviceTypeString(type) || type.empty() || type == kNullDeviceType) continue;
        if (labelOf && labelOf(type, label)) devices.Add(label);
    }
}
