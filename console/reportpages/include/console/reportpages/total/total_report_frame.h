// What the six device total report panels share: the command handler of the "TOOL_TOTAL_REPORT"
// bar, the node message's prologue (the tool bar's items by the device's disable marks), the
// rule of the node events, the picture export's save dialog and saving, the template label and
// the device's log database server.
//
// Where a panel leaves the console (questions, the timed-disable dialog, the save dialog, the
// monitors' ways, a notice) goes through TotalReportHooks, defaulting to the console's services;
// tests replace them. User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "platform/win_types.h"

class CCommObj;
class CWnd;
struct TreeData;

namespace total_report {

constexpr const char* kBarKey = "TOOL_TOTAL_REPORT";
constexpr int kTreePaneCode = 6;

// Commands of the bar and the one beside it.
constexpr UINT kCmdTest = 259;
constexpr UINT kCmdDisable = 264;
constexpr UINT kCmdEnable = 267;
constexpr UINT kCmdProperties = 289;
constexpr UINT kCmdEdit = 294;
constexpr UINT kCmdView = 295;
constexpr UINT kCmdRefresh = 309;
constexpr UINT kCmdExport = 584;
constexpr UINT kCmdDisableForATime = 596;

// Messages to the monitor tree pane.
constexpr UINT kFetchProperties = 2176;
constexpr UINT kEditObject = 2180;
constexpr UINT kNodeChanged = 2182;
constexpr UINT kTestMonitors = 2184;
constexpr UINT kSetDisabled = 2185;
constexpr UINT kTimedDisabled = 2236;

// The node messages and events.
constexpr UINT kNodeMessage = 2039;
constexpr UINT kStateChanged = 2048;
constexpr UINT kMonitorAdded = 2177;
constexpr UINT kMonitorDeleted = 2179;
constexpr UINT kObjectChanged = 2182;

struct TotalReportHooks {
    // A yes/no question (text, caption); true for yes.
    std::function<bool(const std::string& text, const std::string& caption)> askYesNo;
    // The timed-disable dialog for the node; true on OK.
    std::function<bool(TreeData* node)> disableForATime;
    // The save dialog of the picture; false when cancelled.
    std::function<bool(std::string* path)> choosePicture;
    // The monitor way of each object, read with the local "PluginData" key; false when the key
    // cannot be opened.
    std::function<bool(const std::vector<CCommObj*>& objects, std::vector<int>* ways)> monitorWays;
    // Names the disabled ancestor of a device disabled through it.
    std::function<void(CCommObj& device)> nameDisabledOwner;
};
// The console's services.
TotalReportHooks ConsoleHooks();

// Runs a command of the bar for `panel` (step 1 to 3 of a panel's OnCommand): false when the
// command is not the panel's to act on (hidden, no current node, a child's notification, an id
// of no action). `refresh` runs the panel's node message; `exportPicture` its export.
bool RunCommand(CWnd& panel, WPARAM wParam, LPARAM lParam, const TotalReportHooks& hooks,
                const std::function<void()>& refresh, const std::function<void()>& exportPicture);

// The test list of a device: its children whose object is found, whose monitor way is not 2
// and which are not disabled. False, and nothing listed, when the ways cannot be read.
bool TestableChildren(TreeData* device, const TotalReportHooks& hooks, std::list<TreeData*>* out);

// The prologue's tool-bar step for a device a user may operate: every item visible, then the
// items the device's marks hide: 6 (enable) when it is neither disabled nor disabled for a
// time; 7, 8 and 11 when disabled; 7 and 8 when disabled for a time only. `showAllFirst` (the
// server panel) makes every item visible before, for operators and others alike.
void ApplyToolBar(TreeData* node, CCommObj& device, bool showAllFirst);
// The same step for another bar of these commands ("TOOL_TOTAL_REPORT_PC").
void ApplyToolBar(TreeData* node, CCommObj& device, bool showAllFirst, const char* barKey);
// The positions the step hides (for tests and the panels' own use).
std::vector<int> HiddenPositions(const CCommObj& device);

// The node-event rule: the event's node (lParam) is a monitor of the shown device.
bool IsEventOfShownDevice(LPARAM lParam);

// The device's log database server: through a pooled "ZQSE" key of the server address; the
// server address when no key is free or the device names none.
std::string LogDatabaseServer(CCommObj& device);

// "zqlabel" of the device type's key in the local "EntityTemplate"; `label` unchanged when the
// key or the property is missing.
void ReadTemplateLabel(const std::string& deviceType, std::string* label);

// Writes `bitmap` to `path` in the format its extension names (jpg by default); false when it
// cannot be written.
bool SavePicture(HBITMAP bitmap, const std::string& path);

}  // namespace total_report
