// How the group and device command bars follow the current user's rights on the node they act
// on. Each bar has one table: for the three levels (operate, view only, neither) the caption of
// its edit item (text 33158 "edit" or 33778 "view", or left as it is) and the positions to
// enable and to disable. Positions count from 0 with separators, as the command-bar registry
// addresses them. The pages that drive a bar with rules of their own (the device page's total
// and detail bars) keep their own tables of the same form.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

struct TreeData;

inline constexpr int kEditCaptionText = 33158;
inline constexpr int kViewCaptionText = 33778;

struct BarRightsLevel {
    int captionText = 0;  // 0: the edit item keeps its caption
    std::vector<int> enable;
    std::vector<int> disable;
};

struct BarRightsTable {
    const char* key = nullptr;
    // Whose rights: the group rights (operate and view group) or the object rights.
    bool groupRights = true;
    // The edit item the captions go to, and its command.
    int editPosition = 0;
    int editCommand = 0;
    BarRightsLevel operate;
    BarRightsLevel view;
    BarRightsLevel none;
};

// The tables of the five group and device bars: TOOL_MONITOR_GROUP, TOOL_SE,
// TOOL_GROUP_OPERATE, TOOL_DEVICE_OPERATE, TOOL_GROUPDEVICE_MENU.
const std::vector<BarRightsTable>& GroupAndDeviceBarRights();

// Applies the level of the current user on `id` from `table`: the edit item's caption and tool
// tip (icon "ICON_EDIT", the table's command), then the positions enabled and disabled.
void ApplyBarRightsTable(const BarRightsTable& table, const std::string& id);

// The group and device bars' rights for `node`: the table of `key` (TOOL_MONITOR_GROUP only for
// a node of kind 3); any other key, or no node, changes nothing.
void ApplyCommandBarRights(const char* key, TreeData* node);

// Position `position` of bar `key` becomes command `command` with text `captionText` as caption
// and tool tip and icon "ICON_EDIT".
void SetEditItem(const char* key, int position, int command, int captionText);

// Enables or disables the listed positions of bar `key` (then repaints the tool bar).
void EnableBarPositions(const char* key, std::initializer_list<int> positions, bool enable);
