#include "skin/extended/ds_drag_context.h"

#include <vector>

#include "platform/gdi_surface.h"
#include "platform/icons.h"
#include "skin/engine/blend_blit.h"
#include "skin/engine/pixel_ops.h"
#include "skin/resources/skin_store.h"

namespace {
constexpr WPARAM kEscape = 27;
}  // namespace

CDSDragContext::CDSDragContext(HWND owner) : m_hOwner(owner) {}

// The end of a drag has freed the cursor already.
CDSDragContext::~CDSDragContext() = default;

int CDSDragContext::StartDrag(int x, int y, const DSDragInfo& info) {
    m_info = DSDragInfo{};
    m_info = info;
    m_bDragging = 1;
    m_hPreviousCursor = ::GetCursor();
    Notify(DSDRAG_BEGIN);
    FlushPaint();
    Move(x, y);
    return Track();
}

int CDSDragContext::Track() {
    ::SetCapture(m_hOwner);
    MSG msg;
    for (;;) {
        if (::GetCapture() != m_hOwner) break;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
            case WM_LBUTTONUP:
                if (m_bDragging) Notify(DSDRAG_DROP);
                EndDrag();
                return 1;
            case WM_RBUTTONDOWN:
                EndDrag();
                return 0;
            case WM_MOUSEMOVE:
                if (m_bDragging) {
                    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
                    ::ClientToScreen(msg.hwnd, &p);
                    Move(p.x, p.y);
                }
                break;
            case WM_KEYDOWN:
                if (m_bDragging) OnKey(static_cast<UINT>(msg.wParam), 1);
                if (msg.wParam == kEscape) {
                    EndDrag();
                    return 0;
                }
                break;
            case WM_KEYUP:
                if (m_bDragging) OnKey(static_cast<UINT>(msg.wParam), 0);
                break;
            default:
                ::DispatchMessage(&msg);
                break;
        }
    }
    EndDrag();
    return 0;
}

int CDSDragContext::Move(int x, int y) {
    m_point = {x, y};
    const LRESULT reply = Notify(DSDRAG_MOVE);
    if (HCURSOR cursor = GetCursorForState(static_cast<int>(reply))) ::SetCursor(cursor);
    return DrawFeedback();
}

LRESULT CDSDragContext::EndDrag() {
    ReleaseDrag();
    m_bDragging = 0;
    m_nCursorState = -1;
    if (m_hCursor) {
        // The drag cursor may be the one on the screen: the old one goes back first.
        if (::GetCursor() == m_hCursor) ::SetCursor(m_hPreviousCursor);
        ::DestroyCursor(m_hCursor);
        m_hCursor = nullptr;
    }
    return Notify(DSDRAG_END);
}

void CDSDragContext::OnKey(UINT, int) {}

int CDSDragContext::DrawFeedback() { return 0; }

LRESULT CDSDragContext::Notify(UINT code) {
    NMDSDRAG record{};
    record.hdr.hwndFrom = m_hOwner;
    record.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hOwner));
    record.hdr.code = code;
    record.nValue1 = m_info.nValue1;
    record.nValue2 = m_info.nValue2;
    record.nValue3 = m_info.nValue3;
    HWND parent = ::GetParent(m_hOwner);
    if (!parent) return 0;
    return ::SendMessage(parent, WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

HCURSOR CDSDragContext::GetCursorForState(int state) {
    if (state == m_nCursorState && m_hCursor) return m_hCursor;
    if (m_hCursor) {
        if (::GetCursor() == m_hCursor) ::SetCursor(m_hPreviousCursor);
        ::DestroyCursor(m_hCursor);
        m_hCursor = nullptr;
    }
    const int w = m_info.nWidth, h = m_info.nHeight;
    if (!m_info.pPixels || w <= 0 || h <= 0) return nullptr;
    std::uint32_t* bits = nullptr;
    HBITMAP colour = tarvex::gfx::CreateDib32(w, h, &bits);
    if (!colour) return nullptr;
    std::vector<std::uint32_t> buffer(static_cast<size_t>(w) * h, 0);
    skin::engine::DrawPixelsPlain(buffer.data(), 0, 0, w, h, w, h, m_info.pPixels, 0, 0, w, h, w, h,
                                  0, 0, nullptr);
    std::uint32_t* mark = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(state == 1 ? "DSIMGTREE_ACCEPT" : "DSIMGTREE_REFAUSE", &mark, &info);
    int mw = 0, mh = 0;
    if (mark && info) {
        mw = info->width;
        mh = info->height;
        // Blended by the mark's own alpha (blend mode 3): the picture keeps its alpha.
        skin::engine::DrawPixelsPlain(buffer.data(), 0, 0, mw, mh, w, h, mark, 0, 0, mw, mh, mw, mh,
                                      3, 0, nullptr);
    }
    std::copy(buffer.begin(), buffer.end(), bits);
    std::vector<BYTE> maskRows(static_cast<size_t>((w + 15) / 16 * 2) * h, 0);
    HBITMAP mask = ::CreateBitmap(w, h, 1, 1, maskRows.data());
    ICONINFO icon{FALSE, static_cast<DWORD>(mw / 2), static_cast<DWORD>(mh / 4), mask, colour};
    m_hCursor = ::CreateIconIndirect(&icon);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    m_nCursorState = m_hCursor ? state : -1;
    return m_hCursor;
}

void CDSDragContext::FlushPaint() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
        if (!::GetMessage(&msg, nullptr, WM_PAINT, WM_PAINT)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::DispatchMessage(&msg);
    }
}

void CDSDragContext::ReleaseDrag() {
    DrawFeedback();
    if (::GetCapture() == m_hOwner) ::ReleaseCapture();
}
