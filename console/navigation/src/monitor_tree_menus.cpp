#include "console/navigation/monitor_tree_menus.h"

#include <initializer_list>
#include <vector>

#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kPopupKind = 1;
constexpr int kCommandKind = 16;
constexpr int kSeparatorKind = 256;
constexpr int kPopupCommand = 257;
// A row that stands for the items a device type or a monitor's plug-in adds (filled by the
// caller's slot function where the row stands).
constexpr int kItemSlot = -1;

// When a row shows.
enum class RowShown {
    kAlways,
    kOperate,           // the user may change the node
    kOperatePaste,      // the same; chosen only with something on the clipboard
    kOperateDisabled,   // the same, the object found and disabled
    kOperateEnabled,    // the same, the object found and enabled
    kOperateNotFound,   // the same, the object not found
    kOperateTestable,   // the same, found, enabled, and not a passive monitor
    kOperateDeletable,  // the same, the device type lets the monitor go
    kViewOnly,          // the user may not change the node but may see it
    kViewOnlyEnabled,   // the same, the object found and enabled
};

struct MenuRow {
    int command;  // 0 a separator
    unsigned caption;
    unsigned tip;  // 0: the caption's text
    const char* icon;
    RowShown shown;
    std::vector<MenuRow> popup;  // the sub-rows of a pop-up (command 257)
};

MenuRow CommandRow(int command, unsigned caption, const char* icon, RowShown shown) {
    return {command, caption, 0, icon, shown, {}};
}
MenuRow SeparatorRow(RowShown shown) { return {0, 0, 0, nullptr, shown, {}}; }
MenuRow SlotRow(RowShown shown) { return {kItemSlot, 0, 0, nullptr, shown, {}}; }
MenuRow PopupRow(unsigned caption, const char* icon, RowShown shown, std::vector<MenuRow> rows) {
    return {kPopupCommand, caption, 0, icon, shown, std::move(rows)};
}

// The order pop-up of the root and the groups, and the device's with its extra row.
std::vector<MenuRow> OrderRows(bool device) {
    std::vector<MenuRow> rows = {CommandRow(303, 33690, nullptr, RowShown::kAlways),
                                 SeparatorRow(RowShown::kAlways),
                                 CommandRow(304, 32812, nullptr, RowShown::kAlways),
                                 CommandRow(305, 34352, nullptr, RowShown::kAlways)};
    if (device) rows.push_back(CommandRow(307, 297, nullptr, RowShown::kAlways));
    rows.push_back(CommandRow(306, 34601, nullptr, RowShown::kAlways));
    return rows;
}

std::vector<MenuRow> RootMenuRows() {
    return {CommandRow(280, 33158, "ICON_EDIT", RowShown::kOperate),
            SeparatorRow(RowShown::kOperate),
            CommandRow(279, 34525, "ICON_ADD", RowShown::kOperate),
            CommandRow(296, 34667, "ICON_ADD", RowShown::kOperate),
            SeparatorRow(RowShown::kOperate),
            CommandRow(263, 33691, "ICON_COPY", RowShown::kOperatePaste),
            SeparatorRow(RowShown::kOperate),
            PopupRow(32813, "ICON_ORDER", RowShown::kAlways, OrderRows(false)),
            CommandRow(273, 34910, "ICON_FIND", RowShown::kAlways),
            SeparatorRow(RowShown::kAlways),
            CommandRow(345, 34236, "ICON_EXPORT", RowShown::kAlways)};
}

std::vector<MenuRow> GroupRows() {
    return {
        CommandRow(282, 33158, "ICON_EDIT", RowShown::kOperate), SeparatorRow(RowShown::kOperate),
        CommandRow(279, 34525, "ICON_ADD", RowShown::kOperate),
        CommandRow(296, 34667, "ICON_ADD", RowShown::kOperate), SeparatorRow(RowShown::kOperate),
        CommandRow(263, 33691, "ICON_COPY", RowShown::kOperatePaste),
        SeparatorRow(RowShown::kOperate), CommandRow(297, 34675, "ICON_ADD", RowShown::kOperate),
        SeparatorRow(RowShown::kOperate),
        CommandRow(267, 34802, "ICON_ALLOW", RowShown::kOperateDisabled),
        CommandRow(264, 33020, "ICON_FOBIT", RowShown::kOperateEnabled),
        // An object the document does not know: both, the operator chooses.
        CommandRow(267, 34802, "ICON_ALLOW", RowShown::kOperateNotFound),
        SeparatorRow(RowShown::kOperateNotFound),
        CommandRow(264, 33020, "ICON_FOBIT", RowShown::kOperateNotFound),
        SeparatorRow(RowShown::kOperate), CommandRow(287, 33520, "ICON_DELETE", RowShown::kOperate),
        SeparatorRow(RowShown::kOperate), CommandRow(345, 34236, "ICON_EXPORT", RowShown::kOperate),
        CommandRow(283, 33778, "ICON_EDIT", RowShown::kViewOnly), SeparatorRow(RowShown::kViewOnly),
        PopupRow(32813, "ICON_ORDER", RowShown::kAlways, OrderRows(false)),
        SeparatorRow(RowShown::kAlways),
        PopupRow(34276, "ICON_EXPORT", RowShown::kAlways,
                 {{342, 33983, 33439, nullptr, RowShown::kAlways, {}},
                  CommandRow(343, 32934, nullptr, RowShown::kAlways)}),
        CommandRow(309, 33401, "ICON_REFRESH", RowShown::kAlways),
        CommandRow(273, 34910, "ICON_FIND", RowShown::kAlways)};
}

std::vector<MenuRow> DeviceRows() {
    return {CommandRow(294, 33158, "ICON_EDIT", RowShown::kOperate),
            SeparatorRow(RowShown::kOperate),
            CommandRow(289, 34879, "ICON_CONFIG", RowShown::kOperate),
            CommandRow(259, 34165, "ICON_TEST", RowShown::kOperateEnabled),
            SeparatorRow(RowShown::kOperate),
            CommandRow(297, 34675, "ICON_ADD", RowShown::kOperate),
            SeparatorRow(RowShown::kOperate),
            CommandRow(261, 33203, "ICON_CUT", RowShown::kOperate),
            CommandRow(262, 33272, "ICON_COPY", RowShown::kOperate),
            SeparatorRow(RowShown::kOperate),
            CommandRow(267, 34802, "ICON_ALLOW", RowShown::kOperateDisabled),
            CommandRow(264, 33020, "ICON_FOBIT", RowShown::kOperateEnabled),
            CommandRow(596, 170, "ICON_FOBIT", RowShown::kOperateEnabled),
            SeparatorRow(RowShown::kOperate),
            CommandRow(271, 33520, "ICON_DELETE", RowShown::kOperate),
            SlotRow(RowShown::kOperate),
            CommandRow(295, 33778, "ICON_EDIT", RowShown::kViewOnly),
            SeparatorRow(RowShown::kViewOnly),
            CommandRow(259, 34165, "ICON_TEST", RowShown::kViewOnlyEnabled),
            SeparatorRow(RowShown::kViewOnlyEnabled),
            PopupRow(32813, "ICON_ORDER", RowShown::kAlways, OrderRows(true)),
            CommandRow(342, 34276, "ICON_EXPORT", RowShown::kAlways),
            CommandRow(309, 33401, "ICON_REFRESH", RowShown::kAlways),
            CommandRow(273, 34910, "ICON_FIND", RowShown::kAlways)};
}

std::vector<MenuRow> MonitorRows() {
    return {CommandRow(298, 33158, "ICON_EDIT", RowShown::kOperate),
            SeparatorRow(RowShown::kOperate),
            CommandRow(259, 34165, "ICON_TEST", RowShown::kOperateTestable),
            CommandRow(260, 34254, "ICON_TEST", RowShown::kOperateTestable),
            SeparatorRow(RowShown::kOperateTestable),
            CommandRow(267, 34802, "ICON_ALLOW", RowShown::kOperateDisabled),
            CommandRow(264, 33020, "ICON_FOBIT", RowShown::kOperateEnabled),
            CommandRow(596, 170, "ICON_FOBIT", RowShown::kOperateEnabled),
            SeparatorRow(RowShown::kOperate),
            CommandRow(271, 33520, "ICON_DELETE", RowShown::kOperateDeletable),
            SlotRow(RowShown::kOperate),
            CommandRow(273, 34910, "ICON_FIND", RowShown::kOperate),
            CommandRow(299, 33778, "ICON_EDIT", RowShown::kViewOnly),
            SeparatorRow(RowShown::kViewOnly),
            CommandRow(259, 34165, "ICON_TEST", RowShown::kViewOnlyEnabled),
            CommandRow(260, 34254, "ICON_TEST", RowShown::kViewOnlyEnabled),
            SlotRow(RowShown::kViewOnly),
            SeparatorRow(RowShown::kViewOnly),
            CommandRow(273, 34910, "ICON_FIND", RowShown::kViewOnly)};
}

bool RowApplies(RowShown shown, const MonitorMenuFacts& f) {
    const bool enabled = f.objectFound && !f.disabled;
    const bool viewOnly = !f.mayOperate && f.mayView;
    switch (shown) {
        case RowShown::kAlways:
            return true;
        case RowShown::kOperate:
        case RowShown::kOperatePaste:
            return f.mayOperate;
        case RowShown::kOperateDisabled:
            return f.mayOperate && f.objectFound && f.disabled;
        case RowShown::kOperateEnabled:
            return f.mayOperate && enabled;
        case RowShown::kOperateNotFound:
            return f.mayOperate && !f.objectFound;
        case RowShown::kOperateTestable:
            return f.mayOperate && enabled && !IsPassiveMonitorPlugin(f.plugin);
        case RowShown::kOperateDeletable:
            return f.mayOperate && f.monitorDeletable;
        case RowShown::kViewOnly:
            return viewOnly;
        case RowShown::kViewOnlyEnabled:
            return viewOnly && enabled;
    }
    return false;
}

void AppendMenuRows(DSMenuItem* parent, const std::vector<MenuRow>& rows,
                    const MonitorMenuFacts& facts, const std::function<std::string(unsigned)>& text,
                    const MenuSlotFiller& fillSlot) {
    for (const MenuRow& row : rows) {
        if (!RowApplies(row.shown, facts)) continue;
        if (row.command == kItemSlot) {
            if (fillSlot) fillSlot(parent);
            continue;
        }
        if (row.command == 0) {
            AppendDSMenuSubItem(parent,
                                CreateDSMenuItem(0, kSeparatorKind, 0, nullptr, nullptr, nullptr));
            continue;
        }
        const std::string caption = text(row.caption);
        const std::string tip = row.tip != 0 ? text(row.tip) : caption;
        const bool popup = !row.popup.empty();
        const int state = row.shown == RowShown::kOperatePaste && !facts.clipboardFilled
                              ? kMenuItemDisabledState
                              : 0;
        DSMenuItem* item = CreateDSMenuItem(row.command, popup ? kPopupKind : kCommandKind, state,
                                            caption.c_str(), tip.c_str(), row.icon);
        if (item == nullptr) continue;
        if (popup) AppendMenuRows(item, row.popup, facts, text, fillSlot);
        AppendDSMenuSubItem(parent, item);
    }
}

}  // namespace

bool IsPassiveMonitorPlugin(const std::string& plugin) {
    for (const char* passive :
         {"MonitorPassive", "SyslogPassive", "SnmpTrapPassive", "MorePassive"})
        if (plugin == passive) return true;
    return false;
}

DSMenuItem* BuildMonitorTreeMenu(const MonitorMenuFacts& facts,
                                 const std::function<std::string(unsigned)>& text,
                                 const MenuSlotFiller& fillSlot) {
    DSMenuItem* root = CreateDSMenuItem(kPopupCommand, kPopupKind, 0, kMonitorMenuRootKey,
                                        kMonitorMenuRootKey, nullptr);
    if (root == nullptr) return nullptr;
    switch (facts.kind) {
        case 4:
            AppendMenuRows(root, RootMenuRows(), facts, text, fillSlot);
            break;
        case 3:
            AppendMenuRows(root, GroupRows(), facts, text, fillSlot);
            break;
        case 2:
            AppendMenuRows(root, DeviceRows(), facts, text, fillSlot);
            break;
        case 1:
            AppendMenuRows(root, MonitorRows(), facts, text, fillSlot);
            break;
        default:
            break;
    }
    return root;
}

namespace {

RemoteToolMenuBuilder& RemoteToolBuilder() {
    static RemoteToolMenuBuilder builder;
    return builder;
}

}  // namespace

void SetRemoteToolMenuBuilder(RemoteToolMenuBuilder builder) {
    RemoteToolBuilder() = std::move(builder);
}

DSMenuItem* BuildRemoteToolMenu(const std::string& deviceId) {
    const RemoteToolMenuBuilder& builder = RemoteToolBuilder();
    return builder ? builder(deviceId) : nullptr;
}

namespace {

RemoteToolRunner& InstalledRemoteToolRunner() {
    static RemoteToolRunner runner;
    return runner;
}

}  // namespace

void SetRemoteToolRunner(RemoteToolRunner runner) {
    InstalledRemoteToolRunner() = std::move(runner);
}

bool IsRemoteToolCommand(unsigned command) {
    return (command >= 382 && command <= 386) || command == 389;
}

bool RunRemoteTool(unsigned command, const std::string& deviceId) {
    const RemoteToolRunner& runner = InstalledRemoteToolRunner();
    return IsRemoteToolCommand(command) && runner && runner(command, deviceId);
}
