// HqTopnAlertReportView: the centre page (120) that shows the TopN alert report of one
// definition: for a span it counts the alert events of the monitors under the definition's
// devices and groups per device and shows the first N devices in the definition's order, as a
// bar chart (id 1037, the upper 3/5 of the body) over a list (id 1038). It also saves the chart
// as a GIF picture, the list as a text file, and both together into a workbook.
//
// Model. The page holds the definition it shows by its id and looks it up in the document's
// collection at each use: a definition no longer found (deleted by the list page or the tree)
// clears the page. The counting runs on a TopNAlertQueryThread while the page waits in a message
// loop (MsgWaitForMultipleObjects, dispatching what arrives); the thread posts 2099 when done.
// While a query runs, a query command is refused with a status text, and a 2029 for another
// definition is kept and applied when the query ends. A WM_QUIT met in the wait stops the query
// and is posted again; the page's destruction stops and joins a query still running.
//
// The save dialogs ask before overwriting and accept a new file name. The workbook export puts
// the chart's picture in the operator's private folder and removes it afterwards.
//
// Dialogs, notices, the status text, the clock and the reads go through TopnAlertReportHooks.
// User-interface thread only; the query thread touches none of the page's members.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/frame/hq_center_child_view.h"
#include "console/frame/t_chart.h"
#include "console/reportpages/topn/topn_alert_counting.h"
#include "console/reportpages/topn/topn_alert_query_thread.h"
#include "platform/calendar.h"
#include "skin/controls/ds_list_ctrl.h"

class CTopNAlertReprotData;
struct TopNAlertItem;

// Where the page leaves itself; the defaults are the console's, tests replace them.
struct TopnAlertReportHooks {
    // "Now" in seconds since 1970.
    std::function<std::int64_t()> now;
    // The time-range dialog: IDOK with the four times (begin day, begin time, end day, end
    // time) filled.
    std::function<INT_PTR(std::int64_t times[4])> chooseRange;
    // A save dialog (default extension, default name, filter text): the chosen path, or false.
    std::function<bool(const char* extension, const std::string& name, const std::string& filter,
                       std::string& path)>
        choosePath;
    std::function<void(const std::string& text)> notice;
    // A line for the main frame's status bar.
    std::function<void(const std::string& text)> status;
    // The document's collection and its tree's nodes by id.
    std::function<CTopNAlertReprotData*()> collection;
    std::function<TreeData*(const std::string& id)> findNode;
    // The alert tables' reads; empty: Datalane on the application's server.
    TopNAlertQueryThread::TableReader readTable;
    // The query thread's own Datalane time-out, in seconds.
    int readTimeout = TopNAlertQueryThread::kDefaultReadTimeout;
};

class HqTopnAlertReportView : public CHqCenterChildView {
    DECLARE_DYNAMIC(HqTopnAlertReportView)
public:
    static constexpr int kPageCode = 120;
    static constexpr UINT kChartId = 1037;
    static constexpr UINT kListId = 1038;
    static constexpr DWORD kListStyle = 0x9;
    // 2029: show a definition (lParam); 2099: the query thread is done.
    static constexpr UINT kShowMessage = 2029;
    static constexpr UINT kQueryDoneMessage = 2099;
    enum Command : UINT {
        kCmdToday = 361,
        kCmdYesterday = 362,
        kCmdThreeDays = 363,
        kCmdSevenDays = 364,
        kCmdCustom = 366,
        kCmdSaveGif = 584,
        kCmdExcel = 344,
        kCmdText = 277,
        kCmdTodayAlias = 1026,
        kCmdYesterdayAlias = 1027,
        kCmdThreeDaysAlias = 1028,
        kCmdSevenDaysAlias = 1029,
        kCmdQuery = 1036,
    };
    static constexpr COLORREF kBarColour = 0x459CE2;
    static constexpr std::int64_t kDay = 86400;

    HqTopnAlertReportView();
    ~HqTopnAlertReportView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    TopnAlertReportHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    CTChart& Chart() { return m_chart; }
    // The definition shown, looked up afresh (null: none; one no longer found clears the page).
    TopNAlertItem* ShownDefinition();
    bool QueryRunning() const { return m_query != nullptr; }
    const TopNAlertCounting& Counting() const { return m_counting; }

    // A 2029: shows `definition` (one of the collection's); the same one again changes nothing.
    void ShowDefinition(const void* definition);
    // Runs a command of the page's bar; false for one it does not know.
    bool RunCommand(UINT command);
    void RunQuery();
    void FillList();
    void FillChart();
    void SaveChartAsGif();
    void ExportListToTextFile();
    void ExportListWithChart();

    // The span: begin day and time of day, end day and time of day (only the local date of the
    // days and the local time of day of the times count).
    CTime m_tmBeginDay;
    CTime m_tmBeginTime;
    CTime m_tmEndDay;
    CTime m_tmEndTime;
    vorn::TimeFace m_begin;
    vorn::TimeFace m_end;

    // Today's local midnight of `now`, and the midnight of the calendar day before.
    static std::int64_t LocalMidnight(std::int64_t now);
    static std::int64_t PreviousMidnight(std::int64_t midnight);
    static std::int64_t Combine(const CTime& day, const CTime& time);

    void RecalcTitleLayout() override;
    void UpdateToolbarForTab() override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnShowDefinition(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SetSpan(std::int64_t begin, std::int64_t end);
    void ClearPage();
    // Takes the result of a query that has ended and shows it; applies a 2029 kept meanwhile.
    void FinishQuery();
    CTopNAlertReprotData* Collection();

    TopnAlertReportHooks m_hooks;
    CTChart m_chart;
    CDSListCtrl m_list;
    std::optional<int> m_shownId;
    TopNAlertCounting m_counting;
    std::unique_ptr<TopNAlertQueryThread> m_query;
    // The definition the running query counts for, and a 2029 received meanwhile.
    std::optional<int> m_queryId;
    std::optional<int> m_pendingId;
};
