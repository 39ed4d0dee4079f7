#include "console/pages/node/command_bar_rights.h"

#include <cstring>

#include "console/core/tree_data.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"

namespace {

void EnablePositions(const char* key, const std::vector<int>& positions, bool enable) {
    if (positions.empty()) return;
    EnableCommandBarItems(key, positions.data(), static_cast<int>(positions.size()),
                          enable ? 1 : 0);
}

}  // namespace

const std::vector<BarRightsTable>& GroupAndDeviceBarRights() {
    // Group bars: operate enables edit, add group, add device and paste; view keeps edit only.
    static const std::vector<BarRightsTable> tables = {
        {"TOOL_MONITOR_GROUP",
         true,
         0,
         282,
         {0, {0, 2, 3, 5}, {}},
         {0, {0}, {2, 3, 5}},
         {0, {}, {0, 2, 3, 5}}},
        {"TOOL_SE",
         true,
         0,
         280,
         {kEditCaptionText, {0, 2, 3, 5}, {}},
         {kViewCaptionText, {}, {2, 3, 5}},
         {0, {}, {0, 2, 3, 5}}},
        {"TOOL_GROUP_OPERATE",
         true,
         0,
         282,
         {0, {0, 2, 3, 5}, {}},
         {0, {0}, {2, 3, 5}},
         {0, {}, {0, 2, 3, 5}}},
        {"TOOL_DEVICE_OPERATE",
         false,
         2,
         294,
         {kEditCaptionText, {2, 3, 5, 6, 8, 9, 11}, {}},
         {kViewCaptionText, {}, {3, 5, 6, 8, 9, 11}},
         {kViewCaptionText, {}, {2, 3, 5, 6, 8, 9, 11}}},
        // Operate on the shown object, or nothing: a view right changes nothing here.
        {"TOOL_GROUPDEVICE_MENU",
         false,
         0,
         0,
         {0, {0, 1, 3}, {}},
         {0, {}, {0, 1, 3}},
         {0, {}, {0, 1, 3}}},
    };
    return tables;
}

void SetEditItem(const char* key, int position, int command, int captionText) {
    const std::string caption = NodeText(captionText);
    SetCommandBarItem(key, position, command, caption.c_str(), caption.c_str(), "ICON_EDIT");
}

void EnableBarPositions(const char* key, std::initializer_list<int> positions, bool enable) {
    EnablePositions(key, std::vector<int>(positions), enable);
}

void ApplyBarRightsTable(const BarRightsTable& table, const std::string& id) {
    const bool operate = table.groupRights ? CanOperateGroup(id) : CanOperateObject(id);
    const bool view = !operate && (table.groupRights ? CanViewGroup(id) : CanViewObject(id));
    const BarRightsLevel& level = operate ? table.operate : view ? table.view : table.none;
    if (level.captionText != 0)
        SetEditItem(table.key, table.editPosition, table.editCommand, level.captionText);
    EnablePositions(table.key, level.enable, true);
    EnablePositions(table.key, level.disable, false);
}

void ApplyCommandBarRights(const char* key, TreeData* node) {
    if (key == nullptr || node == nullptr) return;
    for (const BarRightsTable& table : GroupAndDeviceBarRights()) {
        if (std::strcmp(table.key, key) != 0) continue;
        if (std::strcmp(key, "TOOL_MONITOR_GROUP") == 0 && node->m_nType != TreeData::kKindGroup)
            return;
        ApplyBarRightsTable(table, node->GetId().str());
        return;
    }
}
