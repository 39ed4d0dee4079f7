/*
 * Shows one ranking definition's result as a bar chart above a list, for a time range picked by
 * command. ShowDefinition sets up title and columns but computes nothing; a range or build command
 * then runs BuildReport, which ranks the monitors and fills list and chart from the same result
 * pointers. The definition is borrowed, and the remove message makes the page forget it before it
 * is freed. Clock, dialogs and progress run through callable members set in the constructor.
 */
#include "console/reports/topn/hq_topn_report_view.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "console/common/chart_calls.h"
#include "console/common/progress_sender.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/report_time_request.h"
#include "console/controls/safe_file_name.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "console/reports/export_report_list_with_chart.h"
#include "console/reports/topn/topn_data.h"
#include "datalane/datalane.h"
#include "platform/file_dialog.h"
#include "platform/threads.h"

namespace {

constexpr DWORD kTopNListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 1;
constexpr unsigned kTopNHeading = 33735;
constexpr unsigned kTopNDeviceColumn = 33274;
constexpr unsigned kTopNRankColumn = 34115;
constexpr unsigned kTopNMonitorColumn = 34518;
constexpr unsigned kTopNGoodAxis = 33956;
constexpr unsigned kTopNErrorAxis = 32921;
constexpr unsigned kTopNGifFilter = 33465;
constexpr unsigned kTopNExportTitle = 33735;
// Progress steps and their texts.
constexpr unsigned kTopNReadingText = 34313;
constexpr unsigned kTopNComputingText = 33976;
constexpr unsigned kTopNDrawingText = 32825;
constexpr unsigned kTopNDoneText = 33568;
// The save dialog: overwrite prompt and no read-only box. (A save must not demand an existing
// file: a new picture could never be saved.)
constexpr DWORD kTopNGifFlags = 0x0006;

std::string TopNText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

bool TopNReportSameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ToText(std::int64_t value) { return std::to_string(value); }

}  // namespace

IMPLEMENT_DYNAMIC(CHqTopNReportView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqTopNReportView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqTopNReportView::kShowMessage, OnShowDefinition)
ON_MESSAGE(CHqTopNReportView::kRemoveMessage, OnDefinitionRemoved)
END_MESSAGE_MAP()

CHqTopNReportView::CHqTopNReportView()
    : m_now([] {
          // Ranges follow the server's clock; the local clock steps in when the server's time
          // can't be read.
          vorn::TimeFace now;
          if (GetServerTime(GetDataHost().GetServerAddress(), now) == 1) return now.GetTime();
          return static_cast<std::int64_t>(std::time(nullptr));
      }),
      m_chooseGifPath([this](const std::string& name, std::string& path) {
          const std::string filter = TopNText(kTopNGifFilter);
          CFileDialog dialog(FALSE, "gif", name.c_str(), kTopNGifFlags, filter.c_str(), this);
          if (dialog.DoModal() != IDOK) return false;
          path = dialog.GetPathName().GetString();
          return true;
      }),
      m_chooseRange([this](std::int64_t times[4]) {
          // The four values travel in the order begin day, begin time, end day, end time. They are
          // written back on IDOK alone, so a cancelled dialog leaves the caller's array as it was.
          ReportTimeRequest request;
          request.beginDate = times[0];
          request.beginTime = times[1];
          request.endDate = times[2];
          request.endTime = times[3];
          request.showAverage = 0;
          const INT_PTR result = RunDialog(m_hWnd, request);
          if (result == IDOK) {
              times[0] = request.beginDate;
              times[1] = request.beginTime;
              times[2] = request.endDate;
              times[3] = request.endTime;
          }
          return result;
      }),
      m_progress([](int percent, unsigned text) {
          if (HWND frame = GetViewWindow(kViewCodeMainFrame))
              SendProgressFormatted(frame, TopNText(text),
                                    static_cast<std::int64_t>(GetCurrentThreadId()), percent);
      }) {}

CHqTopNReportView::~CHqTopNReportView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqTopNReportView::Make() {
    return std::make_unique<CHqTopNReportView>();
}

BOOL CHqTopNReportView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CHqCenterChildView::PreCreateWindow(cs)) return FALSE;
    // Cleared after the base class has set up cs, so a border style from there goes too.
    cs.style &= ~WS_BORDER;
    return TRUE;
}

int CHqTopNReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // Without the chart widget the page still ranks in its list.
    if (CreateChartControl(kChartId, this, &m_chart, CRect(0, 0, 0, 0))) {
        chart_calls::SetLegendShown(m_chart, false);
        chart_calls::SetTitleText(m_chart, chart_calls::ChartTitleBand::Header,
                                  TopNText(kTopNHeading));
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kTopNListStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    // Starts with the kDay up to now, so the build command has a range before one is chosen.
    const std::int64_t now = m_now();
    SetRange(now - kDay, now);
    return 0;
}

void CHqTopNReportView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int cx = client.Width();
    const int cy = client.Height();
    // The chart ends where the list begins, at two thirds of the height: with 900 pixels it runs
    // from 30 to 600 and the list from 600 to 900. Integer division can leave a pixel free at the
    // bottom, as 100 gives 66 + 33.
    if (m_chart.m_hWnd != nullptr) m_chart.MoveWindow(0, 30, cx, 2 * cy / 3 - 30);
    m_list.MoveWindow(0, 2 * cy / 3, cx, cy / 3);
}

void CHqTopNReportView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CHqTopNReportView::UpdateToolbarForTab() {}

LRESULT CHqTopNReportView::OnShowDefinition(WPARAM, LPARAM lParam) {
    ShowDefinition(reinterpret_cast<CTopNData*>(lParam));
    return 0;
}

LRESULT CHqTopNReportView::OnDefinitionRemoved(WPARAM, LPARAM lParam) {
    // Compares addresses without reading the definition; the removal of another definition leaves
    // the shown report alone.
    if (lParam == 0 || reinterpret_cast<CTopNData*>(lParam) != m_pDefinition) return 0;
    m_pDefinition = nullptr;
    m_computation.ClearResults();
    if (m_chart.m_hWnd != nullptr) chart_calls::RemoveAllSeries(m_chart);
    m_list.DeleteAllItems();
    m_list.Invalidate(FALSE);
    return 0;
}

// Switches the page to a definition and empties list, chart and results, while the range set
// earlier stays. SetupColumns reads m_pDefinition, so the pointer is set before it runs. The list
// page sends edited definitions here too, as their columns may differ.
void CHqTopNReportView::ShowDefinition(CTopNData* definition) {
    if (definition == nullptr) return;
    if (m_chart.m_hWnd != nullptr) chart_calls::RemoveAllSeries(m_chart);
    m_list.DeleteAllItems();
    m_list.Invalidate(FALSE);
    m_pDefinition = definition;
    m_computation.ClearResults();
    SetupColumns();
    SetTitleText(definition->m_strLabel.c_str());
}

std::string CHqTopNReportView::ReturnTitle(const CReturn& definition) const {
    const std::string label = CPluginLabelCache::TranslateName(GetDataHost().GetPluginLabelCache(),
                                                               definition.m_strLabel.GetString());
    const std::string unit = definition.m_strUnit.GetString();
    return unit.empty() ? label : label + "(" + unit + ")";
}

// Builds the list columns for m_pDefinition, which must not be null, and records in m_columns what
// each column from 3 on shows: entry 0 belongs to column 3, entry 1 to column 4 and so on.
void CHqTopNReportView::SetupColumns() {
    m_list.DeleteAllItems();
    while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
    if (m_chart.m_hWnd != nullptr) chart_calls::RemoveAllSeries(m_chart);
    // m_columns points into m_returns, so it is emptied first and no entry outlives its CReturn.
    m_columns.clear();
    m_returns.clear();
    m_list.InsertColumn(0, TopNText(kTopNDeviceColumn).c_str(), 4, 100);
    m_list.InsertColumn(1, TopNText(kTopNRankColumn).c_str(), 4, 100);
    m_list.InsertColumn(2, TopNText(kTopNMonitorColumn).c_str(), 4, 100);
    const CTopNData& d = *m_pDefinition;
    const std::string good = m_computation.m_strGoodText;
    const std::string error = m_computation.m_strErrorText;
    if (d.m_strPluginName == CTopNData::kGoodRadio) {
        m_list.InsertColumn(3, good.c_str(), 1, 100);
        // A null entry marks a ratio column, for which FillResultRow prints the result's own value
        // instead of looking up a return.
        m_columns.push_back(nullptr);
    } else if (d.m_strPluginName == CTopNData::kErrorRadio) {
        m_list.InsertColumn(3, error.c_str(), 1, 100);
        m_columns.push_back(nullptr);
    } else if (d.m_strParam == good || d.m_strParam == error) {
        m_list.InsertColumn(3, d.m_strParam.c_str(), 1, 100);
        m_columns.push_back(nullptr);
    } else {
        CTopNComputation::ReadReturns(d.m_strPluginName, m_returns);
        // If no return bears the definition's parameter name, ranked stays null, no value column
        // is made and m_columns stays empty, which makes FillResultRow stop after the names.
        const CReturn* ranked = nullptr;
        for (const auto& definition : m_returns)
            if (TopNReportSameNoCase(definition->m_strName.GetString(), d.m_strParam)) {
                ranked = definition.get();
                break;
            }
        if (ranked != nullptr) {
            m_list.InsertColumn(3, ReturnTitle(*ranked).c_str(), 1, 100);
            m_columns.push_back(ranked);
        }
        // The ranked return keeps column 3 and the others follow in their own order: returns A, B,
        // C ranked by B give B, A, C in columns 3 to 5.
        if (d.m_nShowAllParam != 0 && ranked != nullptr) {
            int column = 4;
            for (const auto& definition : m_returns) {
                if (definition.get() == ranked) continue;
                m_list.InsertColumn(column++, ReturnTitle(*definition).c_str(), 1, 100);
                m_columns.push_back(definition.get());
            }
        }
    }
}

// Day and time get the same moment, because Combine takes the date from one and the clock time
// from the other; the range dialog can set them apart.
void CHqTopNReportView::SetRange(std::int64_t begin, std::int64_t end) {
    m_tmBeginDay = m_tmBeginTime = CTime(begin);
    m_tmEndDay = m_tmEndTime = CTime(end);
}

std::int64_t CHqTopNReportView::LocalMidnight(std::int64_t now) {
    // CTime breaks the time down in the local time zone, so this is the start of the local day
    // even when now came from the server.
    const CTime t(now);
    return CTime(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0).GetTime();
}

std::int64_t CHqTopNReportView::PreviousMidnight(std::int64_t midnight) {
    // Noon of the day before lies in that day whatever the clock change; its midnight is the
    // calendar day's start.
    return LocalMidnight(midnight - kDay / 2);
}

// Joins two values: 5 March 14:30 as day and 1 March 08:15 as time give 5 March 08:15.
std::int64_t CHqTopNReportView::Combine(const CTime& day, const CTime& time) {
    return CTime(day.GetYear(), day.GetMonth(), day.GetDay(), time.GetHour(), time.GetMinute(),
                 time.GetSecond())
        .GetTime();
}

// Returns true for each command the page knows, also when there is nothing to do, so OnCommand
// hands just the unknown ones to the base class. The first switch finishes saving, export and
// edit; the rest go on to the second switch and a build.
bool CHqTopNReportView::RunCommand(UINT command) {
    switch (command) {
        case kCmdToday:
        case kCmdTodayAlias:
        case kCmdYesterday:
        case kCmdYesterdayAlias:
        case kCmdThreeDays:
        case kCmdThreeDaysAlias:
        case kCmdSevenDays:
        case kCmdSevenDaysAlias:
        case kCmdCustom:
        case kCmdBuild:
            break;
        case kCmdSaveGif:
            SaveChartAsGif();
            return true;
        case kCmdExport:
            ExportListWithChart();
            return true;
        case kCmdEdit:
            // The list page runs the edit and sends the definition back to this page after saving.
            // If that page isn't open, nothing happens.
            if (m_pDefinition != nullptr)
                if (HWND list = GetViewWindow(kListPageCode))
                    ::SendMessage(list, kEditMessage, 0, reinterpret_cast<LPARAM>(m_pDefinition));
            return true;
        default:
            return false;
    }
    // A range needs a definition to rank: before the first one nothing happens.
    if (m_pDefinition == nullptr) return true;
    switch (command) {
        case kCmdToday:
        case kCmdTodayAlias: {
            const std::int64_t now = m_now();
            SetRange(LocalMidnight(now), now);
            break;
        }
        case kCmdYesterday:
        case kCmdYesterdayAlias: {
            const std::int64_t midnight = LocalMidnight(m_now());
            // At any hour of 10 March this gives 9 March 00:00 to 10 March 00:00.
            SetRange(PreviousMidnight(midnight), midnight);
            break;
        }
        case kCmdThreeDays:
        case kCmdThreeDaysAlias: {
            const std::int64_t now = m_now();
            // Counts back from the present moment, not from midnight: at 15:00 on the 10th it
            // starts at 15:00 on the 7th if no clock change lies between. The seven days work
            // alike.
            SetRange(now - 3 * kDay, now);
            break;
        }
        case kCmdSevenDays:
        case kCmdSevenDaysAlias: {
            const std::int64_t now = m_now();
            SetRange(now - 7 * kDay, now);
            break;
        }
        case kCmdCustom: {
            std::int64_t times[4] = {m_tmBeginDay.GetTime(), m_tmBeginTime.GetTime(),
                                     m_tmEndDay.GetTime(), m_tmEndTime.GetTime()};
            // A cancelled dialog keeps the old range and the report on screen.
            if (m_chooseRange(times) != IDOK) return true;
            m_tmBeginDay = CTime(times[0]);
            m_tmBeginTime = CTime(times[1]);
            m_tmEndDay = CTime(times[2]);
            m_tmEndTime = CTime(times[3]);
            break;
        }
        default:
            break;
    }
    BuildReport();
    return true;
}

BOOL CHqTopNReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (RunCommand(LOWORD(wParam))) return TRUE;
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

// Runs the whole report for the stored range in a fixed order: choose the monitors, clear the old
// results, compute, rank, then fill list and chart.
void CHqTopNReportView::BuildReport() {
    if (m_pDefinition == nullptr) return;
    HWND self = m_hWnd;
    const HCURSOR old = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    m_progress(1, kTopNReadingText);
    const vorn::TimeFace begin(Combine(m_tmBeginDay, m_tmBeginTime));
    const vorn::TimeFace end(Combine(m_tmEndDay, m_tmEndTime));
    m_computation.SelectMonitors(*m_pDefinition);
    m_computation.ClearResults();
    m_progress(40, kTopNReadingText);
    m_list.DeleteAllItems();
    m_computation.ComputeResults(*m_pDefinition, begin, end);
    m_progress(60, kTopNComputingText);
    // FillRanked and DrawChart read the results through these pointers, so m_computation must not
    // be cleared until both are done.
    const std::vector<TopNResult*> ranked =
        RankedTopNResults(m_computation.Results(), m_pDefinition->m_nSort, m_pDefinition->m_nCount);
    FillRanked(ranked);
    m_progress(80, kTopNDrawingText);
    if (::IsWindow(self)) m_list.Invalidate(FALSE);
    DrawChart(ranked);
    m_progress(100, kTopNDoneText);
    ::SetCursor(old);
}

void CHqTopNReportView::FillRanked(const std::vector<TopNResult*>& ranked) {
    if (m_pDefinition == nullptr) return;
    int k = 0;
    for (const TopNResult* result : ranked) {
        ++k;
        // The rank stands in column 0 for now; FillResultRow puts the device name over it, and it
        // stays there if no device is found.
        const int row = m_list.InsertItem(m_list.GetItemCount(), ToText(k).c_str());
        if (row < 0) continue;
        m_list.SetItemText(row, 1, ToText(k).c_str());
        FillResultRow(row, *result);
    }
}

void CHqTopNReportView::FillResultRow(int row, const TopNResult& result) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return;
    CHqDataDocoment& document = app->GetDataDocument();
    TreeData* node = nullptr;
    CCommObj* monitor = nullptr;
    // Both lookups return 0 on success. A monitor missing from the document, or one whose parent
    // isn't a device, leaves the name and value cells unfilled.
    if (document.FindTreeData(result.m_strMonitorId, node) != 0 || node == nullptr ||
        document.FindCommObj(result.m_strMonitorId, monitor) != 0 || monitor == nullptr)
        return;
    const TreeData* device = node->m_pParent;
    if (device == nullptr || device->m_nType != TreeData::kKindDevice) return;
    m_list.SetItemText(row, 0, device->GetName().GetString());
    m_list.SetItemText(row, 2, node->GetName().GetString());
    const CTopNData& d = *m_pDefinition;
    if (m_columns.empty()) return;
    if (m_columns.front() == nullptr) {
        char text[64];
        // Ratios show two decimals, so 97.456 becomes 97.46.
        std::snprintf(text, sizeof text, "%.2f", result.m_dValue);
        m_list.SetItemText(row, 3, text);
        return;
    }
    int column = 3;
    for (const CReturn* definition : m_columns) {
        const std::string name = definition->m_strName.GetString();
        // Names are compared without regard to case, so the values are scanned instead of looked
        // up by key. Column 3 searches for the definition's parameter, later columns for their own
        // return's name.
        auto value = result.m_values.end();
        for (auto it = result.m_values.begin(); it != result.m_values.end(); ++it)
            if (TopNReportSameNoCase(it->first, column == 3 ? d.m_strParam : name)) {
                value = it;
                break;
            }
        if (value != result.m_values.end())
            m_list.SetItemText(row, column, VariableDataToString(value->second).c_str());
        // The column moves on even when a value is missing, so later values stay under their
        // headings.
        ++column;
    }
}

void CHqTopNReportView::DrawChart(const std::vector<TopNResult*>& ranked) {
    if (m_chart.m_hWnd == nullptr || m_pDefinition == nullptr) return;
    using chart_calls::ChartAxisKind;
    chart_calls::RemoveAllSeries(m_chart);
    chart_calls::SetLegendShown(m_chart, false);
    const int series = chart_calls::AddSeries(m_chart, chart_calls::ChartKind::Bar);
    const CTopNData& d = *m_pDefinition;
    std::string caption;
    // The axis title is a ratio text or else the ranked return's title; it stays empty if no
    // return matches.
    if (d.m_strPluginName == CTopNData::kGoodRadio || d.m_strParam == m_computation.m_strGoodText)
        caption = TopNText(kTopNGoodAxis);
    else if (d.m_strPluginName == CTopNData::kErrorRadio ||
             d.m_strParam == m_computation.m_strErrorText)
        caption = TopNText(kTopNErrorAxis);
    else
        for (const auto& definition : m_returns)
            if (definition->m_strName.GetString() == d.m_strParam) {
                caption = ReturnTitle(*definition);
                break;
            }
    chart_calls::SetAxisTitle(m_chart, ChartAxisKind::Value, caption, 90);
    // Counts from 1 like FillRanked, so bar 3 is the row ranked 3.
    int k = 0;
    for (const TopNResult* result : ranked)
        chart_calls::AddValue(m_chart, series, result->m_dValue, ToText(++k), kBarColour);
}

void CHqTopNReportView::SaveChartAsGif() {
    if (m_chart.m_hWnd == nullptr) return;
    // The label is the operator's text: as a file name it must not leave the chosen folder.
    const std::string name = MakeSafeFileName(m_pDefinition ? m_pDefinition->m_strLabel : "");
    std::string path;
    if (!m_chooseGifPath(name, path) || path.empty()) return;
    chart_calls::ExportPicture(m_chart, path, chart_calls::ChartPictureKind::Gif);
}

void CHqTopNReportView::ExportListWithChart() {
    // Before a definition is shown, or after it is removed, a general title takes the place of its
    // label.
    const std::string title =
        m_pDefinition != nullptr ? m_pDefinition->m_strLabel : TopNText(kTopNExportTitle);
    ExportReportListWithChart(title, m_list, &m_chart);
}
