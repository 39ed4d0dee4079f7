#include "console/configuration/object_statistics.h"

#include "console/data/comm_obj.h"

namespace {
constexpr int kKindMonitor = 1;
constexpr int kKindDevice = 2;
}  // namespace

// One walk over the objects: the objects are far apart in memory, so reading each one's kind
// costs more than counting it; monitors and devices keep their own first-seen orders.
void CountObjectStatistics(const std::unordered_map<std::string, CCommObj*>& objects,
                           const TemplateLabelLookup& labelOf, CTplCountMap& monitors,
                           CTplCountMap& devices) {
    std::string text, label;
    for (const auto& [id, object] : objects) {
        if (object == nullptr) continue;
        if (object->m_nType == kKindMonitor) {
            if (object->GetPluginName(text) && !text.empty() && text != kNullPluginName)
                monitors.Add(text);
        } else if (object->m_nType == kKindDevice) {
            if (!object->GetDeviceTypeString(text) || text.empty() || text == kNullDeviceType)
                continue;
            if (labelOf && labelOf(text, label)) devices.Add(label);
        }
    }
}
