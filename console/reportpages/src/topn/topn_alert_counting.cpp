#include "console/reportpages/topn/topn_alert_counting.h"

#include <algorithm>

#include "console/core/tree_data.h"
#include "console/data/value_conversion.h"
#include "platform/debug_output.h"

namespace {

constexpr const char* kAlertMonitorField = "MonitorId";
constexpr const char* kAlertLevelField = "EventLevel";

bool NotCounted() {
    OutputDebugString("Add data failed \n");
    return false;
}

template <typename Member, typename Compare>
void StableOrder(std::vector<DeviceAlertCount*>& counts, Member member, Compare compare) {
    std::stable_sort(counts.begin(), counts.end(),
                     [&](const DeviceAlertCount* a, const DeviceAlertCount* b) {
                         return compare(a->*member, b->*member);
                     });
}

}  // namespace

void TopNAlertCounting::CollectMonitors(const std::vector<std::string>& nodeIds,
                                        const NodeLookup& find) {
    m_monitors.clear();
    for (const std::string& id : nodeIds) AddNodeMonitors(find ? find(id) : nullptr);
}

void TopNAlertCounting::AddNodeMonitors(TreeData* node) {
    if (node == nullptr) return;
    switch (node->m_nType) {
        case TreeData::kKindMonitor:
            m_monitors[node->GetId().GetString()] = node;
            break;
        case TreeData::kKindDevice: {
            std::vector<TreeData*> children;
            TreeData::CopyChildren(node, children);
            for (TreeData* child : children)
                if (child != nullptr) m_monitors[child->GetId().GetString()] = child;
            break;
        }
        case TreeData::kKindGroup:
        case TreeData::kKindTopGroup: {
            std::vector<TreeData*> children;
            TreeData::CopyChildren(node, children);
            for (TreeData* child : children) AddNodeMonitors(child);
            break;
        }
        default:
            break;
    }
}

TreeData* TopNAlertCounting::MonitorNode(const std::string& id) const {
    auto it = m_monitors.find(id);
    return it == m_monitors.end() ? nullptr : it->second;
}

void TopNAlertCounting::ClearCounts() {
    m_sorted.clear();
    m_countOf.clear();
    m_counts.clear();
}

bool TopNAlertCounting::CountAlertEvent(const RecordRow& record) {
    auto monitorField = record.find(kAlertMonitorField);
    if (monitorField == record.end()) return NotCounted();
    TreeData* monitor = MonitorNode(VariableDataToString(monitorField->second));
    if (monitor == nullptr || monitor->m_pParent == nullptr) return NotCounted();
    TreeData* device = monitor->m_pParent;
    DeviceAlertCount*& count = m_countOf[device];
    if (count == nullptr) {
        m_counts.push_back(std::make_unique<DeviceAlertCount>());
        count = m_counts.back().get();
        count->device = device;
    }
    auto levelField = record.find(kAlertLevelField);
    if (levelField == record.end()) return NotCounted();
    const int level = VariableDataToInt(levelField->second);
    if (level == 2) ++count->level2;
    if (level == 3) ++count->level3;
    ++count->total;
    return true;
}

void TopNAlertCounting::SortDeviceCounts(int calc, int sort) {
    m_sorted.clear();
    for (const auto& count : m_counts) m_sorted.push_back(count.get());
    std::int32_t DeviceAlertCount::*member = nullptr;
    if (calc == 0) member = &DeviceAlertCount::level2;
    if (calc == 1) member = &DeviceAlertCount::level3;
    if (calc == 2) member = &DeviceAlertCount::total;
    if (member == nullptr) return;
    if (sort == 1)
        StableOrder(m_sorted, member, [](std::int32_t a, std::int32_t b) { return a > b; });
    else
        StableOrder(m_sorted, member, [](std::int32_t a, std::int32_t b) { return a < b; });
}

std::int32_t TopNAlertCounting::RankedValue(const DeviceAlertCount& count, int calc) {
    switch (calc) {
        case 0:
            return count.level2;
        case 1:
            return count.level3;
        case 2:
            return count.total;
        default:
            return 0;
    }
}
