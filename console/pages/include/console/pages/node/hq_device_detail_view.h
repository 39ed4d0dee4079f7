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
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "console/pages/node/hq_monitor_info_view.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_splitter.h"
#include "skin/render/ds_back_buffer.h"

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
    DECLARE_MESSAGE_MAP()

private:
    void LayoutPanes();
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

    CDSListCtrl m_list;
    CDSSplitter m_splitter;
    CHqMonitorInfoView m_bottom;
    CDSBackBuffer m_buffer;
    bool m_bTimer = false;

    // The device the rows were last built for, read by the fetch thread.
    mutable std::mutex m_lastDeviceLock;
    TreeData* m_pLastDevice = nullptr;
    std::string m_strLastDeviceId;

    std::atomic<bool> m_bStopping{false};
    std::atomic<bool> m_bFetchRunning{false};
    std::atomic<bool> m_bTemplateWaitRunning{false};
    std::thread m_fetchThread;
    std::thread m_templateWaitThread;
};
