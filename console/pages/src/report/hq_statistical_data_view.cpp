/*
 * Presents a history query as averages per time bucket, either as a chart or as a table in the
 * same area. AlignQuery widens or shifts the asked range to suit the averaging mode and keeps the
 * result in m_aligned. BuildBuckets then derives the boundaries and labels from it and averages
 * the loaded report's parameters. ShowQueryResult runs that step and draws the presentation chosen
 * by m_tableShown, so alignment must come before the buckets and the buckets before drawing.
 */
#include "console/pages/report/hq_statistical_data_view.h"

#include <algorithm>

#include "console/common/request_dialogs.h"
#include "console/common/requests/report_time_request.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/report/history_buckets.h"
#include "console/pages/report/history_table.h"

IMPLEMENT_DYNAMIC(CHqStatisticalDataView, CHqOriginalDataView)

namespace {

constexpr int kTitleColumnWidth = 180;
constexpr int kValueColumnWidth = 80;
constexpr int kLabelPixels = 110;

}  // namespace

const HistoryPageSetup CHqStatisticalDataView::kSetup = {
    .mainKey = "avgreport",
    .chartId = kChartId,
    .listId = kListId,
    .headerText = kHeaderText,
    .missing = MissingField::NoValue,
    .saveKind = CHistoryReportParams::SaveKind::RewriteOnly,
    .addCommand = 901,
    .todayCommand = 903,
    .queryCommand = kCommandQuery,
    .saveCommand = kCommandSave,
    .endBeforeStartText = kEndBeforeStartText,
    .editTakesName = true,
    .saveTitleText = kSaveTitleText,
    .nothingToExportText = kNothingToExportText,
};

CHqStatisticalDataView::CHqStatisticalDataView() : CHqOriginalDataView(kSetup) {}

CHqStatisticalDataView::~CHqStatisticalDataView() = default;

void CHqStatisticalDataView::CreateUpperWindows() {
    m_table.Create(WS_CHILD | WS_CLIPCHILDREN | kListStyle, CRect(0, 0, 0, 0), this, kTableId);
}

// The table gets the same rectangle that is handed to the base class, so Switch only has to hide
// one window and show the other. The handle test allows a layout before the table exists.
void CHqStatisticalDataView::LayoutUpperArea(int x, int y, int width, int height) {
    CHqOriginalDataView::LayoutUpperArea(x, y, width, height);
    if (m_table.m_hWnd != nullptr) m_table.MoveWindow(x, y, width, height);
}

// The whole alignment result is stored, not just the range, because BuildBuckets and
// DrawAverageChart read m_aligned again after the query.
HistoryRange CHqStatisticalDataView::AlignQuery(HistoryRange query) {
    m_aligned = AlignRange(m_mode, query);
    return m_aligned.range;
}

void CHqStatisticalDataView::BuildBuckets() {
    // The leading :: selects the free function; without it the name would find this member. The
    // boundaries must be ready before the labels and the averages, which both use them. With no
    // report loaded, the labels are still made but nothing is averaged.
    m_boundaries = ::BuildBuckets(m_mode, m_aligned);
    m_labels = BucketLabels(m_boundaries, Text(kBucketLabelText));
    if (CRealReport* report = Params().Report()) {
        for (const auto& param : report->m_params) AverageParameter(m_boundaries, param.get());
    }
}

void CHqStatisticalDataView::OnQueryStage(QueryStage stage, int rows) {
    switch (stage) {
        case QueryStage::Started:
            Progress(kQueryStartText, 1);
            Progress(kQueryStartText, 10);
            break;
        case QueryStage::Loaded:
            Progress(kQueryLoadedText, 20);
            break;
        case QueryStage::Refilled:
            // Each step carries only the thread's id.
            for (const std::pair<int, int>& step : RefillProgressSteps(rows))
                ProgressPattern("%d", step.second);
            break;
        case QueryStage::Done:
            Progress(kQueryDoneText, 100);
            break;
    }
}

void CHqStatisticalDataView::ShowQueryResult() {
    BuildBuckets();
    Progress(kBucketsBuiltText, 30);
    if (m_tableShown)
        FillAverageTable();
    else
        DrawAverageChart();
}

void CHqStatisticalDataView::DrawAverageChart() {
    // A date label needs about 110 pixels.
    CRect client;
    // The width decides how many labels fit: 880 pixels give 880 / 110 = 8, while a client
    // narrower than 110 gives 0 and is raised to 1.
    Chart().GetClientRect(&client);
    ::DrawAverageChart(ChartDispatch(), m_aligned, m_boundaries, m_kind,
                       {Text(kHeaderText), Text(kTimeTitleText), Text(kLabelFormatText)},
                       RowParams(), std::max(1, client.Width() / kLabelPixels));
}

void CHqStatisticalDataView::FillAverageTable() {
    m_table.DeleteAllItems();
    while (m_table.GetColumnCount() > 0) m_table.DeleteColumn(0);
    const std::vector<const COneParam*> params = RowParams();
    const std::vector<std::vector<std::string>> rows = AverageTableRows(
        params, m_labels, {Text(kTimeCaptionText), Text(33361), Text(34642), Text(33487)});
    // The first row sets the column count, so there must be at least one row, and the others must
    // be at least as long. Columns past kMaxColumns are left out by both loops, so no text goes to
    // a column that was not inserted.
    const int columns = static_cast<int>(rows.front().size());
    for (int c = 0; c < columns && c < CFlowListCtrl::kMaxColumns; ++c)
        m_table.InsertColumn(c, "", c == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT,
                             c == 0 ? kTitleColumnWidth : kValueColumnWidth);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = m_table.InsertItem(static_cast<int>(r), rows[r][0].c_str());
        for (int c = 1; c < columns && c < CFlowListCtrl::kMaxColumns; ++c)
            m_table.SetItemText(row, c, rows[r][static_cast<std::size_t>(c)].c_str());
    }
    m_table.Relayout();
    m_table.Redraw();
}

void CHqStatisticalDataView::SetKind(HistoryChartKind kind) {
    m_kind = kind;
    RefreshAfterChange();
}

void CHqStatisticalDataView::Switch() {
    // The flag flips first because ShowQueryResult picks the presentation from it. The table is
    // filled from the averages already at hand, without a new query.
    m_tableShown = !m_tableShown;
    if (m_tableShown) {
        FillAverageTable();
        Chart().ShowWindow(SW_HIDE);
        m_table.ShowWindow(SW_SHOW);
        ShowCommandBar(m_hWnd, "TOOL_STATISLISTREPORT");
    } else {
        RefreshAfterChange();
        m_table.ShowWindow(SW_HIDE);
        Chart().ShowWindow(SW_SHOW);
        ShowCommandBar(m_hWnd, "TOOL_STATISREPORT");
    }
}

bool CHqStatisticalDataView::OnPageCommand(UINT id) {
    switch (id) {
        case kCommandArea:
            SetKind(HistoryChartKind::Area);
            return true;
        case kCommandBar:
            SetKind(HistoryChartKind::Bar);
            return true;
        case kCommandLine:
            SetKind(HistoryChartKind::Line);
            return true;
        case kCommandSwitch:
            Switch();
            return true;
        default:
            return false;
    }
}

void CHqStatisticalDataView::ExportToExcel() {
    // The chart is exported by the base class; only the table needs its own path, with a notice
    // when it has no rows.
    if (!m_tableShown) {
        CHqOriginalDataView::ExportToExcel();
        return;
    }
    if (m_table.GetItemCount() == 0) {
        PageHooks().notice(Text(kNothingToExportText));
        return;
    }
    PageHooks().exportList(Text(kExportTitleText), m_table);
}

void CHqStatisticalDataView::ChooseRange() {
    const HistoryRange range = Range();
    ReportTimeRequest request;
    // The start fills both the date and the time field; QueryTime later joins the two fields the
    // user may have changed separately.
    request.beginDate = request.beginTime = range.start;
    request.endDate = request.endTime = range.end;
    request.average = static_cast<int>(m_mode);
    request.showAverage = 1;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // The mode must be set before QueryRange, since AlignQuery aligns with m_mode. A cancelled
    // dialog has already returned, leaving mode and range as they were.
    m_mode = AverageModeFromChoice(request.average);
    QueryRange({QueryTime(request.beginDate, request.beginTime),
                QueryTime(request.endDate, request.endTime)});
}
