/*
 * Runs one round of choosing at a time: Open resets the state and takes the mouse and the
 * keyboard, mouse moves keep the hot cell that OnPaint marks, and a button release, Escape or a
 * lost capture ends in Close. Painting and hit testing share the geometry of color_palette.h, and
 * whether the caption is empty decides for both if the last row exists. The window is hidden, not
 * destroyed, so it can be opened again.
 */
#include "colorpicker/color_palette_wnd.h"

#include "colorpicker/color_palette.h"
#include "platform/dc.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CFOColorPaletteWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kFace = RGB(250, 250, 250);
constexpr COLORREF kEdge = RGB(128, 128, 128);
constexpr COLORREF kHot = RGB(0, 84, 166);

}  // namespace

BOOL CFOColorPaletteWnd::CreatePalette(CWnd* owner) {
    const SIZE size = colorpicker::PaletteSize(true);
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, "", WS_POPUP | WS_BORDER, 0, 0,
                    size.cx, size.cy, owner != nullptr ? owner->m_hWnd : nullptr, nullptr);
}

void CFOColorPaletteWnd::Open(POINT screen, COLORREF current, const std::string& moreText) {
    m_current = current;
    m_strMore = moreText;
    m_nHot = -1;
    const SIZE size = colorpicker::PaletteSize(!m_strMore.empty());
    // The client area is the palette; the border goes around it.
    SetWindowPos(nullptr, screen.x, screen.y, size.cx + 2, size.cy + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_bOpen = true;
    m_bClosing = false;
    ShowWindow(SW_SHOWNOACTIVATE);
    SetCapture();
    // With the focus here, Escape arrives as this window's own WM_KEYDOWN.
    SetFocus();
    Invalidate(FALSE);
}

void CFOColorPaletteWnd::Close(Outcome outcome, COLORREF colour) {
    // Releasing the capture sends WM_CAPTURECHANGED at once, which comes back here through
    // OnCaptureChanged. The flags are therefore changed before the release: the inner call returns
    // here, and the outcome is reported once, not first as kNone.
    if (!m_bOpen || m_bClosing) return;
    m_bClosing = true;
    m_bOpen = false;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    ShowWindow(SW_HIDE);
    m_bClosing = false;
    // Called last, with the window hidden and the state settled, since the callback may open a
    // colour dialog or drop the palette again.
    if (closed) closed(outcome, colour);
}

// OnPaint fills the whole client area itself; erasing first would only add flicker.
BOOL CFOColorPaletteWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CFOColorPaletteWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kFace);
    for (int index = 0; index < colorpicker::kPaletteCount; ++index) {
        const RECT cell = colorpicker::CellRect(index);
        const COLORREF colour = colorpicker::kPalette[index];
        const bool marked = index == m_nHot || colour == m_current;
        dc.Draw3dRect(&cell, marked ? kHot : kEdge, marked ? kHot : kEdge);
        RECT inner{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2};
        if (marked) dc.Draw3dRect(cell.left + 1, cell.top + 1, 16, 16, kFace, kFace);
        dc.FillSolidRect(&inner, colour);
    }
    if (!m_strMore.empty()) {
        const SIZE size = colorpicker::PaletteSize(true);
        RECT more{colorpicker::kMargin, size.cy - colorpicker::kMargin - colorpicker::kMoreHeight,
                  size.cx - colorpicker::kMargin, size.cy - colorpicker::kMargin};
        const bool hot = m_nHot == colorpicker::kMoreCell;
        dc.Draw3dRect(&more, hot ? kHot : kEdge, hot ? kHot : kEdge);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(hot ? kHot : RGB(0, 0, 0));
        dc.DrawText(m_strMore.c_str(), -1, &more, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CFOColorPaletteWnd::OnMouseMove(UINT, CPoint point) {
    const int hot = colorpicker::CellAt(point, !m_strMore.empty());
    if (hot == m_nHot) return;
    m_nHot = hot;
    Invalidate(FALSE);
}

void CFOColorPaletteWnd::OnLButtonUp(UINT, CPoint point) {
    // While the mouse is captured, releases outside the window arrive here too, with points CellAt
    // answers with -1. A release in a gap, such as x = 22 between cells 0 and 1, also closes
    // without a choice.
    const int cell = colorpicker::CellAt(point, !m_strMore.empty());
    if (cell == colorpicker::kMoreCell)
        Close(Outcome::kMore, m_current);
    else if (cell >= 0)
        Close(Outcome::kColour, colorpicker::kPalette[cell]);
    else
        Close(Outcome::kNone, m_current);
}

void CFOColorPaletteWnd::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_ESCAPE) Close(Outcome::kNone, m_current);
}

void CFOColorPaletteWnd::OnCaptureChanged(CWnd*) { Close(Outcome::kNone, m_current); }
