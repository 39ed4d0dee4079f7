/*
 * Subclasses an existing button and replaces its painting and input, keeping one palette window
 * that is made once and reused. A click or key leads to DropPalette, the palette answers through
 * its callback to OnPaletteClosed, and Choose stores the colour and tells the parent. The callback
 * holds a pointer to this object, so the destructor detaches it before the palette's window goes.
 */
#include "colorpicker/drop_color_button.h"

#include "platform/dc.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CFODropColorButton, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

constexpr int kArrowWidth = 14;

}  // namespace

CFODropColorButton::CFODropColorButton() : m_pPalette(std::make_unique<CFOColorPaletteWnd>()) {
    m_pPalette->closed = [this](CFOColorPaletteWnd::Outcome outcome, COLORREF colour) {
        OnPaletteClosed(outcome, colour);
    };
}

CFODropColorButton::~CFODropColorButton() {
    if (m_pPalette->m_hWnd != nullptr) {
        // Destroying an open palette can cost it the capture and so make it report a close; with
        // the callback cleared, that no longer reaches a button being destroyed.
        m_pPalette->closed = nullptr;
        m_pPalette->DestroyWindow();
    }
}

void CFODropColorButton::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    // A failure here is not final: DropPalette tries again when it finds no palette window.
    if (m_pPalette->m_hWnd == nullptr) m_pPalette->CreatePalette(GetParent());
}

void CFODropColorButton::SetColour(COLORREF colour) {
    // Keeps the three colour bytes and clears the top one, so 0x02FF0000 is stored as 0x00FF0000.
    m_colour = colour & 0xFFFFFF;
    if (m_hWnd != nullptr) Invalidate(FALSE);
}

BOOL CFODropColorButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CFODropColorButton::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled() != FALSE;
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    if (m_bPressed)
        dc.Draw3dRect(&client, RGB(128, 128, 128), RGB(255, 255, 255));
    else
        dc.Draw3dRect(&client, RGB(255, 255, 255), RGB(128, 128, 128));
    // The swatch, framed, and the arrow's part split off by an etched line.
    CRect swatch(client.left + 4, client.top + 4, client.right - kArrowWidth - 4,
                 client.bottom - 4);
    // A button too small for the swatch skips it. At 90 by 24 the frame runs from (4, 4) to (72,
    // 20), and the arrow's points are (78, 10), (86, 10) and (82, 14).
    if (swatch.Width() > 0 && swatch.Height() > 0) {
        dc.Draw3dRect(&swatch, RGB(64, 64, 64), RGB(64, 64, 64));
        swatch.DeflateRect(1, 1);
        dc.FillSolidRect(&swatch, enabled ? m_colour : ::GetSysColor(COLOR_BTNFACE));
    }
    const int split = client.right - kArrowWidth - 1;
    dc.FillSolidRect(split, client.top + 3, 1, client.Height() - 6, RGB(128, 128, 128));
    dc.FillSolidRect(split + 1, client.top + 3, 1, client.Height() - 6, RGB(255, 255, 255));
    const int cx = client.right - kArrowWidth / 2 - 1;
    const int cy = client.top + client.Height() / 2;
    const POINT arrow[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    CBrush brush(enabled ? RGB(0, 0, 0) : RGB(160, 160, 160));
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen pen(PS_SOLID, 1, enabled ? RGB(0, 0, 0) : RGB(160, 160, 160));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Polygon(arrow, 3);
    // The old pen and brush go back before the local ones are destroyed, because GDI objects
    // should not be deleted while selected.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void CFODropColorButton::OnLButtonDown(UINT, CPoint) {
    m_bPressed = true;
    Invalidate(FALSE);
}

// A second click soon after the first is a press all the same.
void CFODropColorButton::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CFODropColorButton::OnLButtonUp(UINT, CPoint point) {
    const bool pressed = m_bPressed;
    m_bPressed = false;
    Invalidate(FALSE);
    CRect client;
    GetClientRect(&client);
    // Dropping takes both a recorded press and a release inside the button, so dragging off before
    // letting go cancels the click.
    if (pressed && client.PtInRect(point)) DropPalette();
}

void CFODropColorButton::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_SPACE || key == VK_DOWN) DropPalette();
}

void CFODropColorButton::OnEnable(BOOL) { Invalidate(FALSE); }

void CFODropColorButton::DropPalette() {
    if (m_hWnd == nullptr || !IsWindowEnabled()) return;
    if (m_pPalette->m_hWnd == nullptr && !m_pPalette->CreatePalette(GetParent())) return;
    CRect window;
    GetWindowRect(&window);
    // The palette's top-left corner goes to the button's bottom-left in screen coordinates. An
    // empty caption is what tells it to leave out the last row.
    m_pPalette->Open(POINT{window.left, window.bottom}, m_colour,
                     m_moreColours ? m_strMoreText : std::string());
}

void CFODropColorButton::OnPaletteClosed(CFOColorPaletteWnd::Outcome outcome, COLORREF colour) {
    if (outcome == CFOColorPaletteWnd::Outcome::kColour) {
        Choose(colour);
    } else if (outcome == CFOColorPaletteWnd::Outcome::kMore && m_moreColours) {
        COLORREF chosen = m_colour;
        // The dialog may run long enough for the button's window to be destroyed, so the handle is
        // copied first and tested afterwards. The dialog edits a local colour, which is dropped
        // when it returns false.
        const HWND self = m_hWnd;
        if (m_moreColours(chosen) && ::IsWindow(self)) Choose(chosen);
    }
}

void CFODropColorButton::Choose(COLORREF colour) {
    // The colour is stored before the message goes out, so a parent that calls GetColour in its
    // handler reads the new one. Picking the colour already shown notifies as well.
    SetColour(colour);
    HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr) return;
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), kColourChosen),
                  reinterpret_cast<LPARAM>(m_hWnd));
}
