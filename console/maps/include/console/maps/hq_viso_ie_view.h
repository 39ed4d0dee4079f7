// HqVisoIEView: the centre page (code 58) that shows one Visio drawing in the hosted web browser
// control (control 900, the drawing viewer of outside/browser), its bound shapes coloured by the
// states of what they stand for (visio_pages.h), refreshed on timer 1 at the operator's refresh
// interval.
//
// Showing (2033, lParam an entry of the document's drawing collection): the pages are prepared
// (unpacked below "vio/<name>", converted, coloured), the browser navigated to the main page and
// one state worker started for the shapes that link to other drawings ("ZQ_MAP" without a
// "ZQ_IP"). While the worker runs, 2033 and refresh ticks do nothing; the drawing already shown
// is not shown again. A tick while the page is visible prepares the pages again and reloads the
// drawing frame through the document's execScript.
//
// A click on a linked shape reaches OnBeforeNavigate2 (event 250 of the browser): a target that
// names "ZQ_MAP", "ZQ_IP", "ZQ_DEVICE" or "ZQ_MONITOR" is cancelled and the shape menu opened at
// the cursor: 1025 opens the linked drawing (2033 here, 2034 to the views tree), 1026 and 1027 show
// the bound objects' states in the device pop-up, 1028 goes to the monitor in the monitor tree.
// Any other target goes ahead (the viewer follows only pages of the export).
//
// Lifetime: the page keeps its drawing by name and finds entries again in the collection it is
// given at each use; a 2033 whose entry is no longer in the current collection (a reload or a
// delete freed it) is never read and does nothing. The worker works on copies (the shapes, the
// drawings' names and labels, the linked states so far), hands every result to this page's
// window by posting 2094 (one result each, kept in a queue the page and the worker share) and
// 2095 at its end; the page stops and joins it when its window goes. Only the user-interface
// thread touches the page; the worker touches only the shared queue and posts.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/controls/device_pop_wnd.h"
#include "console/frame/hq_center_child_view.h"
#include "console/maps/visio_pages.h"
#include "platform/dispatch.h"

class CCustomMenu;
class CHqDataDocoment;
class CVisioCollection;
class CVisioTopo;
struct TreeData;

class HqVisoIEView : public CHqCenterChildView {
public:
    static constexpr int kPageCode = 58;
    static constexpr UINT kBrowserId = 900;
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr UINT kShowDrawingMessage = 2033;
    static constexpr UINT kSelectDrawingMessage = 2034;
    static constexpr UINT kMonitorNodeMessage = 2041;
    static constexpr UINT kCommandBarMessage = 2045;
    static constexpr UINT kFullScreenEndedMessage = 2078;
    static constexpr UINT kRecolourShapeMessage = 2094;
    static constexpr UINT kReloadDrawingMessage = 2095;
    enum Command : UINT {
        kCmdOpenSubDrawing = 1025,
        kCmdShowIpDevices = 1026,
        kCmdShowDevice = 1027,
        kCmdGoToMonitor = 1028,
        kCmdFullScreen = 412
    };
    static constexpr int kOpenSubDrawingText = 34865;
    static constexpr int kShowDeviceText = 34125;
    static constexpr int kGoToMonitorText = 34001;
    static constexpr int kNoDrawingText = 33462;
    static constexpr int kNoMonitorText = 33587;
    static constexpr int kWorkerStartText = 34266;
    static constexpr int kWorkerDoneText = 32843;
    static constexpr int kViewTreeSlot = 7;
    static constexpr int kMonitorTreeSlot = 6;
    // The script that reloads the drawing frame.
    static constexpr const char* kReloadScript =
        " window.parent.frames[\"frmDrawing\"].location.reload();";

    // One linked drawing's state for one shape, from the worker.
    struct Recolour {
        int shapeId = 0;
        std::string label;
        int state = 0;
    };
    // What the page and its worker share: the results not yet taken and the end mark.
    struct WorkerShare {
        std::mutex lock;
        std::deque<Recolour> results;
        std::atomic<bool> finished{false};
    };
    using MenuItems = std::vector<std::pair<UINT, std::string>>;

    HqVisoIEView();
    ~HqVisoIEView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    // ---- Seams (the console's by default) -----------------------------------------------------
    std::function<CHqDataDocoment*()> m_document;  // the data document
    // The document's drawing collection (loaded when it has none); may be null.
    std::function<CVisioCollection*()> m_collection;
    std::function<std::string()> m_server;
    std::function<int()> m_refreshInterval;  // seconds
    std::function<HWND()> m_frame;           // the main frame: progress (2209) and status (2170)
    std::function<void(const std::string& text)> m_notice;
    std::function<void(const MenuItems& items, POINT at)> m_menu;
    std::function<void(const std::list<std::string>& ids, POINT at)> m_showObjects;
    std::function<void(TreeData* node)> m_openNode;
    std::function<POINT()> m_cursor;
    std::function<void(bool on)> m_fullScreen;

    // ---- Operations ----------------------------------------------------------------------------
    // Kills the previous refresh timer (unless its id is -1), sets `id` with `periodMs` and
    // remembers it.
    void SetRefreshTimer(int id, UINT periodMs);
    bool IsWorkerRunning() const;
    // Waits for the running worker, if any, to end (tests; the page itself never waits).
    void JoinWorker();

    // ---- State ---------------------------------------------------------------------------------
    const std::string& ShownName() const { return m_strShownName; }
    // The pages of the drawing shown; null before the first show.
    const CVisioPages* Pages() const { return m_pages.get(); }
    CWnd& Browser() { return m_browser; }
    int RefreshTimerId() const { return m_nTimerId; }
    bool TimerStarted() const { return m_bTimerStarted; }
    POINT ClickPoint() const { return m_clickPoint; }
    const std::string& ClickedMap() const { return m_strClickedMap; }
    const std::string& ClickedIp() const { return m_strClickedIp; }
    const std::string& ClickedDevice() const { return m_strClickedDevice; }
    const std::string& ClickedMonitor() const { return m_strClickedMonitor; }
    bool InFullScreen() const { return m_bFullScreen; }

    // ---- Handlers ------------------------------------------------------------------------------
    LRESULT OnShowDrawing(CVisioTopo* topo);
    void OnTimer(UINT_PTR id);
    LRESULT OnRecolourShape();
    LRESULT OnReloadDrawing();
    LRESULT OnMonitorNode(TreeData* node);
    LRESULT OnCommandBar(UINT command);
    // The cancel flag of a navigation to `url`.
    bool OnBeforeNavigate2(const std::string& url);
    void OnOpenSubDrawing();
    void OnShowIpDevices();
    void OnShowDevice();
    void OnGoToMonitor();
    BOOL PreTranslateMessage(MSG* msg) override;
    void RecalcTitleLayout() override;
    void HideOnClose() override;

    // The shape menu of a target: (command, text) rows in their order, whether the target names a
    // binding (so the navigation is cancelled), and the values clicked.
    struct ShapeClick {
        bool cancel = false;
        std::string map, ip, device, monitor;
        MenuItems items;
    };
    static ShapeClick ReadShapeClick(const std::string& url,
                                     const std::function<std::string(int)>& text);

protected:
    // Adds WS_CLIPCHILDREN: the page's own painting (the title strip) never covers the drawing.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreateBrowser();
    void OnDestroyPage();

private:
    CVisioCollection* Collection() const;
    CHqDataDocoment* Document() const;
    std::string Text(int id) const;
    void Notice(int text) const;
    void Navigate(const std::string& address);
    void StartWorker();
    void StopWorker();
    void ShowBoundObjects(const char* binding, const std::string& value);
    void ShowMenu(const MenuItems& items, POINT at);

    CWnd m_browser;
    COleDispatchDriver m_control;
    std::shared_ptr<IDispatch> m_sink;
    CDevicePopWnd m_devicePopup;
    std::unique_ptr<CCustomMenu> m_pMenu;
    std::unique_ptr<CVisioPages> m_pages;
    const CHqDataDocoment* m_pagesDocument = nullptr;
    std::string m_strShownName;
    bool m_bWorkerWanted = false;
    std::shared_ptr<WorkerShare> m_share;
    std::jthread m_worker;
    int m_nTimerId = -1;
    bool m_bTimerStarted = false;
    bool m_bFullScreen = false;
    POINT m_clickPoint{0, 0};
    std::string m_strClickedMap;
    std::string m_strClickedIp;
    std::string m_strClickedDevice;
    std::string m_strClickedMonitor;
};
