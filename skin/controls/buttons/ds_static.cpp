/*
 * Draws a skinned text label: one paint path fills the background, or copies the parent's, and
 * lays the window text over it in a back buffer. WM_PAINT and WM_SETTEXT both end in that path,
 * and erasing is suppressed because it covers the whole client area. The text stays in the window
 * and is read again for each paint, while alignment and transparency come from the style bits at
 * that moment.
 */
#include "skin/controls/ds_static.h"

#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSStatic, CDSControl)

BEGIN_MESSAGE_MAP(CDSStatic, CDSControl)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDSStatic::CDSStatic() {
    m_clrText = 0xFF000000;
    m_clrBack = 0xFFF0F0F0;
    skin::GetSkinColor("COLOR_STATIC_TEXT", &m_clrText);
    skin::GetSkinColor("COLOR_DIALOG_BACK_A", &m_clrBack);
}

CDSStatic::~CDSStatic() = default;

BOOL CDSStatic::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Set before the window exists, so handlers that run during creation already see it.
    m_bCreatedByCreate = 1;
    return CWnd::Create(skin::kClassDSStatic, text, style, rect, parent, id);
}

BOOL CDSStatic::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && UseSkinClass(cs, skin::kClassDSStatic);
}

int CDSStatic::AttachControl(CWnd* source, int ownerValue) {
    // Returns 0 without reaching the base when a framework object already owns the window.
    if (!CanTakeOver(source)) return 0;
    return CDSControl::AttachControl(source, ownerValue);
}

void CDSStatic::RewriteStyle() {
    if (m_hWnd == nullptr) return;
    DWORD style = GetStyle();
    // The whole low word is replaced: 1 when bits 1 to 3 are all set, else 0, so 0x5000000E
    // becomes 0x50000001.
    DWORD low = (style & 0xE) == 0xE ? 1 : 0;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((style & 0xFFFF0000u) | low));
}

void CDSStatic::AdaptStyles() {
    if (m_hWnd != nullptr && ::GetWindowTextLength(m_hWnd) > 0) m_bHasText = 1;
    RewriteStyle();
}

int CDSStatic::InitControl() {
    RewriteStyle();
    SetFontKey("FONT_SMALL");
    m_bInitialised = 1;
    return 1;
}

LRESULT CDSStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = CDSControl::WindowProc(message, wParam, lParam);
    // The base call comes first because Paint reads the new text back from the window; the handle
    // is tested because handling the message may have ended it.
    if (message == WM_SETTEXT && m_hWnd != nullptr) {
        HDC dc = ::GetDC(m_hWnd);
        Paint(dc);
        ::ReleaseDC(m_hWnd, dc);
    }
    return result;
}

void CDSStatic::Paint(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    m_buffer.Paint(dc, w, h, [&](CDSBufferDC& buffer, int, int) {
        if (GetStyle() & kTransparentStyle)
            skin::CaptureParentBackground(this, buffer.GetPixels());
        else
            buffer.FillRect(RECT{0, 0, w, h}, m_clrBack);
        CString text;
        GetWindowText(text);
        if (!text.IsEmpty()) {
            buffer.SelectFont(m_hFont);
            buffer.m_clrText = m_clrText;
            buffer.m_clrBk = m_clrBack;
            buffer.m_nBkMode = 1;
            DWORD style = GetStyle();
            // Bit 0 is tested first, so a style with both low bits set is centred.
            UINT align = (style & 1)   ? (DT_CENTER | DT_VCENTER)
                         : (style & 2) ? (DT_RIGHT | DT_VCENTER)
                                       : (DT_LEFT | DT_VCENTER);
            RECT r{0, 0, w, h};
            if (w < 2) {
                SIZE size = buffer.GetTextExtent(text.GetString(), text.GetLength());
                r = RECT{0, 0, size.cx, size.cy};
            }
            buffer.DrawText(text.GetString(), text.GetLength(), &r,
                            DT_WORDBREAK | DT_EDITCONTROL | align, FALSE);
        }
    });
}

void CDSStatic::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    Paint(dc);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CDSStatic::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CDSStatic::AdoptProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return skin::AdoptWindow<CDSStatic>(hwnd, message, wParam, lParam);
}
