#include "console/frame/hq_main_frame_caption.h"

#include <algorithm>

#include "console/data/console_utilities.h"
#include "platform/own_caption.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "skin/controls/ds_title_bar.h"

namespace {

// RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW: the whole window, erased and painted at once.
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
// The system's own caption and frame painting messages.
constexpr UINT kSysPaintCaption = 0xAE;
constexpr UINT kSysPaintFrame = 0xAF;

std::string ReadWindowSetting(const char* key) {
    char value[CHqMainFrameCaption::kSettingLength + 1] = {};
    const std::string ini = GetModuleFolder() + "config.ini";
    GetPrivateProfileString("Window", key, "", value, sizeof value, ini.c_str());
    return value;
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The frame's base handling: its message map, then the default procedure.
LRESULT BaseHandling(CFrameWnd& frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    return frame.CFrameWnd::WindowProc(msg, wParam, lParam);
}

// The base handling with the system-menu style taken away meanwhile, so the system neither
// paints nor tracks its own caption elements.
LRESULT BaseHandlingWithoutSysMenu(CFrameWnd& frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = frame.m_hWnd;
    frame.ModifyStyle(WS_SYSMENU, 0);
    const LRESULT result = BaseHandling(frame, msg, wParam, lParam);
    if (::IsWindow(hwnd))
        ::SetWindowLongPtr(hwnd, GWL_STYLE, ::GetWindowLongPtr(hwnd, GWL_STYLE) | WS_SYSMENU);
    return result;
}

// The cursor point of a non-client message relative to the window's top-left corner.
POINT WindowPoint(HWND hwnd, LPARAM lParam) {
    RECT window{};
    ::GetWindowRect(hwnd, &window);
    return POINT{GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top};
}

}  // namespace

CHqMainFrameCaption::CHqMainFrameCaption() = default;

CHqMainFrameCaption::~CHqMainFrameCaption() = default;

bool CHqMainFrameCaption::HandleMessage(CFrameWnd& frame, UINT msg, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
    switch (msg) {
        case WM_NCCREATE:
            result = OnNcCreate(frame, wParam, lParam);
            return true;
        case WM_NCDESTROY:
            result = OnNcDestroy(frame, wParam, lParam);
            return true;
        default:
            break;
    }
    // Before the title bar exists (and after it is gone) the frame handles everything itself.
    if (!m_pTitleBar) return false;
    switch (msg) {
        case WM_NCCALCSIZE:
            result = OnNcCalcSize(frame, wParam, lParam);
            return true;
        case WM_NCPAINT:
            result = OnNcPaint(frame);
            return true;
        case WM_NCACTIVATE:
            result = OnNcActivate(frame);
            return true;
        case WM_NCHITTEST:
            result = OnNcHitTest(frame, wParam, lParam);
            return true;
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONUP:
            result = OnNcMouse(frame, msg, wParam, lParam);
            return true;
        case WM_SETCURSOR:
            result = OnSetCursor(frame, wParam, lParam);
            return true;
        case WM_SYSCOMMAND:
            result = OnSysCommand(frame, wParam, lParam);
            return true;
        case WM_SETTEXT:
        case kSysPaintCaption:
        case kSysPaintFrame:
            result = OnSetText();
            return true;
        case WM_SIZE:
            result = OnSize(frame, wParam, lParam);
            return true;
        case WM_INITMENUPOPUP:
            result = OnInitMenuPopup(frame, wParam, lParam);
            return true;
        case WM_GETMINMAXINFO:
            result = OnGetMinMaxInfo(frame, wParam, lParam);
            return true;
        default:
            return false;
    }
}

bool CHqMainFrameCaption::IsCaptionShown() const { return m_pTitleBar && m_pTitleBar->IsEnabled(); }

bool CHqMainFrameCaption::CanDraw(CFrameWnd& frame) const {
    return IsCaptionShown() && frame.m_hWnd != nullptr && ::IsWindow(frame.m_hWnd);
}

void CHqMainFrameCaption::SetFullScreen(bool fullScreen) {
    m_bFullScreen = fullScreen;
    if (m_pTitleBar) m_pTitleBar->SetEnabled(fullScreen ? 0 : 1);
}

LRESULT CHqMainFrameCaption::OnNcCreate(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    if (!BaseHandling(frame, WM_NCCREATE, wParam, lParam)) return 0;
    RECT window{};
    ::GetWindowRect(frame.m_hWnd, &window);
    if (const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam))
        window.right = window.left + create->cx;
    m_pTitleBar = std::make_unique<CDSTitleBar>();
    m_pTitleBar->Create(&frame, kTitleBarStyle, 0, 0, window.right - window.left, kTitleBarHeight);
    m_pTitleBar->SetHomePageMode(1);
    m_pTitleBar->SetEnabled(m_bFullScreen ? 0 : 1);
    // The display shows the frame without a window manager's caption around this one.
    ::SetProp(frame.m_hWnd, tarvex::user::kOwnCaptionProp, reinterpret_cast<HANDLE>(1));
    const std::string background = TrimBlanks(ReadWindowSetting("titleback"));
    m_strAboutLibrary = ReadWindowSetting("AbcoutDlg");
    if (!background.empty()) m_pTitleBar->LoadImageFile(background.c_str());
    return 1;
}

LRESULT CHqMainFrameCaption::OnNcCalcSize(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    // Both forms of the message start with the proposed window rectangle.
    if (auto* proposed = reinterpret_cast<RECT*>(lParam); proposed != nullptr && !m_bFullScreen) {
        const int frameWidth = ::GetSystemMetrics(SM_CXFRAME);
        const int frameHeight = ::GetSystemMetrics(SM_CYFRAME);
        const int caption = ::GetSystemMetrics(SM_CYCAPTION);
        proposed->bottom += frameHeight - 3;
        if (::IsZoomed(frame.m_hWnd) || ::IsIconic(frame.m_hWnd)) {
            proposed->top += frameHeight - 3;
        } else {
            proposed->left += 1 - frameWidth;
            proposed->right += frameWidth - 1;
        }
        if (IsCaptionShown()) proposed->top += kCaptionHeight - caption - frameHeight;
    }
    return BaseHandling(frame, WM_NCCALCSIZE, wParam, lParam);
}

LRESULT CHqMainFrameCaption::OnNcPaint(CFrameWnd& frame) {
    if (CanDraw(frame)) m_pTitleBar->Redraw();
    return 0;
}

LRESULT CHqMainFrameCaption::OnNcActivate(CFrameWnd& frame) {
    if (CanDraw(frame)) m_pTitleBar->Redraw();
    return 1;
}

LRESULT CHqMainFrameCaption::OnNcHitTest(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    if (::IsWindow(frame.m_hWnd)) {
        const POINT at = WindowPoint(frame.m_hWnd, lParam);
        if (const LRESULT hit = m_pTitleBar->OnNcMessage(WM_NCHITTEST, at.x, at.y)) return hit;
    }
    return BaseHandling(frame, WM_NCHITTEST, wParam, lParam);
}

LRESULT CHqMainFrameCaption::OnNcMouse(CFrameWnd& frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = frame.m_hWnd;
    const POINT at = WindowPoint(hwnd, lParam);
    LRESULT hit = static_cast<LRESULT>(wParam);
    if (::IsWindow(hwnd)) {
        hit = m_pTitleBar->OnNcMessage(msg, at.x, at.y);
        // The title bar's buttons may have closed the frame.
        if (!::IsWindow(hwnd)) return 0;
    }
    if (msg == WM_NCLBUTTONDOWN && hit == HTCAPTION && ::IsZoomed(hwnd)) {
        RECT window{}, work{};
        ::GetWindowRect(hwnd, &window);
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        if (window.right - window.left >= work.right - work.left &&
            window.bottom - window.top >= work.bottom - work.top) {
            // A maximised frame is not dragged; the press only brings it to the front.
            if (::GetForegroundWindow() != hwnd) {
                ::SetForegroundWindow(hwnd);
                ::PostMessage(hwnd, WM_NULL, 0, 0);
            }
            return HTCAPTION;
        }
    }
    // The title bar's own buttons act on their release.
    if (hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTCLOSE) return 0;
    return BaseHandlingWithoutSysMenu(frame, msg, wParam, lParam);
}

LRESULT CHqMainFrameCaption::OnSetCursor(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    return BaseHandlingWithoutSysMenu(frame, WM_SETCURSOR, wParam, lParam);
}

LRESULT CHqMainFrameCaption::OnSysCommand(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = frame.m_hWnd;
    const LRESULT result = BaseHandling(frame, WM_SYSCOMMAND, wParam, lParam);
    const UINT command = static_cast<UINT>(wParam & 0xFFF0);
    // After a close the frame (and this object with it) may be gone.
    if (command == SC_CLOSE || !::IsWindow(hwnd) || !m_pTitleBar) return result;
    if (!::IsIconic(hwnd)) {
        const DWORD style = m_pTitleBar->GetStyle();
        m_pTitleBar->SetStyle(::IsZoomed(hwnd) ? style & ~kBorderStyle : style | kBorderStyle);
    }
    if (command != SC_MINIMIZE) {
        ::RedrawWindow(hwnd, nullptr, nullptr, kRedrawAll);
        if (CanDraw(frame)) m_pTitleBar->Redraw();
    }
    return result;
}

LRESULT CHqMainFrameCaption::OnSetText() {
    // The system never paints a caption, and the window text stays as it is.
    return kSetTextAnswer;
}

LRESULT CHqMainFrameCaption::OnSize(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = BaseHandling(frame, WM_SIZE, wParam, lParam);
    if (IsCaptionShown() && ::IsWindow(frame.m_hWnd)) {
        RECT window{};
        ::GetWindowRect(frame.m_hWnd, &window);
        m_pTitleBar->SetCaptionRect(0, 0, window.right - window.left, kTitleBarHeight);
        m_pTitleBar->Redraw();
        ::RedrawWindow(frame.m_hWnd, nullptr, nullptr, kRedrawAll);
    }
    return result;
}

LRESULT CHqMainFrameCaption::OnInitMenuPopup(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = BaseHandling(frame, WM_INITMENUPOPUP, wParam, lParam);
    // The system menu's opening would otherwise leave the system's look on the caption.
    if (HIWORD(lParam) != 0 && CanDraw(frame)) m_pTitleBar->Redraw();
    return result;
}

LRESULT CHqMainFrameCaption::OnGetMinMaxInfo(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = BaseHandling(frame, WM_GETMINMAXINFO, wParam, lParam);
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (info == nullptr) return result;
    if (m_bFullScreen) {
        info->ptMinTrackSize = POINT{kFullScreenMinWidth, kFullScreenMinHeight};
        info->ptMaxTrackSize = info->ptMaxSize;
    } else {
        RECT work{};
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        const POINT size{work.right - work.left, work.bottom - work.top};
        info->ptMaxPosition = POINT{0, 0};
        info->ptMaxSize = size;
        info->ptMaxTrackSize = size;
        info->ptMinTrackSize = POINT{kMinWidth, kMinHeight};
    }
    return result;
}

LRESULT CHqMainFrameCaption::OnNcDestroy(CFrameWnd& frame, WPARAM wParam, LPARAM lParam) {
    m_pTitleBar.reset();
    ::RemoveProp(frame.m_hWnd, tarvex::user::kOwnCaptionProp);
    // The frame may delete itself (and this object) in its base handling.
    return BaseHandling(frame, WM_NCDESTROY, wParam, lParam);
}
