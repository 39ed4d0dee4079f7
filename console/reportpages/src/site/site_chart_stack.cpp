/*
 * Keeps a vertical column of charts in a panel, with a scroll bar, a tooltip, a zoom state and
 * picture export. Create must come first, as it supplies the panel that charts are made in and
 * measured against. Scrolling, the wheel and resizing change m_nOffset, which is zero or negative
 * and moves the column up; LayoutCharts then places the windows from it. Charts can be made late,
 * through the m_missingCharts callback once their row comes into sight, and destroyed late,
 * through a retired list freed in portions. Dialogs, notices and the frame's state are reached
 * through hooks, which are tested before they are called.
 */
#include "console/reportpages/site/site_chart_stack.h"

#include <algorithm>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/chart_calls.h"
#include "console/controls/hq_time_choose_dlg.h"
#include "console/controls/safe_file_name.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/site/site_picture_folder.h"
#include "console/reportpages/site/site_stack_geometry.h"
#include "platform/file_dialog.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr int kFolderFailedText = 61790;
constexpr int kPictureFilterText = 33989;
constexpr int kSaveTitleText = 154;
// 82800 + 3540 + 59 = 86399 seconds, the last second of a 24 hour day counted from midnight.
constexpr int kWholeDay = 23 * 3600 + 59 * 60 + 59;

// Writes begin and end only after OK, so a cancelled dialog leaves the caller's span as it was.
bool ChooseSpanWithDialog(vorn::TimeFace& begin, vorn::TimeFace& end) {
    HqTimeChooseDlg dialog(nullptr);
    dialog.m_tmBegin = CTime(begin.GetTime());
    dialog.m_tmEnd = CTime(end.GetTime());
    if (dialog.DoModal() != IDOK) return false;
    begin = vorn::TimeFace(dialog.m_tmBegin.GetTime());
    end = vorn::TimeFace(dialog.m_tmEnd.GetTime());
    return true;
}

bool ChoosePicturePathWithDialog(const std::string& name, std::string* path) {
    CFileDialog dialog(FALSE, "*.png", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       NodeText(kPictureFilterText).c_str(), nullptr);
    // Kept in a local because the dialog structure holds just a pointer to the text, which must
    // live until DoModal returns.
    const std::string title = NodeText(kSaveTitleText);
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK) return false;
    *path = dialog.GetPathName().GetString();
    return !path->empty();
}

bool MainFrameMaximised() {
    HWND frame = GetViewWindow(1);
    return frame != nullptr && ::IsZoomed(frame);
}

// The end of the local day of `t`.
vorn::TimeFace EndOfDay(vorn::TimeFace t) {
    const vorn::TimeFace midnight(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0);
    return vorn::TimeFace(midnight.GetTime() + kWholeDay);
}

}  // namespace

SiteStackHooks ConsoleSiteStackHooks() {
    SiteStackHooks hooks;
    hooks.chooseSpan = ChooseSpanWithDialog;
    hooks.choosePicturePath = ChoosePicturePathWithDialog;
    hooks.frameMaximised = MainFrameMaximised;
    hooks.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    return hooks;
}

// The span starts at today's local midnight until a kind or a custom span is chosen.
SiteChartStack::SiteChartStack() : m_hooks(ConsoleSiteStackHooks()) {
    const vorn::TimeFace now = vorn::TimeFace::GetNowTime();
    m_begin = vorn::TimeFace(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

SiteChartStack::~SiteChartStack() = default;

void SiteChartStack::Create(CWnd& panel, int tipDelay) {
    m_pPanel = &panel;
    CRect client;
    panel.GetClientRect(&client);
    m_scrollBar.Create(WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, client, &panel, kScrollBarId);
    // The bar starts hidden, with m_bBarShown kept in step; LayoutCharts shows it once the rows
    // need it.
    m_scrollBar.ShowWindow(SW_HIDE);
    m_bBarShown = false;
    m_toolTip.Create(&panel);
    // A maximum width also lets a Windows tooltip break lines, which a tip text holding "\r\n"
    // depends on.
    m_toolTip.SetMaxTipWidth(kTipWidth);
    // A delay of zero or less leaves the tooltip's default times in force.
    if (tipDelay > 0) m_toolTip.SetDelayTime(static_cast<UINT>(tipDelay));
}

// Gives 0 while there is no panel window; LastRowInSight takes that as no row in sight.
int SiteChartStack::ClientHeight() const {
    if (m_pPanel == nullptr || m_pPanel->m_hWnd == nullptr) return 0;
    CRect client;
    m_pPanel->GetClientRect(&client);
    return client.Height();
}

int SiteChartStack::ClientWidth() const {
    if (m_pPanel == nullptr || m_pPanel->m_hWnd == nullptr) return 0;
    CRect client;
    m_pPanel->GetClientRect(&client);
    return client.Width();
}

void SiteChartStack::Paint() {
    if (m_pPanel == nullptr) return;
    m_buffer.PaintWindow(m_pPanel->m_hWnd, [](CDSBufferDC& buffer, int w, int h) {
        buffer.FillRect(RECT{0, 0, w, h}, 0xFFFFFFFFu);
    });
}

void SiteChartStack::OnSize(int width, int height) {
    // A minimised window reports a size of zero; rescaling the offset to that would lose the
    // scroll position.
    if (width < 1 || height < 1) return;
    // The range comes first because it rescales m_nOffset, which LayoutCharts then uses.
    UpdateScrollRange();
    LayoutCharts();
}

// Adds a chart at the end of the column, so charts must be made in row order. When the control
// can't be created, the object is still stored without a window and keeps its row, which is why
// the other methods test m_hWnd. The returned reference survives later additions, since the list
// holds pointers, but ends when the chart is freed.
CTChart& SiteChartStack::MakeChart(int number, const std::string& title, const std::string& unit) {
    auto chart = std::make_unique<CTChart>();
    // Made where the layout puts it: a chart made over the whole client and moved after would
    // have everything under it drawn again.
    const CRect slot = SlotRect(Count());
    if (CreateChartControl(kFirstChartId + static_cast<UINT>(number), m_pPanel, chart.get(),
                           slot)) {
        using namespace chart_calls;
        SetView3D(*chart, false);
        SetTitleText(*chart, ChartTitleBand::Header, title + "(" + unit + ")");
        PanelLook look;
        look.gradient = true;
        look.border = true;
        look.borderColour = kBorderColour;
        look.rounding = 10;
        SetPanel(*chart, look);
        // The tool starts with an empty text; the view fills it in when the mouse hovers over a
        // point.
        m_toolTip.AddTool(chart.get(), "");
    }
    m_charts.push_back(std::move(chart));
    return *m_charts.back();
}

// SetPanel takes a whole look, so the gradient and rounding are given again. They must match those
// in MakeChart, or a chart would change shape when it is selected.
void SiteChartStack::SetBorder(CTChart& chart, COLORREF colour) {
    if (chart.m_hWnd == nullptr) return;
    chart_calls::PanelLook look;
    look.gradient = true;
    look.border = true;
    look.borderColour = colour;
    look.rounding = 10;
    chart_calls::SetPanel(chart, look);
}

// Works out the place of one row, even if its chart isn't made yet. It must follow the same sums
// as the unzoomed part of LayoutCharts, or a new chart would jump at the next layout. With a row
// height of 200 and an offset of -300, row 2 starts at the gap + 400 - 300, that is 100 below the
// gap.
CRect SiteChartStack::SlotRect(int index) const {
    if (m_pPanel == nullptr || m_pPanel->m_hWnd == nullptr) return CRect(0, 0, 0, 0);
    CRect client;
    m_pPanel->GetClientRect(&client);
    const int height = client.Height();
    CRect rect = client;
    rect.OffsetRect(0, m_nOffset);
    const bool maximised = m_hooks.frameMaximised && m_hooks.frameMaximised();
    if (site_stack::ScrollBarNeeded(Rows(), maximised)) rect.right -= site_stack::kBarWidth;
    rect.left += site_stack::kGap;
    rect.top += site_stack::kGap + index * site_stack::RowHeight(height);
    rect.right -= site_stack::kGap;
    rect.bottom = rect.top + site_stack::ChartHeight(height);
    return rect;
}

// Gives the last row whose top lies inside the client area, or -1 for none. For example, with a
// height of 600, a gap of 10, rows of 200 and an offset of -300, below is 600 - 1 - 10 + 300 =
// 889, and 889 / 200 gives row 4, whose top is at 510. The result is capped at the last row.
int SiteChartStack::LastRowInSight() const {
    const int height = ClientHeight();
    if (Rows() == 0 || height <= 0) return -1;
    const int below = height - 1 - site_stack::kGap - m_nOffset;
    if (below < 0) return -1;
    return std::min(Rows() - 1, below / site_stack::RowHeight(height));
}

void SiteChartStack::MakeMissingCharts() {
    // Rows count from 0, so Count() is also the index of the first row without a chart. With three
    // charts made, the callback runs once row 3 comes into sight.
    if (m_missingCharts && Count() < Rows() && LastRowInSight() >= Count()) m_missingCharts();
}

void SiteChartStack::LayoutCharts() {
    if (m_pPanel == nullptr || m_pPanel->m_hWnd == nullptr) return;
    CRect client;
    m_pPanel->GetClientRect(&client);
    const int height = client.Height();
    CRect rect = client;
    if (!m_bZoomed) rect.OffsetRect(0, m_nOffset);
    const bool maximised = m_hooks.frameMaximised && m_hooks.frameMaximised();
    const bool needed = site_stack::ScrollBarNeeded(Rows(), maximised);
    if (m_scrollBar.m_hWnd != nullptr)
        m_scrollBar.MoveWindow(client.Width() - site_stack::kBarWidth, 0, site_stack::kBarWidth,
                               height, TRUE);
    // In a zoom the bar goes away and just the zoomed chart is sized; the other charts keep their
    // places until the zoom ends and this runs again.
    if (m_bZoomed) {
        if (m_scrollBar.m_hWnd != nullptr) m_scrollBar.ShowWindow(SW_HIDE);
        m_bBarShown = false;
        if (m_pZoomed != nullptr && ::IsWindow(m_pZoomed->m_hWnd))
            m_pZoomed->MoveWindow(client.left, client.top, client.Width(), client.Height(), TRUE);
        return;
    }
    if (m_scrollBar.m_hWnd != nullptr) m_scrollBar.ShowWindow(needed ? SW_SHOW : SW_HIDE);
    m_bBarShown = needed;
    if (needed) rect.right -= site_stack::kBarWidth;
    rect.left += site_stack::kGap;
    rect.top += site_stack::kGap;
    rect.right -= site_stack::kGap;
    const int chartHeight = site_stack::ChartHeight(height);
    const int rowHeight = site_stack::RowHeight(height);
    for (auto& chart : m_charts) {
        if (chart->m_hWnd != nullptr)
            chart->MoveWindow(rect.left, rect.top, rect.Width(), chartHeight, TRUE);
        // Moves on for a chart without a window too, so the charts after it stay in their own
        // rows.
        rect.OffsetRect(0, rowHeight);
    }
}

// The series are removed while the control still has its window, as the chart calls work on a live
// control. A chart without a window is left alone.
void SiteChartStack::FreeChart(CTChart& chart) {
    if (chart.m_hWnd == nullptr) return;
    chart_calls::RemoveAllSeries(chart);
    chart_calls::ResetChart(chart);
    chart.DestroyWindow();
}

void SiteChartStack::ClearCharts() {
    // The largest std::size_t is a budget the point count doesn't reach, so the whole retired list
    // is freed.
    FreeRetired(static_cast<std::size_t>(-1));
    while (!m_charts.empty()) {
        std::unique_ptr<CTChart>& chart = m_charts.front();
        // The tooltip must forget the chart before its window is destroyed, or it would keep a
        // tool for a dead window.
        if (chart->m_hWnd != nullptr && m_toolTip.m_hWnd != nullptr) m_toolTip.DelTool(chart.get());
        FreeChart(*chart);
        m_charts.erase(m_charts.begin());
    }
    ForgetShownCharts();
}

// m_pZoomed and m_pSelected are plain pointers into the chart list. They must be cleared whenever
// the list is emptied, or they would point at charts that are retired or freed.
void SiteChartStack::ForgetShownCharts() {
    if (m_bBarShown && m_scrollBar.m_hWnd != nullptr) m_scrollBar.ShowWindow(SW_HIDE);
    m_bBarShown = false;
    m_bZoomed = false;
    m_pZoomed = nullptr;
    m_pSelected = nullptr;
    m_nPlanned = 0;
}

// Takes the charts off the screen at once but leaves the slow part, destroying them, to
// FreeRetired. Ownership moves to m_retired, and the tooltip drops them here because they can no
// longer be hovered over.
void SiteChartStack::RetireCharts() {
    for (std::unique_ptr<CTChart>& chart : m_charts) {
        if (chart->m_hWnd != nullptr) {
            if (m_toolTip.m_hWnd != nullptr) m_toolTip.DelTool(chart.get());
            chart->ShowWindow(SW_HIDE);
        }
        m_retired.push_back(std::move(chart));
    }
    m_charts.clear();
    ForgetShownCharts();
}

// Frees retired charts until their points reach the budget, and returns how many are left. At
// least one goes on each call while there are some, even with a budget of 0. With a budget of 1000
// and three charts of 600 points, the first call frees two (600, then 1200) and returns 1.
std::size_t SiteChartStack::FreeRetired(std::size_t points) {
    std::size_t freed = 0;
    while (m_nRetiredNext < m_retired.size() && (freed == 0 || freed < points)) {
        std::unique_ptr<CTChart>& chart = m_retired[m_nRetiredNext++];
        // The points must be counted before FreeChart removes the series.
        if (const chart::ChartModel* model = chart::ChartModelOf(chart->m_hWnd))
            for (int s = 0; s < model->SeriesCount(); ++s)
                freed += model->SeriesAt(s)->points.size();
        FreeChart(*chart);
        chart.reset();
        // A chart without points counts as 1; otherwise freed would stay 0 and the loop would run
        // on through empty charts whatever the budget.
        freed = std::max<std::size_t>(freed, 1);
    }
    // Freed entries stay in the list as null pointers until the last one is done, so
    // m_nRetiredNext remains a valid index between calls.
    if (m_nRetiredNext >= m_retired.size()) {
        m_retired.clear();
        m_nRetiredNext = 0;
    }
    return m_retired.size() - m_nRetiredNext;
}

void SiteChartStack::SetScrollRange(int maximum, BOOL redraw) {
    if (m_scrollBar.m_hWnd == nullptr) return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // SIF_DISABLENOSCROLL greys the bar out when there is nothing to scroll, instead of letting
    // Windows hide it; showing and hiding stay with LayoutCharts.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = static_cast<UINT>(site_stack::Page(ClientHeight()));
    // This puts the thumb back at the top, so callers set the real position afterwards.
    info.nPos = 0;
    m_scrollBar.SetScrollInfo(info, redraw);
}

void SiteChartStack::ResetScrollRange() {
    const int height = ClientHeight();
    m_nOffset = 0;
    const int total = site_stack::TotalHeight(height, Rows());
    // The range is at least one page long, even when the rows are shorter than the panel.
    SetScrollRange(std::max(total, site_stack::Page(height)), FALSE);
    if (m_scrollBar.m_hWnd != nullptr) m_scrollBar.SetScrollPos(0, TRUE);
}

void SiteChartStack::UpdateScrollRange() {
    const int height = ClientHeight();
    const int total = site_stack::TotalHeight(height, Rows());
    // Read before SetScrollRange overwrites it: the old offset is rescaled from the old maximum to
    // the new total.
    const int oldMaximum = m_scrollBar.m_hWnd != nullptr ? m_scrollBar.m_nMax : 0;
    m_nOffset = site_stack::RescaledOffset(m_nOffset, total, oldMaximum);
    SetScrollRange(std::max(total, site_stack::Page(height)), TRUE);
    // The bar counts down from 0 while the offset is negative: an offset of -300 is position 300.
    if (m_scrollBar.m_hWnd != nullptr) m_scrollBar.SetScrollPos(-m_nOffset, TRUE);
}

void SiteChartStack::Redraw() {
    if (m_pPanel == nullptr || m_pPanel->m_hWnd == nullptr) return;
    m_pPanel->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void SiteChartStack::ScrollCharts(int code, int position) {
    // The skinned bar keeps positions beyond the message's 16 bits: the thumb's own position.
    if ((code == 4 || code == 5) && m_scrollBar.m_hWnd != nullptr) position = m_scrollBar.m_nPos;
    m_nOffset = site_stack::ScrollOffset(m_nOffset, code, position, ClientHeight(), Rows());
    // Runs after the offset has changed, as both the rows in sight and the slots of new charts
    // follow from it, and before the layout, so that new charts are placed with the rest.
    MakeMissingCharts();
    if (m_scrollBar.m_hWnd != nullptr) m_scrollBar.SetScrollPos(-m_nOffset, TRUE);
    LayoutCharts();
    Redraw();
}

bool SiteChartStack::WheelCharts(int delta) {
    // A zoomed chart doesn't scroll; the offset is kept for when the zoom ends, and false tells
    // the caller that the wheel wasn't used.
    if (m_bZoomed) return false;
    m_nOffset = site_stack::WheelOffset(m_nOffset, delta, ClientHeight(), Rows());
    MakeMissingCharts();
    if (m_scrollBar.m_hWnd != nullptr) m_scrollBar.SetScrollPos(-m_nOffset, TRUE);
    LayoutCharts();
    Redraw();
    return true;
}

// An empty folder means the prepared folder for the shown node, named by its id; without a shown
// node or a folder, nothing is written and the result is false.
bool SiteChartStack::SaveChartPictures(const std::string& folder, const std::string& prefix) {
    std::string target = folder;
    if (target.empty()) {
        if (m_pShown == nullptr) return false;
        target = site_pictures::PrepareFolder(m_pShown->GetId().GetString());
        if (target.empty()) return false;
    }
    int number = 1;
    for (auto& chart : m_charts) {
        // The number goes up for a chart without a window too, so a file's number is its row. With
        // the prefix "a" and no window in the second of three charts, the names are a1.png and
        // a3.png.
        const std::string path = target + "/" + prefix + std::to_string(number++) + ".png";
        if (chart->m_hWnd != nullptr)
            chart_calls::ExportPicture(*chart, path, chart_calls::ChartPictureKind::Png);
    }
    return true;
}

void SiteChartStack::ExportPictures() {
    if (!SaveChartPictures(std::string(), std::string())) {
        if (m_hooks.notice) m_hooks.notice(NodeText(kFolderFailedText));
        return;
    }
    // Sent after the export calls and not after a failure, when the notice is shown instead.
    SendToViewCode(kRecordListCode, kExportWithPicturesMessage, 0, 0);
}

// Proposes the parent's and the node's names joined by "_", then uses the chosen path as a pattern
// for all the charts. "C:/out/site.png" splits into the folder "C:/out" and the prefix "site",
// giving site1.png, site2.png and so on.
void SiteChartStack::SavePicturesAs() {
    if (m_pShown == nullptr || !m_hooks.choosePicturePath) return;
    std::string name;
    if (m_pShown->m_pParent != nullptr)
        name = std::string(m_pShown->m_pParent->GetName().GetString()) + "_";
    name += m_pShown->GetName().GetString();
    std::string path;
    if (!m_hooks.choosePicturePath(MakeSafeFileName(name), &path)) return;
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Just the last extension is cut, as SaveChartPictures adds its own: "a.b.png" leaves "a.b".
    const std::size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file.erase(dot);
    SaveChartPictures(folder, file);
}

// The hook works on copies, so a cancelled choice leaves m_begin and m_end alone. Cancelling also
// clears m_bRebuild, but m_nTimeKind stays 4, so choosing the former kind afterwards counts as a
// change in ChooseKind.
bool SiteChartStack::ChooseCustomSpan() {
    m_nTimeKind = 4;
    m_bRebuild = true;
    vorn::TimeFace begin = m_begin;
    vorn::TimeFace end = m_end;
    if (!m_hooks.chooseSpan || !m_hooks.chooseSpan(begin, end)) {
        m_bRebuild = false;
        return false;
    }
    m_begin = begin;
    // The chosen end is stretched to the last second of its day, so that whole day falls in the
    // span.
    m_end = EndOfDay(end);
    return true;
}

void SiteChartStack::ChooseKind(int kind) {
    // Choosing the current kind again asks for no rebuild.
    if (m_nTimeKind == kind) return;
    m_nTimeKind = kind;
    m_bRebuild = true;
}

// Gives the chart's place in the panel's client coordinates. The panel must be set and the chart
// must have a window, which callers check first.
CRect SiteChartStack::ChartRect(CTChart& chart) const {
    CRect rect;
    chart.GetWindowRect(&rect);
    m_pPanel->ScreenToClient(&rect);
    return rect;
}

// Skips hidden charts, so a chart hidden by the zoom can't be hit. A point in a gap gives null;
// the stack still owns the chart it returns.
CTChart* SiteChartStack::ChartAt(CPoint point) {
    for (auto& chart : m_charts) {
        if (chart->m_hWnd == nullptr || !::IsWindowVisible(chart->m_hWnd)) continue;
        if (ChartRect(*chart).PtInRect(point)) return chart.get();
    }
    return nullptr;
}
