// The context menus of the monitored-objects pane, one table per node kind (the root, a group, a
// device, a monitor): each row a command, a separator or a pop-up with its sub-rows, its caption
// and tip text ids, its icon and the condition under which it is shown (the user's rights on the
// node, the object's disable marks, the clipboard, the monitor's plug-in). BuildMonitorTreeMenu
// turns the table of a node's facts into a DSMenuItem tree that the caller hands to a CCustomMenu
// (which then owns it). Pure: no window, no document; the pane gathers the facts.
#pragma once

#include <functional>
#include <string>

struct DSMenuItem;

// What decides a node's menu.
struct MonitorMenuFacts {
    int kind = 0;             // 1 monitor, 2 device, 3 group, 4 the root
    bool mayOperate = false;  // the user's right to change the node
    bool mayView = false;     // the user's right to look at it
    bool objectFound = false;
    // Whether the object counts as disabled: its own or its owner's mark, and for devices and
    // monitors also the third (a disable for a time).
    bool disabled = false;
    bool clipboardFilled = false;
    std::string plugin;             // a monitor's zqpluginname
    bool monitorDeletable = false;  // the device type lets this monitor go
};

// The root row's caption and tip: the command-bar key the pop-up shows under.
inline constexpr const char* kMonitorMenuRootKey = "TOOL_SE_GROUP";
// The state bit of a row shown but not to be chosen.
inline constexpr int kMenuItemDisabledState = 0x2;

// Appends the rows a device type or a monitor's plug-in adds to a menu under construction.
using MenuSlotFiller = std::function<void(DSMenuItem* parent)>;

// The menu of `facts` as a pop-up root (kind 1) whose sub-items are the rows shown, in order;
// caption and tip texts come from `text`. The caller owns the tree (FreeDSMenuItem). The root has
// no sub-items when nothing applies (a monitor the user may neither change nor see). Where a
// device's or a monitor's added items stand (after the delete row for a user who may change the
// node; after the test rows for one who may only see a monitor), `fillSlot` appends them.
DSMenuItem* BuildMonitorTreeMenu(const MonitorMenuFacts& facts,
                                 const std::function<std::string(unsigned)>& text,
                                 const MenuSlotFiller& fillSlot = {});

// Whether a monitor of this plug-in is passive (fed by the devices themselves): it cannot be
// tested from the tree by a user who may change it.
bool IsPassiveMonitorPlugin(const std::string& plugin);

// The remote tools of a device, a pop-up row the device's menu ends with (after a separator)
// when there is one. The area that knows the tools fills it; unfilled, devices have none.
using RemoteToolMenuBuilder = std::function<DSMenuItem*(const std::string& deviceId)>;
void SetRemoteToolMenuBuilder(RemoteToolMenuBuilder builder);
// The pop-up row for the device (the caller owns it), null when there is none.
DSMenuItem* BuildRemoteToolMenu(const std::string& deviceId);
// Runs the remote tool of a command of that pop-up for the device: 382 ping, 383 trace route,
// 384 SSH, 385 remote desktop, 386 Telnet, 389 IPMI. The same area fills it; unfilled, or for
// any other id, nothing runs. True when a tool was started.
using RemoteToolRunner = std::function<bool(unsigned command, const std::string& deviceId)>;
void SetRemoteToolRunner(RemoteToolRunner runner);
bool IsRemoteToolCommand(unsigned command);
bool RunRemoteTool(unsigned command, const std::string& deviceId);
