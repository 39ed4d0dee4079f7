/*
 * Shows the parameters of one report as a chart above a list, and reads their recorded values for
 * a chosen time range. RunQuery is the centre: it aligns the range, loads the values into the
 * report's parameters, shows the result and then refills the rows. List rows carry borrowed
 * COneParam pointers as item data, so a row must go when its parameter does. Calls to the
 * application, the server and the exports go through m_hooks, and HistoryPageSetup holds the ids
 * and choices in which pages of this kind differ.
 */
#include "console/pages/report/hq_original_data_view.h"

#include <array>
#include <cstdio>

#include "console/common/chart_picture_file.h"
#include "console/common/one_param.h"
#include "console/common/progress_sender.h"
#include "console/common/real_report.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/real_monitor_request.h"
#include "console/common/requests/report_average_request.h"
#include "console/common/requests/report_label_request.h"
#include "console/common/requests/report_time_request.h"
#include "console/common/requests/statis_param_request.h"
#include "console/controls/chart_list_export.h"
#include "console/controls/list_export.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/db_handle_cache.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/report/history_cells.h"
#include "console/pages/report/history_chart.h"
#include "console/pages/report/history_document_reader.h"
#include "datalane/datalane.h"
#include "platform/control_factory.h"
#include "platform/list_view.h"

IMPLEMENT_DYNAMIC(CHqOriginalDataView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqOriginalDataView, CHqCenterChildView)
ON_WM_CREATE()
ON_MESSAGE(CHqOriginalDataView::kSetReport, OnSetReport)
ON_MESSAGE(CHqOriginalDataView::kReportLabelChanged, OnReportLabelChanged)
ON_MESSAGE(kStatisParamChosenMessage, OnAddParameter)
ON_NOTIFY(NM_CLICK, CHqOriginalDataView::kListId, OnListClick)
ON_NOTIFY(NM_RCLICK, CHqOriginalDataView::kListId, OnListClick)
END_MESSAGE_MAP()

namespace {

// In the order FillParameterRow writes them: colour, scale, device, monitor, field, then six
// statistics cells.
constexpr int kColumnWidths[CHqOriginalDataView::kColumnCount] = {50, 50, 100, 100, 100, 80,
                                                                  80, 80, 50,  50,  50};
constexpr int kReportsTree = 9;
// The chart's picture export: p 9, p 13 (PNG), m 13(path).
constexpr DISPID kChartExportProperty = 9;
constexpr DISPID kPngExportProperty = 13;
constexpr DISPID kSavePictureMethod = 13;

std::string Formatted(const char* format, double value) {
    char text[64];
    // Output longer than 63 characters is cut and still terminated.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Builds the hooks used in the running console. Those that need the application look it up at each
// call and do nothing, or answer null or false, while there is none.
OriginalDataHooks DefaultOriginalDataHooks() {
    OriginalDataHooks hooks;
    hooks.now = [] {
        vorn::TimeFace time;
        // The server's clock decides what "now" is; the local clock steps in when the server gives
        // no time.
        if (GetServerTime(GetDataHost().GetServerAddress(), time) == 1) return time.GetTime();
        return vorn::TimeFace::GetNowTime().GetTime();
    };
    hooks.read = [](const COneParam& param, std::int64_t begin, std::int64_t end,
                    RecordRows* rows) { return ReadHistoryFromDocument(param, begin, end, rows); };
    hooks.fieldLabel = FieldLabelFromDocument;
    hooks.findNode = [](const std::string& id) -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        TreeData* node = nullptr;
        if (app == nullptr || app->GetDataDocument().FindTreeData(id, node) != 0) return nullptr;
        return node;
    };
    hooks.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    hooks.ask = [](const std::string& text) { return ShowNoticeBox(text, std::string(), 1) == 1; };
    hooks.canUseReports = [] {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
        return user != nullptr && user->CanUseReports();
    };
    // The server address is taken once, when the page is constructed.
    hooks.store = ServerHistoryStore(GetDataHost().GetServerAddress());
    hooks.progress = [](const std::string& text, int percent) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CFrameWnd* frame = app != nullptr ? app->GetMainFrame() : nullptr;
        if (frame != nullptr) SendProgress(frame->m_hWnd, text, percent);
    };
    hooks.exportChartList = [](const std::string& title, CDSListCtrl& list,
                               const std::string& picture) {
        ExportChartListToExcel(title, list, picture, true);
    };
    hooks.exportList = [](const std::string& title, CDSListCtrl& list) {
        ExportListToExcel(title, list);
    };
    return hooks;
}

// A store that asks the page's hooks at each call, so that a page's store can change after it
// was made.
HistoryParamStore Forwarding(OriginalDataHooks* hooks) {
    // The lambdas hold just the address of the hooks, so that object must stay in place for as
    // long as the store is used.
    HistoryParamStore store;
    store.addParam = [hooks](COneParam& p, int n) { return hooks->store.addParam(p, n); };
    store.saveParam = [hooks](COneParam& p, int n) { return hooks->store.saveParam(p, n); };
    store.deleteParam = [hooks](COneParam& p, int n) { return hooks->store.deleteParam(p, n); };
    store.addReport = [hooks](CRealReport& r) { return hooks->store.addReport(r); };
    store.saveReport = [hooks](CRealReport& r) { return hooks->store.saveReport(r); };
    return store;
}

void PostToReportsTree(UINT message, CRealReport* report) {
    // Posted, not sent: the tree handles it later, so the report must still exist by then. With no
    // tree window the message is dropped.
    if (HWND tree = GetViewWindow(kReportsTree))
        ::PostMessage(tree, message, 0, reinterpret_cast<LPARAM>(report));
}

}  // namespace

// Settings of the plain page; another page passes its own to the second constructor. The id in
// todayCommand starts a run of four that OnCommand reads by offset, here 953 to 956, so the three
// ids after it must stay free. A saveTitleText of 0 leaves the save dialog's title alone.
const HistoryPageSetup CHqOriginalDataView::kSetup = {
    .mainKey = "analyreport",
    .chartId = kChartId,
    .listId = kListId,
    .headerText = kHeaderText,
    .missing = MissingField::Dropped,
    .saveKind = CHistoryReportParams::SaveKind::AddOrRewrite,
    .addCommand = 951,
    .todayCommand = 953,
    .queryCommand = kCommandQuery,
    .saveCommand = kCommandSave,
    .endBeforeStartText = kEndBeforeStartText,
    .editTakesName = false,
    .saveTitleText = 0,
    .nothingToExportText = kNothingToExportText,
};

CHqOriginalDataView::CHqOriginalDataView() : CHqOriginalDataView(kSetup) {}

CHqOriginalDataView::CHqOriginalDataView(const HistoryPageSetup& setup)
    : m_setup(setup),
      m_hooks(DefaultOriginalDataHooks()),
      m_params(setup.mainKey, Forwarding(&m_hooks)) {
    // The console's reader goes through the running query's cache of log database handles.
    m_hooks.read = [this](const COneParam& param, std::int64_t begin, std::int64_t end,
                          RecordRows* rows) {
        // Looked up at each read, because the cache exists just while RunQuery is loading; outside
        // that the reader gets null.
        return ReadHistoryFromDocument(param, begin, end, rows, m_pQueryCache.get());
    };
}

CHqOriginalDataView::~CHqOriginalDataView() = default;

std::string CHqOriginalDataView::Text(int id) const { return NodeText(id); }

// Made afresh for each use from the chart's window, and built on a null dispatch when that window
// was not created.
COleDispatchDriver CHqOriginalDataView::ChartDispatch() {
    return COleDispatchDriver(m_chart.m_hWnd != nullptr ? AfxGetControlDispatch(m_chart.m_hWnd)
                                                        : nullptr);
}

int CHqOriginalDataView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // A chart that cannot be created does not fail the page; the list still works. Both windows
    // start with an empty rectangle and get their size in RecalcTitleLayout.
    if (m_chart.Create(nullptr, nullptr, 0x50000000, CRect(0, 0, 0, 0), this, m_setup.chartId))
        SetUpHistoryChart(ChartDispatch(), Text(m_setup.headerText));
    CreateUpperWindows();
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kListStyle, CRect(0, 0, 0, 0), this,
                  m_setup.listId);
    for (int c = 0; c < kColumnCount; ++c) {
        m_list.InsertColumn(c, Text(kColumnTexts[c]).c_str(), LVCFMT_LEFT, kColumnWidths[c]);
        m_list.EnableColumnSort(c);
    }
    const std::int64_t now = m_hooks.now();
    // Until the operator picks a range, a query covers the 86400 seconds, one day, before the page
    // was opened.
    m_range = {now - 86400, now};
    return 0;
}

// The title keeps 30 pixels, the chart runs down to two thirds of the height and the list takes
// the last third. A height of 900 gives the chart 570 pixels from 30 and the list 300 from 600.
// Division rounds down, so a height of 100 leaves one pixel unused.
void CHqOriginalDataView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    CRect client;
    GetClientRect(&client);
    const int cy = client.Height();
    LayoutUpperArea(0, 30, client.Width(), 2 * cy / 3 - 30);
    if (m_list.m_hWnd != nullptr) m_list.MoveWindow(0, 2 * cy / 3, client.Width(), cy / 3);
}

void CHqOriginalDataView::LayoutUpperArea(int x, int y, int width, int height) {
    if (m_chart.m_hWnd != nullptr) m_chart.MoveWindow(x, y, width, height);
}

// Follows the rows as they stand on screen, so a parameter without a row is left out of whatever
// is built from this.
std::vector<const COneParam*> CHqOriginalDataView::RowParams() {
    std::vector<const COneParam*> params;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        params.push_back(reinterpret_cast<const COneParam*>(m_list.GetItemData(row)));
    return params;
}

// Finds a row by pointer alone, without reading the parameter, which lets DeleteParameters look up
// one that has just been deleted. Gives -1 when the parameter has no row, as happens when
// AppendRow skipped it.
int CHqOriginalDataView::RowOf(const COneParam* param) {
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
        if (reinterpret_cast<const COneParam*>(m_list.GetItemData(row)) == param) return row;
    return -1;
}

void CHqOriginalDataView::AppendRow(COneParam* param) {
    // A parameter whose monitor is not in the tree gets no row but stays in the report.
    if (m_hooks.findNode(param->m_strMonitor) == nullptr) return;
    const int row = m_list.InsertItemWithColor(m_list.GetItemCount(), "", 0xFFFFFFFF);
    if (row < 0) return;
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(param));
    FillParameterRow(row, param);
}

// Writes one parameter into its row, and also stores the monitor and field names back into the
// parameter, where AverageTableRows and the edit dialog read them. Names are looked up anew each
// time, so a renamed monitor shows after the next refill. With no tree node the row is left as it
// is.
void CHqOriginalDataView::FillParameterRow(int row, COneParam* param) {
    TreeData* node = m_hooks.findNode(param->m_strMonitor);
    if (node == nullptr) return;
    // Column 0 shows the parameter's colour.
    if (DSListItemData* cell = m_list.GetCell(row, 0)) {
        DSListItemData style = *cell;
        const auto c = static_cast<std::uint32_t>(param->m_nColor);
        // Swaps red and blue and makes the colour opaque: 0x00332211 becomes 0xFF112233.
        style.m_clrBack = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        m_list.SetCellStyle(row, 0, style);
    }
    const std::string scale = Formatted("%f", param->m_dScale);
    m_list.SetItemText(row, 1, scale.c_str());
    m_list.SetCellSortValue(row, 1, vorn::VariableData(scale.c_str()));
    // Under any other kind of parent the device cell keeps what it had.
    if (node->m_pParent != nullptr && node->m_pParent->m_nType == TreeData::kKindDevice) {
        const std::string device = node->m_pParent->GetName().GetString();
        m_list.SetItemText(row, 2, device.c_str());
        m_list.SetCellSortValue(row, 2, vorn::VariableData(device.c_str()));
    }
    param->m_strMonitorText = node->GetName().GetString();
    m_list.SetItemText(row, 3, param->m_strMonitorText.c_str());
    m_list.SetCellSortValue(row, 3, vorn::VariableData(param->m_strMonitorText.c_str()));
    // A field no output is named after leaves the cell as it was.
    if (std::string label = m_hooks.fieldLabel(*param); !label.empty()) {
        param->m_strFieldText = std::move(label);
        m_list.SetItemText(row, 4, param->m_strFieldText.c_str());
        m_list.SetCellSortValue(row, 4, vorn::VariableData(param->m_strFieldText.c_str()));
    }
    const std::array<std::string, 6> cells = ParameterStatisticCells(*param);
    const double values[3] = {param->m_dAvg, param->m_dMax, param->m_dMin};
    for (int i = 0; i < 6; ++i) {
        m_list.SetItemText(row, 5 + i, cells[static_cast<std::size_t>(i)].c_str());
        // The first three statistics sort by the text shown. The last three sort by the raw
        // average, maximum and minimum, and an empty one among them gets no new sort value.
        if (i < 3)
            m_list.SetCellSortValue(row, 5 + i,
                                    vorn::VariableData(cells[static_cast<std::size_t>(i)].c_str()));
        else if (!cells[static_cast<std::size_t>(i)].empty())
            m_list.SetCellSortValue(row, 5 + i, vorn::VariableData(values[i - 3]));
    }
    // Tells RefreshAfterChange that rows were rewritten, so it queries again instead of just
    // showing the last result.
    m_rowsRefilled = true;
}

LRESULT CHqOriginalDataView::OnSetReport(WPARAM, LPARAM lParam) {
    auto* report = reinterpret_cast<CRealReport*>(lParam);
    if (report == nullptr) return 0;
    ChartDispatch().InvokeMethod(37, {});
    // The rows point into the previous report's parameters, so they go before the new report is
    // bound.
    m_list.DeleteAllItems();
    m_params.SetReport(report);
    // The report owns its parameters; the rows just borrow them.
    for (const auto& param : report->m_params) AppendRow(param.get());
    m_list.Relayout();
    m_list.Redraw();
    return 0;
}

LRESULT CHqOriginalDataView::OnReportLabelChanged(WPARAM, LPARAM lParam) {
    auto* report = reinterpret_cast<CRealReport*>(lParam);
    if (report != nullptr) SetTitleText(report->m_strLabel.c_str());
    return 0;
}

void CHqOriginalDataView::QueryRange(HistoryRange range) {
    m_range = range;
    RunQuery();
}

// Reads the history for m_range and shows it. The order matters: the values must be loaded before
// the result is shown and the rows are refilled, since both take their numbers from the
// parameters. OnQueryStage is told of each step.
void CHqOriginalDataView::RunQuery() {
    // Cleared for the new run; the refill further down raises it again for each row it writes.
    m_rowsRefilled = false;
    // An empty list offers the parameter dialog first. If nothing is added the query still goes
    // on, with no rows.
    if (m_list.GetItemCount() == 0) OpenAddParameterDialog();
    const HistoryRange query =
        AlignQuery({QueryTime(m_range.start, m_range.start), QueryTime(m_range.end, m_range.end)});
    // A reversed range stops here, after the dialog but before any reading, and m_range keeps the
    // values it had.
    if (query.end < query.start) {
        m_hooks.notice(Text(m_setup.endBeforeStartText));
        return;
    }
    // Counted after the dialog, so a parameter added there belongs to this run.
    m_rowsAtLastQuery = m_list.GetItemCount();
    OnQueryStage(QueryStage::Started, 0);
    if (CRealReport* report = m_params.Report()) {
        // One cache of log database handles for the run, closed at its end.
        m_pQueryCache = std::make_unique<CDBHandleCache>();
        LoadReportParameters(
            *report,
            [this, query](const COneParam& param, RecordRows* rows) {
                return m_hooks.read(param, query.start, query.end, rows);
            },
            m_setup.missing);
        // Dropped as soon as loading ends, so log database handles are not held while the result
        // is drawn.
        m_pQueryCache.reset();
    }
    // The aligned range replaces the requested one before the result is shown, because DrawChart
    // takes its span from m_range.
    m_range = query;
    OnQueryStage(QueryStage::Loaded, 0);
    ShowQueryResult();
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        FillParameterRow(row, reinterpret_cast<COneParam*>(m_list.GetItemData(row)));
    OnQueryStage(QueryStage::Refilled, m_list.GetItemCount());
    m_list.Relayout();
    m_list.Redraw();
    // From here on a deletion refreshes the page; a run refused for its range does not get this
    // far.
    m_queryRun = true;
    OnQueryStage(QueryStage::Done, 0);
}

// Turns the stages into progress of 1, 20, 60 and 100 percent. Refilled is silent here, and the
// count passed with a stage is ignored.
void CHqOriginalDataView::OnQueryStage(QueryStage stage, int) {
    switch (stage) {
        case QueryStage::Started:
            Progress(kQueryStartText, 1);
            Progress(kQueryStartText, 20);
            break;
        case QueryStage::Loaded:
            Progress(kQueryLoadedText, 60);
            break;
        case QueryStage::Refilled:
            break;
        case QueryStage::Done:
            Progress(kQueryDoneText, 100);
            break;
    }
}

void CHqOriginalDataView::Progress(int id, int percent) { ProgressPattern(Text(id), percent); }

void CHqOriginalDataView::ProgressPattern(const std::string& pattern, int percent) {
    // The hook may be empty, in which case progress is not reported at all.
    if (!m_hooks.progress) return;
    m_hooks.progress(FormatProgressText(pattern, static_cast<std::int64_t>(::GetCurrentThreadId())),
                     percent);
}

void CHqOriginalDataView::DrawChart() {
    // The series come from the rows, so the chart and the list show the same parameters in the
    // same order.
    DrawHistoryChart(ChartDispatch(), m_range,
                     {Text(kHeaderText), Text(kTimeTitleText), Text(kLabelFormatText)},
                     RowParams());
}

void CHqOriginalDataView::OpenAddParameterDialog() {
    if (m_params.Report() == nullptr) return;
    StatisParamRequest request;
    // The dialog is given this window, and a chosen parameter comes back as a message to
    // OnAddParameter, which is why the dialog's result is not looked at.
    request.page = m_hWnd;
    RunDialog(m_hWnd, request);
}

// The monitor chooser in its pick-monitors mode: a parameter per chosen monitor with the chosen
// field, stored with the report; a refusal stops at that monitor and says so.
void CHqOriginalDataView::AddMonitorParameters() {
    if (m_params.Report() == nullptr) return;
    RealMonitorRequest request;
    request.multiMonitor = 1;
    request.caption = Text(kAddMonitorsCaptionText);
    // The page can be destroyed while the dialog is open. The handle is copied first so that the
    // check afterwards does not touch a member of an object that may be gone.
    HWND self = m_hWnd;
    if (RunDialog(m_hWnd, request) != IDOK || !::IsWindow(self)) return;
    int error = 0;
    // Monitors added before a refusal keep their rows; the error is shown after them.
    for (COneParam* param : m_params.AddMonitors(request.monitorIds, request.field, &error))
        AppendRow(param);
    m_list.Relayout();
    m_list.Redraw();
    if (error != 0) m_hooks.notice(Text(error));
}

LRESULT CHqOriginalDataView::OnAddParameter(WPARAM, LPARAM lParam) {
    auto* chosen = reinterpret_cast<StatisParamRequest*>(lParam);
    if (chosen == nullptr) return 0;
    int error = 0;
    if (COneParam* param = m_params.AddFromDialog(*chosen, &error)) {
        AppendRow(param);
        m_list.Relayout();
        m_list.Redraw();
    } else if (error != 0) {
        m_hooks.notice(Text(error));
    }
    return 0;
}

// Works on the parameter last clicked in the list, as kept by OnListClick, and not on the
// highlighted rows that DeleteParameters takes.
void CHqOriginalDataView::EditParameter() {
    COneParam* param = m_params.Selected();
    if (param == nullptr) return;
    StatisParamRequest request;
    request.mode = StatisParamRequest::kEdit;
    request.monitorId = param->m_strMonitor;
    request.monitorName = param->m_strMonitorText;
    request.field = param->m_strField;
    request.scale = param->m_dScale;
    request.color = param->m_nColor;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    int error = 0;
    // A refused change leaves the row alone, and a notice appears if there is an error text.
    if (!m_params.EditSelected(request, m_setup.editTakesName, &error)) {
        if (error != 0) m_hooks.notice(Text(error));
        return;
    }
    // The row is searched for after the dialog rather than remembered from before, as rows can
    // move; -1 means there is none to refill.
    const int row = RowOf(param);
    if (row >= 0) FillParameterRow(row, param);
    m_list.Redraw();
}

// Asks first, then deletes the parameters of all highlighted rows. Parameters that could not be
// deleted keep their rows, and the refresh runs even after an error.
void CHqOriginalDataView::DeleteParameters() {
    if (!m_hooks.ask(Text(kDeleteQuestionText))) return;
    std::vector<COneParam*> chosen;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
        if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            chosen.push_back(reinterpret_cast<COneParam*>(m_list.GetItemData(row)));
    int error = 0;
    // The stored keys go first; only the rows of what was deleted go.
    for (const COneParam* gone : m_params.Delete(chosen, &error)) {
        // The pointer serves as a key here and must not be read, since its parameter has been
        // deleted.
        const int row = RowOf(gone);
        if (row >= 0) m_list.DeleteItem(row);
    }
    if (error != 0) m_hooks.notice(Text(error));
    RefreshAfterChange();
    m_list.Redraw();
}

// Does nothing until a query has finished. After that, a changed row count or rewritten rows call
// for a new query: 3 rows at the last query and 2 after a deletion do so. Otherwise the loaded
// result is shown again.
void CHqOriginalDataView::RefreshAfterChange() {
    if (!m_queryRun) return;
    if (m_list.GetItemCount() != m_rowsAtLastQuery || m_rowsRefilled)
        RunQuery();
    else
        ShowQueryResult();
}

// Gets each command before the chain in OnCommand does; answering true keeps the command from that
// chain. This page claims none.
bool CHqOriginalDataView::OnPageCommand(UINT) { return false; }

void CHqOriginalDataView::ExportToExcel() {
    if (m_list.GetItemCount() == 0) {
        m_hooks.notice(Text(m_setup.nothingToExportText));
        return;
    }
    // The picture goes to a file of the operator's private folder, removed after the export.
    const ChartPictureFile picture;
    // Without a path no picture is saved, and the list is exported with an empty picture name. The
    // file object must outlive the export call, because its end removes the picture.
    if (!picture.Path().empty())
        ChartDispatch()
            .Get(kChartExportProperty)
            .Get(kPngExportProperty)
            .InvokeMethod(kSavePictureMethod, {picture.Path()});
    m_hooks.exportChartList(Text(kExportTitleText), m_list, picture.Path());
}

void CHqOriginalDataView::ShowSummary() {
    const auto summary = CHistoryReportParams::Summary(RowParams());
    // No summary, no dialog.
    if (!summary) return;
    ReportAverageRequest request;
    request.average = summary->average;
    request.maximum = summary->maximum;
    request.minimum = summary->minimum;
    RunDialog(m_hWnd, request);
}

void CHqOriginalDataView::SaveReport() {
    CRealReport* report = m_params.Report();
    // Checked again when the command arrives, whatever the command bar shows.
    if (report == nullptr || !m_hooks.canUseReports()) return;
    ReportLabelRequest request;
    // An id of -1 selects the dialog's mode 0; any other id selects mode 1.
    request.mode = report->m_nId == -1 ? 0 : 1;
    if (m_setup.saveTitleText != 0) request.title = Text(m_setup.saveTitleText);
    request.label = report->m_strLabel;
    request.remark = report->m_strRemark;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    int error = 0;
    // The result decides which message the reports tree gets, so that it can tell an added report
    // from a rewritten one. Any other result brings a notice if there is an error text, and the
    // tree hears nothing.
    switch (m_params.SaveReport(request.label, request.remark, m_setup.saveKind, &error)) {
        case CHistoryReportParams::SaveResult::Added:
            PostToReportsTree(kReportAdded, report);
            break;
        case CHistoryReportParams::SaveResult::Rewritten:
            PostToReportsTree(kReportRewritten, report);
            break;
        default:
            if (error != 0) m_hooks.notice(Text(error));
            break;
    }
}

void CHqOriginalDataView::ChooseRange() {
    ReportTimeRequest request;
    // The dialog takes date and time as separate values, so both start from the same moment, and
    // QueryTime makes one time of each pair afterwards. An end before the start is caught in
    // RunQuery.
    request.beginDate = request.beginTime = m_range.start;
    request.endDate = request.endTime = m_range.end;
    request.showAverage = 0;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    m_range = {QueryTime(request.beginDate, request.beginTime),
               QueryTime(request.endDate, request.endTime)};
    RunQuery();
}

// Left and right clicks both come here, so a command from a context menu works on the row under
// the pointer. A click outside the rows has item -1 and clears the selection.
void CHqOriginalDataView::OnListClick(NMHDR* header, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(header);
    const int row = record != nullptr ? record->iItem : -1;
    m_params.Select(row >= 0 && row < m_list.GetItemCount()
                        ? reinterpret_cast<COneParam*>(m_list.GetItemData(row))
                        : nullptr);
}

BOOL CHqOriginalDataView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Read for every command, also those that do not use it; in the default hooks this asks the
    // server.
    const std::int64_t now = m_hooks.now ? m_hooks.now() : 0;
    const UINT today = m_setup.todayCommand;
    // The empty branch is deliberate: a command taken by the page skips the chain but still
    // reaches the base class below. The first match wins, so the order settles ids that coincide.
    if (OnPageCommand(id)) {
    } else if (id == kCommandAddParameter || id == m_setup.addCommand) {
        OpenAddParameterDialog();
    } else if (id == kCommandAddMonitors) {
        AddMonitorParameters();
    } else if (id == kCommandEditParameter) {
        EditParameter();
    } else if (id == kCommandDeleteParameters) {
        DeleteParameters();
    } else if (id == kCommandSummary) {
        ShowSummary();
    } else if (id == kCommandToday || id == today) {
        QueryRange(RangeToday(now));
    } else if (id == kCommandYesterday || id == today + 1) {
        QueryRange(RangeYesterday(now));
    } else if (id == kCommandThreeDays || id == today + 2) {
        // 3 × 86400 seconds, counted back from now; the next one is 7 × 86400.
        QueryRange(RangeLastSeconds(now, 259200));
    } else if (id == kCommandSevenDays || id == today + 3) {
        QueryRange(RangeLastSeconds(now, 604800));
    } else if (id == kCommandCustomRange) {
        ChooseRange();
    } else if (id == m_setup.queryCommand) {
        RunQuery();
    } else if (id == m_setup.saveCommand) {
        SaveReport();
    } else if (id == kCommandExport) {
        ExportToExcel();
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}
