/*
 * Takes over an existing group box window by its handle and paints it anew as a filled area with a
 * caption set into a thin frame. The standard procedure is set aside when attaching and called
 * once more at the end, with WM_NCDESTROY, to release its own data. An object attached with a
 * nonzero owner value deletes itself after its window is gone.
 */
#include "skin/controls/ds_grouop_box.h"

#include "platform/dc.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNAMIC(CDSGrouopBox, CButton)

BEGIN_MESSAGE_MAP(CDSGrouopBox, CButton)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {
// The frame's fixed colour (red 88, green 102, blue 116).
constexpr COLORREF kFrameColour = 0x746658;
}  // namespace

int CDSGrouopBox::AttachControl(HWND window, int ownerValue) {
    // A window that already has a permanent CWnd is refused, since a handle can belong to only one
    // such object.
    if (window == nullptr || CWnd::FromHandlePermanent(window) != nullptr) return 0;
    // DefWindowProc goes in before subclassing, so that SubclassWindow finds it as the previous
    // procedure and unhandled messages do not reach the standard group box's painting.
    m_pfnOriginal = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProc)));
    if (!SubclassWindow(window)) return 0;
    m_pfnSuper = &::DefWindowProc;
    ModifyStyle(0, WS_CLIPCHILDREN);
    m_nOwner = ownerValue;
    return 1;
}

void CDSGrouopBox::OnNcDestroy() {
    // The standard group box frees what it kept for the window.
    if (m_pfnOriginal != nullptr && m_pfnOriginal != &::DefWindowProc)
        ::CallWindowProc(m_pfnOriginal, m_hWnd, WM_NCDESTROY, 0, 0);
    m_pfnOriginal = nullptr;
    CButton::OnNcDestroy();
}

void CDSGrouopBox::PostNcDestroy() {
    if (m_nOwner != 0) {
        // Such an object must have been made with new, and nothing may use it after this call.
        delete this;
        return;
    }
    CButton::PostNcDestroy();
}

BOOL CDSGrouopBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CDSGrouopBox::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The other children of the parent keep their pixels.
    HWND parent = ::GetParent(m_hWnd);
    for (HWND sibling = parent ? ::GetWindow(parent, GW_CHILD) : nullptr; sibling != nullptr;
         sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == m_hWnd || !::IsWindowVisible(sibling)) continue;
        RECT r;
        ::GetWindowRect(sibling, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        // Controls that look inside the box are its siblings, so the fill below would paint over
        // them.
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    const std::uint32_t back = skin::SkinColour(skin::kDialogFaceColour);
    const std::uint32_t text = skin::SkinColour(skin::kStaticTextColour);
    HBRUSH brush = CreateSolidBrush(back & 0xFFFFFF);
    ::FillRect(dc, &client, brush);
    DeleteObject(brush);
    CString caption;
    GetWindowText(caption);
    HGDIOBJ oldFont =
        SelectObject(dc, skin::GetSkinFontHandle("FONT_COMMOM")
                             ? static_cast<HGDIOBJ>(skin::GetSkinFontHandle("FONT_COMMOM"))
                             : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, caption.GetString(), caption.GetLength(), &size);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, text & 0xFFFFFF);
    RECT r{12, 1, size.cx + 14, size.cy + 3};
    ::DrawText(dc, caption.GetString(), caption.GetLength(), &r, DT_SINGLELINE | DT_VCENTER);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    HPEN pen = CreatePen(PS_SOLID, 1, kFrameColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    const int L = client.left + 1, Rt = client.right - 1, B = client.bottom - 1,
              T = client.top + (size.cy + 2) / 2 + 1;
    // The frame starts left of the caption, runs round and stops right of it, level with the
    // caption's middle. In a client starting at 0, a caption 40 wide lies from 12 to 52 and the
    // line is open from 9 to 53.
    MoveToEx(dc, L + 8, T, nullptr);
    LineTo(dc, L, T);
    LineTo(dc, L, B);
    LineTo(dc, Rt, B);
    LineTo(dc, Rt, T);
    LineTo(dc, L + size.cx + 12, T);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ::EndPaint(m_hWnd, &ps);
}

// A frame around other controls: the pointer goes through it to the controls inside, as it
// goes through a standard group box.
LRESULT CDSGrouopBox::OnNcHitTest(CPoint) { return HTTRANSPARENT; }
