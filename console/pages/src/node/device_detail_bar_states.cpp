#include "console/pages/node/device_detail_bar_states.h"

#include <algorithm>

#include "console/frame/command_bar_registry.h"
#include "console/pages/node/command_bar_rights.h"

namespace {

constexpr int kEditDeviceCommand = 294;
constexpr int kEditMonitorCommand = 298;

BarStatePlan DeviceBarPlan(bool operate, const DisableMarks* node) {
    BarStatePlan plan;
    if (!operate) {
        plan.editCommand = kEditDeviceCommand;
        plan.editText = kViewCaptionText;
        plan.disable = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        return plan;
    }
    if (node == nullptr) return plan;
    if (!node->AnyWay()) {
        plan.hide = {7};
        plan.enable = {8, 9, 13};
    } else {
        plan.hide = node->disabled ? std::vector<int>{8, 9, 13} : std::vector<int>{8, 9};
        plan.enable = {7};
    }
    return plan;
}

BarStatePlan MonitorBarPlan(bool operate, const DisableMarks* node,
                            const std::vector<DisableMarks>& selected, int selectedCount) {
    BarStatePlan plan;
    plan.editCommand = kEditMonitorCommand;
    if (!operate) {
        plan.editText = kViewCaptionText;
        plan.disable = {2, 3, 4, 5, 6, 7, 8, 9};
        return plan;
    }
    plan.editText = kEditCaptionText;
    if (selectedCount == 1) {
        if (node == nullptr) return plan;
        if (!node->AnyWay()) {
            plan.hide = {4};
            plan.enable = {5, 6, 10, 11};
        } else {
            plan.hide = node->disabled ? std::vector<int>{5, 6, 10, 11} : std::vector<int>{5, 6};
            plan.enable = {4};
        }
        return plan;
    }
    const bool someDisabled = std::any_of(selected.begin(), selected.end(),
                                          [](const DisableMarks& m) { return m.AnyWay(); });
    const bool someNot = std::any_of(selected.begin(), selected.end(),
                                     [](const DisableMarks& m) { return !m.AnyWay(); });
    if (someDisabled && someNot) {
        plan.showAll = true;
        plan.enable = {4, 5, 6, 10, 11};
    } else if (someDisabled) {
        plan.hide = {5, 6, 10, 11};
        plan.enable = {4};
    } else if (someNot) {
        plan.hide = {4};
        plan.enable = {5, 6, 10, 11};
    }
    return plan;
}

void Enable(const char* key, const std::vector<int>& positions, int flag) {
    if (!positions.empty())
        EnableCommandBarItems(key, positions.data(), static_cast<int>(positions.size()), flag);
}

}  // namespace

BarStatePlan PlanBarStates(const std::string& key, bool operate, const DisableMarks* node,
                           const std::vector<DisableMarks>& selected, int selectedCount) {
    if (key == kDeviceBarKey) return DeviceBarPlan(operate, node);
    if (key == kMonitorBarKey) return MonitorBarPlan(operate, node, selected, selectedCount);
    return BarStatePlan{};
}

BarStatePlan PlanPickedMonitorBar(bool operate, bool view, bool extraMonitor) {
    BarStatePlan plan;
    if (operate) {
        plan.enable = {0, 2, 4, 5, 7, 8};
        if (extraMonitor)
            plan.enable.push_back(10);
        else
            plan.disable = {10};
    } else if (view) {
        plan.enable = {0};
        plan.disable = {2, 4, 5, 7, 8};
    } else {
        plan.disable = {0, 2, 4, 5, 7, 8, 10};
    }
    return plan;
}

void ApplyBarStatePlan(const char* key, const BarStatePlan& plan) {
    if (plan.editCommand != 0 && plan.editText != 0)
        SetEditItem(key, 0, plan.editCommand, plan.editText);
    if (plan.showAll) CheckCommandBarItems(key, nullptr, 0, 1);
    if (!plan.hide.empty())
        CheckCommandBarItems(key, plan.hide.data(), static_cast<int>(plan.hide.size()), 0);
    Enable(key, plan.disable, 0);
    Enable(key, plan.enable, 1);
}
