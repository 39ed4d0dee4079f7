#include "console/frame/hq_left_mini_view.h"

#include <string_view>

#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/left_pane_tabs.h"
#include "console/frame/mini_bar_drawing.h"
#include "console/frame/tool_window_switch.h"
#include "platform/codepage.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

const char* const kLeftMiniTitleButtons[] = {"TITLE_BUTTON_RIGHT_NOR", "TITLE_BUTTON_RIGHT_OVER",
                                             "TITLE_BUTTON_RIGHT_DOWN", "TITLE_BUTTON_RIGHT_NOR"};

// Rows by pane index + 1: before the first event 10, then the panes of codes 6, 7, 8, 9, 11, 12.
const CHqLeftMiniView::PaneRow kLeftMiniRows[] = {
    {6, CHqLeftMiniView::kTextInitialTitle, 2, {"DeviceViewIcon", "EntityViewIcon"}},
    {6, 32973, 1, {"DeviceViewIcon"}},
    {7,
     33825,
     6,
     {"EntityViewIcon", "MonitorViewIcon", "ServiceViewIcon", "APPTOPOVIEWICON",
      "VISIOTOPOVIEWICON", "MonitorViewIcon"}},
    {8, 33281, 4, {"AlertManageIcon", "AlertLogIcon", "EventLogIcon", "OperateLogIcon"}},
    {9,
     34610,
     6,
     {"RealTimeIcon", "TrafficIcon", "ErorrIcon", "TotalIcon", "TotalIcon", "TotalIcon"}},
    {11,
     33492,
     8,
     {"PrivilegeIcon", "EmailSettingIcon", "SMSSettingIcon", "AlertTemplateIcon", "ScheduleIcon",
      "SYSSET", "SYSSET", "SYSSET"}},
    {12, CHqLeftMiniView::kTextUserViews, 2, {"GaugeViewIcon", "MYVIEW"}},
};
constexpr int kUserViewsIndex = 5;

// The title's box before the first event 10, and the left edge of the downward lines.
constexpr int kTitleLeft = 14;
constexpr int kTitleTop = 44;
constexpr int kTitleBottom = 204;
// The icon buttons: 4 pixels in from each side, the last one 5 above the bottom edge.
constexpr int kTabInset = 4;
constexpr int kTabBottomGap = 5;
constexpr int kIconLeft = 8;
constexpr int kIconTop = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CHqLeftMiniView, CHqMiniBarView)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEHOVER()
ON_WM_MOUSELEAVE()
ON_MESSAGE(CHqLeftMiniView::kShowPaneMessage, OnShowPane)
END_MESSAGE_MAP()

const CHqLeftMiniView::PaneRow* CHqLeftMiniView::GetPaneRow(int paneIndex) {
    if (paneIndex < -1 || paneIndex >= static_cast<int>(std::size(kLeftMiniRows)) - 1)
        return nullptr;
    return &kLeftMiniRows[paneIndex + 1];
}

int CHqLeftMiniView::PaneIndexOfCode(int paneCode) {
    for (int i = 1; i < static_cast<int>(std::size(kLeftMiniRows)); ++i)
        if (kLeftMiniRows[i].paneCode == paneCode) return i - 1;
    return -1;
}

std::vector<std::string> CHqLeftMiniView::SplitTitle(const std::string& text) {
    std::vector<std::string> pieces;
    const std::string_view view(text);
    for (std::size_t at = 0; at < view.size();) {
        const std::size_t length = static_cast<std::size_t>(tarvex::ansi_char_length(view, at));
        pieces.emplace_back(view.substr(at, length));
        at += length;
    }
    return pieces;
}

CHqLeftMiniView::CHqLeftMiniView()
    : CHqMiniBarView(kLeftMiniTitleButtons),
      m_strTitle(GetDataHost().LoadText(kTextInitialTitle)) {}

CHqLeftMiniView::~CHqLeftMiniView() = default;

int CHqLeftMiniView::GetTabCount() const {
    const PaneRow* row = GetPaneRow(m_nPaneIndex);
    return row != nullptr ? row->tabCount : 0;
}

void CHqLeftMiniView::GetTabRect(int index, RECT* rect) const {
    CRect client;
    GetClientRect(&client);
    rect->left = client.left + kTabInset;
    rect->right = client.right - kTabInset;
    rect->top = (index - GetTabCount()) * kTabHeight + client.bottom - kTabBottomGap;
    rect->bottom = rect->top + kTabHeight;
}

int CHqLeftMiniView::TabFromPoint(POINT point) const {
    const int count = GetTabCount();
    for (int i = 0; i < count; ++i) {
        RECT r;
        GetTabRect(i, &r);
        if (::PtInRect(&r, point)) return i;
    }
    return -1;
}

int CHqLeftMiniView::UserViewsTitle() const {
    return m_nSelectedTab == 1 ? kTextMyViews : kTextUserViews;
}

void CHqLeftMiniView::Draw(CDSBufferDC& buffer, int width, int height) {
    mini_bar::DrawPanel(buffer, width, height);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_TITLE"));
    buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    const int right = width - kTabInset;
    if (m_nPaneIndex < 0) {
        const RECT box{kTitleLeft, kTitleTop, right, kTitleBottom};
        buffer.DrawText(m_strTitle.c_str(), -1, &box, 0, FALSE);
    } else {
        // Downwards, one character a line: a character of the process code page may take one
        // byte or several, so the text is cut at character boundaries, never inside one.
        int top = kTitleTop;
        for (const std::string& piece : SplitTitle(m_strTitle)) {
            const RECT line{kTitleLeft, top, right, top + kTitleLineHeight};
            buffer.DrawText(piece.c_str(), static_cast<int>(piece.size()), &line, 0, FALSE);
            top += kTitleLineHeight;
        }
    }
    buffer.SelectFont(oldFont);

    const PaneRow* row = GetPaneRow(m_nPaneIndex);
    for (int i = 0; row != nullptr && i < row->tabCount; ++i) {
        RECT r;
        GetTabRect(i, &r);
        frame_skin::DrawImage(buffer, "COMMON_TITLE_BACK_NOR", r);
        if (i == m_nSelectedTab)
            frame_skin::DrawImage(
                buffer, i == m_nHoverTab ? "COMMON_TITLE_BACK_DOWN" : "COMMON_TITLE_BACK_SEL", r);
        else if (i == m_nHoverTab)
            frame_skin::DrawImage(buffer, "COMMON_TITLE_BACK_OVER", r);
        if (i == m_nPressedTab && m_bPressed)
            frame_skin::DrawImage(buffer, "COMMON_TITLE_BACK_DOWN", r);
        frame_skin::DrawImage(buffer, row->icons[i],
                              RECT{r.left + kIconLeft, r.top + kIconTop, r.right, r.bottom});
    }
}

void CHqLeftMiniView::Repaint() {
    if (m_hWnd != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CHqLeftMiniView::OnShowPane(WPARAM, LPARAM lParam) {
    const auto* data = reinterpret_cast<const LeftPaneData*>(lParam);
    if (data == nullptr) return 1;
    const int index = PaneIndexOfCode(data->paneCode);
    if (index < 0) return 1;  // network configuration and unknown codes leave the bar as it is
    m_nPaneIndex = index;
    m_strTitle = GetDataHost().LoadText(index == kUserViewsIndex ? UserViewsTitle()
                                                                 : GetPaneRow(index)->titleId);
    if (m_hWnd != nullptr && IsWindowVisible()) Repaint();
    return 1;
}

void CHqLeftMiniView::OnLButtonDown(UINT, CPoint point) {
    SetCapture();
    const int tab = TabFromPoint(point);
    if (tab >= 0) {
        m_nPressedTab = tab;
        m_bPressed = TRUE;
    }
    Repaint();
    Default();
}

void CHqLeftMiniView::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (m_bPressed && m_nPressedTab >= 0 && m_nPressedTab != m_nSelectedTab) {
        RECT r;
        GetTabRect(m_nPressedTab, &r);
        if (::PtInRect(&r, point)) {
            m_nSelectedTab = m_nPressedTab;
            if (m_nPaneIndex == kUserViewsIndex)
                m_strTitle = GetDataHost().LoadText(UserViewsTitle());
            // The pane by its code; before the first event 10 the bar shows the monitored
            // objects' icons, and a click opens that pane's first tab.
            const PaneRow* row = GetPaneRow(m_nPaneIndex);
            OpenLeftPaneTab(row->paneCode, m_nPaneIndex < 0 ? 0 : m_nSelectedTab);
            mini_bar::PlaceTitleButton(*this, m_btnTitle);
        }
    }
    m_nPressedTab = -1;
    m_bPressed = FALSE;
    m_bTracking = FALSE;
    Repaint();
    Default();
}

void CHqLeftMiniView::OnMouseMove(UINT, CPoint point) {
    if (!m_bPressed) {
        const int tab = TabFromPoint(point);
        if (tab != m_nHoverTab) {
            m_nHoverTab = tab;
            Repaint();
        }
    }
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        m_bTracking = TrackMouseEvent(&track) ? TRUE : FALSE;
    }
    Default();
}

void CHqLeftMiniView::OnMouseHover(UINT, CPoint) {}

void CHqLeftMiniView::OnMouseLeave() {
    m_bTracking = FALSE;
    m_nHoverTab = -1;
    Repaint();
}

BOOL CHqLeftMiniView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (IsTitleButtonCommand(wParam))
        SwitchToolWindows(kToolWindowLeftMiniView, kToolWindowLeftView);
    return CHqMiniBarView::OnCommand(wParam, lParam);
}
