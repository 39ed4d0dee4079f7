#include "skin/controls/ds_control.h"
#include "skin/controls/ds_paint_target.h"

#include <cstdlib>
#include <cstring>

#include "skin/controls/ds_messages.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

IMPLEMENT_DYNAMIC(CDSControl, CWnd)

BEGIN_MESSAGE_MAP(CDSControl, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_NCCALCSIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

char* CopyKey(const char* key) {
    const char* text = key ? key : "";
    std::size_t n = std::strlen(text) + 1;
    char* out = static_cast<char*>(std::malloc(n));
    if (out) std::memcpy(out, text, n);
    return out;
}

}  // namespace

CDSControl::~CDSControl() { FreeKeys(); }

void CDSControl::FreeKeys() {
    for (char* key : m_keys) std::free(key);
    m_keys.clear();
}

int CDSControl::CreateControl(const char* className, const char* text, DWORD style,
                              const RECT& rect, CWnd* parent, UINT id) {
    m_bCreatedByCreate = 1;
    return CWnd::Create(className, text, style, rect, parent, id) ? 1 : 0;
}

BOOL CDSControl::TakeOver(HWND hwnd) {
    if (hwnd == nullptr || CWnd::FromHandlePermanent(hwnd) != nullptr) return FALSE;
    // The standard control's procedure goes: its default handling is the plain default window
    // procedure from now on, and this object does everything else itself.
    m_pfnOriginal = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProc)));
    m_bCreatedByCreate = 1;  // keeps PreSubclassWindow out of the way
    BOOL ok = SubclassWindow(hwnd);
    m_bCreatedByCreate = 0;
    return ok;
}

void CDSControl::AdoptHandle(HWND hwnd) {
    m_nOwner = 1;
    m_bCreatedByCreate = 1;
    if (SubclassWindow(hwnd)) m_pfnSuper = &::DefWindowProc;
}

BOOL CDSControl::UseSkinClass(CREATESTRUCT& cs, const char* className) {
    skin::EnsureDSWindowClass(className);
    cs.lpszClass = className;
    cs.hInstance = skin::DSWindowClassInstance();
    return TRUE;
}

bool CDSControl::CanTakeOver(CWnd* source) {
    return source != nullptr && CWnd::FromHandlePermanent(source->m_hWnd) == nullptr;
}

int CDSControl::AttachControl(CWnd* source, int ownerValue) {
    if (m_bInitialised || source == nullptr) return 0;
    if (!TakeOver(source->m_hWnd)) return 0;
    AdaptStyles();
    InitControl();
    m_bInitialised = 1;
    m_nOwner = ownerValue;
    return 1;
}

void CDSControl::PreSubclassWindow() {
    if (m_bCreatedByCreate || m_bInitialised) return;
    m_pfnOriginal = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProc)));
    AdaptStyles();
    InitControl();
    m_bInitialised = 1;
    CWnd::PreSubclassWindow();
}

void CDSControl::OnNcDestroy() {
    if (m_pfnOriginal != nullptr && m_pfnOriginal != &::DefWindowProc &&
        m_pfnOriginal != &AfxWndProc) {
        ::CallWindowProc(m_pfnOriginal, m_hWnd, WM_NCDESTROY, 0, 0);
        m_pfnOriginal = nullptr;
    }
    CWnd::OnNcDestroy();
}

void CDSControl::PostNcDestroy() {
    if (m_nOwner != 0) {
        delete this;
        return;
    }
    CWnd::PostNcDestroy();
}

int CDSControl::SetImageAt(int index, const char* key, BOOL erase) {
    if (m_hWnd && (GetStyle() & kImageObjectStyle)) return 0;
    if (index < 0 || index >= static_cast<int>(m_keys.size())) return 0;
    char* copy = CopyKey(key);
    if (copy == nullptr) return 0;
    std::free(m_keys[index]);
    m_keys[index] = copy;
    if (m_hWnd) Invalidate(erase);
    return 1;
}

int CDSControl::SetImageKeys(const char* const* keys, int count, BOOL erase) {
    if (m_hWnd && (GetStyle() & kImageObjectStyle)) return 0;
    FreeKeys();
    for (int i = 0; keys != nullptr && i < count; ++i) m_keys.push_back(CopyKey(keys[i]));
    OnImagesChanged();
    if (m_hWnd) Invalidate(erase);
    return 1;
}

const char* CDSControl::GetImageKey(int index) const {
    return index >= 0 && index < static_cast<int>(m_keys.size()) ? m_keys[index] : nullptr;
}

const std::uint32_t* CDSControl::GetImage(int index) {
    if (m_hWnd && (GetStyle() & kImageObjectStyle))
        return index >= 0 && index < static_cast<int>(m_heldPixels.size()) ? m_heldPixels[index]
                                                                           : nullptr;
    const char* key = GetImageKey(index);
    if (key == nullptr) return nullptr;
    std::uint32_t* pixels = nullptr;
    skin::GetSkinImage(key, &pixels, nullptr);
    return pixels;
}

skin::DSSkinImage* CDSControl::GetImageAlt(int index) {
    if (m_hWnd && (GetStyle() & kImageObjectStyle))
        return index >= 0 && index < static_cast<int>(m_heldImages.size()) ? m_heldImages[index]
                                                                           : nullptr;
    const char* key = GetImageKey(index);
    if (key == nullptr) return nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, nullptr, &info);
    return info;
}

int CDSControl::GetImageCount() { return static_cast<int>(m_keys.size()); }

int CDSControl::SetFontKey(const char* key) {
    HFONT font = nullptr;
    int found = skin::GetSkinFont(key, &font);
    m_pszFontKey = key;
    m_hFont = found ? font : nullptr;
    return found;
}

HFONT CDSControl::GetSkinFont() { return m_hFont; }

void CDSControl::AdaptStyles() {
    if (m_hWnd) ModifyStyle(kPrivateStyles, 0);
}

int CDSControl::InitControl() {
    m_bInitialised = 1;
    return 1;
}

int CDSControl::GetBorderWidth() { return 0; }

void CDSControl::OnImagesChanged() {}

int CDSControl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!m_bInitialised) {
        if (!InitControl()) return -1;
        m_bInitialised = 1;
    }
    return 0;
}

BOOL CDSControl::OnEraseBkgnd(CDC*) { return TRUE; }

bool CDSControl::DrawClient(CDSBufferDC&, int, int) { return false; }

void CDSControl::PaintBuffered(HDC dc) { m_paintBuffer.PaintClient(m_hWnd, dc, ClientDrawing()); }

void CDSControl::RepaintNow() { m_paintBuffer.RepaintNow(m_hWnd, ClientDrawing()); }

void CDSControl::OnPaint() { m_paintBuffer.PaintWindow(m_hWnd, ClientDrawing()); }

void CDSControl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    OnImagesChanged();
}

void CDSControl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) {
    int border = GetBorderWidth();
    if (params != nullptr && border > 0) {
        RECT& r = params->rgrc[0];
        r.left += border;
        r.top += border;
        r.right -= border;
        r.bottom -= border;
    }
    CWnd::OnNcCalcSize(calcValidRects, params);
}

void CDSControl::OnDestroy() {
    CWnd::OnDestroy();
    FreeKeys();
    m_heldPixels.clear();
    m_heldImages.clear();
}

namespace skin {

void PaintParentBackground(CWnd* control, HDC dc) {
    if (control == nullptr || control->m_hWnd == nullptr) return;
    HWND parent = ::GetParent(control->m_hWnd);
    if (parent == nullptr) return;
    if (::SendMessage(parent, DSM_PAINTBACKGROUND, reinterpret_cast<WPARAM>(dc),
                      reinterpret_cast<LPARAM>(control->m_hWnd)) == 0)
        ::SendMessage(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
}

void CaptureParentBackground(CWnd* control, std::uint32_t* pixels) {
    if (control == nullptr || control->m_hWnd == nullptr || pixels == nullptr) return;
    RECT rc;
    ::GetClientRect(control->m_hWnd, &rc);
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0) return;
    HDC screen = ::GetDC(control->m_hWnd);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        PaintParentBackground(control, memory);
        std::memcpy(pixels, bits, static_cast<std::size_t>(w) * h * 4);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ::ReleaseDC(control->m_hWnd, screen);
}

void DrawTwoColourFrame(COLORREF topLeft, const RECT& rect, CDC* dc, COLORREF bottomRight) {
    if (dc == nullptr) return;
    HDC h = dc->GetSafeHdc();
    HPEN first = CreatePen(PS_SOLID, 1, topLeft), second = CreatePen(PS_SOLID, 1, bottomRight);
    HGDIOBJ old = SelectObject(h, first);
    MoveToEx(h, rect.left, rect.bottom - 1, nullptr);
    LineTo(h, rect.left, rect.top);
    LineTo(h, rect.right, rect.top);
    SelectObject(h, second);
    MoveToEx(h, rect.right - 1, rect.top, nullptr);
    LineTo(h, rect.right - 1, rect.bottom - 1);
    LineTo(h, rect.left - 1, rect.bottom - 1);
    SelectObject(h, old);
    DeleteObject(first);
    DeleteObject(second);
}

}  // namespace skin

namespace skin {

void DrawControlNow(CWnd* wnd) {
    if (wnd == nullptr || wnd->m_hWnd == nullptr) return;
    auto* target = dynamic_cast<DSPaintTarget*>(wnd);
    if (target == nullptr) {
        wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return;
    }
    HDC dc = ::GetDC(wnd->m_hWnd);
    if (dc == nullptr) return;
    target->Paint(dc);
    ::ReleaseDC(wnd->m_hWnd, dc);
}

}  // namespace skin
