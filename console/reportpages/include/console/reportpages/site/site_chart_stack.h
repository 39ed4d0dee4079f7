// SiteChartStack: the stack of charts that both site chart panels of the monitor page draw (the
// site chart report, code 96, and the network-interface trend report, code 95): one chart per
// value in creation order from the top, two to a screen height (site_stack_geometry.h), a
// skinned vertical scroll bar (id 300) and the wheel, a tool tip with every chart as a tool, a
// zoomed chart that takes the whole panel (the chart report's), the node shown, the rebuild
// flag, the time kind and the custom span, and the chart pictures (PNG) for a save or for the
// record list's Excel export. Each panel holds one over its own window and hands it its
// messages; the stack never decides what a chart shows.
//
// The stack owns its charts, its scroll bar and its tool tip; the node belongs to the document.
// User-interface thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/t_chart.h"
#include "foundation/values/time_face.h"
#include "platform/tool_tip_ctrl.h"
#include "platform/wnd.h"
#include "skin/controls/ds_scroll_bar.h"
#include "skin/render/ds_back_buffer.h"

struct TreeData;

// What the stack asks of the operator and the frame; the console's by default, tests replace
// them.
struct SiteStackHooks {
    // The custom span dialog, preset with `begin` and `end`; true and the chosen days on OK.
    std::function<bool(vorn::TimeFace& begin, vorn::TimeFace& end)> chooseSpan;
    // The save dialog for the pictures, proposing `name`; true and the chosen path on OK.
    std::function<bool(const std::string& name, std::string* path)> choosePicturePath;
    // Whether the main frame is maximised.
    std::function<bool()> frameMaximised;
    // A notice box with `text` and an empty caption.
    std::function<void(const std::string& text)> notice;
};
SiteStackHooks ConsoleSiteStackHooks();

class SiteChartStack {
public:
    static constexpr UINT kScrollBarId = 300;
    static constexpr UINT kFirstChartId = 4000;
    static constexpr int kTipWidth = 300;
    static constexpr COLORREF kBorderColour = RGB(115, 187, 222);
    // The record list's window code and its message: export with the pictures.
    static constexpr int kRecordListCode = 97;
    static constexpr UINT kExportWithPicturesMessage = 2235;
    // The monitor page (code 20) swaps the two chart panels on 2038.
    static constexpr int kMonitorPageCode = 20;
    static constexpr UINT kSwapPanelsMessage = 2038;

    SiteChartStack();
    ~SiteChartStack();
    SiteChartStack(const SiteChartStack&) = delete;
    SiteChartStack& operator=(const SiteChartStack&) = delete;

    SiteStackHooks& Hooks() { return m_hooks; }

    // The panel's WM_CREATE after its default handling: the scroll bar (hidden), tool tips, the
    // tool tip control with its width. `tipDelay` > 0 also sets the tip's delay (ms).
    void Create(CWnd& panel, int tipDelay);
    // WM_PAINT: the panel's ground (white) between and below the charts.
    void Paint();
    // WM_SIZE with a positive size: the scroll range for the new height, then the layout.
    void OnSize(int width, int height);

    // A new chart at the end (control id 4000 + `number`), titled "<title>(<unit>)", with the
    // stack's look, made at its place in the stack; it joins the tool tip. A chart whose control
    // cannot be made keeps its place.
    CTChart& MakeChart(int number, const std::string& title, const std::string& unit);
    void LayoutCharts();
    void ClearCharts();
    // The charts a build will have when some are still to be made: the scroll range, the bar
    // and the layout count them from the first frame on (Rows). ClearCharts and RetireCharts
    // set it back to 0.
    void SetPlannedCount(int count) { m_nPlanned = count; }
    int Rows() const { return std::max(Count(), m_nPlanned); }
    // As ClearCharts, but the charts are only hidden and left out of the tool tip; their points
    // are freed later by FreeRetired (or by ClearCharts, or the stack's end).
    void RetireCharts();
    // Frees retired charts, the oldest first, until about `points` points are freed (one chart
    // at least); the number of retired charts left.
    std::size_t FreeRetired(std::size_t points);
    std::size_t RetiredCount() const { return m_retired.size(); }
    // Called when a scroll or a wheel turn is about to show a row whose chart is not made yet;
    // it is to make every chart of the build (the view's pending build finished).
    void SetMissingChartsHandler(std::function<void()> handler) {
        m_missingCharts = std::move(handler);
    }
    // The last row of the stack that shows at the current offset (-1 without rows).
    int LastRowInSight() const;
    // Chart `index`'s rectangle in the stack as the layout gives it when not zoomed.
    CRect SlotRect(int index) const;
    void ResetScrollRange();
    void UpdateScrollRange();
    // WM_VSCROLL and WM_MOUSEWHEEL; the wheel answers false (nothing done) while zoomed.
    void ScrollCharts(int code, int position);
    bool WheelCharts(int delta);

    // Saves every chart as "<folder>/<prefix><n>.png" (n from 1), or "<folder>/<n>.png" without
    // a prefix. An empty folder means the node's picture folder (site_picture_folder.h), made or
    // emptied of a former export's pictures first. False, and nothing saved, when that folder
    // cannot be made.
    bool SaveChartPictures(const std::string& folder, const std::string& prefix);
    // Command 276: the pictures into the node's folder, then 2235 to the record list (sent and
    // waited for), which exports them with its rows; a folder that cannot be made is told and
    // the export stops there.
    void ExportPictures();
    // Command 278: the save dialog proposing "<parent>_<node>" made safe; the pictures beside the
    // chosen name, numbered.
    void SavePicturesAs();
    // Command 366: kind 4 and the rebuild flag; the span dialog; OK takes its days (the end day
    // whole), cancel clears the rebuild flag again. True on OK.
    bool ChooseCustomSpan();
    // Commands 361, 363, 364 and 365: kind 0 to 3, rebuilding when it changes.
    void ChooseKind(int kind);

    // The chart under a client point of the panel: existing, visible and containing it; null.
    CTChart* ChartAt(CPoint point);
    // A chart's window rectangle in the panel's client coordinates.
    CRect ChartRect(CTChart& chart) const;
    void SetBorder(CTChart& chart, COLORREF colour);

    CWnd* Panel() const { return m_pPanel; }
    int Count() const { return static_cast<int>(m_charts.size()); }
    CTChart& Chart(int index) { return *m_charts[static_cast<std::size_t>(index)]; }
    const std::vector<std::unique_ptr<CTChart>>& Charts() const { return m_charts; }
    CDSScrollBar& ScrollBar() { return m_scrollBar; }
    bool ScrollBarShown() const { return m_bBarShown; }
    CToolTipCtrl& ToolTip() { return m_toolTip; }
    int ClientHeight() const;
    int ClientWidth() const;

    int m_nOffset = 0;
    bool m_bZoomed = false;
    CTChart* m_pZoomed = nullptr;
    CTChart* m_pSelected = nullptr;
    TreeData* m_pShown = nullptr;
    bool m_bRebuild = false;
    int m_nTimeKind = 0;
    vorn::TimeFace m_begin;
    vorn::TimeFace m_end;

private:
    void SetScrollRange(int maximum, BOOL redraw);
    void Redraw();
    // Before the offset just set shows rows beyond the charts made: the missing charts made.
    void MakeMissingCharts();
    static void FreeChart(CTChart& chart);
    // After the charts left the stack: the bar hidden, no zoom, selection or planned count.
    void ForgetShownCharts();

    CWnd* m_pPanel = nullptr;
    std::vector<std::unique_ptr<CTChart>> m_charts;
    // Charts of an earlier build, hidden, waiting for FreeRetired.
    std::vector<std::unique_ptr<CTChart>> m_retired;
    std::size_t m_nRetiredNext = 0;
    int m_nPlanned = 0;
    std::function<void()> m_missingCharts;
    CDSScrollBar m_scrollBar;
    bool m_bBarShown = false;
    CToolTipCtrl m_toolTip;
    CDSBackBuffer m_buffer;
    SiteStackHooks m_hooks;
};
