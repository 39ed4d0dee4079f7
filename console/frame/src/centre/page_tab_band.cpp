#include "console/frame/page_tab_band.h"

#include <utility>

#include "console/frame/hq_center_child_view.h"
#include "platform/window.h"

CPageTabBand::CPageTabBand(CHqCenterChildView& page, TabAt tabAt, TabRect tabRect)
    : m_page(page), m_tabAt(std::move(tabAt)), m_tabRect(std::move(tabRect)) {}

void CPageTabBand::Press(CPoint point) {
    if (::GetCapture() != m_page.m_hWnd) ::SetCapture(m_page.m_hWnd);
    if (m_page.GetTabCount() > 0) {
        const int tab = m_tabAt(point);
        if (tab >= 0) {
            m_pressed = tab;
            m_isPressed = TRUE;
        }
    }
    m_page.RepaintNow();
}

void CPageTabBand::Release(CPoint point) {
    if (::GetCapture() == m_page.m_hWnd) ::ReleaseCapture();
    const int pressed = m_pressed;
    const bool chosen =
        m_isPressed && pressed >= 0 && m_tabRect(pressed).PtInRect(point) && pressed != m_current;
    m_pressed = -1;
    m_isPressed = FALSE;
    m_tracking = FALSE;
    if (chosen) {
        if (m_page.IsTabEnabled(pressed)) {
            m_current = pressed;
            m_page.SelectTab(pressed);
        } else {
            m_page.ShowDisabledTabNotice();
        }
    }
    m_page.RepaintNow();
}

void CPageTabBand::Move(CPoint point) {
    if (m_pressed < 0) {
        const int tab = m_tabAt(point);
        if (tab != m_hover) {
            m_hover = tab;
            m_page.RepaintNow();
        }
    }
    if (!m_tracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE | TME_HOVER;
        track.hwndTrack = m_page.m_hWnd;
        track.dwHoverTime = 1;
        m_tracking = ::TrackMouseEvent(&track);
    }
}

void CPageTabBand::Leave() {
    m_tracking = FALSE;
    m_hover = -1;
    m_page.RepaintNow();
}
