// HqNimbusCenterChildView: the body of the cluster overview page. The flow-chart control (id 1)
// draws the HqU, the task servers and the DB servers as boxes on a lane table of three captioned
// rows (nimbus_diagram.h); under it, behind a splitter bar (202), the detail panel (200) shows
// the server last chosen. The task-server icon control (900) is made hidden and never shown.
//
// Nothing happens before the first 2029 (the page shown): it takes the HqU object, builds the
// diagram once and starts timer 1 from the page refresh interval (none for -1). Later 2029s do
// nothing: the boxes stay as first built, a refresh (309, the timer) reloads the cache and sets
// the existing boxes up again. A tick while hidden kills the timer until the next refresh.
//
// A left click on a box shows its server in the panel; a right click selects it and, for a task
// server, opens the menu start (1), stop (2, after a Yes), query (3) and devices (4), which act on
// the current box. A right click on the lane table offers find (273) and refresh (309); 594 asks
// the HqU to balance its DB servers.
//
// Lifetime: box tags and the panel name their servers by key (NimbusNodeTag) and find the record
// in the current cache at every use, so the reloads of the page and of the task-server dialogs
// free nothing they hold. The page owns the tags; the HqU object is the data document's.
// Requests go through Hubclient on the user-interface thread (tests give their own in
// m_commands). User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/administration/hq_ts_detail_view.h"
#include "console/administration/hq_ts_display_ctrl.h"
#include "console/administration/nimbus_node_tag.h"
#include "console/controls/device_pop_wnd.h"
#include "platform/dispatch.h"
#include "platform/wnd.h"
#include "skin/controls/ds_splitter.h"

class CHqUObject;
class CNimbusData;
struct TreeData;
struct TSInfo;

class HqNimbusCenterChildView : public CWnd {
public:
    static constexpr UINT kChartId = 1;
    static constexpr UINT kPanelId = 200;
    static constexpr UINT kSplitterId = 202;
    static constexpr UINT kIconsId = 900;
    static constexpr UINT kFirstShowMessage = 0x7ED;
    static constexpr UINT kOpenNodeMessage = 0x7F9;
    static constexpr UINT_PTR kRefreshTimer = 1;
    enum Command : UINT {
        kCmdStart = 1,
        kCmdStop = 2,
        kCmdQuery = 3,
        kCmdDevices = 4,
        kCmdFind = 273,
        kCmdRefresh = 309,
        kCmdBalance = 594
    };
    static constexpr int kPanelText = 34558;
    static constexpr int kBalanceFailedText = 34551;
    static constexpr int kStopQuestion = 33915;
    static constexpr int kStoppedText = 33155;
    static constexpr int kDevicesFailedText = 33154;
    static constexpr int kNoDevicesText = 33638;
    static constexpr int kFindItemText = 34184;
    static constexpr int kRefreshItemText = 33401;
    static constexpr int kStartItemText = 33014;
    static constexpr int kStopItemText = 34909;
    static constexpr int kQueryItemText = 33401;
    static constexpr int kDevicesItemText = 33393;
    static constexpr int kYes = 6;
    // The chart's events: a press on a box, on the lane table, on empty ground.
    static constexpr DISPID kBoxEvent = 20;
    static constexpr DISPID kItemEvent = 33;
    static constexpr DISPID kGroundEvent = 16;
    static constexpr COLORREF kChartColour = RGB(238, 244, 248);
    static constexpr COLORREF kFrameColour = RGB(123, 158, 189);

    // The HqU's requests. balance: BalanceDBS's result (0 success); the others 1 on success.
    struct Commands {
        std::function<int(const std::string& address)> balance;
        std::function<int(const std::string& deviceId, std::string& taskServer)> whereDevice;
        std::function<int(const std::string& name)> start;
        std::function<int(const std::string& name)> stop;
        std::function<int(TSInfo& record)> query;
        std::function<int(const std::string& name, std::list<std::string>& ids)> devices;
        std::function<void()> reload;
    };
    // Through Hubclient at `hqu`'s control address; the reload is LoadOverall under the
    // document's cache lock.
    static Commands HqUCommands(CHqUObject* hqu);

    HqNimbusCenterChildView();
    ~HqNimbusCenterChildView() override;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    // ---- Seams (the console's by default) -----------------------------------------------------
    Commands m_commands;                     // HqUCommands of the first show's object unless set
    std::function<CHqUObject*()> m_takeHqU;  // the data document's HqU object
    std::function<int()> m_refreshInterval;  // seconds; -1 none
    std::function<std::string()> m_serverAddress;
    // A notice (type 0) or a yes/no question (4): the answer (6 yes, 7 no, -1 not shown).
    std::function<int(const std::string& text, int type)> m_notice;
    std::function<TreeData*()> m_find;  // the find dialog: the chosen object or null
    // Shows a pop-up menu of (command, text) at a screen point; a choice comes back as WM_COMMAND.
    std::function<void(const std::vector<std::pair<UINT, std::string>>& items, POINT at)> m_menu;
    std::function<bool(const std::string& id)> m_knownObject;
    std::function<void(const std::list<std::string>& ids, POINT at)> m_showDevices;
    std::function<void(TreeData* node)> m_openNode;
    std::function<POINT()> m_cursor;

    // ---- State ---------------------------------------------------------------------------------
    CHqUObject* HqU() const { return m_pHqU; }
    bool TimerRunning() const { return m_bTimerRunning; }
    unsigned TimerPeriod() const { return m_nTimerPeriod; }
    const COleDispatchDriver& Chart() const { return m_chart; }
    const COleDispatchDriver& LaneTable() const { return m_laneTable; }
    CWnd& ChartWindow() { return m_chartWnd; }
    HqTSDetailView& Panel() { return m_panel; }
    HqTSDisplayCtrl& Icons() { return m_icons; }
    CDSSplitter& Splitter() { return m_splitter; }
    POINT MenuPoint() const { return m_menuPoint; }
    // The boxes of the chart in its order, with their tags (null for a box without one).
    std::vector<std::pair<COleDispatchDriver, const NimbusNodeTag*>> Boxes() const;

    // ---- Handlers ------------------------------------------------------------------------------
    void OnFirstShow();
    void OnRefresh();
    void OnBalance();
    void OnFind();
    void OnServerCommand(UINT command);
    void OnChartEvent(DISPID id, std::span<const COleVariant> args);
    void OnBoxClick(const COleDispatchDriver& box, int button);
    void OnItemClick(int button);
    void OnOpenNode(TreeData* node);
    void OnRefreshTick(UINT_PTR id);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate();
    void OnSize();
    void OnDestroy();

    CNimbusData* Data() const;
    void BuildLaneTable();
    void BuildDiagram();
    void SetUpBox(const COleDispatchDriver& box, const NimbusNodeTag& tag);
    const NimbusNodeTag* TagOf(const COleDispatchDriver& box) const;
    void Select(const COleDispatchDriver& box);
    void StartTimer();
    void KillTimerIfRunning();
    int Notice(int text, int type);
    std::string Text(int id) const;
    POINT CursorNow() const;
    void ShowMenu(const std::vector<std::pair<UINT, std::string>>& items, POINT at);
    void ShowTagInPanel(const NimbusNodeTag& tag);
    // Start, stop, query and devices with their texts.
    std::vector<std::pair<UINT, std::string>> TaskServerMenu() const;

private:
    CWnd m_chartWnd;
    COleDispatchDriver m_chart;
    COleDispatchDriver m_laneTable;
    std::shared_ptr<IDispatch> m_sink;
    CDSSplitter m_splitter;
    HqTSDetailView m_panel;
    HqTSDisplayCtrl m_icons;
    CDevicePopWnd m_devicePopup;
    CHqUObject* m_pHqU = nullptr;
    bool m_bTimerRunning = false;
    unsigned m_nTimerPeriod = 0;
    POINT m_menuPoint{0, 0};
    std::vector<std::unique_ptr<NimbusNodeTag>> m_tags;
    std::unique_ptr<class CCustomMenu> m_pMenu;
};
