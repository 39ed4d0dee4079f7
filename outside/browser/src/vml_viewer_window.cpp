// The drawing viewer's window: a short procedure handing each message to a handler named
// after it, the state's life from WM_NCCREATE to WM_NCDESTROY, and the public calls.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "browser/vml_viewer.h"
#include "browser_text.h"
#include "platform/control_factory.h"
#include "platform/dialog_codes.h"
#include "platform/gdi.h"
#include "platform/header_controls.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "vml_local_path.h"
#include "vml_render.h"
#include "vml_viewer_state.h"

namespace {

// Sizes and steps are in pixels. The tab width is the distance from one tab's start to the next;
// PaintStrip and StripTabAt must both go by it, or clicks would land on the wrong tab.
constexpr int kStripHeight = 24;
constexpr int kStripTabWidth = 40;
constexpr int kViewerLineStep = 20;
constexpr int kViewerWheelLines = 3;

// Reads the pointer kept in the window's extra bytes, which RegisterVmlViewerClass reserves. It
// does not check the window's class, so use VmlViewerStateOf for a handle from outside.
VmlViewerState* RawState(HWND hwnd) {
    return reinterpret_cast<VmlViewerState*>(GetWindowLongPtr(hwnd, 0));
}

// Ties the state's life to the window's. A null return means that the message is already dealt
// with and `answer` holds its result; this includes messages that come before WM_NCCREATE, when
// there is no state yet.
VmlViewerState* ViewerStateFor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& answer) {
    if (msg == WM_NCCREATE) {
        auto* state = new VmlViewerState(hwnd, vml::DrawingsFolder());
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    if (msg == WM_NCDESTROY) {
        delete RawState(hwnd);
        // The slot is cleared before the default handling, so a lookup made from then on finds
        // null and not the freed state.
        SetWindowLongPtr(hwnd, 0, 0);
        answer = DefWindowProc(hwnd, msg, wp, lp);
        return nullptr;
    }
    VmlViewerState* state = RawState(hwnd);
    if (state == nullptr) answer = DefWindowProc(hwnd, msg, wp, lp);
    return state;
}

// The strip shows with two or more pages. Its height is also the offset between the client area's
// top and the drawing's, so painting, hit tests and scrolling all take it from here.
int StripHeight(const VmlViewerState& state) {
    return state.model.Pages().size() > 1 ? kStripHeight : 0;
}

// The strip tab under client point (x, y), or -1.
int StripTabAt(const VmlViewerState& state, int x, int y) {
    // The test for x < 2 is needed because integer division rounds toward zero: x = 1 would
    // otherwise give tab 0. For x = 85 the index is 83 / 40 = 2, the third tab.
    if (StripHeight(state) == 0 || y < 0 || y >= kStripHeight || x < 2) return -1;
    const int index = (x - 2) / kStripTabWidth;
    return index < static_cast<int>(state.model.Pages().size()) ? index : -1;
}

// Clamps the scroll position first and then reports it to both bars, so callers may store any
// wanted position and call this.
void UpdateViewerScrollBars(VmlViewerState& state, int contentWidth, int contentHeight) {
    const int visibleHeight = std::max(0, state.height - StripHeight(state));
    // With content 1000 high, a client height of 324 and a strip of 24, 300 pixels are visible and
    // scrollY ends at 700.
    state.scrollY = std::clamp(state.scrollY, 0, std::max(0, contentHeight - visibleHeight));
    state.scrollX = std::clamp(state.scrollX, 0, std::max(0, contentWidth - state.width));
    SCROLLINFO v{};
    v.cbSize = sizeof v;
    v.fMask = SIF_ALL;
    // The range is inclusive and the bar stops at nMax - nPage + 1: 999 - 300 + 1 = 700, the same
    // limit as the clamp above.
    v.nMax = std::max(0, contentHeight - 1);
    v.nPage = static_cast<UINT>(visibleHeight);
    v.nPos = state.scrollY;
    SetScrollInfo(state.window, SB_VERT, &v, TRUE);
    SCROLLINFO h = v;
    h.nMax = std::max(0, contentWidth - 1);
    h.nPage = static_cast<UINT>(std::max(0, state.width));
    h.nPos = state.scrollX;
    SetScrollInfo(state.window, SB_HORZ, &h, TRUE);
}

void PaintStrip(HDC dc, const VmlViewerState& state) {
    RECT strip{0, 0, state.width, kStripHeight};
    HBRUSH back = CreateSolidBrush(RGB(0xE8, 0xEC, 0xF2));
    FillRect(dc, &strip, back);
    DeleteObject(back);
    SetBkMode(dc, TRANSPARENT);
    HBRUSH edge = CreateSolidBrush(RGB(0x8A, 0x96, 0xA8));
    // The brushes serve all tabs and are deleted after the loop; without that each paint would
    // leak GDI objects.
    HBRUSH selected = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    for (std::size_t i = 0; i < state.model.Pages().size(); ++i) {
        // Tab 0 spans x from 2 to 40 and tab 1 from 42 to 80. StripTabAt counts the two pixels
        // between them to the tab on the left.
        RECT tab{2 + static_cast<int>(i) * kStripTabWidth, 3,
                 static_cast<int>(i + 1) * kStripTabWidth, kStripHeight - 2};
        if (i == state.model.CurrentPage()) FillRect(dc, &tab, selected);
        FrameRect(dc, &tab, edge);
        const std::u16string label = browser::Utf8ToWide(std::to_string(i + 1));
        SetTextColor(dc, RGB(0x20, 0x28, 0x34));
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(label.c_str()), static_cast<int>(label.size()),
                  &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    DeleteObject(edge);
    DeleteObject(selected);
}

// Only the part asked for is drawn: after a scroll that is the band the move uncovered.
LRESULT OnViewerPaint(HWND hwnd, VmlViewerState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const int strip = StripHeight(state);
    RECT drawing{0, strip, state.width, state.height};
    RECT dirty{};
    // False when just the strip needs painting; the page is then not rendered at all.
    if (IntersectRect(&dirty, &drawing, &ps.rcPaint)) {
        // The last two arguments turn the client corner into page coordinates: with a strip of 24,
        // scrollY 100 and dirty.top 224, rendering starts at page y 300.
        const vml::RenderedPage page(state.list, dirty.right - dirty.left, dirty.bottom - dirty.top,
                                     state.scrollX + dirty.left, state.scrollY + dirty.top - strip);
        if (page.Ok()) {
            BitBlt(dc, dirty.left, dirty.top, page.Width(), page.Height(), page.Dc(), 0, 0,
                   SRCCOPY);
        } else {
            // Background erasing is turned off in the window procedure, so without this fill old
            // pixels would stay when rendering fails.
            HBRUSH white = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
            FillRect(dc, &dirty, white);
            DeleteObject(white);
        }
    }
    if (strip > 0 && ps.rcPaint.top < strip) PaintStrip(dc, state);
    // Must be reached on every path after BeginPaint: it releases the device context and ends the
    // paint.
    EndPaint(hwnd, &ps);
    return 0;
}

// The cap comes before the cast because converting a double beyond the range of int is undefined.
// Rounding up keeps a partly covered last pixel reachable: 800.2 gives 801.
int ContentWidth(const VmlViewerState& state) {
    return static_cast<int>(std::ceil(std::min(state.list.width, 1e6)));
}
int ContentHeight(const VmlViewerState& state) {
    return static_cast<int>(std::ceil(std::min(state.list.height, 1e6)));
}

// The new size is stored first because the clamp reads it: enlarging a window that is scrolled to
// the end pulls the position back.
LRESULT OnViewerSize(VmlViewerState& state, LPARAM lp) {
    state.width = LOWORD(lp);
    state.height = HIWORD(lp);
    UpdateViewerScrollBars(state, ContentWidth(state), ContentHeight(state));
    InvalidateRect(state.window, nullptr, FALSE);
    return 0;
}

// The item under client point (x, y), or null (the strip included).
const vml::DisplayItem* ItemAt(const VmlViewerState& state, int x, int y) {
    // The reverse of the offset used in painting: the strip is taken off and the scroll position
    // added. The pointer leads into state.list and is void once that list is made again.
    const int strip = StripHeight(state);
    if (y < strip) return nullptr;
    return vml::HitTest(state.list, x + state.scrollX, y - strip + state.scrollY);
}

// `x` and `y` are wanted positions and may lie outside the content; the scroll bar update brings
// them into range, so the distance moved is taken from the state afterwards.
void ScrollViewerTo(VmlViewerState& state, int x, int y) {
    // Parts still waiting to be painted are painted where the page stands now, so the move
    // below carries them along with the rest.
    UpdateWindow(state.window);
    const int oldX = state.scrollX, oldY = state.scrollY;
    state.scrollX = x;
    state.scrollY = y;
    UpdateViewerScrollBars(state, ContentWidth(state), ContentHeight(state));
    // At an edge the clamp undoes the request, and nothing needs to move.
    if (state.scrollX == oldX && state.scrollY == oldY) return;
    // What stays in view moves with the page; only the band it uncovers is drawn again.
    const RECT drawing{0, StripHeight(state), state.width, state.height};
    // Going from scrollY 0 to 20 moves the pixels by -20 and uncovers a band 20 high at the
    // bottom. The rectangle is both scroll area and clip, which keeps the tab strip in place.
    ScrollWindow(state.window, oldX - state.scrollX, oldY - state.scrollY, &drawing, &drawing);
}

// Turns a scroll bar code into a wanted position, which is not yet clamped; ScrollViewerTo does
// that.
int ViewerScrollRequest(int code, int position, int page, int track) {
    switch (code) {
        case SB_LINEUP:
            return position - kViewerLineStep;
        case SB_LINEDOWN:
            return position + kViewerLineStep;
        case SB_PAGEUP:
            // A page step keeps one line step of the old view in sight: 300 visible pixels move by
            // 280. The minimum keeps a very low window moving: 30 visible pixels still move by 20.
            return position - std::max(kViewerLineStep, page - kViewerLineStep);
        case SB_PAGEDOWN:
            return position + std::max(kViewerLineStep, page - kViewerLineStep);
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return track;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            // Far beyond any content, whose size is capped at a million, so the clamp turns it
            // into the end.
            return 1 << 30;
        // Codes such as SB_ENDSCROLL ask for no move.
        default:
            return position;
    }
}

LRESULT OnViewerVScroll(VmlViewerState& state, WPARAM wp) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The thumb position is asked for because the message itself carries just 16 bits of it, while
    // the content may be up to a million pixels high.
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(state.window, SB_VERT, &info);
    ScrollViewerTo(state, state.scrollX,
                   ViewerScrollRequest(LOWORD(wp), state.scrollY, state.height - StripHeight(state),
                                       info.nTrackPos));
    return 0;
}

LRESULT OnViewerHScroll(VmlViewerState& state, WPARAM wp) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(state.window, SB_HORZ, &info);
    ScrollViewerTo(state,
                   ViewerScrollRequest(LOWORD(wp), state.scrollX, state.width, info.nTrackPos),
                   state.scrollY);
    return 0;
}

LRESULT OnViewerMouseWheel(VmlViewerState& state, WPARAM wp) {
    // A positive delta means the wheel was turned away from the user and scrolls up: 240 is two
    // notches, so scrollY falls by 2 * 3 * 20 = 120.
    const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
    ScrollViewerTo(state, state.scrollX,
                   state.scrollY - notches * kViewerWheelLines * kViewerLineStep);
    return 0;
}

LRESULT OnViewerKeyDown(HWND hwnd, VmlViewerState& state, WPARAM wp, LPARAM lp) {
    // The same step as a click in the scroll bar's page area, so both ways of paging agree.
    const int page = std::max(kViewerLineStep, state.height - StripHeight(state) - kViewerLineStep);
    int x = state.scrollX, y = state.scrollY;
    switch (wp) {
        case VK_UP:
            y -= kViewerLineStep;
            break;
        case VK_DOWN:
            y += kViewerLineStep;
            break;
        case VK_LEFT:
            x -= kViewerLineStep;
            break;
        case VK_RIGHT:
            x += kViewerLineStep;
            break;
        case VK_PRIOR:
            y -= page;
            break;
        case VK_NEXT:
            y += page;
            break;
        case VK_HOME:
            y = 0;
            break;
        case VK_END:
            y = 1 << 30;
            break;
        default:
            return DefWindowProc(hwnd, WM_KEYDOWN, wp, lp);
    }
    ScrollViewerTo(state, x, y);
    return 0;
}

LRESULT OnViewerLButtonDown(HWND hwnd, VmlViewerState& state, LPARAM lp) {
    // Without the focus the arrow and page keys would not reach this window.
    SetFocus(hwnd);
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    const int tab = StripTabAt(state, x, y);
    if (tab >= 0) {
        // A click on the current page's tab is ignored; rebuilding would throw the reader back to
        // the top.
        if (static_cast<std::size_t>(tab) != state.model.CurrentPage()) {
            state.model.SelectPage(static_cast<std::size_t>(tab));
            VmlViewerShowChanged(state);
        }
        return 0;
    }
    const vml::DisplayItem* item = ItemAt(state, x, y);
    if (item == nullptr || item->href.empty()) return 0;
    // The list may be made again while the host answers: the target is copied first.
    const std::string target = item->href;
    // The host may destroy the window during this call, so neither `state` nor `item` is touched
    // after it.
    VmlViewerFollowLink(hwnd, browser::Utf8ToAcp(target));
    return 0;
}

// The window and the id together name the tool, so they must be the same in each message sent for
// it. `text` is borrowed and must outlive the SendMessage call. The flags make the tooltip appear
// where TTM_TRACKPOSITION puts it, not where the control would choose.
TOOLINFO TitleTool(const VmlViewerState& state, char* text) {
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = state.window;
    tool.uId = 1;
    tool.lpszText = text;
    return tool;
}

// Shows `title` (UTF-8) beside screen point `at`, as a browser shows a shape's title; an empty
// one hides it. The tooltip is made at the first title.
void ShowTitle(VmlViewerState& state, const std::string& title, POINT at) {
    const LPARAM where = MAKELPARAM(at.x + 12, at.y + 20);
    // Runs at each mouse move, so an unchanged title just moves the tooltip along with the
    // pointer.
    if (title == state.tipTitle) {
        if (!title.empty() && state.tip != nullptr)
            SendMessage(state.tip, TTM_TRACKPOSITION, 0, where);
        return;
    }
    state.tipTitle = title;
    if (title.empty()) {
        if (state.tip == nullptr) return;
        TOOLINFO tool = TitleTool(state, nullptr);
        SendMessage(state.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    // A local copy, because the tool structure wants a writable pointer; it lives until the last
    // message below is sent.
    std::string text = browser::Utf8ToAcp(title);
    TOOLINFO tool = TitleTool(state, text.data());
    if (state.tip == nullptr) {
        state.tip =
            CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0,
                           0, 0, 0, state.window, nullptr, nullptr, nullptr);
        // The title is already stored, so a failed creation is tried again at the next different
        // title, not at each mouse move.
        if (state.tip == nullptr) return;
        SendMessage(state.tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // Text and position are set before activation, so the tooltip does not show first with the old
    // title or at the old place.
    SendMessage(state.tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessage(state.tip, TTM_TRACKPOSITION, 0, where);
    SendMessage(state.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

LRESULT OnViewerMouseMove(HWND hwnd, VmlViewerState& state, LPARAM lp) {
    // Windows sends one WM_MOUSELEAVE per request, so the flag avoids asking again at each move.
    // If the request fails the flag stays false and the next move retries.
    if (!state.trackingLeave) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hwnd;
        state.trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    const vml::DisplayItem* item = ItemAt(state, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    // The hit test works in client coordinates, the tooltip in screen coordinates, hence the
    // conversion.
    POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    ClientToScreen(hwnd, &at);
    ShowTitle(state, item != nullptr ? item->title : std::string(), at);
    return 0;
}

LRESULT OnViewerMouseLeave(VmlViewerState& state) {
    // The leave request is used up, so the next move has to make a new one. The point passed below
    // does not matter, since an empty title just hides the tooltip.
    state.trackingLeave = false;
    ShowTitle(state, std::string(), POINT{});
    return 0;
}

// Runs at WM_DESTROY, while the state still exists; it is freed later, at WM_NCDESTROY. Clearing
// `tip` keeps later calls from sending to a dead window.
LRESULT OnViewerDestroy(VmlViewerState& state) {
    if (state.tip != nullptr && IsWindow(state.tip)) DestroyWindow(state.tip);
    state.tip = nullptr;
    return 0;
}

LRESULT OnViewerSetCursor(HWND hwnd, VmlViewerState& state, WPARAM wp, LPARAM lp) {
    // Borders and scroll bars keep their default cursors.
    if (LOWORD(lp) != HTCLIENT) return DefWindowProc(hwnd, WM_SETCURSOR, wp, lp);
    POINT p{};
    // WM_SETCURSOR carries no mouse position, so it is asked for and converted to client
    // coordinates.
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    const vml::DisplayItem* item = ItemAt(state, p.x, p.y);
    const bool link = (item != nullptr && !item->href.empty()) || StripTabAt(state, p.x, p.y) >= 0;
    SetCursor(LoadCursor(nullptr, link ? IDC_HAND : IDC_ARROW));
    // TRUE tells Windows that the cursor is set; otherwise the class's arrow could replace the
    // hand.
    return TRUE;
}

// `lp` points to a shared_ptr owned by the sender, which receives the new object. The answer is 1
// when it was filled and 0 for a null pointer.
LRESULT OnViewerGetControlDispatch(HWND hwnd, LPARAM lp) {
    auto* out = reinterpret_cast<std::shared_ptr<IDispatch>*>(lp);
    if (out == nullptr) return 0;
    *out = MakeVmlViewerDispatch(hwnd);
    return 1;
}

// The shared_ptr is copied, so the viewer keeps the sink alive until it is replaced or the window
// goes. A null `lp` removes the sink.
LRESULT OnViewerSetControlSink(VmlViewerState& state, LPARAM lp) {
    const auto* sink = reinterpret_cast<const std::shared_ptr<IDispatch>*>(lp);
    state.sink = sink != nullptr ? *sink : nullptr;
    return 1;
}

// Creation and final destruction are settled in ViewerStateFor, so the handlers below can rely on
// a live state.
LRESULT VmlViewerWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    VmlViewerState* state = ViewerStateFor(hwnd, msg, wp, lp, answer);
    if (state == nullptr) return answer;
    switch (msg) {
        case WM_PAINT:
            return OnViewerPaint(hwnd, *state);
        case WM_ERASEBKGND:
            // Claims the background as erased: painting covers the drawing and the strip itself,
            // and a separate erase would flicker.
            return 1;
        case WM_SIZE:
            return OnViewerSize(*state, lp);
        case WM_VSCROLL:
            return OnViewerVScroll(*state, wp);
        case WM_HSCROLL:
            return OnViewerHScroll(*state, wp);
        case WM_MOUSEWHEEL:
            return OnViewerMouseWheel(*state, wp);
        case WM_KEYDOWN:
            return OnViewerKeyDown(hwnd, *state, wp, lp);
        case WM_MOUSEMOVE:
            return OnViewerMouseMove(hwnd, *state, lp);
        case WM_MOUSELEAVE:
            return OnViewerMouseLeave(*state);
        case WM_DESTROY:
            return OnViewerDestroy(*state);
        case WM_LBUTTONDOWN:
            return OnViewerLButtonDown(hwnd, *state, lp);
        case WM_SETCURSOR:
            return OnViewerSetCursor(hwnd, *state, wp, lp);
        case WM_GETDLGCODE:
            // In a dialog the arrow keys would otherwise move the focus between controls instead
            // of scrolling.
            return DLGC_WANTARROWS;
        case WM_GETCONTROLDISPATCH:
            return OnViewerGetControlDispatch(hwnd, lp);
        case WM_SETCONTROLSINK:
            return OnViewerSetControlSink(*state, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

// The class name is checked because another class's extra bytes may be missing or hold something
// else, which would then be read as a state pointer.
VmlViewerState* VmlViewerStateOf(HWND window) {
    if (window == nullptr || !IsWindow(window)) return nullptr;
    char name[64] = {};
    if (GetClassName(window, name, sizeof name) == 0 || std::strcmp(name, kVmlViewerClass) != 0)
        return nullptr;
    return RawState(window);
}

// Call this after each change of the model's page. It replaces the display list, so pointers to
// its items are void afterwards, and the scroll position is reset before the bars are set from it.
void VmlViewerShowChanged(VmlViewerState& state) {
    const std::string shown = state.model.ShownFile();
    // The part of the path before its last '/' is passed as the page's folder: "a/b/page.htm"
    // gives "a/b".
    state.list = vml::BuildDisplayList(state.model.Shown(), shown.substr(0, shown.rfind('/')),
                                       state.model.ExportFolder(), vml::CurrentPageLimits());
    state.scrollX = 0;
    state.scrollY = 0;
    ShowTitle(state, std::string(), POINT{});  // the shape it named may be gone
    UpdateViewerScrollBars(state, ContentWidth(state), ContentHeight(state));
    InvalidateRect(state.window, nullptr, FALSE);
}

bool RegisterVmlViewerClass() {
    // The static runs this once, on the first call, and keeps the outcome: a failure is not tried
    // again.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
        wc.lpfnWndProc = VmlViewerWindowProc;
        // Room for the state pointer that RawState reads at offset 0.
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kVmlViewerClass;
        CLSID id{};
        return RegisterClass(&wc) != 0 && ClsidFromString(kWebBrowserClassId, &id) &&
               AfxRegisterControlClass(id, kVmlViewerClass);
    }();
    return registered;
}

std::string VmlViewerShownFile(HWND viewer) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    return state != nullptr ? state->model.ShownFile() : std::string();
}

int VmlViewerPageCount(HWND viewer) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    return state != nullptr ? static_cast<int>(state->model.Pages().size()) : 0;
}

// Counts from 0, and 0 is also the answer for a window that is no viewer, so the result alone does
// not tell the two apart.
int VmlViewerCurrentPage(HWND viewer) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    return state != nullptr ? static_cast<int>(state->model.CurrentPage()) : 0;
}

// The host is asked first, and the model follows just when it did not cancel. False covers a
// cancelled, a refused and an impossible move alike.
bool VmlViewerFollowLink(HWND viewer, const std::string& target) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    if (state == nullptr) return false;
    const std::string utf8 = browser::AcpToUtf8(target);
    if (RaiseVmlBeforeNavigate(*state, utf8)) return false;
    // The sink may have destroyed the window.
    state = VmlViewerStateOf(viewer);
    if (state == nullptr || !state->model.Follow(utf8)) return false;
    VmlViewerShowChanged(*state);
    return true;
}

std::string VmlViewerSvg(HWND viewer) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    return state != nullptr ? vml::DisplayListSvg(state->list) : std::string();
}

// Finds the centre of an item linking to `target`, in client coordinates that may lie outside the
// visible part. The search runs from the end, so the last of several matches wins; `where` is left
// alone when there is none.
bool VmlViewerFindLink(HWND viewer, const std::string& target, POINT* where) {
    VmlViewerState* state = VmlViewerStateOf(viewer);
    if (state == nullptr || where == nullptr) return false;
    const std::string utf8 = browser::AcpToUtf8(target);
    for (auto it = state->list.items.rbegin(); it != state->list.items.rend(); ++it) {
        if (it->href != utf8) continue;
        double l = it->x, t = it->y, r = it->x + it->width, b = it->y + it->height;
        if (it->kind == vml::DisplayItem::kPath) {
            // Starting from an inverted box, the first point sets all four sides. Points (10, 20)
            // and (50, 40) give the centre (30, 30), which unscrolled below a strip of 24 is
            // client point (30, 54).
            l = t = 1e300;
            r = b = -1e300;
            for (const vml::PathOp& op : it->path) {
                if (op.kind == vml::PathOp::kClose) continue;
                // A curve holds three points, control points included, so the box may reach beyond
                // the drawn line.
                const int n = op.kind == vml::PathOp::kCurve ? 3 : 1;
                for (int i = 0; i < n; ++i) {
                    l = std::min(l, op.p[2 * i]);
                    r = std::max(r, op.p[2 * i]);
                    t = std::min(t, op.p[2 * i + 1]);
                    b = std::max(b, op.p[2 * i + 1]);
                }
            }
        }
        where->x = static_cast<LONG>(std::lround((l + r) / 2 - state->scrollX));
        where->y =
            static_cast<LONG>(std::lround((t + b) / 2 - state->scrollY + StripHeight(*state)));
        return true;
    }
    return false;
}
