// The browser window: a short procedure that hands each message to a handler named after it.
// Its state (a CBrowserView) is made on WM_NCCREATE and freed on WM_NCDESTROY.
#include "browser/browser.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <utility>

#include "browser_text.h"
#include "browser_view.h"
#include "platform/dialog_codes.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

constexpr UINT kNavigateLater = WM_USER + 0x101;  // lParam: a new std::string, freed here
constexpr UINT kReadWhole = WM_USER + 0x102;      // the page shown from its start, read whole
// Both steps are in page pixels: an arrow key or a scroll bar arrow moves 20, one wheel notch 3 *
// 20 = 60.
constexpr int kLineStep = 20;
constexpr int kWheelLines = 3;

// Reads the pointer kept in the window's extra bytes at offset 0. Those bytes start zeroed, so the
// result is null before WM_NCCREATE stores the view and again once WM_NCDESTROY clears it; callers
// must test for that. The handle has to be a window of this class, since another class's extra
// bytes would be taken for a view.
CBrowserView* ViewOf(HWND hwnd) {
    return reinterpret_cast<CBrowserView*>(GetWindowLongPtr(hwnd, 0));
}

// The window's view from WM_NCCREATE to WM_NCDESTROY; null (with `answer` set) outside it.
CBrowserView* BrowserStateFor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer) {
    if (msg == WM_NCCREATE) {
        auto* view = new CBrowserView;
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(view));
        view->SetLinkClick([hwnd](const std::string& url) {
            // Navigating inside the page's own click handling would replace the page under
            // it: the parent is asked now, the navigation follows as a message.
            NMBROWSERNAVIGATE note{};
            note.hdr.hwndFrom = hwnd;
            note.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
            note.hdr.code = kBrowserBeforeNavigate;
            // Points into the caller's string, so the parent may use it only while SendMessage
            // runs and must copy it to keep it.
            note.url = url.c_str();
            note.cancel = FALSE;
            if (HWND parent = GetParent(hwnd))
                SendMessage(parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
            if (note.cancel || !IsWindow(hwnd)) return;
            // The address is copied because the message is handled after this callback has
            // returned. A successful post hands the copy to the window procedure; a failed one
            // leaves it here to be deleted.
            auto* later = new std::string(url);
            if (!PostMessage(hwnd, kNavigateLater, 0, reinterpret_cast<LPARAM>(later)))
                delete later;
        });
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    if (msg == WM_NCDESTROY) {
        delete ViewOf(hwnd);
        // Cleared so that a message arriving after the delete finds null and goes to the default
        // handling instead of a freed view.
        SetWindowLongPtr(hwnd, 0, 0);
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    CBrowserView* view = ViewOf(hwnd);
    // A window can receive messages ahead of WM_NCCREATE, such as WM_GETMINMAXINFO; they are
    // answered here without a view.
    if (view == nullptr) answer = DefWindowProc(hwnd, msg, wp, lp);
    return view;
}

// Gives both bars their range, page and position from the view, so it must follow whatever changes
// the layout, size or scroll position. The range's end is inclusive: content 1000 high in a view
// 300 high gives nMax 999 and nPage 300, and the thumb stops at 999 - 300 + 1 = 700. A bar whose
// page covers its whole range is hidden.
void UpdateScrollBars(HWND hwnd, CBrowserView& view) {
    SCROLLINFO v{};
    v.cbSize = sizeof v;
    v.fMask = SIF_ALL;
    v.nMin = 0;
    v.nMax = std::max(0, view.ContentHeight() - 1);
    v.nPage = static_cast<UINT>(std::max(0, view.Height()));
    v.nPos = view.ScrollY();
    SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
    // Setting the vertical bar can show or hide it, which changes the client width and may come
    // back through WM_SIZE. The horizontal values are therefore read from the view only after that
    // call.
    SCROLLINFO h = v;
    h.nMax = std::max(0, view.ContentWidth() - 1);
    h.nPage = static_cast<UINT>(std::max(0, view.Width()));
    h.nPos = view.ScrollX();
    SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
}

// A page shown from its start is read whole before anything asks what it holds or moves in it
// (or when the queue gets to it): the scroll bars take its length, and it is drawn again.
CBrowserView& Whole(HWND hwnd, CBrowserView& view) {
    if (view.CompleteLoad()) {
        UpdateScrollBars(hwnd, view);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return view;
}

// Callers may pass positions outside the page, as ScrollTo brings them into range. When the
// position stays the same, for instance at the end of the page, neither the bars nor the window
// are touched.
void Scrolled(HWND hwnd, CBrowserView& view, int x, int y) {
    if (!view.ScrollTo(x, y)) return;
    UpdateScrollBars(hwnd, view);
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT OnPaint(HWND hwnd, CBrowserView& view) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    view.Paint(dc, ps.rcPaint);
    EndPaint(hwnd, &ps);
    return 0;
}

// The bars are set after Resize because it lays the page out again, may move the scroll position
// and may read a pending page whole, each of which changes their values.
LRESULT OnSize(HWND hwnd, CBrowserView& view, LPARAM lp) {
    view.Resize(LOWORD(lp), HIWORD(lp));
    UpdateScrollBars(hwnd, view);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// The new position a scroll bar's request asks for.
int ScrollRequest(int code, int position, int page, int track) {
    switch (code) {
        case SB_LINEUP:
            return position - kLineStep;
        case SB_LINEDOWN:
            return position + kLineStep;
        case SB_PAGEUP:
            // A page step leaves one line step of the old view in sight: 300 high moves 280. The
            // lower limit keeps a very low view moving: 30 high moves 20, not 10.
            return position - std::max(kLineStep, page - kLineStep);
        case SB_PAGEDOWN:
            return position + std::max(kLineStep, page - kLineStep);
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return track;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            // Far beyond the height of a page; ScrollTo cuts it back to the last position.
            return 1 << 30;
        default:
            return position;
    }
}

LRESULT OnVScroll(HWND hwnd, CBrowserView& view, WPARAM wp) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The track position is fetched here because the message itself carries only 16 bits of it,
    // too few for a long page.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd, SB_VERT, &info);
    Scrolled(hwnd, view, view.ScrollX(),
             ScrollRequest(LOWORD(wp), view.ScrollY(), view.Height(), info.nTrackPos));
    return 0;
}

LRESULT OnHScroll(HWND hwnd, CBrowserView& view, WPARAM wp) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(hwnd, SB_HORZ, &info);
    Scrolled(hwnd, view, ScrollRequest(LOWORD(wp), view.ScrollX(), view.Width(), info.nTrackPos),
             view.ScrollY());
    return 0;
}

LRESULT OnMouseWheel(HWND hwnd, CBrowserView& view, WPARAM wp) {
    // A positive delta means the wheel turned away from the user, hence the subtraction: a delta
    // of 240 is 2 notches and moves the page up 120 pixels.
    const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
    Scrolled(hwnd, view, view.ScrollX(), view.ScrollY() - notches * kWheelLines * kLineStep);
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, CBrowserView& view, WPARAM wp) {
    int y = view.ScrollY();
    switch (wp) {
        case VK_UP:
            y -= kLineStep;
            break;
        case VK_DOWN:
            y += kLineStep;
            break;
        case VK_PRIOR:
            y -= std::max(kLineStep, view.Height() - kLineStep);
            break;
        case VK_NEXT:
            y += std::max(kLineStep, view.Height() - kLineStep);
            break;
        case VK_HOME:
            y = 0;
            break;
        case VK_END:
            // One view height past the last position, which ScrollTo corrects. The height is that
            // of the whole page, as the caller has completed a pending one.
            y = view.ContentHeight();
            break;
        default:
            return DefWindowProc(hwnd, WM_KEYDOWN, wp, 0);
    }
    Scrolled(hwnd, view, view.ScrollX(), y);
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, CBrowserView& view, LPARAM lp) {
    if (view.MouseMove(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnLButtonDown(HWND hwnd, CBrowserView& view, LPARAM lp) {
    // A click does not give a window the keyboard by itself; without this the scrolling keys would
    // not arrive.
    SetFocus(hwnd);
    if (view.ButtonDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnLButtonUp(HWND hwnd, CBrowserView& view, LPARAM lp) {
    const bool redraw = view.ButtonUp(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    // ButtonUp can run the link callback, which asks the parent, and the parent may destroy this
    // window meanwhile. The result is held in a local and the view is not used again after the
    // call.
    if (redraw && IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnSetCursor(HWND hwnd, CBrowserView& view, WPARAM wp, LPARAM lp) {
    // Over the scroll bars and borders the default handling picks the cursor.
    if (LOWORD(lp) != HTCLIENT) return DefWindowProc(hwnd, WM_SETCURSOR, wp, lp);
    SetCursor(LoadCursor(nullptr, view.Cursor() == "pointer" ? IDC_HAND : IDC_ARROW));
    return TRUE;
}

LRESULT OnNavigateLater(HWND hwnd, LPARAM lp) {
    // Takes over the string posted by the link callback and frees it on return. The parent was
    // already asked at the click, so the navigation goes ahead directly.
    std::unique_ptr<std::string> address(reinterpret_cast<std::string*>(lp));
    if (address) BrowserNavigate(hwnd, *address);
    return 0;
}

LRESULT BrowserWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    CBrowserView* view = BrowserStateFor(hwnd, msg, wp, lp, answer);
    if (view == nullptr) {
        // With no view left the navigation is dropped, but the string it carries still has to be
        // freed.
        if (msg == kNavigateLater) delete reinterpret_cast<std::string*>(lp);
        return answer;
    }
    switch (msg) {
        case WM_PAINT:
            // Painting works on the pending start as it stands; reading the page whole here would
            // undo the gain of showing its start first.
            return OnPaint(hwnd, *view);
        case WM_ERASEBKGND:
            // Reports the background as erased: Paint fills it itself, and erasing first would
            // flicker.
            return 1;
        case WM_SIZE:
            return OnSize(hwnd, *view, lp);
        case WM_VSCROLL:
            return OnVScroll(hwnd, Whole(hwnd, *view), wp);
        case WM_HSCROLL:
            return OnHScroll(hwnd, Whole(hwnd, *view), wp);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(hwnd, Whole(hwnd, *view), wp);
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, Whole(hwnd, *view), wp);
        case WM_GETDLGCODE:
            // Inside a dialog this brings the arrow keys here instead of letting them move the
            // focus between controls.
            return DLGC_WANTARROWS;
        case WM_MOUSEMOVE:
            return OnMouseMove(hwnd, Whole(hwnd, *view), lp);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(hwnd, Whole(hwnd, *view), lp);
        case WM_LBUTTONUP:
            return OnLButtonUp(hwnd, Whole(hwnd, *view), lp);
        case kReadWhole:
            // Does nothing if another message has already had the page read whole.
            Whole(hwnd, *view);
            return 0;
        case WM_SETCURSOR:
            return OnSetCursor(hwnd, *view, wp, lp);
        case kNavigateLater:
            return OnNavigateLater(hwnd, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

void Show(HWND hwnd, CBrowserView& view, std::string utf8, const std::string& folder,
          const std::string& address) {
    // Must precede Load, which uses it for the layout width. With a client 800 wide and a hidden
    // bar of 17, a tall page's start is laid out at 783, the width left once the bar shows.
    view.SetVerticalBarWidth(
        (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL) != 0 ? 0 : GetSystemMetrics(SM_CXVSCROLL));
    view.Load(std::move(utf8), folder, address);
    UpdateScrollBars(hwnd, view);
    // The view may have been laid out for a scroll bar the page then did not bring: it takes
    // the client area as it is.
    RECT client{};
    GetClientRect(hwnd, &client);
    if (client.right != view.Width() || client.bottom != view.Height()) {
        view.Resize(client.right, client.bottom);
        UpdateScrollBars(hwnd, view);
    }
    const RECT& changed = view.Changed();
    // An empty rectangle means the added text fell out of sight, so nothing is redrawn.
    if (changed.right > changed.left && changed.bottom > changed.top)
        InvalidateRect(hwnd, &changed, FALSE);
    if (view.Pending()) PostMessage(hwnd, kReadWhole, 0, 0);
}

}  // namespace

bool RegisterBrowserWindowClass() {
    // Registration runs on the first call only, and later calls return that first result.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = BrowserWindowProc;
        // Room for the one pointer that ViewOf reads.
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kBrowserWindowClass;
        return RegisterClass(&wc) != 0;
    }();
    return registered;
}

bool BrowserNavigate(HWND browser, const std::string& address) {
    CBrowserView* view = ViewOf(browser);
    if (view == nullptr) return false;
    if (address == "about:blank") {
        Show(browser, *view, std::string(), std::string(), address);
        return true;
    }
    const std::string file = view->Container().LocalFile(address);
    // Only an absolute path is accepted; otherwise the shown page stays. The leading slash also
    // guarantees that the search for the last slash below succeeds.
    if (file.empty() || file.front() != '/') return false;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // Read in one piece: a report page runs to megabytes.
    const std::streamoff size = in.tellg();
    std::string bytes;
    // For an empty file, or when the size cannot be told (-1), the bytes stay empty and an empty
    // page is shown.
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(bytes.data(), size);
        // Cut to what was really read, in case the file became shorter after its size was taken.
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    }
    const std::size_t slash = file.rfind('/');
    // The folder keeps its final slash: "/a/b/page.htm" gives "/a/b/".
    Show(browser, *view, browser::AcpToUtf8(std::move(bytes)), file.substr(0, slash + 1), address);
    return true;
}

// The address is the same on each call, so repeated calls with the same folder and a growing page
// let Load parse only the added text.
bool BrowserLoadDocument(HWND browser, const std::string& html, const std::string& baseFolder) {
    CBrowserView* view = ViewOf(browser);
    if (view == nullptr) return false;
    Show(browser, *view, browser::AcpToUtf8(html), baseFolder, "about:blank");
    return true;
}

std::string BrowserAddress(HWND browser) {
    CBrowserView* view = ViewOf(browser);
    return view != nullptr ? view->Address() : std::string();
}

int BrowserContentHeight(HWND browser) {
    CBrowserView* view = ViewOf(browser);
    return view != nullptr ? Whole(browser, *view).ContentHeight() : 0;
}

// A pending page need not be read whole for this, since CompleteLoad keeps the scroll position.
int BrowserScrollY(HWND browser) {
    CBrowserView* view = ViewOf(browser);
    return view != nullptr ? view->ScrollY() : 0;
}

// Reads a pending page whole first, as the link may stand beyond its start.
bool BrowserFindLink(HWND browser, const std::string& address, RECT& where) {
    CBrowserView* view = ViewOf(browser);
    return view != nullptr && Whole(browser, *view).FindLink(address, where);
}

std::vector<RECT> BrowserFindElements(HWND browser, const std::string& selector) {
    CBrowserView* view = ViewOf(browser);
    return view != nullptr ? Whole(browser, *view).FindElements(selector) : std::vector<RECT>();
}
