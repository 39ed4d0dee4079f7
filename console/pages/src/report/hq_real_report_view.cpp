/*
 * Lists the monitors of one type with their state, time and current values, and refreshes them by
 * timer. CreateList must come first, then SetType, which passes through SetSelection to build the
 * columns and through Rebuild to collect the monitors and fill the rows. Each row keeps its
 * TreeData pointer as item data, and RefreshValues uses it to rewrite the cells without collecting
 * again. If templates are still loading, a second timer waits for them and then builds everything
 * anew.
 */
#include "console/pages/report/hq_real_report_view.h"

#include <list>

#include "console/common/progress_sender.h"
#include "console/common/real_monitor_type_data.h"
#include "console/common/state_icons.h"
#include "console/controls/list_export.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "platform/threads.h"

namespace {

constexpr int kRealGroupHeader = 33437;
constexpr int kRealDeviceHeader = 33274;
constexpr int kRealMonitorHeader = 34518;
constexpr int kRealStateHeader = 34919;
constexpr int kRealTimeHeader = 34372;
constexpr int kRealTimePattern = 185;
constexpr int kRealProgressStart = 34313;
constexpr int kRealProgressEnd = 33568;
constexpr int kRealExcelEmpty = 34557;
constexpr int kRealTextEmpty = 34506;
constexpr int kRealExportTitle = 34465;

// Null while no application object exists; callers have to check.
CHqDataDocoment* RealDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHqRealReportView, CWnd)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_SIZE()
END_MESSAGE_MAP()

CHqRealReportView::CHqRealReportView() {
    // The default hooks look up the application at each call, so a view can be constructed before
    // it exists, and a hook can be replaced without changing the view.
    m_hooks.fetch = [](CCommObj& monitor) {
        if (CHqDataDocoment* document = RealDocument()) document->FetchObjectDynamicData(&monitor);
    };
    m_hooks.progress = [](std::string_view text, LPARAM step) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CFrameWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
        if (frame != nullptr) SendProgress(frame->m_hWnd, text, step);
    };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text); };
    m_hooks.exportExcel = [](const std::string& title, CDSListCtrl& list) {
        ExportListToExcel(title, list);
    };
    m_hooks.templatesLoading = [] {
        CHqDataDocoment* document = RealDocument();
        return document != nullptr && document->IsTemplateLoadRunning();
    };
}

CHqRealReportView::~CHqRealReportView() = default;

BOOL CHqRealReportView::CreateList(UINT id) {
    CRect client;
    GetClientRect(&client);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kListStyle, client, this, id))
        return FALSE;
    // A repeated call replaces the refresh timer. The timer starts after the list exists, since
    // its handler writes to the list.
    if (m_bTimer) KillTimer(kRefreshTimer);
    m_bTimer = SetTimer(kRefreshTimer, kRefreshSeconds * 1000, nullptr) != 0;
    return TRUE;
}

void CHqRealReportView::SetType(CRealMonitorTypeData* type) {
    m_pType = type;
    // Null drops the type but leaves the list and its selection as they are.
    if (type != nullptr) SetSelection(SelectionOf(*type));
}

// Copies what the list needs, so building it again later does not read the type object.
RealTypeSelection CHqRealReportView::SelectionOf(const CRealMonitorTypeData& type) {
    RealTypeSelection selection;
    selection.pluginName = type.m_strPluginName;
    selection.param = type.m_strParam;
    selection.showAllParam = type.m_nShowAllParam != 0;
    selection.includeType = type.m_nIncludeType;
    selection.scope = type.m_scope;
    return selection;
}

// Adds columns to whatever is there, so the list must have none: use ResetList before calling it a
// second time.
void CHqRealReportView::SetSelection(const RealTypeSelection& selection) {
    m_selection = selection;
    m_bBound = true;
    CWaitCursor wait;
    m_list.InsertColumn(kGroupColumn, GetDataHost().LoadText(kRealGroupHeader).c_str(), LVCFMT_LEFT,
                        120);
    m_list.InsertColumn(kDeviceColumn, GetDataHost().LoadText(kRealDeviceHeader).c_str(),
                        LVCFMT_LEFT, 120);
    m_list.InsertColumn(kMonitorColumn, GetDataHost().LoadText(kRealMonitorHeader).c_str(),
                        LVCFMT_LEFT, 120);
    m_list.InsertColumn(kStateColumn, GetDataHost().LoadText(kRealStateHeader).c_str(),
                        LVCFMT_CENTER, 80);
    m_list.InsertColumn(kTimeColumn, GetDataHost().LoadText(kRealTimeHeader).c_str(), LVCFMT_CENTER,
                        120);
    // The state column is left out: it shows an icon and gets no text or sort value.
    for (int column : {kGroupColumn, kDeviceColumn, kMonitorColumn, kTimeColumn})
        m_list.EnableColumnSort(column);
    CDataHost& host = GetDataHost();
    std::list<CReturn*> returns;
    GetPluginReturnList(host.GetPluginLabelCache(), selection.pluginName.c_str(), returns,
                        host.GetLocalTreeFile());
    m_columns = RealValueColumns(returns, selection, host.GetPluginLabelCache());
    // Value columns follow the fixed ones in the order of m_columns; FillRow finds them by that
    // position.
    for (const RealValueColumn& column : m_columns) {
        const int at = m_list.GetColumnCount();
        m_list.InsertColumn(at, column.title.c_str(), LVCFMT_RIGHT, 100);
        m_list.EnableColumnSort(at);
    }
    Rebuild();
    m_list.Relayout();
    m_list.Redraw();
    Invalidate();
    // Columns built while templates load may be incomplete, so a timer is set to build them again.
    // The flag keeps a second wait from starting, and the timer needs a window.
    if (!m_bTemplateWait && m_hWnd != nullptr && m_hooks.templatesLoading &&
        m_hooks.templatesLoading())
        m_bTemplateWait = SetTimer(kTemplateWaitTimer, kTemplateWaitMs, nullptr) != 0;
}

void CHqRealReportView::OnTemplateWait() {
    // Still loading: the timer stays on and asks again at its next tick.
    if (m_hooks.templatesLoading && m_hooks.templatesLoading()) return;
    // Stopped before rebuilding, because SetSelection starts a new wait only when none is marked
    // as running.
    StopTemplateWait();
    if (!m_bBound) return;
    // A copy, because SetSelection assigns m_selection from its argument.
    const RealTypeSelection selection = m_selection;
    ResetList();
    SetSelection(selection);
}

void CHqRealReportView::StopTemplateWait() {
    if (m_bTemplateWait && m_hWnd != nullptr) KillTimer(kTemplateWaitTimer);
    // Cleared even when there is no window left to hold a timer.
    m_bTemplateWait = false;
}

// Replaces all rows. Monitors are collected just for an includeType of 0; otherwise the ones
// already in m_monitors are listed again.
void CHqRealReportView::Rebuild() {
    CHqDataDocoment* document = RealDocument();
    if (m_selection.includeType == 0 && document != nullptr)
        m_monitors = CollectRealMonitors(*document, GetDataHost().GetLocalTreeFile(), m_selection);
    m_list.DeleteAllItems();
    m_strTimePattern = GetDataHost().LoadText(kRealTimePattern);
    // The time text was made with the earlier pattern and must not be reused; the device cache is
    // likewise started afresh for each pass.
    m_bTimeText = false;
    m_deviceCache = RealDeviceCache{};
    const auto thread = static_cast<std::int64_t>(GetCurrentThreadId());
    Progress(FormatProgressText(GetDataHost().LoadText(kRealProgressStart), thread), 1);
    const int count = static_cast<int>(m_monitors.size());
    // Painting is held back while rows are added one by one, and must be switched on again after
    // the loop.
    SendMessage(WM_SETREDRAW, FALSE, 0);
    int n = 0;
    for (TreeData* node : m_monitors) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemData(row, reinterpret_cast<LPARAM>(node));
        FillRow(row, node);
        int percent = 0;
        // Steps between start and end send the bare thread number as text; the first and last use
        // the loaded patterns.
        if (RealProgressDue(++n, count, percent)) Progress(std::to_string(thread), percent);
    }
    SendMessage(WM_SETREDRAW, TRUE, 0);
    Progress(FormatProgressText(GetDataHost().LoadText(kRealProgressEnd), thread), 100);
}

// Writes one monitor's cells. If the row cannot be built, or there is no document, the cells keep
// their earlier content.
void CHqRealReportView::FillRow(int row, TreeData* node) {
    CHqDataDocoment* document = RealDocument();
    RealRowCells cells;
    if (document == nullptr ||
        !BuildRealRow(*document, node, m_columns, m_hooks.fetch, cells, &m_deviceCache))
        return;
    m_list.SetItemText(row, kGroupColumn, cells.groupPath.c_str());
    m_list.SetCellSortValue(row, kGroupColumn, vorn::VariableData(cells.groupPath.c_str()));
    m_list.SetItemText(row, kDeviceColumn, cells.device.c_str());
    m_list.SetCellSortValue(row, kDeviceColumn, vorn::VariableData(cells.device.c_str()));
    m_list.SetItemText(row, kStateColumn, "");
    if (DSListItemData* cell = m_list.GetCell(row, kStateColumn)) {
        cell->m_bImageShown = 1;
        cell->m_nImage = cells.displayState;
        cell->m_strImageKey = StateDotIcon(cells.displayState);
    }
    m_list.SetItemText(row, kMonitorColumn, cells.name.c_str());
    m_list.SetCellSortValue(row, kMonitorColumn, vorn::VariableData(cells.name.c_str()));
    m_list.SetItemText(row, kTimeColumn, TimeText(cells).c_str());
    // Sorted by the time itself, since the order of the formatted text depends on the pattern.
    vorn::VariableData sortTime;
    sortTime.SetTimeFace(cells.latest);
    m_list.SetCellSortValue(row, kTimeColumn, sortTime);
    const int columns = m_list.GetColumnCount();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int column = kFirstValueColumn + static_cast<int>(i);
        // Guards against a list with fewer columns than m_columns describes.
        if (column >= columns) break;
        m_list.SetItemText(row, column, cells.values[i].c_str());
        m_list.SetCellSortValue(row, column,
                                RealValueSortValue(cells.values[i], m_columns[i].valueType));
    }
}

// The result refers to a member that the next call may overwrite, so it has to be used at once. A
// monitor without a time gives an empty text.
const std::string& CHqRealReportView::TimeText(const RealRowCells& cells) {
    static const std::string none;
    if (!cells.latestSet) return none;
    // Monitors checked in one round share their second: the text is made once for them.
    if (!m_bTimeText || cells.latest != m_lastTime) {
        m_lastTime = cells.latest;
        m_strTimeText = cells.latest.FormatPattern(m_strTimePattern);
        m_bTimeText = true;
    }
    return m_strTimeText;
}

void CHqRealReportView::ResetList() {
    m_list.DeleteAllItems();
    // Column 0 is deleted as many times as there are columns, because the rest move left after
    // each deletion.
    for (int n = m_list.GetColumnCount(); n > 0; --n) m_list.DeleteColumn(0);
    // Emptied together with the list's columns, as FillRow relates the two by index.
    m_columns.clear();
}

// Rewrites the cells of the rows that exist; monitors that are new or gone show up after a
// Rebuild. Each node is read from its row, so the order on screen does not matter.
void CHqRealReportView::RefreshValues() {
    m_strTimePattern = GetDataHost().LoadText(kRealTimePattern);
    m_bTimeText = false;
    m_deviceCache = RealDeviceCache{};
    SendMessage(WM_SETREDRAW, FALSE, 0);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (auto* node = reinterpret_cast<TreeData*>(m_list.GetItemData(row))) FillRow(row, node);
    SendMessage(WM_SETREDRAW, TRUE, 0);
    m_list.Redraw();
}

void CHqRealReportView::ExportToExcel() {
    if (m_list.GetItemCount() == 0) {
        m_hooks.notice(GetDataHost().LoadText(kRealExcelEmpty));
        return;
    }
    m_hooks.exportExcel(GetDataHost().LoadText(kRealExportTitle), m_list);
}

void CHqRealReportView::ExportToText() {
    if (m_list.GetItemCount() == 0) {
        m_hooks.notice(GetDataHost().LoadText(kRealTextEmpty));
        return;
    }
    // The save dialog names a new file; text 33265 follows a written one.
    const std::string title = GetDataHost().LoadText(kRealExportTitle);
    // The title is captured by reference, so the writer must run before this method returns.
    ExportToChosenTextFile(title, [this, &title](const std::string& path) {
        return ExportListToText(title, path, &m_list);
    });
}

void CHqRealReportView::Progress(std::string_view text, LPARAM step) {
    if (m_hooks.progress) m_hooks.progress(text, step);
}

void CHqRealReportView::OnTimer(UINT_PTR id) {
    // A hidden view skips its refresh but keeps the timer, so once shown again it catches up at
    // the next tick. The wait for templates goes on even while hidden.
    if (id == kRefreshTimer && IsWindowVisible()) RefreshValues();
    if (id == kTemplateWaitTimer) OnTemplateWait();
    CWnd::OnTimer(id);
}

void CHqRealReportView::OnDestroy() {
    CWnd::OnDestroy();
    // The window handle is still valid during WM_DESTROY, so the timers can be stopped here.
    if (m_bTimer) KillTimer(kRefreshTimer);
    m_bTimer = false;
    StopTemplateWait();
}

void CHqRealReportView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A size message can arrive while the window is being created, before CreateList has made the
    // list.
    if (m_list.m_hWnd != nullptr) m_list.MoveWindow(0, 0, cx, cy);
}
