#include "console/controls/grid_scroll_bars.h"

#include <algorithm>

#include "platform/common_controls.h"
#include "platform/window.h"

int CGridScrollBars::ClampOffset(int offset, int clientExtent, int contentExtent) {
    if (clientExtent - offset > contentExtent) offset = clientExtent - contentExtent;
    return std::min(offset, 0);
}

int CGridScrollBars::StepOffset(int offset, UINT code, int lineStep, int clientExtent,
                                int thumbPosition) {
    switch (code) {
        case SB_LINEUP:
            return offset + lineStep;
        case SB_LINEDOWN:
            return offset - lineStep;
        case SB_PAGEUP:
            return offset + clientExtent;
        case SB_PAGEDOWN:
            return offset - clientExtent;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            return -thumbPosition;
        default:
            return offset;
    }
}

bool CGridScrollBars::Create(CWnd* owner) {
    CRect client;
    owner->GetClientRect(&client);
    const bool vertical = m_vertical.Create(
        WS_CHILD | SBS_VERT,
        CRect(client.right - kThickness, client.top, client.right, client.bottom - kThickness),
        owner, kVerticalId);
    const bool horizontal = m_horizontal.Create(
        WS_CHILD,
        CRect(client.left, client.bottom - kThickness, client.right - kThickness, client.bottom),
        owner, kHorizontalId);
    return vertical && horizontal;
}

bool CGridScrollBars::VerticalVisible() const {
    return m_vertical.m_hWnd != nullptr && (m_vertical.GetStyle() & WS_VISIBLE);
}

bool CGridScrollBars::HorizontalVisible() const {
    return m_horizontal.m_hWnd != nullptr && (m_horizontal.GetStyle() & WS_VISIBLE);
}

void CGridScrollBars::UpdateBar(CDSScrollBar& bar, int clientExtent, int contentExtent,
                                int* offset) {
    *offset = ClampOffset(*offset, clientExtent, contentExtent);
    if (bar.m_hWnd == nullptr) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(contentExtent, clientExtent);
    info.nPage = static_cast<UINT>(std::max(clientExtent, 0));
    info.nPos = -*offset;
    bar.SetScrollInfo(info, TRUE);
}

void CGridScrollBars::RecalcLayout(const CRect& client, int contentWidth, int contentHeight) {
    const bool horizontal = client.Width() < contentWidth;
    const bool vertical = client.Height() < contentHeight;
    if (m_vertical.m_hWnd != nullptr && m_horizontal.m_hWnd != nullptr) {
        // A bar is hidden only when it goes: hiding uncovers the grid under it, which then
        // paints again. A shown bar that keeps its place is left alone.
        if (!horizontal && HorizontalVisible()) m_horizontal.ShowWindow(SW_HIDE);
        if (!vertical && VerticalVisible()) m_vertical.ShowWindow(SW_HIDE);
        const int corner = (horizontal && vertical) ? kThickness : 0;
        if (horizontal) {
            m_horizontal.SetWindowPos(nullptr, client.left, client.bottom - kThickness,
                                      client.Width() - corner, kThickness,
                                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        if (vertical) {
            m_vertical.SetWindowPos(nullptr, client.right - kThickness, client.top, kThickness,
                                    client.Height() - corner,
                                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
    }
    UpdateBar(m_vertical, client.Height(), contentHeight, &m_nOffsetY);
    UpdateBar(m_horizontal, client.Width(), contentWidth, &m_nOffsetX);
}

void CGridScrollBars::Scroll(bool vertical, UINT code, int lineStep, const CRect& client,
                             int contentExtent) {
    CDSScrollBar& bar = vertical ? m_vertical : m_horizontal;
    int& offset = vertical ? m_nOffsetY : m_nOffsetX;
    const int clientExtent = vertical ? client.Height() : client.Width();
    offset = ClampOffset(StepOffset(offset, code, lineStep, clientExtent, bar.m_nPos), clientExtent,
                         contentExtent);
    if (bar.m_hWnd != nullptr) bar.SetScrollPos(-offset, TRUE);
}

void CGridScrollBars::Wheel(int delta, int lineStep, const CRect& client, int contentHeight) {
    m_nOffsetY = ClampOffset(m_nOffsetY + (delta / 120) * lineStep, client.Height(), contentHeight);
    if (m_vertical.m_hWnd != nullptr) m_vertical.SetScrollPos(-m_nOffsetY, TRUE);
}
