// HqMonitorView: centre page 61, the monitors of the whole tree or of one monitor-view group,
// filtered by state, in two modes: the grouped list (HqMonitorListCtrl, id 900: one row per group,
// its devices, each device's monitors as icons) or a flat grid of monitor icons (CImgListEx, id
// 901). The views pane (window 7) chooses the group with 2034; the monitor tree's notices keep it
// current (2177 added, 2182 changed, 2179 removed) without a rebuild; timer 1 (the user's refresh
// interval) renews every icon from the states the document keeps, and never asks the server.
//
// Groups. A monitor-view group names objects by id: groups, devices and monitors (its dialog
// stores monitor ids). A member group is a row of its devices; a member device shows under its
// parent group's row with all its matching monitors; a member monitor shows under its device's
// entry, and only the member monitors of a device whose own id is no member. The icon mode shows
// the same members.
//
// Ownership: rows and items point at the document's nodes (they live for the run); the group is
// the document's MonitorViewList's, lent. A reload drops the pointer before the document frees
// the old list, hands the new list to the views pane and finds the group again by id.
//
// Where the page leaves itself (the refresh interval, the reload, the views pane, opening a node,
// the test and device dialogs, the menus, a monitor's tip) goes through MonitorViewHooks; tests
// replace them. User-interface thread only; the page's lock guards every rebuild.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/controls/img_list_ex.h"
#include "console/frame/hq_center_child_view.h"
#include "console/pages/view/hq_monitor_list_ctrl.h"

class CCustomMenu;
class MonitorViewList;
struct MonitorGroupData;
class StateIconKeys;
struct TreeData;

struct MonitorViewHooks {
    std::function<int()> refreshSeconds;
    // The monitor views reloaded from the server (the document's; null when unreadable).
    std::function<MonitorViewList*()> reloadGroups;
    // Hands a reloaded list to the views pane; false without one.
    std::function<bool(MonitorViewList* groups)> handToViewsPane;
    // Whether the document's objects are loaded.
    std::function<bool()> objectsLoaded;
    // Opens a node in the monitor tree (current node, main-menu page 0, the tree's selection).
    std::function<void(TreeData* node)> openInTree;
    // Tests a monitor now (forced: 1).
    std::function<void(TreeData* monitor, int force)> testMonitor;
    // Edits a device's properties.
    std::function<void(TreeData* device)> editDevice;
    // Pops a command bar up as a menu at the cursor; its commands come to the page.
    std::function<void(const char* barKey)> popupMenu;
    // A monitor's tip: its name, a blank line, its values and state lines; false leaves the shown
    // tip as it is.
    std::function<bool(TreeData* monitor, std::string& tip)> monitorTip;
    // Shows the control of the current mode full screen with the bar.
    std::function<void(CWnd* control, const std::string& title)> fullScreen;
};

class HqMonitorView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqMonitorView)
public:
    static constexpr int kPageCode = 61;
    static constexpr UINT kListId = 900;
    static constexpr UINT kIconsId = 901;
    static constexpr int kRowHeight = 33;
    static constexpr int kIconSide = 24;
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr UINT_PTR kRepaintTimer = 2;
    static constexpr UINT kRepaintDelay = 2000;
    // Messages.
    static constexpr UINT kShowMessage = 2034;
    static constexpr UINT kOpenNodeMessage = 2035;
    static constexpr UINT kRefreshMessage = 2039;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kMonitorMenuMessage = 2055;
    static constexpr UINT kReadyMessage = 2057;
    static constexpr UINT kGroupsChangedMessage = 2071;
    static constexpr UINT kDeviceMenuMessage = 2111;
    static constexpr UINT kNodeAddedMessage = 2177;
    static constexpr UINT kNodeRemovedMessage = 2179;
    static constexpr UINT kNodeChangedMessage = 2182;
    // Tool-bar commands.
    static constexpr UINT kGreenCommand = 322;
    static constexpr UINT kYellowCommand = 321;
    static constexpr UINT kRedCommand = 320;
    static constexpr UINT kNoDataCommand = 264;
    static constexpr UINT kAllCommand = 319;
    static constexpr UINT kImportantCommand = 324;
    static constexpr UINT kReloadCommand = 309;
    static constexpr UINT kModeCommand = 327;
    static constexpr UINT kFullScreenCommand = 412;
    // Menu commands.
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kTestCommand = 259;
    static constexpr UINT kForcedTestCommand = 260;
    static constexpr UINT kOpenCommand = 289;
    // Filters.
    static constexpr int kNoDataFilter = 5;
    static constexpr int kAllFilter = 6;
    static constexpr int kImportantFilter = 7;
    // Modes.
    static constexpr int kListMode = 0;
    static constexpr int kIconMode = 1;
    static constexpr const char* kBarKey = "TOOL_VIEWMONITOR_VIEW";
    static constexpr int kModeItem = 9;

    HqMonitorView();
    ~HqMonitorView() override;

    MonitorViewHooks& Hooks() { return m_hooks; }
    HqMonitorListCtrl& List() { return m_list; }
    CImgListEx& Icons() { return m_icons; }
    int Mode() const { return m_nMode; }
    int Filter() const { return m_nFilter; }
    MonitorGroupData* CurrentGroup() const { return m_pGroup; }
    bool AllGroups() const { return m_bAllGroups; }
    bool IsReady() const { return m_bReady; }
    TreeData* RememberedNode() const { return m_pNode; }
    // The compact centre view's entry: shows the group (null with `allGroups`: the whole tree)
    // with every state.
    void ShowGroup(MonitorGroupData* group, bool allGroups);
    // Embedded in the compact centre view: an open asks the my-view page to hide first.
    void SetEmbedded(bool embedded) { m_bEmbedded = embedded; }
    // Whether a monitor matches the filter.
    bool Matches(TreeData* monitor) const;
    // The icon grid's item of a monitor; -1 when none.
    int IconOf(const TreeData* monitor) const;
    // The icon mode's tip of a monitor: text 32976, its path, a blank line, the monitor's tip.
    std::string IconTip(TreeData* monitor);

protected:
    void RecalcTitleLayout() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    LRESULT OnShowMonitorView(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnToolCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnReady(WPARAM wParam, LPARAM lParam);
    LRESULT OnMonitorViewsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenNode(WPARAM wParam, LPARAM lParam);
    LRESULT OnMonitorMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyMode();
    void FillMembers();
    void StartRefreshTimer();
    void Rebuild(int filter);
    void ReloadGroups(bool lastWhenGone);
    // Rows.
    bool InView(const TreeData* node) const;
    bool IsMember(const TreeData* node) const;
    void BuildRows(TreeData* node);
    int RowFor(TreeData* group);
    void AddDeviceRow(TreeData* device);
    void AddMemberMonitor(TreeData* monitor);
    void BuildGroupRow(TreeData* group);
    MonitorIconCells CollectMonitors(TreeData* device, int entry, bool membersOnly) const;
    void ApplyNodeChange(TreeData* node, int operation);
    // Icons.
    void RebuildIcons();
    // Adds the matching monitors at and below `node`; `indexed`: skips those shown already and
    // indexes the new ones.
    void AddIconNode(TreeData* node, bool indexed);
    void ReindexIcons();
    void ForEachMonitorBelow(TreeData* node, const std::function<void(TreeData*)>& apply);
    void RefreshAllIcons();
    bool ReadyForNotice();
    // A node's icon key: through the rebuild's keys while a rebuild runs (one template lookup
    // per type for all of it), else on its own.
    std::string IconKey(TreeData* node) const;

    MonitorViewHooks m_hooks;
    HqMonitorListCtrl m_list;
    CImgListEx m_icons;
    int m_nMode = kListMode;
    int m_nFilter = -1;
    MonitorGroupData* m_pGroup = nullptr;
    bool m_bAllGroups = false;
    bool m_bReady = false;
    bool m_bReadyTaken = false;
    bool m_bRepaintTimer = false;
    bool m_bBuilding = false;
    bool m_bEmbedded = false;
    std::unique_ptr<CCustomMenu> m_pMenu;
    TreeData* m_pNode = nullptr;
    // The group's member ids, for the lookups of a build.
    std::unordered_map<std::string, int> m_members;
    // Group node to row while rows are built (cleared after the build's sort).
    std::unordered_map<const TreeData*, int> m_buildRows;
    // Monitor to icon; made again on the first look-up when stale (after a whole-tree fill).
    mutable std::unordered_map<const TreeData*, int> m_iconIndex;
    mutable bool m_bIconIndexStale = false;
    StateIconKeys* m_pRebuildKeys = nullptr;  // the running rebuild's, else null
    // A list-mode rebuild keeps the monitors' keys of its rows in walk order and hands them to
    // the grid, which asks for the same monitors in the same order (any other gets its own).
    mutable std::vector<std::pair<const TreeData*, std::string>> m_keyTrail;
    mutable std::size_t m_nTrailAt = 0;
    int m_nTrailMode = 0;  // 0 none, 1 kept, 2 handed on
    std::recursive_mutex m_lock;
};
