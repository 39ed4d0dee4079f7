#include "console/controls/float_win.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "console/core/hq_base_app.h"
#include "console/frame/frame_skin_drawing.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "platform/window_animation.h"
#include "skin/render/ds_back_buffer.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

constexpr int kImageMaxHeight = 29;

// Program-wide, as the strip is: its window handles and its picture.
std::map<HWND, CFloatWin*>& Handles() {
    static std::map<HWND, CFloatWin*> handles;
    return handles;
}

CDSBackBuffer& StripBuffer() {
    static CDSBackBuffer buffer;
    return buffer;
}

std::string& SharedCaption() {
    static std::string caption;
    return caption;
}

FloatTitleItem Button(const CRect& rect, const char* normal, const char* over, const char* down,
                      UINT command) {
    FloatTitleItem item;
    item.m_rect = rect;
    item.m_strImages[0] = normal;
    item.m_strImages[1] = over;
    item.m_strImages[2] = down;
    item.m_nCommand = command;
    return item;
}

void RegisterStripClass(const char* name, WNDPROC proc) {
    const HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASS existing{};
    if (::GetClassInfo(instance, name, &existing)) return;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = name;
    if (::RegisterClass(&wc) == 0) throw std::runtime_error("Error Registering Class\n");
}

}  // namespace

CFloatWin::CFloatWin() = default;

CFloatWin::~CFloatWin() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    for (auto it = Handles().begin(); it != Handles().end();) {
        if (it->second == this)
            it = Handles().erase(it);
        else
            ++it;
    }
}

CRect CFloatWin::StripRect(int screenWidth, int mode) {
    switch (mode) {
        case kLeftThird:
            return CRect(0, 0, screenWidth / 3, kHeight);
        case kRightThird:
            return CRect(screenWidth * 2 / 3, 0, screenWidth, kHeight);
        default:
            return CRect(screenWidth / 4, 0, screenWidth * 3 / 4, kHeight);
    }
}

std::vector<POINT> CFloatWin::Outline(int width, int mode) {
    std::vector<POINT> points{{0, 0}, {width, 0}, {width - kHeight, kHeight}, {kHeight, kHeight}};
    if (mode == kLeftThird) points[3] = POINT{0, kHeight};
    if (mode == kRightThird) points[2] = POINT{width, kHeight};
    return points;
}

std::vector<FloatTitleItem> CFloatWin::LayoutItems(const CRect& client) {
    const int side = client.Height();
    std::vector<FloatTitleItem> items;
    int right = client.right;
    items.push_back(Button(CRect(right - side, client.top, right, client.bottom),
                           "TITLEBAR_CLOSE_NOR", "TITLEBAR_CLOSE_OVER", "TITLEBAR_CLOSE_DOWN",
                           SC_CLOSE));
    right -= side;
    items.push_back(Button(CRect(right - side, client.top, right, client.bottom),
                           "TITLEBAR_REVERT_NOR", "TITLEBAR_REVERT_OVER", "TITLEBAR_REVERT_DOWN",
                           SC_RESTORE));
    right -= side;
    items.push_back(Button(CRect(right - side, client.top, right, client.bottom),
                           "TITLEBAR_MINBOX_NOR", "TITLEBAR_MINBOX_OVER", "TITLEBAR_MINBOX_DOWN",
                           SC_MINIMIZE));
    right -= side;
    items.push_back(Button(CRect(right - 1, client.top, right, client.bottom),
                           "STATUSBAR_SEPARATOR", "STATUSBAR_SEPARATOR", "STATUSBAR_SEPARATOR", 0));
    return items;
}

CFloatWin* CFloatWin::FromHandle(HWND hwnd) {
    const auto it = Handles().find(hwnd);
    return it != Handles().end() ? it->second : nullptr;
}

const std::string& CFloatWin::Caption() { return SharedCaption(); }

void CFloatWin::SetCaption(const char* text) { SharedCaption() = text != nullptr ? text : ""; }

BOOL CFloatWin::CreatePopup(CWnd* owner) {
    m_nPosMode = kCentreHalf;
    m_rcWindow = StripRect(::GetSystemMetrics(SM_CXSCREEN), m_nPosMode);
    m_hOwner = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
    try {
        RegisterStripClass(m_strClassName.c_str(), &CFloatWin::StripProc);
    } catch (const std::runtime_error&) {
        return 0;
    }
    SetCaption("");
    m_hWnd = ::CreateWindowEx(WS_EX_STATICEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                              m_strClassName.c_str(), "", WS_POPUP, m_rcWindow.left, m_rcWindow.top,
                              m_rcWindow.Width(), m_rcWindow.Height(), m_hOwner, nullptr,
                              AfxGetInstanceHandle(), this);
    if (m_hWnd == nullptr) return 0;
    SetWindowRegion(nullptr);
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    m_items = LayoutItems(client);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, m_rcWindow.left, m_rcWindow.top, m_rcWindow.Width(),
                   m_rcWindow.Height(), SWP_HIDEWINDOW | SWP_NOACTIVATE);
    return 1;
}

void CFloatWin::SetWindowRegion(HRGN region) {
    if (m_hWnd == nullptr) return;
    if (region == nullptr) {
        const std::vector<POINT> outline = Outline(m_rcWindow.Width(), m_nPosMode);
        region = ::CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), WINDING);
    }
    ::SetWindowRgn(m_hWnd, region, TRUE);
    m_hRegion = region;
}

void CFloatWin::AnimateShow() {
    if (m_hWnd == nullptr) return;
    ::SetFocus(m_hWnd);
    ::AnimateWindow(m_hWnd, 500, AW_SLIDE | AW_VER_POSITIVE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CFloatWin::AnimateHide() {
    if (m_hWnd != nullptr) ::AnimateWindow(m_hWnd, 300, AW_HIDE | AW_VER_NEGATIVE);
}

bool CFloatWin::IsCursorInside() const {
    POINT cursor;
    ::GetCursorPos(&cursor);
    return m_rcWindow.PtInRect(cursor) != FALSE;
}

void CFloatWin::Draw(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, frame_skin::Colour(skin::kDialogBackColour));
    const HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_COMMAND"));
    buffer.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    buffer.m_nBkMode = 1;
    const std::string& caption = Caption();
    if (!caption.empty()) {
        const RECT all{0, 0, width, height};
        buffer.DrawText(caption.c_str(), static_cast<int>(caption.size()), &all,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE, FALSE);
    }
    for (const FloatTitleItem& item : m_items) {
        const std::string& key = item.m_strImages[std::clamp(item.m_nState, 0, 2)];
        if (!key.empty()) {
            const SIZE image = frame_skin::ImageSize(key.c_str());
            const int left = item.m_rect.left + (item.m_rect.Width() - image.cx) / 2;
            const int top = item.m_rect.top + 1;
            frame_skin::DrawImage(
                buffer, key.c_str(),
                RECT{left, top, left + image.cx, top + std::min<int>(image.cy, kImageMaxHeight)});
        }
        if (!item.m_strIcon.empty()) {
            const SIZE icon = frame_skin::ImageSize(item.m_strIcon.c_str());
            frame_skin::DrawImageAt(buffer, item.m_strIcon.c_str(), item.m_rect.right - 2 - icon.cx,
                                    item.m_rect.top + (item.m_rect.Height() - icon.cy) / 2);
        }
        if (!item.m_strText.empty()) {
            const RECT text{item.m_rect.left + 2, item.m_rect.top, item.m_rect.right,
                            item.m_rect.bottom};
            buffer.DrawText(item.m_strText.c_str(), static_cast<int>(item.m_strText.size()), &text,
                            DT_VCENTER | DT_SINGLELINE, FALSE);
        }
    }
    buffer.SelectFont(oldFont);
}

bool CFloatWin::MouseMove(CPoint point) {
    bool changed = false;
    for (FloatTitleItem& item : m_items) {
        const int state =
            item.m_rect.PtInRect(point) ? FloatTitleItem::kHover : FloatTitleItem::kNormal;
        changed |= item.m_nState != state;
        item.m_nState = state;
    }
    return changed;
}

bool CFloatWin::MousePress(CPoint point) {
    for (FloatTitleItem& item : m_items) {
        if (!item.m_rect.PtInRect(point)) continue;
        const bool changed = item.m_nState != FloatTitleItem::kPressed;
        item.m_nState = FloatTitleItem::kPressed;
        return changed;
    }
    return false;
}

int CFloatWin::MouseRelease(CPoint point, bool* changed) {
    *changed = false;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        FloatTitleItem& item = m_items[i];
        if (!item.m_rect.PtInRect(point)) continue;
        *changed = item.m_nState != FloatTitleItem::kHover;
        item.m_nState = FloatTitleItem::kHover;
        return static_cast<int>(i);
    }
    return -1;
}

bool CFloatWin::MouseLeave() {
    bool changed = false;
    for (FloatTitleItem& item : m_items) {
        changed |= item.m_nState != FloatTitleItem::kNormal;
        item.m_nState = FloatTitleItem::kNormal;
    }
    return changed;
}

HWND CFloatWin::MainWindow() const {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        if (CFrameWnd* frame = app->GetMainFrame()) return frame->GetSafeHwnd();
    return m_hOwner;
}

LRESULT CFloatWin::StripProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (auto* strip = static_cast<CFloatWin*>(cs->lpCreateParams)) {
            strip->m_hWnd = hwnd;
            Handles()[hwnd] = strip;
        }
    }
    CFloatWin* strip = FromHandle(hwnd);
    if (message == WM_NCDESTROY) {
        Handles().erase(hwnd);
        if (strip != nullptr && strip->m_hWnd == hwnd) strip->m_hWnd = nullptr;
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    if (strip == nullptr) return ::DefWindowProc(hwnd, message, wParam, lParam);
    return strip->OnMessage(message, wParam, lParam);
}

LRESULT CFloatWin::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_PRINT:
        case WM_PRINTCLIENT:
            OnPrint(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEMOVE:
            OnMouseMove(point);
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(point);
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(point);
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_SIZE:
            OnSize();
            return 0;
        default:
            return ::DefWindowProc(m_hWnd, message, wParam, lParam);
    }
}

void CFloatWin::OnPaint() {
    StripBuffer().PaintWindow(m_hWnd,
                              [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

void CFloatWin::OnPrint(HDC dc) {
    StripBuffer().PaintClient(m_hWnd, dc,
                              [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

void CFloatWin::RedrawIfChanged(bool changed) {
    if (!changed || m_hWnd == nullptr) return;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CFloatWin::OnMouseMove(CPoint point) {
    const bool changed = MouseMove(point);
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE | TME_HOVER;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = 1;
        m_bTracking = ::TrackMouseEvent(&track) ? 1 : 0;
    }
    RedrawIfChanged(changed);
}

void CFloatWin::OnLButtonDown(CPoint point) { RedrawIfChanged(MousePress(point)); }

void CFloatWin::OnLButtonUp(CPoint point) {
    bool changed = false;
    const int index = MouseRelease(point, &changed);
    if (index >= 0) {
        const FloatTitleItem& item = m_items[static_cast<std::size_t>(index)];
        const HWND main = MainWindow();
        if (main != nullptr && ::IsWindow(main)) {
            // Restoring leaves full-screen mode the way the Escape key does.
            if (item.m_nCommand == SC_RESTORE)
                ::PostMessage(main, WM_KEYDOWN, VK_ESCAPE, 0);
            else if (item.m_nCommand != 0)
                ::PostMessage(main, WM_SYSCOMMAND, item.m_nCommand,
                              MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        }
    }
    RedrawIfChanged(changed);
}

void CFloatWin::OnMouseLeave() {
    m_bTracking = 0;
    MouseLeave();
    if (::IsWindowVisible(m_hWnd)) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
}

void CFloatWin::OnSize() {
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    m_items = LayoutItems(client);
    if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
        RECT r;
        ::GetClientRect(m_hWnd, &r);
        ::PostMessage(child, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right, r.bottom));
    }
}
