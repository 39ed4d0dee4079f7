/*
 * Ranks devices by how many alerts they had in a time span, and shows the leaders in a list and a
 * bar chart. A command sets the span and RunQuery counts on a worker thread while pumping
 * messages; FinishQuery then takes the counts and fills both views. The definition on show is held
 * by id and looked up again at each use, because it can be deleted meanwhile. One query runs at a
 * time: m_query being set means busy, and a definition picked during that time waits in
 * m_pendingId until the query ends.
 */
#include "console/reportpages/topn/hq_topn_alert_report_view.h"

#include <ctime>
#include <utility>

#include "console/common/chart_calls.h"
#include "console/common/progress_sender.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/report_time_request.h"
#include "console/controls/list_export.h"
#include "console/controls/safe_file_name.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/reports/export_report_list_with_chart.h"
#include "console/reports/topndevice/topn_alert_item.h"
#include "console/reports/topndevice/topn_alert_reprot_data.h"
#include "datalane/datalane.h"
#include "platform/file_dialog.h"
#include "platform/handles.h"
#include "platform/list_view.h"

IMPLEMENT_DYNAMIC(HqTopnAlertReportView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqTopnAlertReportView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_MESSAGE(HqTopnAlertReportView::kShowMessage, OnShowDefinition)
ON_MESSAGE(HqTopnAlertReportView::kQueryDoneMessage, OnQueryDone)
END_MESSAGE_MAP()

namespace {

constexpr int kAlertReportHeading = 61840;
constexpr int kAlertReportDeviceColumn = 33274;
constexpr int kAlertReportLevel2Column = 33279;
constexpr int kAlertReportLevel3Column = 33653;
constexpr int kAlertReportTotalColumn = 61842;
// The same text id as the total column, so the list heading and the chart caption for calc 2
// change together.
constexpr int kAlertReportBothCaption = 61842;
constexpr int kAlertReportQueryRunning = 61843;
constexpr int kAlertReportGifFilter = 33465;
constexpr int kAlertReportTextFilter = 34799;
constexpr int kAlertReportExportTitle = 34387;
constexpr int kAlertReportNoTextRows = 34506;
constexpr int kAlertReportNoExcelRows = 34557;
constexpr int kAlertReportExported = 33265;
// Overwrite prompt and no read-only box: a save must be able to name a new file.
constexpr DWORD kAlertReportSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

}  // namespace

// The page reaches the clock, the dialogs and the document through these hooks. Some of them
// capture this, so they must not be called once the page is gone.
HqTopnAlertReportView::HqTopnAlertReportView() {
    // Takes the server's clock when the call returns 1 and this machine's clock otherwise, so a
    // span can be formed even if the server does not answer.
    m_hooks.now = [] {
        vorn::TimeFace now;
        if (GetServerTime(GetDataHost().GetServerAddress(), now) == 1) return now.GetTime();
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    // The array holds begin date, begin time, end date and end time, in that order, both in and
    // out. It is written only on IDOK, so a cancelled dialog leaves the caller's values as they
    // were.
    m_hooks.chooseRange = [this](std::int64_t times[4]) {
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
    };
    // A cancelled dialog and an empty path both come back as false, so callers have one test
    // before they write a file.
    m_hooks.choosePath = [this](const char* extension, const std::string& name,
                                const std::string& filter, std::string& path) {
        CFileDialog dialog(FALSE, extension, name.c_str(), kAlertReportSaveFlags, filter.c_str(),
                           this);
        if (dialog.DoModal() != IDOK) return false;
        path = dialog.GetPathName().GetString();
        return !path.empty();
    };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text); };
    m_hooks.status = [](const std::string& text) {
        if (HWND frame = GetViewWindow(kViewCodeMainFrame)) SendProgress(frame, text, 100);
    };
    // Yields null while there is no application object; callers test for that before they use the
    // result.
    m_hooks.collection = []() -> CTopNAlertReprotData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().GetDocumentSlot<CTopNAlertReprotData>()
                              : nullptr;
    };
    m_hooks.findNode = [](const std::string& id) -> TreeData* {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->GetDataDocument().LookupTreeData(id.c_str()) : nullptr;
    };
}

HqTopnAlertReportView::~HqTopnAlertReportView() {
    // The query thread ends before the page's members go.
    m_query.reset();
    // The window is destroyed while this class's members still exist, because messages sent during
    // destruction can still reach the handlers above.
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqTopnAlertReportView::Make() {
    return std::make_unique<HqTopnAlertReportView>();
}

// Returning -1 makes the window creation fail, which happens when the base class or the list
// cannot be created. A failed chart is tolerated: layout, ClearPage, FillChart and SaveChartAsGif
// test its window handle first.
int HqTopnAlertReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // Without the chart widget the page still counts into its list.
    if (CreateChartControl(kChartId, this, &m_chart, CRect(0, 0, 0, 0))) {
        using chart_calls::ChartAxisKind;
        chart_calls::SetView3D(m_chart, false);
        // The further switch of the chart's look: the bars' back wall, as the other report
        // charts show it.
        chart_calls::SetBackWall(m_chart, true, 0);
        chart_calls::SetTitleText(m_chart, chart_calls::ChartTitleBand::Header,
                                  GetDataHost().LoadText(kAlertReportHeading));
        chart_calls::SetAxisAutomatic(m_chart, ChartAxisKind::Value, true);
        chart_calls::SetAxisAutomatic(m_chart, ChartAxisKind::Time, true);
        chart_calls::SetLegendShown(m_chart, false);
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | kListStyle,
                       CRect(0, 0, 400, 600), this, kListId))
        return -1;
    CDataHost& host = GetDataHost();
    // FillList writes by these column numbers: name in 0, level2 in 1, level3 in 2 and total in 3.
    // A change of order here has to be made there too.
    m_list.InsertColumn(0, host.LoadText(kAlertReportDeviceColumn).c_str(), LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, host.LoadText(kAlertReportLevel2Column).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(2, host.LoadText(kAlertReportLevel3Column).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(3, host.LoadText(kAlertReportTotalColumn).c_str(), LVCFMT_LEFT, 100);
    const std::int64_t now = m_hooks.now();
    // The page starts with a span of one kDay ending now, but counts nothing yet; kCmdQuery would
    // use this span as it stands.
    SetSpan(now - kDay, now);
    RecalcTitleLayout();
    return 0;
}

// Gives the upper three fifths of the body to the chart and the rest to the list. Multiplying
// before dividing keeps the rounding small: a height of 501 gives 300 and 200 pixels, with one
// left over. If there is no chart, its area stays empty.
void HqTopnAlertReportView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // Layout can be asked for before OnCreate has made the list, for instance by a size message
    // during creation.
    if (m_list.m_hWnd == nullptr) return;
    RECT body{};
    GetBodyRect(&body, FALSE);
    const int width = body.right - body.left;
    const int height = body.bottom - body.top;
    if (m_chart.m_hWnd != nullptr) m_chart.MoveWindow(body.left, body.top, width, height * 3 / 5);
    m_list.MoveWindow(body.left, body.top + height * 3 / 5, width, height * 2 / 5);
}

void HqTopnAlertReportView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void HqTopnAlertReportView::OnShowWindow(BOOL show, UINT status) {
    CHqCenterChildView::OnShowWindow(show, status);
    // A definition deleted while the page was hidden goes from the page when it shows again.
    if (show) ShownDefinition();
}

void HqTopnAlertReportView::UpdateToolbarForTab() {}

// ---- The definition shown -----------------------------------------------------------------

CTopNAlertReprotData* HqTopnAlertReportView::Collection() {
    return m_hooks.collection ? m_hooks.collection() : nullptr;
}

// Turns the stored id into the live item. If the item is no longer in the collection, the id is
// dropped and the page emptied, so a call can change what is on screen. Use the pointer at once
// and look it up again after messages have been dispatched, since the item may have been deleted
// by then.
TopNAlertItem* HqTopnAlertReportView::ShownDefinition() {
    if (!m_shownId) return nullptr;
    CTopNAlertReprotData* data = Collection();
    TopNAlertItem* definition = data != nullptr ? data->Find(*m_shownId) : nullptr;
    if (definition == nullptr) {
        m_shownId.reset();
        ClearPage();
    }
    return definition;
}

// Empties the counts together with both views, so no later fill can bring back old figures. The
// span and m_shownId stay as they are.
void HqTopnAlertReportView::ClearPage() {
    m_counting.ClearCounts();
    m_list.DeleteAllItems();
    m_list.Redraw();
    if (m_chart.m_hWnd != nullptr) chart_calls::RemoveAllSeries(m_chart);
}

// The candidate is only compared as an address and is not read through. A pointer that matches no
// item in the collection, such as one to an item already deleted, is therefore ignored.
void HqTopnAlertReportView::ShowDefinition(const void* candidate) {
    CTopNAlertReprotData* data = Collection();
    if (data == nullptr || candidate == nullptr) return;
    const TopNAlertItem* definition = nullptr;
    for (const auto& item : data->Items())
        if (item.get() == candidate) definition = item.get();
    if (definition == nullptr) return;
    // The id is stored even if it is the one already shown, which cancels an earlier choice: with
    // 4 on show, picking 7 and then 4 leaves 4 pending, and FinishQuery keeps the counts for 4.
    if (m_query != nullptr) {
        // Applied when the running query ends; the page keeps what it shows until then.
        m_pendingId = definition->nId;
        return;
    }
    // Picking the shown definition again keeps its filled list and chart. A different one starts
    // with an empty page, and its counts come with the next query command.
    if (m_shownId && *m_shownId == definition->nId) return;
    m_shownId = definition->nId;
    ClearPage();
}

LRESULT HqTopnAlertReportView::OnShowDefinition(WPARAM, LPARAM lParam) {
    ShowDefinition(reinterpret_cast<const void*>(lParam));
    return 0;
}

// ---- Span and query -----------------------------------------------------------------------

void HqTopnAlertReportView::SetSpan(std::int64_t begin, std::int64_t end) {
    // Both halves of each pair get the full moment; Combine later takes the date from one and the
    // clock time from the other.
    m_tmBeginDay = m_tmBeginTime = CTime(begin);
    m_tmEndDay = m_tmEndTime = CTime(end);
}

// CTime splits the moment into local date parts, so 15:42:10 on 9 March becomes 00:00:00 on 9
// March in this machine's time zone.
std::int64_t HqTopnAlertReportView::LocalMidnight(std::int64_t now) {
    const CTime t(now);
    return CTime(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0).GetTime();
}

// Going back 24 hours would fail after a 23-hour day: it would land at 23:00 two dates back, and
// LocalMidnight would then return the wrong day. Twelve hours back stays inside the day wanted.
std::int64_t HqTopnAlertReportView::PreviousMidnight(std::int64_t midnight) {
    // Noon of the day before lies in that day whatever the clock change did.
    return LocalMidnight(midnight - kDay / 2);
}

// Joins the date of one value with the clock time of the other: 5 May 17:00 and 2 May 08:30 give 5
// May 08:30, local time.
std::int64_t HqTopnAlertReportView::Combine(const CTime& day, const CTime& time) {
    return CTime(day.GetYear(), day.GetMonth(), day.GetDay(), time.GetHour(), time.GetMinute(),
                 time.GetSecond())
        .GetTime();
}

// False means the command is not one of this page's, and OnCommand then hands it to the base
// class. A refused query or a cancelled dialog still returns true, because the command was dealt
// with.
bool HqTopnAlertReportView::RunCommand(UINT command) {
    switch (command) {
        case kCmdSaveGif:
            SaveChartAsGif();
            return true;
        case kCmdExcel:
            ExportListWithChart();
            return true;
        case kCmdText:
            ExportListToTextFile();
            return true;
        // These commands share the busy test below, which comes before any change to the span. The
        // exports above return earlier and so work while a query runs.
        case kCmdToday:
        case kCmdTodayAlias:
        case kCmdYesterday:
        case kCmdYesterdayAlias:
        case kCmdThreeDays:
        case kCmdThreeDaysAlias:
        case kCmdSevenDays:
        case kCmdSevenDaysAlias:
        case kCmdCustom:
        case kCmdQuery:
            break;
        default:
            return false;
    }
    if (m_query != nullptr) {
        // One query at a time: the running one keeps its span and definition.
        m_hooks.status(GetDataHost().LoadText(kAlertReportQueryRunning));
        return true;
    }
    switch (command) {
        case kCmdToday:
        case kCmdTodayAlias: {
            const std::int64_t now = m_hooks.now();
            SetSpan(LocalMidnight(now), now);
            break;
        }
        case kCmdYesterday:
        case kCmdYesterdayAlias: {
            const std::int64_t midnight = LocalMidnight(m_hooks.now());
            // Yesterday ends at today's midnight, not at the present time.
            SetSpan(PreviousMidnight(midnight), midnight);
            break;
        }
        case kCmdThreeDays:
        case kCmdThreeDaysAlias: {
            const std::int64_t now = m_hooks.now();
            // This span rolls back from the present moment and does not start at a midnight: at
            // 10:00 on Thursday it begins at 10:00 on Monday, clock changes aside. The seven-day
            // span works the same way.
            SetSpan(now - 3 * kDay, now);
            break;
        }
        case kCmdSevenDays:
        case kCmdSevenDaysAlias: {
            const std::int64_t now = m_hooks.now();
            SetSpan(now - 7 * kDay, now);
            break;
        }
        case kCmdCustom: {
            std::int64_t times[4] = {m_tmBeginDay.GetTime(), m_tmBeginTime.GetTime(),
                                     m_tmEndDay.GetTime(), m_tmEndTime.GetTime()};
            // Cancelling leaves the span alone and starts no query.
            if (m_hooks.chooseRange(times) != IDOK) return true;
            m_tmBeginDay = CTime(times[0]);
            m_tmBeginTime = CTime(times[1]);
            m_tmEndDay = CTime(times[2]);
            m_tmEndTime = CTime(times[3]);
            break;
        }
        // Reached by kCmdQuery, which counts again over the span already set.
        default:
            break;
    }
    RunQuery();
    return true;
}

BOOL HqTopnAlertReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Only a zero high word is treated as a page command; control notifications with a nonzero
    // code go to the base class.
    if (HIWORD(wParam) == 0 && RunCommand(LOWORD(wParam))) return TRUE;
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

// Starts the thread and does not return until it has ended, the page has gone or the program is
// quitting. Handlers run inside this call, so after each dispatch the page's state, and even the
// page itself, may have changed.
void HqTopnAlertReportView::RunQuery() {
    if (m_query != nullptr) {
        m_hooks.status(GetDataHost().LoadText(kAlertReportQueryRunning));
        return;
    }
    m_begin = vorn::TimeFace(Combine(m_tmBeginDay, m_tmBeginTime));
    m_end = vorn::TimeFace(Combine(m_tmEndDay, m_tmEndTime));
    const TopNAlertItem* definition = ShownDefinition();
    if (definition == nullptr) return;
    TopNAlertQueryThread::Query query;
    query.nodeIds = definition->deivce;
    query.calc = definition->calc;
    query.sort = definition->sort;
    query.begin = m_begin;
    query.end = m_end;
    // Records whose counts these will be, because the shown definition can be dropped while the
    // thread works.
    m_queryId = definition->nId;
    m_query = std::make_unique<TopNAlertQueryThread>(
        std::move(query), m_hooks.findNode, m_hooks.readTable, GetDataHost().GetServerAddress(),
        m_hooks.readTimeout);
    if (!m_query->Start(m_hWnd, kQueryDoneMessage)) {
        // A query that did not start must be released, or m_query would make the page look busy
        // and refuse every later query.
        m_query.reset();
        return;
    }
    const HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    // Kept in a local because a dispatched message may destroy the page. IsWindow on this copy has
    // to be asked before any member is touched.
    HWND self = m_hWnd;
    const HANDLE thread = m_query->Handle();
    bool quit = false;
    WPARAM quitCode = 0;
    // The window stays answerable while the thread counts: everything that arrives is
    // dispatched, the thread's 2099 among it.
    while (!quit) {
        // With one handle, WAIT_OBJECT_0 means the thread has ended and WAIT_OBJECT_0 + 1 means
        // messages have arrived. Any other result, a failed wait included, also leaves the loop,
        // and FinishQuery then joins the thread.
        const DWORD woke = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
        if (woke != WAIT_OBJECT_0 + 1) break;
        MSG message;
        // The queue is emptied on each round, because the wait wakes for newly arrived input and
        // could sleep on messages that were seen but left there.
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                break;
            }
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
        // A 2099 dispatched above may have taken the result already.
        if (!::IsWindow(self) || m_query == nullptr) break;
    }
    ::SetCursor(cursor);
    if (quit) {
        // The program is ending: the thread is told to stop (the page's end joins it) and the
        // quit goes back to the loop that waits for it.
        if (::IsWindow(self) && m_query != nullptr) m_query->Stop();
        ::PostQuitMessage(static_cast<int>(quitCode));
        return;
    }
    // Does nothing if the thread's message was dispatched in the loop and its handler has already
    // taken the result.
    if (::IsWindow(self)) FinishQuery();
}

LRESULT HqTopnAlertReportView::OnQueryDone(WPARAM, LPARAM) {
    FinishQuery();
    return 0;
}

// Reached from the thread's message and from the end of RunQuery, in either order. The first call
// takes the result and the second finds m_query null.
void HqTopnAlertReportView::FinishQuery() {
    if (m_query == nullptr) return;
    // The thread posts 2099 as its last step: once posted, its end is at hand.
    m_query->Join();
    // Moving the query out marks the page idle before anything is shown. The counts are then moved
    // out before the thread object is destroyed; after the join the thread can no longer be
    // writing them.
    std::unique_ptr<TopNAlertQueryThread> done = std::move(m_query);
    const std::optional<int> countedFor = std::exchange(m_queryId, std::nullopt);
    m_counting = std::move(done->Counting());
    done.reset();
    // The waiting choice is taken and cleared in one step. With 4 on show and 7 waiting, the
    // counts for 4 are discarded and the page turns to 7, empty. The lookup that follows drops 7
    // again if it was deleted while waiting.
    if (const std::optional<int> pending = std::exchange(m_pendingId, std::nullopt);
        pending && pending != m_shownId) {
        m_shownId = pending;
        ClearPage();
        ShownDefinition();
        return;
    }
    // If the counted definition was deleted during the query, m_shownId may already be empty, or
    // the lookup here empties it. Either way the counts are not shown.
    if (countedFor != m_shownId || ShownDefinition() == nullptr) {
        ClearPage();
        return;
    }
    FillList();
    m_list.Redraw();
    FillChart();
}

// ---- List and chart -----------------------------------------------------------------------

void HqTopnAlertReportView::FillList() {
    m_list.DeleteAllItems();
    const TopNAlertItem* definition = ShownDefinition();
    if (definition == nullptr) return;
    int shown = 0;
    for (const DeviceAlertCount* count : m_counting.SortedCounts()) {
        // The definition limits the rows: with a count of 10 and 37 devices, the first 10 in
        // sorted order are listed. A count of zero or less lists none.
        if (shown >= definition->count) break;
        // An entry without a device keeps its row and figures under an empty name.
        const std::string name =
            count->device != nullptr ? count->device->GetName().GetString() : std::string();
        const int row = m_list.InsertItem(m_list.GetItemCount(), name.c_str());
        // A negative row means the insertion failed, so there is no row to hold the other columns.
        if (row < 0) break;
        m_list.SetItemText(row, 1, std::to_string(count->level2).c_str());
        m_list.SetItemText(row, 2, std::to_string(count->level3).c_str());
        m_list.SetItemText(row, 3, std::to_string(count->total).c_str());
        ++shown;
    }
}

// Draws one bar for each device in the same order and under the same limit as FillList, so bars
// and rows agree.
void HqTopnAlertReportView::FillChart() {
    const TopNAlertItem* definition = ShownDefinition();
    if (definition == nullptr || m_chart.m_hWnd == nullptr) return;
    std::string caption;
    // The caption follows calc, which also picks the bar's value in RankedValue. A calc other than
    // 0, 1 or 2 leaves the axis without a caption.
    if (definition->calc == 0) caption = GetDataHost().LoadText(kAlertReportLevel2Column);
    if (definition->calc == 1) caption = GetDataHost().LoadText(kAlertReportLevel3Column);
    if (definition->calc == 2) caption = GetDataHost().LoadText(kAlertReportBothCaption);
    // Without this, each query would add its bars to those of the previous one.
    chart_calls::RemoveAllSeries(m_chart);
    const int series = chart_calls::AddSeries(m_chart, chart_calls::ChartKind::Bar);
    chart_calls::SetSeriesMarks(m_chart, series, false);
    chart_calls::SetAxisTitle(m_chart, chart_calls::ChartAxisKind::Value, caption, 90);
    int shown = 0;
    for (const DeviceAlertCount* count : m_counting.SortedCounts()) {
        // The old value is compared before the increment: a count of 3 lets 0, 1 and 2 through and
        // stops at 3, giving three bars.
        if (shown++ >= definition->count) break;
        const std::string name =
            count->device != nullptr ? count->device->GetName().GetString() : std::string();
        chart_calls::AddValue(m_chart, series,
                              TopNAlertCounting::RankedValue(*count, definition->calc), name,
                              kBarColour);
    }
}

// ---- Exports ------------------------------------------------------------------------------

void HqTopnAlertReportView::SaveChartAsGif() {
    if (m_chart.m_hWnd == nullptr) return;
    const TopNAlertItem* definition = ShownDefinition();
    // The title is the operator's text: as a file name it must not leave the chosen folder.
    const std::string name = MakeSafeFileName(definition != nullptr ? definition->title : "");
    std::string path;
    if (!m_hooks.choosePath("gif", name, GetDataHost().LoadText(kAlertReportGifFilter), path))
        return;
    chart_calls::ExportPicture(m_chart, path, chart_calls::ChartPictureKind::Gif);
}

void HqTopnAlertReportView::ExportListToTextFile() {
    // The export is given the list control and not m_counting, so it covers the rows on the page,
    // already cut to the definition's limit.
    if (m_list.GetItemCount() == 0) {
        m_hooks.notice(GetDataHost().LoadText(kAlertReportNoTextRows));
        return;
    }
    std::string path;
    if (!m_hooks.choosePath("TXT", GetDataHost().LoadText(kAlertReportExportTitle),
                            GetDataHost().LoadText(kAlertReportTextFilter), path))
        return;
    // The notice appears only when the export reports success.
    if (ExportListToText(GetDataHost().LoadText(kAlertReportExportTitle), path, &m_list))
        m_hooks.notice(GetDataHost().LoadText(kAlertReportExported));
}

// Has the same guard as the text export, with its own message. No path is asked for here; the list
// and the chart are handed over together.
void HqTopnAlertReportView::ExportListWithChart() {
    if (m_list.GetItemCount() == 0) {
        m_hooks.notice(GetDataHost().LoadText(kAlertReportNoExcelRows));
        return;
    }
    ExportReportListWithChart(GetDataHost().LoadText(kAlertReportExportTitle), m_list, &m_chart);
}
