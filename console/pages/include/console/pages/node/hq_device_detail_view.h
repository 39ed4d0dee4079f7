// CHqDeviceDetailView: the device page's list of the current device's monitors (window 87): a
// row per monitor with its state picture, name, polling interval, monitor type and last update,
// and below a splitter the monitor bottom pane (window 104) describing the monitor picked.
//
// Threads. The page fetches the device's live data on a worker (the fetch thread) when it shows a
// device for the first time, and waits on another (the template-wait thread) while the entity
// templates are still loading. Each worker takes what it needs when it starts (the device's id
// and its monitors' nodes, copied under the application's data lock), holds no lock across a
// server call, and reports only by posting to the page (2237 per monitor fetched, 2238 when the
// templates are in): the fetch thread posts a monitor only while the page still shows that
// monitor's device, and the handler checks again. Both stop at their next check once the page
// is destroyed, which joins them before its state goes. Everything else runs on the
// user-interface thread.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/navigation/dynamic_menu.h"

#include "console/pages/node/hq_monitor_info_view.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_splitter.h"
#include "skin/render/ds_back_buffer.h"

class CCommObj;
class CCustomMenu;
struct DSMenuItem;
struct TreeData;

class CHqDeviceDetailView : public CWnd {
    DECLARE_DYNAMIC(CHqDeviceDetailView)
public:
    static constexpr int kWindowCode = 87;
    static constexpr int kBottomPaneCode = 104;
    static constexpr int kPanelCode = 105;
    static constexpr int kMonitorPageCode = 20;
    static constexpr int kMonitorTreeCode = 6;
    static constexpr int kBottomPaneId = 200;
    static constexpr int kListId = 201;
    static constexpr int kSplitterId = 202;
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr DWORD kListStyle = 0x40D;

    static constexpr UINT kShowFirstTabMessage = 2038;
    static constexpr UINT kShowDeviceMessage = 2039;
    static constexpr UINT kHideMessage = 2040;
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr UINT kStateChangedMessage = 2048;
    static constexpr UINT kSelectNodeMessage = 2058;
    static constexpr UINT kRefreshRowsMessage = 2059;
    static constexpr UINT kNodeAddedMessage = 2177;
    static constexpr UINT kNodeRemovedMessage = 2179;
    static constexpr UINT kNodeChangedMessage = 2182;
    static constexpr UINT kMonitorFetchedMessage = 2237;
    static constexpr UINT kTemplatesLoadedMessage = 2238;

    // Column headers, the bottom pane's title, the pending-template text and the time pattern.
    static constexpr int kStateHeader = 34255;
    static constexpr int kNameHeader = 34186;
    static constexpr int kIntervalHeader = 33834;
    static constexpr int kTypeHeader = 33517;
    static constexpr int kUpdateHeader = 34372;
    static constexpr int kBottomPaneTitle = 34558;
    static constexpr int kPendingText = 33764;
    static constexpr int kTimePattern = 185;
    // The placeholder row while the device's children are not loaded.
    static constexpr const char* kLoadingRow = "Loading";

    // Commands of the two bars and the pop-up menus.
    static constexpr UINT kTestCommand = 259;
    static constexpr UINT kForcedTestCommand = 260;
    static constexpr UINT kCutCommand = 261;
    static constexpr UINT kCopyCommand = 262;
    static constexpr UINT kForbidCommand = 264;
    static constexpr UINT kAllowCommand = 267;
    static constexpr UINT kDeleteCommand = 271;
    static constexpr UINT kConfigureCommand = 289;
    static constexpr UINT kEditDeviceCommand = 294;
    static constexpr UINT kViewDeviceCommand = 295;
    static constexpr UINT kEditMonitorCommand = 298;
    static constexpr UINT kViewMonitorCommand = 299;
    static constexpr UINT kRefreshCommand = 309;
    static constexpr UINT kTimedForbidCommand = 596;
    static constexpr UINT kEndTimedForbidCommand = 597;
    // Texts of the monitor menu's items.
    static constexpr int kEditText = 33158;
    static constexpr int kViewText = 33778;
    static constexpr int kConfigureText = 34879;
    static constexpr int kAllowText = 34802;
    static constexpr int kForbidText = 33020;
    static constexpr int kTimedForbidText = 170;
    static constexpr int kDeleteText = 33520;
    static constexpr int kTestText = 34165;
    static constexpr int kForcedTestText = 34254;
    static constexpr int kRefreshText = 33401;
    // The forbid question and its captions (device, one monitor, several).
    static constexpr int kForbidQuestion = 61260;
    static constexpr int kForbidDeviceCaption = 61258;
    static constexpr int kForbidMonitorCaption = 61259;
    static constexpr int kForbidMonitorsCaption = 61256;
    // Allow: the question, its captions (device, one monitor, several), the disabled ancestor and
    // the notes on monitors left out (none left, some left).
    static constexpr int kAllowQuestion = 61266;
    static constexpr int kAllowDeviceCaption = 61263;
    static constexpr int kAllowMonitorCaption = 61264;
    static constexpr int kAllowMonitorsCaption = 61265;
    static constexpr int kAncestorDisabledText = 34182;
    static constexpr int kNoneLeftText = 33837;
    static constexpr int kSomeLeftText = 34109;
    // Delete: the question, its captions (one, several) and the refusals.
    static constexpr int kDeleteQuestion = 61271;
    static constexpr int kDeleteOneCaption = 61270;
    static constexpr int kDeleteSeveralCaption = 61267;
    static constexpr int kDeleteRefusedStart = 33452;
    static constexpr int kDeleteRefusedEnd = 34482;
    static constexpr int kDeleteSeveralRefused = 34731;
    // Forbid for a time: the monitor's device unknown, the device itself timed; ending it: the
    // question's parts and the failure.
    static constexpr int kNoDeviceText = 61244;
    static constexpr int kDeviceTimedText = 61245;
    static constexpr int kEndTimedQuestion = 61246;
    static constexpr int kEndTimedSeveral = 33981;
    static constexpr int kEndTimedMonitor = 33198;
    static constexpr int kEndTimedDevice = 34716;
    static constexpr int kEndTimedFailed = 61247;
    // Requests to the monitor tree.
    static constexpr UINT kConfigureMessage = 2176;
    static constexpr UINT kDeleteMessage = 2178;
    static constexpr UINT kTimedNameMessage = 2236;
    static constexpr UINT kNodeChangedRequest = 2182;
    static constexpr UINT kPropertyMessage = 2180;
    static constexpr UINT kTestMessage = 2184;
    static constexpr UINT kDisableMessage = 2185;

    // What the commands ask of the operator and of the local tree file; the tests replace them.
    struct Hooks {
        // A message box: the answer (6 Yes, 7 No, 1 OK).
        std::function<unsigned(const std::string& text, const std::string& caption, int type)>
            notice;
        // Opens the local tree file's "PluginData" key into the handle; false when it cannot.
        std::function<bool(void*& key)> openPluginData;
        std::function<void(void*& key)> closePluginData;
        // Saves a changed object to the server; false when it could not be saved.
        std::function<bool(CCommObj& object)> saveObject;
    };
    static Hooks DefaultHooks();
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Columns.
    enum Column { kStateColumn = 0, kNameColumn, kIntervalColumn, kTypeColumn, kUpdateColumn };

    CHqDeviceDetailView();
    ~CHqDeviceDetailView() override;

    // Rebuilds the rows of the current node's monitors (the device), starting the workers as
    // needed.
    void LoadMonitorRows();
    // Rewrites the state, name, interval and update cells of the node's row (row -1: the first
    // row holding the node; nothing when none).
    void UpdateMonitorRow(TreeData* node, int row);
    // Picks the row's monitor: it becomes the current monitor and the selected object, and the
    // description panel reloads. Nothing while the page is hidden or for a row without node.
    void SelectMonitorRow(int row);

    // The command bars' states for `key` (empty: by the node's kind, the device's or the
    // monitor's bar) and `node`, from the user's right on the node and the disabled marks of the
    // node and of the selected rows' objects.
    void UpdateMenuStates(const std::string& key, TreeData* node);
    // A monitor row's pop-up menu (the caller frees it); its plug-in items' ids go into the
    // page's map, read when one is chosen.
    DSMenuItem* BuildMonitorMenu(TreeData* node);
    // The nodes of the selected rows, in selection order (the placeholder left out).
    std::vector<TreeData*> SelectedNodes();
    const DynamicMenuMap& GetPluginMenuMap() const { return m_pluginMenu; }
    CCustomMenu* GetPopupMenu() const { return m_pMenu.get(); }

    CDSListCtrl& GetList() { return m_list; }
    CHqMonitorInfoView& GetBottomPane() { return m_bottom; }
    TreeData* GetLastLoadedDevice() const;
    bool IsTimerRunning() const { return m_bTimer; }
    // True while a worker runs (their handles, as the page reads them).
    bool IsFetchRunning() const { return m_bFetchRunning.load(); }
    bool IsTemplateWaitRunning() const { return m_bTemplateWaitRunning.load(); }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnShowDevice(WPARAM wParam, LPARAM lParam);
    LRESULT OnHide(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeStateChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshRows(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeRemoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnMonitorFetched(WPARAM wParam, LPARAM lParam);
    LRESULT OnTemplatesLoaded(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    void OnListDblClk(NMHDR* pNotify, LRESULT* pResult);
    void OnListRClick(NMHDR* pNotify, LRESULT* pResult);
    // Commands of the bars (lParam 0) and of the page's menus; nothing while the page is hidden.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayoutPanes();
    // The first row holding `node`; -1 when none.
    int RowOfNode(TreeData* node);
    // Appends a row for a monitor with an object; -1 when it has none.
    int AppendMonitorRow(TreeData* node, bool templatesPending);
    void WriteTypeCell(int row, TreeData* node, bool templatesPending);
    bool TemplatesPending() const;
    void StartFetchThread(TreeData* device);
    void StartTemplateWaitThread();
    void StopWorkers();
    void FetchThreadBody(std::string deviceId, std::list<TreeData*> monitors);
    void TemplateWaitBody();
    // Whether `node`'s parent is the page's current node.
    bool IsChildOfCurrent(const TreeData* node) const;
    void PostToPanel();
    void RunCommand(UINT command);
    void TestMonitors(int forced, const std::vector<TreeData*>& selected, TreeData* device);
    void Forbid(const std::vector<TreeData*>& selected, TreeData* device);
    void Refresh(TreeData* device);
    void Delete(const std::vector<TreeData*>& selected, TreeData* device);
    void Allow(std::vector<TreeData*> selected, TreeData* device);
    // Tells, for an object disabled through an ancestor, which ancestor is disabled itself.
    void NameDisabledAncestor(TreeData* node);
    void TemporarilyDisable(const std::vector<TreeData*>& selected, TreeData* device);
    void CancelTemporaryDisable(const std::vector<TreeData*>& selected, TreeData* device);
    // Clears a timed disabling of the node's object and saves it; false when the node has no
    // object or the save failed.
    bool EndTimedDisable(TreeData* node);
    // Whether the monitor is one of its device type's extra monitors (which may be deleted).
    static bool IsExtraMonitor(TreeData* node);

    CDSListCtrl m_list;
    CDSSplitter m_splitter;
    CHqMonitorInfoView m_bottom;
    CDSBackBuffer m_buffer;
    bool m_bTimer = false;
    // The row RowOfNode found last (-1: none).
    int m_nLastFoundRow = -1;

    // The device the rows were last built for, read by the fetch thread.
    mutable std::mutex m_lastDeviceLock;
    TreeData* m_pLastDevice = nullptr;
    std::string m_strLastDeviceId;

    std::atomic<bool> m_bStopping{false};
    std::atomic<bool> m_bFetchRunning{false};
    std::atomic<bool> m_bTemplateWaitRunning{false};
    std::thread m_fetchThread;
    std::thread m_templateWaitThread;

    Hooks m_hooks = DefaultHooks();
    std::unique_ptr<CCustomMenu> m_pMenu;
    TreeData* m_pMenuNode = nullptr;
    DynamicMenuMap m_pluginMenu;
};
