// HqAllDeviceStateView: centre page 60, the devices of the monitored system as a grid of state
// icons, worst first: every device under the tree's root, or the members of one management-view
// group that the views pane (window 7) hands it with 2034. The compact centre view of the
// operator's own views embeds the same class as a child window (SetEmbedded, RefreshWith).
//
// Order. Red (3), yellow (2), green (1), no data (0), then every other state in the order met;
// within a state the order of collection. The collection appends each device to the list of its
// state and the lists are joined in that order: the same order as inserting at running counters,
// in linear time.
//
// Model. The grid's items (CDSImgListCtrl, id 900) point at the document's nodes, which live for
// the run; a node-to-item map is rebuilt with the items. The current group is the document's
// (ManageViewList), lent: the page keeps only its pointer, and on a reload it looks the group up
// again by id in the new list (none left: all devices). Label changes (commands 317, 318) update
// the items in place; filters rebuild them. Until the objects are loaded (2039 with -1, or the
// application's loaded mark on the first state change) the timer and the tree's notices do
// nothing.
//
// User-interface thread only; the page's lock guards the refill steps as the compact view and
// the page share them.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/controls/device_pop_wnd.h"
#include "console/frame/hq_center_child_view.h"
#include "console/pages/view/state_icon_keys.h"
#include "skin/controls/ds_img_list_ctrl.h"

class ManageViewList;
class CCommObj;
struct TreeData;
struct ViewGroupData;

// Where the page leaves itself; the defaults are the console's, tests replace them.
struct AllDeviceStateHooks {
    // The user's refresh interval in seconds.
    std::function<int()> refreshSeconds;
    // The management views reloaded from the server (the document owns the list; null when it
    // could not be read).
    std::function<ManageViewList*()> reloadGroups;
    // Hands a reloaded list to the views pane (window 7); false when there is no pane.
    std::function<bool(ManageViewList* groups)> handToViewsPane;
    // Whether the document's objects are loaded (the application's loaded mark).
    std::function<bool()> objectsLoaded;
    // Opens `node` in the monitor tree: current node, main-menu page 0, the tree's selection.
    std::function<void(TreeData* node)> openInTree;
    // Shows the state pop-up of the devices below `node` at a screen point.
    std::function<void(TreeData* node, POINT point)> showPopup;
};

class HqAllDeviceStateView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqAllDeviceStateView)
public:
    static constexpr int kPageCode = 60;
    static constexpr UINT kListId = 900;
    static constexpr UINT_PTR kRefreshTimer = 2;
    // Messages it handles.
    static constexpr UINT kShowMessage = 2034;
    static constexpr UINT kObjectsLoadedMessage = 2039;
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr UINT kCommandMessage = 2045;
    static constexpr UINT kGroupsChangedMessage = 2071;
    static constexpr UINT kNodeAddedMessage = 2177;
    static constexpr UINT kNodeRemovedMessage = 2179;
    static constexpr UINT kNodeChangedMessage = 2182;
    // Posted to the parent on a click of an icon.
    static constexpr UINT kIconClickedMessage = 2053;
    // The show request of the views pane's tab selection (lParam of 2034).
    static constexpr LPARAM kFirstShowMark = 2;
    // Commands (2045's wParam; the "TOOL_ALLDEVICE_VIEW" bar).
    static constexpr UINT kSettingsCommand = 257;
    static constexpr UINT kReloadCommand = 309;
    static constexpr UINT kNamesCommand = 317;
    static constexpr UINT kAddressesCommand = 318;
    static constexpr UINT kAllStatesCommand = 319;
    static constexpr UINT kRedCommand = 320;
    static constexpr UINT kYellowCommand = 321;
    static constexpr UINT kGreenCommand = 322;
    static constexpr UINT kGrayCommand = 326;
    // Filters: every state, or one (5 also takes state 0).
    static constexpr int kAllStates = 6;
    static constexpr int kGreenOnly = 1;
    static constexpr int kYellowOnly = 2;
    static constexpr int kRedOnly = 3;
    static constexpr int kGrayOrWhite = 5;
    // Label modes: 0 and 2 the device's name, 1 its address.
    static constexpr int kLabelAddress = 1;
    static constexpr int kLabelName = 2;

    HqAllDeviceStateView();
    ~HqAllDeviceStateView() override;

    AllDeviceStateHooks& Hooks() { return m_hooks; }
    CDSImgListCtrl& List() { return m_list; }

    // The compact centre view's entry: Refresh with these values.
    void RefreshWith(int labelMode, int filter);
    // The group shown (null: all devices) and the rebuild flag, as the compact view sets them.
    void SetCurrentGroup(ViewGroupData* group) { m_pGroup = group; }
    void SetRebuild(bool rebuild) { m_bRebuild = rebuild; }
    // Embedded in the compact centre view: a double click opens nothing.
    void SetEmbedded(bool embedded) { m_bEmbedded = embedded; }

    ViewGroupData* CurrentGroup() const { return m_pGroup; }
    int Filter() const { return m_nFilter; }
    int LabelMode() const { return m_nLabelMode; }
    bool IsEnabled() const { return m_bEnabled; }
    bool ShowingAll() const { return m_bShowingAll; }
    bool TimerStarted() const { return m_bTimerStarted; }
    // The nodes of the items, in item order.
    std::vector<TreeData*> ItemNodes() const;
    // The item showing `node`; -1 when none.
    int ItemOf(const TreeData* node) const;

protected:
    void RecalcTitleLayout() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    LRESULT OnShow(WPARAM wParam, LPARAM lParam);
    LRESULT OnObjectsLoaded(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowMonitor(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGroupsChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Collected {
        TreeData* node;
        std::string key;  // its icon key and the state it shows, taken when it was collected
        int state;
        std::string label;
    };

    void StartTimer();
    void Refresh(int labelMode, int filter);
    void ReloadGroups();
    bool Accepts(const TreeData* node) const;
    std::string LabelOf(TreeData* node) const;
    void ClearCollection();
    void Collect(TreeData* node, CCommObj* object, std::string label);
    // The state item `index`'s icon was made for (-1: none yet).
    int& ShownState(int index);
    void FillFromGroup();
    void ShowAllDevices(int filter);
    void FillFromTree(TreeData* node);
    void RebuildItems();
    void DeleteAllItems();
    void RefreshIcons();
    void UpdateItemInPlace(int index, const std::string& label, bool withIcon);

    AllDeviceStateHooks m_hooks;
    CDSImgListCtrl m_list;
    CDevicePopWnd m_popup;
    ViewGroupData* m_pGroup = nullptr;
    int m_nFilter = 0;
    int m_nLabelMode = 0;
    // The collection, one list per place in the order: red, yellow, green, no data, the rest.
    std::vector<Collected> m_collected[5];
    // The icon keys of the collection under way (one template lookup per type for all of it).
    std::optional<StateIconKeys> m_fillKeys;
    // Node to item, made on the first look-up after a fill (a fill of 100k items makes none).
    mutable std::unordered_map<const TreeData*, int> m_index;
    mutable bool m_bIndexStale = false;
    // The state each item's icon was made for, by item (items are only appended or all
    // deleted).
    std::vector<int> m_shownStates;
    bool m_bRebuild = false;
    bool m_bForceRebuild = false;
    bool m_bEnabled = false;
    bool m_bShowingAll = false;
    bool m_bFirstShowDone = false;
    bool m_bTimerStarted = false;
    bool m_bEmbedded = false;
    std::recursive_mutex m_lock;
};
