// CHqTopNReportView: the TopN report page (centre page 47): one TopN definition as a ranking, a
// bar chart (id 1011, height 2cy/3 - 30) over a list (id 1012: device, rank, monitor, the ranking
// value and, with the show-all flag, every other return value), for a time range picked from
// the page's bar: today, yesterday, the last three or seven days, or a range of the operator's
// choice (the time-range dialog by request, its interval hidden).
//
// Message 2227 (lParam the definition) shows a definition: the columns and title are set up and
// chart and list cleared; a range command then builds the report. 2226 tells of a definition
// about to be freed: when it is the one shown, the page lets go of it (chart and list cleared). The
// definition belongs to the reports tree (it is only lent); a range command while no definition is
// shown does nothing. "Now" is the data server's clock, else the local one; today and yesterday are
// calendar days of the local time zone, so days of a clock change are 23 or 25 hours long.
//
// The build runs on the user-interface thread under a wait cursor, with progress in the main
// frame's status bar (2209). The results stay until the next build.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/frame/t_chart.h"
#include "console/reports/topn/topn_computation.h"
#include "platform/calendar.h"
#include "skin/controls/ds_list_ctrl.h"

class CReturn;
class CTopNData;

class CHqTopNReportView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqTopNReportView)
public:
    static constexpr int kPageCode = 47;
    static constexpr int kListPageCode = 46;
    static constexpr UINT kChartId = 1011;
    static constexpr UINT kListId = 1012;
    static constexpr UINT kShowMessage = 2227;    // lParam: the CTopNData to show
    static constexpr UINT kEditMessage = 2225;    // to the list page: edit this definition
    static constexpr UINT kRemoveMessage = 2226;  // lParam: a definition about to be freed
    static constexpr const char* kBarKey = "TOOL_TOPN_TCHART_MENU";
    enum Command : UINT {
        kCmdToday = 361,
        kCmdYesterday = 362,
        kCmdThreeDays = 363,
        kCmdSevenDays = 364,
        kCmdCustom = 366,
        kCmdSaveGif = 584,
        kCmdExport = 344,
        kCmdEdit = 582,
        kCmdTodayAlias = 1000,
        kCmdYesterdayAlias = 1001,
        kCmdThreeDaysAlias = 1002,
        kCmdSevenDaysAlias = 1003,
        kCmdBuild = 1010,
    };
    static constexpr COLORREF kBarColour = 4562146;  // 0x459CE2
    static constexpr std::int64_t kDay = 86400;

    CHqTopNReportView();
    ~CHqTopNReportView() override;

    // ---- Seams (the console's by default) ------------------------------------------------------
    // "Now" in seconds: the data server's clock, else the local one.
    std::function<std::int64_t()> m_now;
    // The GIF's path from a save dialog opened on `name`; false when cancelled.
    std::function<bool(const std::string& name, std::string& path)> m_chooseGifPath;
    // The time-range dialog: IDOK with the four times filled.
    std::function<INT_PTR(std::int64_t times[4])> m_chooseRange;
    // One progress step for the main frame (its text a pattern with one integer).
    std::function<void(int percent, unsigned text)> m_progress;

    void ShowDefinition(CTopNData* definition);
    // Runs a command of the page's bar; false for one it does not know.
    bool RunCommand(UINT command);
    void BuildReport();
    // The steps of a build after the computation, for the ranked results in rank order: the
    // list's rows appended (rank 1 first), and the chart's bars drawn anew. Nothing without a
    // definition shown.
    void FillRanked(const std::vector<TopNResult*>& ranked);
    void DrawChart(const std::vector<TopNResult*>& ranked);

    CTopNData* Definition() const { return m_pDefinition; }
    CDSListCtrl& List() { return m_list; }
    CTChart& Chart() { return m_chart; }
    const CTopNComputation& Computation() const { return m_computation; }
    // The range: begin day and time of day, end day and time of day.
    CTime m_tmBeginDay;
    CTime m_tmBeginTime;
    CTime m_tmEndDay;
    CTime m_tmEndTime;

    // Today's local midnight of `now`, and the midnight of the calendar day before.
    static std::int64_t LocalMidnight(std::int64_t now);
    static std::int64_t PreviousMidnight(std::int64_t midnight);
    // The moment of `day`'s date at `time`'s time of day, local time.
    static std::int64_t Combine(const CTime& day, const CTime& time);

    void RecalcTitleLayout() override;
    void UpdateToolbarForTab() override;
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnShowDefinition(WPARAM wParam, LPARAM lParam);
    LRESULT OnDefinitionRemoved(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SetupColumns();
    void SetRange(std::int64_t begin, std::int64_t end);
    void FillResultRow(int row, const TopNResult& result);
    void SaveChartAsGif();
    void ExportListWithChart();
    std::string ReturnTitle(const CReturn& definition) const;

    CTChart m_chart;
    CDSListCtrl m_list;
    CTopNComputation m_computation;
    std::list<std::unique_ptr<CReturn>> m_returns;
    // The list's value columns: the return value of each column from 3 on (null: the ratio).
    std::vector<const CReturn*> m_columns;
    CTopNData* m_pDefinition = nullptr;
};
