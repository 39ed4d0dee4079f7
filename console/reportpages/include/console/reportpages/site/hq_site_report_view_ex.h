// HqSiteReportViewEx: the network-interface trend report of the monitor page (window code 95),
// shown in the chart tab's place on command 353. For the monitor that is the current node it
// reads the records of the last 1, 3, 7 or 30 days (or of a chosen span) itself, scales byte and
// bit-rate values to readable units (writing factor, multiply flag and display unit into the
// plug-in's shared return definitions, as the shared record does), and draws one chart per
// value shown in charts, except that the two values of a traffic pair share one chart: the
// first in the plug-in's order as orange bars, the second as a dark green line.
//
// The charts stand in a SiteChartStack; every command rebuilds as asked and clears the rebuild
// flag. It has no selection, zoom or tips. Made hidden by the monitor page through the
// tab-window table, which owns it; user-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>

#include "console/data/record_row.h"
#include "console/reportpages/site/site_chart_stack.h"
#include "platform/wnd.h"

class CCommObj;
class CReturn;

// What the trend report asks of the console; tests replace them.
struct SiteTrendHooks {
    // The plug-in's shared return definitions of a monitor; null when it has none.
    std::function<const std::list<CReturn*>*(CCommObj& monitor)> returns;
    // Now on the server clock of the device's log database (the local clock when unreadable).
    std::function<vorn::TimeFace(CCommObj& device)> now;
    // The records of the monitor (its table named by its id) between the two times, appended
    // to `rows`.
    std::function<void(const std::string& id, CCommObj& monitor, CCommObj& device,
                       vorn::TimeFace begin, vorn::TimeFace end, const std::list<CReturn*>& returns,
                       RecordRows* rows)>
        readRows;
    // config.ini's TrendLine.
    std::function<bool()> trendLine;
};
SiteTrendHooks ConsoleSiteTrendHooks();

class HqSiteReportViewEx : public CWnd {
public:
    static constexpr int kWindowCode = 95;
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr COLORREF kFirstColour = RGB(226, 156, 69);
    static constexpr COLORREF kSecondColour = RGB(25, 65, 0);
    static constexpr COLORREF kPanelColour = RGB(228, 247, 255);

    // The other value of a traffic pair: its name, the shared chart's title text and 0 when the
    // name is the table's first, 1 when its second; -1 when the name is in no pair. The last
    // matching row of the table counts.
    struct TrafficPair {
        int role = -1;
        std::string partner;
        int titleText = 0;
    };
    static TrafficPair PairOf(const std::string& name);

    HqSiteReportViewEx();
    ~HqSiteReportViewEx() override;

    SiteTrendHooks& Hooks() { return m_hooks; }
    SiteChartStack& Stack() { return m_stack; }
    const RecordRows& Rows() const { return m_rows; }
    // The chart a value is drawn into; null when none.
    CTChart* ChartOf(const std::string& name) const;

    // With a monitor as the current node that is new or wants a rebuild: new charts.
    void Refresh();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnShowMonitor(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // PairOf, none while no node is shown.
    TrafficPair FindTrafficPair(const std::string& name) const;
    void LoadReturnList();
    void BuildCharts();
    void LoadRecords();
    void SetupTimeAxis(CTChart& chart);
    void FillCharts();

    SiteChartStack m_stack;
    SiteTrendHooks m_hooks;
    const std::list<CReturn*>* m_pReturns = nullptr;
    RecordRows m_rows;
    std::map<std::string, CTChart*> m_chartMap;
};
