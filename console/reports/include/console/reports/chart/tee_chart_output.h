// CTeeChartOutput: the tailored chart window, the chart pane of the hand-tailored page (67) and
// of the my-view page (69). It charts one output parameter of one monitor (its layout, a
// ChildChartData of the host's view) as a fast line, an area, bars over a sliding time window of
// 1 to 24 hours, or a dial gauge of the latest value, on a hosted chart control (CTChart).
//
// Loads: StartLoad runs one load on the pane's CChartLoader (none while one runs). A load reads
// the records since the window start (after its first load: since the end of the last one),
// turns the layout's field into points (times ascending), prunes the points that fell out of the
// window from the front and posts 0x824; the window then draws them (tee_chart::PlanLoadDraw):
// the pruned points dropped from the series' front and the new ones added, or the series anew
// when it shows nothing kept; its time axis set a pixel column's time ahead of the load's window
// and moved only once the window's end passes it, so a load that brings no record costs no
// drawing and one whose records fall inside the axis costs the chart only their columns. The window
// and its loads share one ChartLoadState (points under its lock, the direct readers' database
// handle); a load holds the state and copies of the layout's monitor, field and span, so a stop
// that times out frees nothing under it. Stop asks the load to stop and waits up to 1 s; a stopped
// load closes the database handle on its way out, and the destructor waits for it. A build clears
// the points and starts over; a load begun before it keeps nothing.
//
// The layout belongs to the host's view; the window points at it (SetLayout). Hosts run add,
// edit and remove (SelectChart runs CSelHandtailor over the values they give). On 2052 the
// window takes the chart type, saves the layout of a hand-tailored page through the page's
// store, and redraws the kept points. User-interface thread, except the loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/frame/chart_loader.h"
#include "console/frame/hq_empty_pane.h"
#include "console/frame/my_view_chart_pane.h"
#include "console/frame/t_chart.h"
#include "console/reports/chart/chart_load_state.h"
#include "console/reports/chart/tee_chart_rules.h"
#include "skin/render/ds_back_buffer.h"

class CToolTipCtrl;
class CDSBufferDC;

class CTeeChartOutput : public CHqEmptyPane, public CMyViewChartPane {
public:
    static constexpr UINT kLoadDoneMessage = 0x824;
    static constexpr UINT kFocusMessage = 0x856;
    static constexpr int kValueText = 34809;
    static constexpr int kTimeText = 34088;
    static constexpr int kTipDateText = 180;
    static constexpr int kAxisDateText = 182;
    static constexpr COLORREF kNumberColour = RGB(230, 230, 255);
    static constexpr std::chrono::milliseconds kStopWait{1000};

    // What a load reads: the layout's monitor, field and span, copied when it starts.
    struct LoadRequest {
        std::string monitorId;
        std::string field;
        int timeSpan = 0;
    };
    // Where loads get their clock and their records. `now` answers seconds since 1970 (the data
    // server's clock, else the local one); `read` appends the monitor's records between the two
    // times, through `dbHandle` where it reads the log database directly (it may open it and
    // leaves it open). Both run on the load's thread.
    struct LoadSource {
        std::function<std::int64_t()> now;
        std::function<void(const LoadRequest& request, std::int64_t begin, std::int64_t end,
                           void*& dbHandle, RecordRows& rows, std::stop_token stop)>
            read;
    };
    // The data document's monitors on the road the application's setting chooses.
    static LoadSource DocumentSource();

    explicit CTeeChartOutput(LoadSource source = DocumentSource());
    ~CTeeChartOutput() override;

    // The pane maker for PaneKind::kChartPane.
    static std::unique_ptr<CWnd> MakePane(CWnd* parent, int paneId);

    // CMyViewChartPane.
    void SetPaneFlag(BOOL flag) override { m_inMyView = flag != FALSE; }
    CHandtaillor* GetLayout() const override { return m_pLayout; }
    void SetLayout(CHandtaillor* layout) override { m_pLayout = layout; }
    void SetReloadMark() override;
    void BuildChart() override;
    void ShowChart() override;
    bool StartLoad() override;
    void StopLoad() override;
    void DestroyChart() override;
    int SelectChart(CWnd* owner, int windowNumber, CHandtaillor& values) override;

    // Runs the selection dialog (tests put a script in its place).
    std::function<int(CWnd* owner, int windowNumber, CHandtaillor& values)> m_selectChart;

    // What the window shows, for its host and tests.
    CTChart& Chart() { return m_chart; }
    bool HasChart() const { return m_chart.m_hWnd != nullptr; }
    std::vector<ChartPoint> Points() const;
    bool IsLoaded() const;
    double AxisMax() const { return m_axisMax; }
    double GaugeScaleShown() const { return m_gaugeScale; }
    double GaugeStepShown() const { return m_gaugeStep; }
    int LoadsDrawn() const { return m_nLoadsDrawn; }
    bool IsLoading() const { return m_loader.IsRunning(); }
    std::shared_ptr<ChartLoadState> State() const { return m_state; }
    // The text the tooltip shows for the chart's point under a client position of the chart
    // control; empty for none.
    std::string TipTextAt(int x, int y);

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    LRESULT OnLoadDone(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetChartType(WPARAM wParam, LPARAM lParam);
    LRESULT OnFocusRequest(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    static void RunLoad(const LoadRequest& request, const std::shared_ptr<ChartLoadState>& state,
                        const LoadSource& source, HWND window, int generation,
                        std::stop_token stop);
    void Draw(CDSBufferDC& dc, int width, int height, int frame);
    void PlaceChart();
    void ApplyBaseLook();
    void AddTypeSeries(int type, bool areaTwice);
    void ApplyHeader();
    void ApplyChartType();
    void DrawSeries();
    void UpdateSeries(const tee_chart::LoadPlan& plan);
    void MoveTimeAxis(const tee_chart::AxisWindow& axis);
    // The chart's plot width in pixel columns as last asked (the control's width before).
    int ChartColumns();
    // Asks the chart for its plot's width; ChartColumns then.
    int AskPlotColumns();
    void DrawGauge();
    void ApplyValueRange();
    void SaveLayout();
    void CloseDatabase();

    LoadSource m_source;
    CHandtaillor* m_pLayout = nullptr;
    CTChart m_chart;
    std::unique_ptr<CToolTipCtrl> m_tooltip;
    std::shared_ptr<ChartLoadState> m_state;
    CChartLoader m_loader;
    CDSBackBuffer m_buffer;
    double m_axisMax = 1.0;
    double m_gaugeScale = 0.0;
    double m_gaugeStep = 0.0;
    bool m_inMyView = false;
    bool m_drawnLoad = false;        // a load has been drawn since the last build
    tee_chart::DrawnSeries m_drawn;  // what the chart's series shows of the kept points
    double m_axisFirst = 0.0;        // the time axis as last set (OLE dates)
    double m_axisLast = 0.0;
    int m_plotColumns = 0;  // the plot's width the chart gave, 0 before it was asked
    int m_nLoadsDrawn = 0;
};
