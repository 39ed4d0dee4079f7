// CHqSiteReportView: the chart tab of the monitor page (window code 96). For the monitor that is
// the current node it draws one chart per value its plug-in returns for charts, over a time kind
// (0 today, 1 three days, 2 the week, 3 the month, 4 a chosen span) as an area, line or bar
// series with a legend line of the first value, the average and the maximum; a comparison
// draws the later span as bars and the earlier span as a green line laid onto the same axis.
// The rows and definitions are the document's shared monitor record's, reloaded before each
// build; the panel reads none itself. A click selects a chart (black border), a double click
// zooms it over the panel and back, and resting on a point shows its value and time in the tip.
//
// The charts stand in a SiteChartStack. The rebuild flag stays set after a command until the
// next node message (2041), so until then every refresh rebuilds. Made hidden by the monitor
// page through the tab-window table, which owns it; user-interface thread only.
//
// A build keeps each step within a frame: the command makes the charts in sight (empty) and
// draws them; the rows are then walked in slices of `SetBuildSlices` rows, the charts in sight
// filled one a step and each drawn by the step after, the last build's charts freed and the other
// charts made and filled a few points' worth a step, each step posted by the view to itself (by a
// timer while input waits, so that input goes first). Whatever needs every chart (a scroll or a
// wheel turn beyond the charts made, the zoom, a click's selection, the exports and pictures, the
// chart settings, a comparison, a chart type) finishes the build first, so it ends as a build in
// one go would; a new build, a node change or the view's end drops the pending steps, and a step of
// an earlier build does nothing. A comparison builds in one go.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/data/record_row.h"
#include "console/reportpages/site/site_chart_stack.h"
#include "console/reportpages/site/site_series_collector.h"
#include "console/reportpages/site/site_series_values.h"
#include "console/reportpages/site/site_time_span.h"
#include "platform/wnd.h"

class CCommObj;
class CMonitorRecord;
class CReturn;
struct TChartSetRequest;

// What the chart report asks of the console beyond the stack's hooks; tests replace them.
struct SiteReportHooks {
    // The shared monitor record (the document's).
    std::function<CMonitorRecord*()> record;
    // Now on the server clock of the device's log database (the local clock when unreadable).
    std::function<vorn::TimeFace(CCommObj& device)> now;
    // The two spans of a comparison (HqTimeCmpDlg); true and the four times on OK.
    std::function<bool(site_span::Span& later, site_span::Span& earlier)> chooseComparison;
    // The chart settings dialog; true on OK with the request's numbers changed.
    std::function<bool(TChartSetRequest& request)> chartSettings;
    // config.ini's TrendLine.
    std::function<bool()> trendLine;
};
SiteReportHooks ConsoleSiteReportHooks();

class CHqSiteReportView : public CWnd {
public:
    static constexpr int kWindowCode = 96;
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr UINT kExportWithPicturesMessage = 2235;
    static constexpr UINT kTabShownMessage = 2241;
    static constexpr int kTipDelay = 1000;
    static constexpr COLORREF kLaterColour = RGB(226, 156, 69);
    static constexpr COLORREF kEarlierColour = RGB(128, 208, 128);
    static constexpr COLORREF kPanelColour = RGB(228, 247, 255);
    static constexpr COLORREF kSelectedBorder = RGB(0, 0, 0);
    enum ChartType { kArea = 0, kLine = 1, kBar = 2 };
    // A pending build's next step: posted to the view with the build's number, or by the timer
    // while input waits.
    static constexpr UINT kMsgBuildStep = WM_APP + 0x160;
    static constexpr UINT_PTR kBuildStepTimer = 0x5960;
    // Rows walked a step (a few milliseconds of the user-interface thread at 100k rows), and the
    // points of charts made and filled, or freed, a step, unless set.
    static constexpr std::size_t kDefaultSliceRows = 1024;
    static constexpr std::size_t kDefaultSlicePoints = 100000;

    CHqSiteReportView();
    ~CHqSiteReportView() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    SiteReportHooks& Hooks() { return m_hooks; }
    SiteChartStack& Stack() { return m_stack; }

    // A monitor of the network-interface plug-ins ("networkinterface", "Network",
    // "AgentLinuxNetworkCard", any case): its bar has 353 in front.
    static bool IsNetworkInterfaceMonitor(TreeData* node);
    // The bar of the shown node: "TOOL_SITEREPORTNETWORK" or "TOOL_SITE_REPORT".
    static const char* BarKey(TreeData* node);

    int TimeKind() const { return m_stack.m_nTimeKind; }
    int ChartType() const { return m_nChartType; }
    bool Comparison() const { return m_bComparison; }
    bool EarlierPass() const { return m_bEarlier; }
    bool Rebuild() const { return m_stack.m_bRebuild; }
    site_span::Span LaterSpan() const { return {m_stack.m_begin, m_stack.m_end}; }
    site_span::Span EarlierSpan() const { return m_earlier; }
    const std::string& LastTip() const { return m_strTip; }
    // The times of the rows as the earlier pass lays them onto the later axis.
    vorn::TimeFace AlignComparedTime(vorn::TimeFace time) const;
    // The period's name in a comparison's legend line.
    std::string PeriodLabel() const;

    // Whether a build has steps to come, and its rows still to walk.
    bool BuildPending() const { return m_build.active; }
    std::size_t PendingRows() const;
    // The slices of later builds; 0 is taken as 1.
    void SetBuildSlices(std::size_t rows, std::size_t points);
    // Runs every pending step of the build now.
    void FinishPendingBuild();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnShowMonitor(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportWithPictures(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabShown(WPARAM wParam, LPARAM lParam);
    LRESULT OnBuildStep(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Command bodies; false when the command ends without the refresh that follows the others.
    bool RunCommand(UINT id);
    void Refresh(bool force, bool withToolBar);
    // What a build keeps of a charted value's definition: the record may read its definitions
    // again while the build's steps are still to come.
    struct ChartedValue {
        std::string name, label, unit;
        site_values::Scale scale;
    };
    // A build's state between its steps (hq_site_report_view_build.cpp).
    struct PendingBuild {
        bool active = false;
        bool earlier = false;  // the pass of a comparison's earlier span
        std::vector<ChartedValue> values;
        // The rows walked: the record's list, its revision when the walk began, the next row.
        CMonitorRecord* record = nullptr;
        const RecordRows* rows = nullptr;
        std::uint64_t revision = 0;
        RecordRows::const_iterator next;
        std::unique_ptr<site_values::SeriesCollector> collector;
        std::vector<site_values::Series> series;  // once walked
        bool walked = false;
        bool trend = false;
        int inSight = 0;    // the charts made and drawn first
        int filled = 0;     // charts filled, in order
        int drawNext = -1;  // a chart in sight filled, to be drawn by the next step
    };

    // The later span's pass (or a comparison's earlier span's): reads the record, makes the
    // charts in sight, draws them and leaves the rest to the steps; a comparison in one go.
    void BuildCharts(bool force);
    void ComputeTimeRange(int kind);
    // Drops the pending build and retires the charts for a new build.
    void StartOver();
    // The walk of the build's rows from their first.
    void BeginWalk();
    // One step of the pending build, or of freeing the last build's charts once it is done;
    // `draw` draws what it fills in sight. False when there was nothing to do.
    bool BuildStep(bool draw);
    // A posted step or the timer's: one step, and the next scheduled while work is left; false
    // when there was nothing to do.
    bool RunPendingStep();
    void SchedulePendingStep();
    // The build's chart `index` made at its place; the first one selected.
    void MakeBuildChart(int index);
    void DropPendingBuild();
    void FillChart(int index);
    COLORREF SetupChart(CTChart& chart, const ChartedValue& value);
    void AddSeriesPoints(CTChart& chart, const site_values::Series& values, COLORREF colour);
    void SyncToolBar();
    void EnableChartTypeItems(bool enable);
    bool NeedsBuild(TreeData* node) const;
    void ChartSettings();

    // Mouse work (hq_site_report_view_input.cpp).
    void TrackHover();
    void SelectChartAt();
    void ToggleZoom();
    void ShowValueTip();
    CPoint CursorInPanel() const;

    SiteChartStack m_stack;
    SiteReportHooks m_hooks;
    int m_nChartType = kArea;
    site_span::Span m_earlier;
    bool m_bComparison = false;
    bool m_bEarlier = false;
    bool m_bSync = false;
    std::array<bool, 7> m_weekdayLabelled{};
    // The charts' dates of the record times during one fill: every chart of a build has the
    // same times, and each date costs a conversion to local time.
    std::unordered_map<std::int64_t, double> m_oleDates;
    PendingBuild m_build;
    // Told to every posted step; a step of another build does nothing.
    unsigned m_nBuildRun = 0;
    std::size_t m_nSliceRows = kDefaultSliceRows;
    std::size_t m_nSlicePoints = kDefaultSlicePoints;
    std::string m_strTip;
};
