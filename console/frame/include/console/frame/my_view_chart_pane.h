// CMyViewChartPane: what the my-view page asks of a chart pane (the trend chart of one chart
// layout). The chart area derives its pane window from CWnd and from this class and registers
// its maker for PaneKind::kChartPane (pane_factory.h); until it does, no chart pane is offered.
//
// The layout a pane draws belongs to the view's chart map (HqMyView::m_charts); the pane only
// points at it and the page clears the pointer before the layout goes. The pane owns its data
// loader: at most one load runs at a time and its thread is released exactly once (as
// CChartLoader does). It takes message 2052 (lParam the chart style 0-3: stored and applied) and
// follows the pane protocol of pane_factory.h. User-interface thread only.
#pragma once

#include "console/core/child_chart_data.h"
#include "platform/win_types.h"

class CWnd;

class CMyViewChartPane {
public:
    // Sets the chart style of the layout (lParam 0-3).
    static constexpr UINT kChartStyleMessage = 2052;

    virtual ~CMyViewChartPane() = default;

    // Marks the pane as one of a my view (its stores go below the view's key).
    virtual void SetPaneFlag(BOOL flag) = 0;
    // The layout drawn, null when none; SetLayout does not take ownership.
    virtual CHandtaillor* GetLayout() const = 0;
    virtual void SetLayout(CHandtaillor* layout) = 0;
    // Marks the pane's data as to be read again by the next load.
    virtual void SetReloadMark() = 0;
    // (Re)builds the chart of the layout, making the chart control when it has none.
    virtual void BuildChart() = 0;
    // Shows the pane with the chart sized to its client area.
    virtual void ShowChart() = 0;
    // Starts a load when the pane is visible, has a layout and no load runs; true when started.
    virtual bool StartLoad() = 0;
    // Stops the running load, waiting for it a bounded time.
    virtual void StopLoad() = 0;
    // Destroys the chart control's window; the pane then shows no chart.
    virtual void DestroyChart() = 0;
    // Runs the chart selection dialog (window number `windowNumber`, owner `owner`) over
    // `values`, which it fills on OK; IDOK or IDCANCEL.
    virtual int SelectChart(CWnd* owner, int windowNumber, CHandtaillor& values) = 0;
};
