// CMonitorTotalView: the overview of one monitor, the first tab of the monitor page (window code
// 98). One vertically scrolled surface: the information cells (four to a row), the threshold
// table, then two collapsible lists, today's alerts (list 900) and today's events (list 901) of
// the monitor, read from the data server only when the operator opens them.
//
// Model. The page shows the monitor its tree selects (2041) or the application's current node
// (2241, when the page shows this tab). Cells and rows are rebuilt from the console's objects on
// every show (overview_cells.h); each list has a reader (overview_log_reader.h) that hands its
// records over as one batch, which the list's rows then own (their item data). A batch for a
// monitor the page no longer shows is freed unseen. Commands come from the command bar
// TOOL_OVERVIEW_MENU as WM_COMMAND; changes of the object tree are asked of the monitor tree
// (window code 6) by message.
//
// Threads: everything runs on the user-interface thread except the two readers and the document
// waiter (it posts 2238 once the monitor loader has finished); all three are stopped and joined
// when the window is destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/controls/log_list_ctrl.h"
#include "console/data/record_cell.h"
#include "console/data/record_column.h"
#include "console/pages/node/overview_log_reader.h"
#include "platform/threads.h"
#include "platform/wnd.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

class CCommObj;
struct TreeData;

// Where the page leaves the console: each has a default that calls the console's own service;
// tests replace them.
struct MonitorTotalHooks {
    // Opens the monitor's edit dialog on `page` (read-only when `viewOnly`).
    std::function<void(TreeData* node, int viewOnly, int page)> editMonitor;
    // Asks a yes/no question; true for yes.
    std::function<bool(const std::string& text, const std::string& caption)> askYesNo;
    // Shows a list row in full (kind 1 alerts, 2 events).
    std::function<void(int kind, CDSListCtrl& list, int row, int count)> showDetail;
    // The label of the monitor's schedule.
    std::function<std::string(CCommObj& object)> scheduleLabel;
    // Fetches the monitor's current values into its object.
    std::function<void(TreeData* node)> fetchDynamic;
    // Brings the object's value lines up to date (the threshold rows show them).
    std::function<void(CCommObj& object)> refreshValues;
    // Reads today's rows of a log table (runs on a reader's thread).
    OverviewLogRead readLog;
    // Whether the document's monitor loader still runs.
    std::function<bool()> documentLoading;
};

class CMonitorTotalView : public CWnd {
public:
    static constexpr int kWindowCode = 98;
    static constexpr UINT kAlertListId = 900;
    static constexpr UINT kEventListId = 901;
    static constexpr UINT kVScrollId = 100;
    static constexpr UINT kHScrollId = 101;
    // Messages: show a monitor (tree and page), the document loaded, a list's records read.
    static constexpr UINT kShowMonitor = 2041;
    static constexpr UINT kShowCurrent = 2241;
    static constexpr UINT kDocumentLoaded = 2238;
    static constexpr UINT kAlertsRead = 2239;
    static constexpr UINT kEventsRead = 2240;
    // Geometry.
    static constexpr int kCellHeight = 48;
    static constexpr int kTableTop = 169;
    static constexpr int kTableRowHeight = 24;
    static constexpr int kListGap = 30;
    static constexpr int kListHeaderHeight = 30;
    static constexpr int kBarWidth = 17;
    static constexpr int kLineStep = 48;

    CMonitorTotalView();
    ~CMonitorTotalView() override;

    // A hidden child of `parent` (WS_CHILD | WS_CLIPCHILDREN, an empty rectangle), as the tab
    // window table makes it.
    BOOL Create(CWnd* parent, UINT id);

    MonitorTotalHooks& Hooks() { return m_hooks; }

    // ---- What the page shows (also read by tests) ----
    TreeData* CurrentMonitor() const { return m_pMonitor; }
    bool IsPassive() const { return m_bPassive; }
    const std::vector<RecordCell>& Cells() const { return m_cells; }
    const std::vector<RecordColumn>& Rows() const { return m_rows; }
    CLogListCtrl& AlertList() { return m_alertList; }
    CLogListCtrl& EventList() { return m_eventList; }
    CDSScrollBar& VerticalBar() { return m_vBar; }
    bool IsVerticalBarShown() const { return m_bVBar; }
    int OffsetY() const { return m_nOffsetY; }
    bool IsReading(OverviewLogKind kind) const;
    // Waits (bounded) until both readers have ended; true when they have.
    bool WaitReaders(int milliseconds) const;

    // Where things lie in client coordinates now.
    RECT CellRect(int position) const;
    RECT TableRect() const;
    RECT AlertListRect() const;
    RECT EventListRect() const;
    // The height of everything from the page's top to the event list's bottom.
    int ContentHeight() const;

    // 0 (first page) or 1 (second page) for a link cell, 2 for a linked table header, -2 the
    // alert list, -1 the event list, -3 nothing.
    int HitTest(POINT point) const;

    // Empties a list, freeing its records; with `collapse` also folds its header.
    void ClearAlertList(bool collapse);
    void ClearEventList(bool collapse);
    void RecalcLayout();
    void UpdateToolbar();
    // Rebuilds cells and rows for the current monitor.
    void LoadInfoCells();
    void LoadThresholdRows();
    void OnShowMonitor(WPARAM wParam, LPARAM lParam);

    // The label of the monitor's schedule (zq_plan, schedule 4 when it has none) under ZQ_INI
    // task\Schedule_<n> on `server`; empty when the handle, the key or the label is missing.
    static std::string GetScheduleLabel(CCommObj& object, const std::string& server);

    // The bar the page's commands come from.
    static constexpr const char* kBarKey = "TOOL_OVERVIEW_MENU";

protected:
    void PostNcDestroy() override {}

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnShowMonitorMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDocumentLoaded(WPARAM wParam, LPARAM lParam);
    LRESULT OnAlertsRead(WPARAM wParam, LPARAM lParam);
    LRESULT OnEventsRead(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDSBufferDC& buffer, int width, int height);
    void DrawCells(CDSBufferDC& buffer, int width);
    void DrawTable(CDSBufferDC& buffer);
    void PlaceEdit(std::unique_ptr<CDSEdit>& edit, UINT id, DWORD style, const RECT& rect,
                   const CString& text, std::uint32_t back);
    HFONT LinkFont();
    void ShowNode(TreeData* node);
    void ClearList(CLogListCtrl& list, bool alerts, bool collapse);
    void ToggleList(OverviewLogKind kind);
    void StartReader(OverviewLogKind kind);
    void StartDocumentWaiter();
    void StopWorkers();
    void ScrollTo(int offset);
    int ClampOffset(int offset) const;
    void FillAlertList(std::unique_ptr<OverviewLogBatch> batch);
    void FillEventList(std::unique_ptr<OverviewLogBatch> batch);
    void EditCurrent(int page);
    void Disable();
    void Enable();
    void DisableForATime();
    void Refresh(int force);
    void Reload();
    int ListHeight(CLogListCtrl& list) const;
    HWND Tree() const;

    MonitorTotalHooks m_hooks;
    TreeData* m_pMonitor = nullptr;
    std::string m_strPluginName;
    bool m_bPassive = false;
    int m_nDynamicData = 0;
    std::vector<RecordCell> m_cells;
    std::vector<RecordColumn> m_rows;
    std::vector<std::unique_ptr<CDSEdit>> m_cellEdits;  // by the cell's position
    std::vector<std::unique_ptr<CDSEdit>> m_rowEdits;   // by the row's index
    CLogListCtrl m_alertList;
    CLogListCtrl m_eventList;
    CDSScrollBar m_vBar;
    CDSScrollBar m_hBar;
    bool m_bVBar = false;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    CDSBackBuffer m_buffer;
    HFONT m_hLinkFont = nullptr;
    RECT m_rcHeaderHot[2]{};
    COverviewLogReader m_alertReader{OverviewLogKind::kAlerts};
    COverviewLogReader m_eventReader{OverviewLogKind::kEvents};
    std::atomic<bool> m_bStopWaiter{false};
    std::atomic<bool> m_bWaiting{false};
    tarvex::Thread m_waiter;
    std::recursive_mutex m_lock;
};
