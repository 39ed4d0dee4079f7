#include "console/controls/flat_edit.h"

#include "platform/debug_output.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace {

constexpr UINT kKeyControl = 17;
constexpr UINT kKeyC = 67;
constexpr UINT kKeyV = 86;
constexpr UINT kKeyX = 88;
constexpr UINT kKeyZ = 90;

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

bool Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    const bool filled = ::FillRect(dc, &rect, brush) != 0;
    ::DeleteObject(brush);
    return filled;
}

RECT Grown(RECT r, int by) {
    ::InflateRect(&r, by, by);
    return r;
}

}  // namespace

BEGIN_MESSAGE_MAP(CFlatEdit, CEdit)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_SYSCOLORCHANGE()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SETFOCUS()
ON_WM_TIMER()
END_MESSAGE_MAP()

CFlatEdit::CFlatEdit()
    : m_clrColours{0xFFFFFF, ::GetSysColor(COLOR_BTNSHADOW), 0xFFFFFF, kBorderColour} {}

CFlatEdit::~CFlatEdit() {
    if (m_hWnd != nullptr) DestroyWindow();
}

void CFlatEdit::PaintBorder() {
    if (m_hWnd == nullptr) return;
    // The client rectangle in window coordinates: the frame goes over the edit's own border.
    RECT client;
    GetClientRect(&client);
    POINT origin{0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    RECT window;
    GetWindowRect(&window);
    ::OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr) return;
    const COLORREF border = m_clrColours[3];
    if (m_bFlat) {
        RECT r = Grown(client, 2);
        r.bottom -= 1;
        r.top -= 1;
        r.left -= 1;
        const bool top = Fill(dc, RECT{r.left, r.top, r.right, r.top + 3}, RGB(255, 255, 255));
        const bool left = Fill(dc, RECT{r.left, r.top, r.left + 3, r.bottom}, RGB(255, 255, 255));
        if (!top || !left) ::OutputDebugString("CFlatEdit 168\r\n");
        Frame(dc, r, border);
    } else {
        const RECT r = client;
        Frame(dc, r, RGB(0, 0, 0));
        Frame(dc, Grown(r, 1), RGB(0, 0, 0));
        Frame(dc, Grown(r, 2), border);
        Frame(dc, Grown(r, 3), border);
        if (m_bLeftBars) {
            Fill(dc, RECT{r.left - 6, r.top - 2, r.left - 4, r.bottom + 2}, RGB(0, 0, 0));
            Fill(dc, RECT{r.left - 9, r.top - 2, r.left - 7, r.bottom + 2}, RGB(0, 0, 0));
        }
        if (m_bRightBar)
            Fill(dc, RECT{r.right + 4, r.top - 2, r.right + 6, r.bottom + 2}, RGB(0, 0, 0));
    }
    ::ReleaseDC(m_hWnd, dc);
}

void CFlatEdit::OnLButtonDown(UINT, CPoint) {
    m_bButtonDown = 1;
    Default();
}

void CFlatEdit::OnLButtonUp(UINT, CPoint) {
    m_bButtonDown = 0;
    Default();
}

void CFlatEdit::OnPaint() {
    Default();
    PaintBorder();
}

void CFlatEdit::OnSysColorChange() {
    Default();
    for (COLORREF& colour : m_clrColours) colour = kBorderColour;
    PaintBorder();
}

void CFlatEdit::OnChar(UINT, UINT, UINT) {
    if (m_nReadOnly) return;
    Default();
}

void CFlatEdit::OnKeyDown(UINT key, UINT, UINT) {
    m_nLastKeyDown = key;
    Default();
}

void CFlatEdit::OnKeyUp(UINT key, UINT, UINT) {
    m_nLastKeyUp = key;
    const HWND self = m_hWnd;
    if (m_nLastKeyDown == kKeyControl) {
        if (key == kKeyC)
            ::SendMessage(self, WM_COPY, 0, 0);
        else if (!m_nReadOnly && key == kKeyV)
            ::SendMessage(self, WM_PASTE, 0, 0);
        else if (!m_nReadOnly && key == kKeyZ)
            ::SendMessage(self, EM_UNDO, 0, 0);
        else if (!m_nReadOnly && key == kKeyX)
            ::SendMessage(self, WM_CUT, 0, 0);
    }
    if (::IsWindow(self)) Default();
}

void CFlatEdit::OnSetFocus(CWnd*) {
    const HWND self = m_hWnd;
    Default();
    if (!::IsWindow(self) || m_nFocusMessage == kNoFocusMessage) return;
    HWND target = m_pNotifyWnd != nullptr ? m_pNotifyWnd->GetSafeHwnd() : nullptr;
    if (target == nullptr) {
        HWND up = ::GetParent(self);
        for (int level = 1; level < 3 && up != nullptr; ++level) up = ::GetParent(up);
        target = up;
    }
    if (target != nullptr && ::IsWindow(target))
        ::SendMessage(target, m_nFocusMessage, 0, reinterpret_cast<LPARAM>(self));
}

void CFlatEdit::OnTimer(UINT_PTR) {
    PaintBorder();
    POINT cursor;
    ::GetCursorPos(&cursor);
    RECT window;
    GetWindowRect(&window);
    if (!::PtInRect(&window, cursor)) ::KillTimer(m_hWnd, kHoverTimer);
}
