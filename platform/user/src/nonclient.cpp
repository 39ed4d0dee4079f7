// The default window procedure and the non-client area: borders and caption from one table of
// system metrics, hit testing, the default frame painting, caption buttons, the move and size
// loops, system commands, and the standard window scroll bars.
#include <algorithm>
#include <cstring>

#include "menu_internal.h"
#include "user_internal.h"
#include "window_manager_internal.h"

using namespace tarvex::user;
using namespace tarvex::user::detail;

namespace {

// Every measurement of the frame goes back to the metrics, and NcBorders, LayoutCaption and
// LayoutNonclientBar turn them into border widths and rectangles, so painting, hit testing and
// mouse tracking agree on where each part lies. A mouse press travels from WM_NCHITTEST to
// WM_NCLBUTTONDOWN in DefWindowProc, and from there to a modal loop, either directly or by way of
// WM_SYSCOMMAND. Window records are read and changed under Lock, and messages are sent after the
// lock is released. A handler may destroy the window meanwhile, so the loops look it up again by
// handle after sending. The scroll functions store a bar's range, page and position, and a change
// of range or page can add or remove the bar itself.
struct Metric {
    int index;
    int value;
};
// One fixed table: the look of a classic desktop at 96 dots per inch.
constexpr Metric kMetrics[] = {
    {SM_CXVSCROLL, 17},
    {SM_CYHSCROLL, 17},
    {SM_CYCAPTION, 19},
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXDLGFRAME, 3},
    {SM_CYDLGFRAME, 3},
    {SM_CYVTHUMB, 17},
    {SM_CXHTHUMB, 17},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CYMENU, 19},
    {SM_MOUSEPRESENT, 1},
    {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},
    {SM_SWAPBUTTON, 0},
    {SM_CXMIN, 112},
    {SM_CYMIN, 27},
    {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},
    {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},
    {SM_CXMINTRACK, 112},
    {SM_CYMINTRACK, 27},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75},
    {SM_MENUDROPALIGNMENT, 0},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15},
    {SM_CXSMSIZE, 12},
    {SM_CYSMSIZE, 14},
    {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},
    {SM_CXMINIMIZED, 160},
    {SM_CYMINIMIZED, 24},
    {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},
    {SM_CXMENUCHECK, 13},
    {SM_CYMENUCHECK, 13},
    {SM_MOUSEWHEELPRESENT, 1},
    {SM_XVIRTUALSCREEN, 0},
    {SM_YVIRTUALSCREEN, 0},
    {SM_CMONITORS, 1},
    {SM_CXFOCUSBORDER, 1},
    {SM_CYFOCUSBORDER, 1},
};

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be present. A plain
// nonzero test would give a caption to a window that has only a border.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The window's rectangle moved to the origin, which is the coordinate system of a window DC and of
// the layout functions below.
RECT WindowLocal(Window* w) {
    return {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
}

// Caption rectangle and buttons, window coordinates.
struct CaptionLayout {
    // Stays empty when the window has no caption; callers test that with IsRectEmpty.
    RECT caption{};
    RECT close{}, max{}, min{}, sys{};
    // A button's rectangle means something only while its flag is set.
    bool hasClose = false, hasMax = false, hasMin = false, hasSys = false;
};

// Computes the caption strip and lays the buttons out from right to left. With a thick frame, a
// normal caption and a width of 200, the caption is {4, 4, 196, 22}, close is {178, 6, 194, 20},
// maximise is {160, 6, 176, 20} and minimise is {144, 6, 160, 20}.
CaptionLayout LayoutCaption(Window* w) {
    CaptionLayout l;
    int caption = 0;
    // Scroll bars and client edges lie inside the caption's level, so their styles are masked out.
    // With them left in, the caption would be indented by the client edge and cut short by the
    // vertical bar.
    RECT b = NcBorders(w->style & ~(WS_VSCROLL | WS_HSCROLL),
                       w->exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), caption);
    if (!caption) return l;
    RECT r = WindowLocal(w);
    // b.top already includes the caption height, so subtracting it gives the frame's thickness.
    // The strip ends one row early; DefaultHitTest adds that row back.
    l.caption = {b.left, b.top - caption, r.right - b.right, b.top - 1};
    // The button height follows the caption: 14 for the normal height of 19, and 10 for a tool
    // window's 15. Buttons are two pixels wider than they are high.
    int size = caption - 5;
    int top = l.caption.top + 2;
    if (w->style & WS_SYSMENU) {
        l.hasClose = true;
        l.close = {l.caption.right - 2 - size - 2, top, l.caption.right - 2, top + size};
        bool tool = w->exStyle & WS_EX_TOOLWINDOW;
        // Either box style brings both buttons, so hasMin and hasMax are set together.
        // PaintNonClient relies on this when it takes the minimise button as the leftmost one.
        if (!tool && (w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
            l.hasMax = true;
            l.max = {l.close.left - 2 - (size + 2), top, l.close.left - 2, top + size};
            l.hasMin = true;
            l.min = {l.max.left - (size + 2), top, l.max.left, top + size};
        }
        if (!tool) {
            l.hasSys = true;
            l.sys = {l.caption.left + 1, top, l.caption.left + 1 + size, top + size};
        }
    }
    return l;
}

// Scroll bar geometry in window coordinates.
struct BarLayout {
    RECT bar{};
    RECT arrow1{}, arrow2{}, thumb{};
    // Distances run along the bar's own axis. A thumbLength of zero on a shown bar means that
    // there is nothing to scroll: the arrows are drawn grey and presses are ignored.
    int trackStart = 0, trackLength = 0, thumbLength = 0;
    bool shown = false;
};

// Works out a standard bar from the client rectangle and the stored scroll values. The caller
// holds the lock, because the window record is read here.
BarLayout LayoutNonclientBar(Window* w, int which) {
    BarLayout l;
    DWORD bit = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!(w->style & bit)) return l;
    l.shown = true;
    RECT c = w->client;
    // The client and window rectangles share one origin, so subtracting the window's corner gives
    // window coordinates.
    OffsetRect(&c, -w->rect.left, -w->rect.top);
    int vw = GetSystemMetrics(SM_CXVSCROLL), hh = GetSystemMetrics(SM_CYHSCROLL);
    if (which == SB_VERT) {
        // The bar sits directly outside the client edge, in the space that NcBorders reserves
        // during WM_NCCALCSIZE.
        l.bar = {c.right, c.top, c.right + vw, c.bottom};
        // On a short bar the arrows shrink to half its length each, so they never overlap. A bar
        // 200 high has arrows of 17 and a track of 166; a bar 20 high has arrows of 10 and no
        // track.
        int a = std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (l.bar.bottom - l.bar.top) / 2);
        l.arrow1 = {l.bar.left, l.bar.top, l.bar.right, l.bar.top + a};
        l.arrow2 = {l.bar.left, l.bar.bottom - a, l.bar.right, l.bar.bottom};
        l.trackStart = l.arrow1.bottom;
        l.trackLength = l.arrow2.top - l.arrow1.bottom;
    } else {
        l.bar = {c.left, c.bottom, c.right, c.bottom + hh};
        int a = std::min<int>(GetSystemMetrics(SM_CXHSCROLL), (l.bar.right - l.bar.left) / 2);
        l.arrow1 = {l.bar.left, l.bar.top, l.bar.left + a, l.bar.bottom};
        l.arrow2 = {l.bar.right - a, l.bar.top, l.bar.right, l.bar.bottom};
        l.trackStart = l.arrow1.right;
        l.trackLength = l.arrow2.left - l.arrow1.right;
    }
    const ScrollBar& s = w->scroll[which];
    int range = s.max - s.min + 1;
    // Leaves thumbLength at zero when the page covers the whole range or no track is left. Past
    // this point the page is smaller than the range, so maxPos below can't fall under s.min.
    if (range <= 0 || l.trackLength <= 0 || (s.page && static_cast<int>(s.page) >= range)) return l;
    // The thumb takes the share of the track that the page takes of the range: a track of 166 with
    // range 0..99 and page 10 gives 166 * 10 / 100 = 16. The product is formed in 64 bits because
    // large ranges would overflow an int. Without a page the thumb has a fixed size.
    int thumb = s.page ? static_cast<int>(static_cast<long long>(l.trackLength) * s.page / range)
                       : GetSystemMetrics(SM_CYVTHUMB);
    // Keeps at least 8 pixels to grab, or the whole track if that is shorter. The inner min keeps
    // the lower bound from passing the upper one, which std::clamp requires.
    thumb = std::clamp(thumb, std::min(8, l.trackLength), l.trackLength);
    // The last reachable position shows the final page, so range 0..99 with page 10 ends at 90. A
    // page of 0 or 1 can reach s.max itself.
    int maxPos = s.max - std::max<int>(0, static_cast<int>(s.page) - 1);
    int span = maxPos - s.min;
    // Maps the position onto the part of the track that the thumb leaves free. With 150 pixels
    // free and positions 0..90, position 45 puts the thumb 75 pixels down the track.
    int pos = span > 0 ? static_cast<int>(static_cast<long long>(l.trackLength - thumb) *
                                          (std::clamp(s.pos, s.min, maxPos) - s.min) / span)
                       : 0;
    l.thumbLength = thumb;
    if (which == SB_VERT)
        l.thumb = {l.bar.left, l.trackStart + pos, l.bar.right, l.trackStart + pos + thumb};
    else
        l.thumb = {l.trackStart + pos, l.bar.top, l.trackStart + pos + thumb, l.bar.bottom};
    return l;
}

// Draws a raised button with a triangle built from four one-pixel strips of length 1, 3, 5 and 7.
// Direction is 0 up, 1 down, 2 left, and anything else right.
void DrawArrow(HDC dc, RECT r, int direction, bool enabled) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT e = r;
    DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
    // The strips are placed around the button's centre, so the triangle keeps its size when the
    // button shrinks on a short bar.
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    HBRUSH b = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int i = 0; i < 4; ++i) {
        RECT line;
        switch (direction) {
            case 0:
                line = {cx - i, cy - 2 + i, cx + i + 1, cy - 1 + i};
                break;  // up
            case 1:
                line = {cx - i, cy + 2 - i, cx + i + 1, cy + 3 - i};
                break;  // down
            case 2:
                line = {cx - 2 + i, cy - i, cx - 1 + i, cy + i + 1};
                break;  // left
            default:
                line = {cx + 2 - i, cy - i, cx + 3 - i, cy + i + 1};
                break;  // right
        }
        FillRect(dc, &line, b);
    }
}

// Draws one bar from a fresh layout and does nothing when the window lacks that bar. The caller
// holds the lock and supplies a window DC, since the layout is in window coordinates.
void DrawBar(HDC dc, Window* w, int which) {
    BarLayout l = LayoutNonclientBar(w, which);
    if (!l.shown) return;
    FillRect(dc, &l.bar, GetSysColorBrush(COLOR_SCROLLBAR));
    const ScrollBar& s = w->scroll[which];
    bool vert = which == SB_VERT;
    // An arrow is grey if it was disabled on its own through EnableScrollBar, or if there is no
    // thumb and so nothing to scroll.
    DrawArrow(dc, l.arrow1, vert ? 0 : 2, !(s.disabledArrows & ESB_DISABLE_LTUP) && l.thumbLength);
    DrawArrow(dc, l.arrow2, vert ? 1 : 3, !(s.disabledArrows & ESB_DISABLE_RTDN) && l.thumbLength);
    if (l.thumbLength) {
        RECT t = l.thumb;
        FillRect(dc, &t, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
    }
}

// The reverse of the thumb placement in LayoutNonclientBar: turns a mouse point into a scroll
// position. The result always lies between s.min and the last reachable position.
int ScrollPosFromPoint(Window* w, int which, const BarLayout& l, POINT local, int grabOffset) {
    const ScrollBar& s = w->scroll[which];
    int maxPos = s.max - std::max<int>(0, static_cast<int>(s.page) - 1);
    int free = l.trackLength - l.thumbLength;
    // The thumb fills the track, so there is no distance to measure and the division below would
    // be by zero.
    if (free <= 0) return s.min;
    // Taking off the grab offset keeps the same spot of the thumb under the cursor, so it doesn't
    // jump when first dragged.
    int at = (which == SB_VERT ? local.y : local.x) - grabOffset - l.trackStart;
    at = std::clamp(at, 0, free);
    // Adding half the divisor rounds to the nearest position. With 150 pixels free and positions
    // 0..90, position 1 is drawn at pixel 1; going back, (1 * 90 + 75) / 150 gives 1, where plain
    // division would give 0.
    return s.min +
           static_cast<int>((static_cast<long long>(at) * (maxPos - s.min) + free / 2) / free);
}

// Both times are in milliseconds, as SetTimer takes them.
constexpr UINT kScrollRepeatDelay = 400;
constexpr UINT kScrollRepeatInterval = 50;

// The modal loop behind a press on a window scroll bar.
void TrackScrollBar(HWND hwnd, int which, POINT screen) {
    UINT msg = which == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    BarLayout l;
    POINT local;
    int part;  // 0 arrow1, 1 arrow2, 2 page1, 3 page2, 4 thumb
    // Distance from the start of the thumb to the point where it was pressed, along the bar.
    int grab = 0;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return;
        l = LayoutNonclientBar(w, which);
        RECT wr = ScreenRect(w);
        local = {screen.x - wr.left, screen.y - wr.top};
        // A bar that is missing or has nothing to scroll swallows the press: the owner gets no
        // scroll message, not even SB_ENDSCROLL.
        if (!l.thumbLength) return;
        if (PtInRect(&l.arrow1, local))
            part = 0;
        else if (PtInRect(&l.arrow2, local))
            part = 1;
        else if (PtInRect(&l.thumb, local)) {
            part = 4;
            grab = which == SB_VERT ? local.y - l.thumb.top : local.x - l.thumb.left;
        } else {
            int p = which == SB_VERT ? local.y : local.x;
            int t = which == SB_VERT ? l.thumb.top : l.thumb.left;
            // Between the arrows and off the thumb: before the thumb pages back, after it pages
            // forward.
            part = p < t ? 2 : 3;
        }
        // If the thumb is pressed and released without a move, SB_THUMBPOSITION reports trackPos,
        // so it has to start at the present position.
        w->scroll[which].trackPos = w->scroll[which].pos;
    }
    // Holding an arrow or the page area repeats: first after a pause, then quickly. The pause
    // counts from the press, so the timer starts before the owner handles the first step.
    UINT_PTR repeat = part < 4 ? SetTimer(nullptr, 0, kScrollRepeatDelay, nullptr) : 0;
    // Indexed by part, so the order must match the numbering 0 to 3 above.
    static const int codes[4] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN};
    if (part < 4) SendMessage(hwnd, msg, MAKEWPARAM(static_cast<WORD>(codes[part]), 0), 0);
    bool repeating = false;
    POINT cursor = screen;
    // Capture brings mouse messages here even when the cursor leaves the window. Losing it to
    // another window ends the loop.
    SetCapture(hwnd);
    MSG m;
    // A value that no ordinary position equals, so the first drag message is sent even if the
    // position hasn't changed yet.
    int lastPos = INT32_MIN;
    while (ModalGet(&m)) {
        // Timer ticks are judged by the last known mouse position, so it is kept for whichever
        // part is held.
        if (m.message == WM_MOUSEMOVE) cursor = m.pt;
        // Only this loop's own timer is handled here. Timers that belong to windows, or other
        // thread timers, go on to DispatchMessage further down.
        if (m.message == WM_TIMER && !m.hwnd && m.wParam == repeat && repeat) {
            if (!repeating) {
                // Setting the same timer id again replaces the long first pause with the short
                // interval; the test above goes on matching that id.
                SetTimer(nullptr, repeat, kScrollRepeatInterval, nullptr);
                repeating = true;
            }
            // Whether the held part is still under the cursor. If it isn't, the tick is skipped
            // but the timer runs on, so moving back over the part resumes the repeat.
            bool still;
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (!w) break;
                // The owner usually moves the thumb in answer to each step, so the layout is taken
                // anew for each tick. Paging therefore stops once the thumb reaches the cursor.
                BarLayout now = LayoutNonclientBar(w, which);
                RECT wr = ScreenRect(w);
                POINT p{cursor.x - wr.left, cursor.y - wr.top};
                int along = which == SB_VERT ? p.y : p.x;
                switch (part) {
                    case 0:
                        still = PtInRect(&now.arrow1, p);
                        break;
                    case 1:
                        still = PtInRect(&now.arrow2, p);
                        break;
                    case 2:
                        still = PtInRect(&now.bar, p) &&
                                along < (which == SB_VERT ? now.thumb.top : now.thumb.left);
                        break;
                    default:
                        still = PtInRect(&now.bar, p) &&
                                along >= (which == SB_VERT ? now.thumb.bottom : now.thumb.right);
                        break;
                }
            }
            if (still) SendMessage(hwnd, msg, MAKEWPARAM(static_cast<WORD>(codes[part]), 0), 0);
            continue;
        }
        if (m.message == WM_MOUSEMOVE && part == 4) {
            int pos;
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (!w) break;
                RECT wr = ScreenRect(w);
                // Uses the layout from the moment of the press, so the thumb length and track that
                // the drag is measured against stay fixed. The range is read fresh from the
                // window.
                pos = ScrollPosFromPoint(w, which, l, {m.pt.x - wr.left, m.pt.y - wr.top}, grab);
                // Stored before the message goes out, so that the owner can read the full value
                // with SIF_TRACKPOS. The message has only 16 bits for it: position 70000 would
                // arrive as 4464. The bar's own pos is left alone; the owner moves the thumb by
                // calling SetScrollInfo.
                w->scroll[which].trackPos = pos;
            }
            // Several pixels can map to one position; the owner hears only of real changes.
            if (pos != lastPos) {
                lastPos = pos;
                SendMessage(hwnd, msg, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(pos)), 0);
            }
        } else if (m.message == WM_LBUTTONUP) {
            break;
        } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            break;
        } else if (m.message != WM_MOUSEMOVE) {
            // Messages that have nothing to do with the drag are still delivered, so painting and
            // other timers go on while the button is held.
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        // The owner's handler may have taken or released the capture, and then the drag is over.
        if (GetCapture() != hwnd) break;
    }
    if (repeat) KillTimer(nullptr, repeat);
    // Released only if still held here, so that a capture taken by another window in the meantime
    // isn't dropped.
    if (GetCapture() == hwnd) ReleaseCapture();
    // The owner may have destroyed the window while handling an earlier message.
    if (part == 4 && IsWindow(hwnd)) {
        int pos;
        {
            Lock lock;
            Window* w = Find(hwnd);
            pos = w ? w->scroll[which].trackPos : 0;
        }
        SendMessage(hwnd, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), 0);
    }
    // Closes each scroll that got past the press test, for arrows and page areas as well as the
    // thumb.
    if (IsWindow(hwnd)) SendMessage(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

// The modal move or size loop. `edge` is 0 for a move, otherwise the WMSZ_* edge (1..8).
void MoveSizeLoop(HWND hwnd, int edge, POINT start) {
    RECT orig;
    // Each step is computed from this rectangle and the total mouse distance, not from the
    // previous step, so clamping or changes by the owner don't add up. It is also what Escape
    // restores.
    if (!GetWindowRect(hwnd, &orig)) return;
    HWND parent = GetAncestor(hwnd, GA_PARENT);
    // GetWindowRect answers in screen coordinates, but SetWindowPos wants a child's position
    // relative to its parent's client area. The origin stays zero when there is no parent.
    POINT porigin{0, 0};
    if (parent) ClientToScreen(parent, &porigin);
    MINMAXINFO mmi{};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    // Size limits matter only when sizing, so a plain move doesn't ask for them.
    if (edge) SendMinMax(hwnd, mmi);
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
    MSG m;
    bool cancel = false;
    while (ModalGet(&m)) {
        // The button release is handled as one last move, so the window ends up at the release
        // point even if no move message came before it.
        if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
            int dx = m.pt.x - start.x, dy = m.pt.y - start.y;
            RECT r = orig;
            if (!edge) {
                OffsetRect(&r, dx, dy);
                // The owner may change the rectangle through the pointer, and the changed one is
                // applied below.
                SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
            } else {
                // The WMSZ_* numbers run left 1, right 2, top 3, then top left 4, top right 5,
                // bottom 6, bottom left 7 and bottom right 8. A corner therefore sets two of these
                // flags.
                bool left = edge == 1 || edge == 4 || edge == 7,
                     right = edge == 2 || edge == 5 || edge == 8;
                bool top = edge == 3 || edge == 4 || edge == 5,
                     bottom = edge == 6 || edge == 7 || edge == 8;
                if (left) r.left += dx;
                if (right) r.right += dx;
                if (top) r.top += dy;
                if (bottom) r.bottom += dy;
                // Limits the size while the edge opposite the dragged one stays put. Dragging the
                // left edge of 100..300 by 150 leaves 50, which a minimum of 112 turns into
                // 188..300. Without moveLo the right edge would be pushed along instead. The inner
                // max keeps the bounds in order if the maximum is below the minimum.
                auto clampSize = [](LONG& lo, LONG& hi, bool moveLo, int mn, int mx) {
                    int size = std::clamp<int>(hi - lo, mn, std::max(mn, mx));
                    if (moveLo)
                        lo = hi - size;
                    else
                        hi = lo + size;
                };
                clampSize(r.left, r.right, left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
                clampSize(r.top, r.bottom, top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
                // Sent after the clamping, so the owner sees the limited rectangle and has the
                // last word in this loop.
                SendMessage(hwnd, WM_SIZING, static_cast<WPARAM>(edge),
                            reinterpret_cast<LPARAM>(&r));
            }
            // A move passes SWP_NOSIZE, so only the position from the WM_MOVING rectangle counts.
            SetWindowPos(hwnd, nullptr, r.left - porigin.x, r.top - porigin.y, r.right - r.left,
                         r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | (edge ? 0u : SWP_NOSIZE));
            if (m.message == WM_LBUTTONUP) break;
        } else if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            cancel = true;
            break;
        } else if (m.message == WM_RBUTTONDOWN || m.message == WM_RBUTTONUP ||
                   m.message == WM_LBUTTONDOWN) {
            // ignored while moving
        } else {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        // Ending by loss of capture leaves the window where the last step put it; only Escape goes
        // back.
        if (GetCapture() != hwnd) break;
    }
    if (cancel && IsWindow(hwnd))
        SetWindowPos(hwnd, nullptr, orig.left - porigin.x, orig.top - porigin.y,
                     orig.right - orig.left, orig.bottom - orig.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetCapture() == hwnd) ReleaseCapture();
    // Pairs with WM_ENTERSIZEMOVE on every way out of the loop, unless the window is gone.
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Follows a press on a caption button until release; true if released over the same button.
bool TrackCaptionButton(HWND hwnd, int hit) {
    // The window keeps the mouse until release, so letting go elsewhere is seen here and counts as
    // a change of mind.
    SetCapture(hwnd);
    MSG m;
    bool pressed = false;
    while (ModalGet(&m)) {
        if (m.message == WM_LBUTTONUP) {
            // Asks the window itself instead of calling DefaultHitTest, so a window that answers
            // WM_NCHITTEST in its own way is respected. The cast to SHORT restores the sign of
            // negative hit codes.
            int h = static_cast<int>(static_cast<SHORT>(
                SendMessage(hwnd, WM_NCHITTEST, 0,
                            MAKELPARAM(static_cast<WORD>(m.pt.x), static_cast<WORD>(m.pt.y)))));
            pressed = h == hit;
            break;
        }
        if (m.message == WM_MOUSEMOVE) continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
        // Capture taken by someone else ends the press with pressed still false.
        if (GetCapture() != hwnd) break;
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return pressed;
}

// Opposite corners share a diagonal cursor, because both are dragged along the same line. Caption,
// menu, scroll bars and the rest get the arrow.
HCURSOR CursorForHit(int hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT:
            return LoadCursor(nullptr, IDC_SIZEWE);
        case HTTOP:
        case HTBOTTOM:
            return LoadCursor(nullptr, IDC_SIZENS);
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
            return LoadCursor(nullptr, IDC_SIZENWSE);
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
            return LoadCursor(nullptr, IDC_SIZENESW);
        default:
            return LoadCursor(nullptr, IDC_ARROW);
    }
}

}  // namespace

namespace tarvex::user::detail {

// Returns the width taken from each side, not a rectangle of coordinates; caption is set to the
// part of the top that belongs to the title, or 0. The menu bar isn't included. A thick frame with
// a caption, client edge and vertical bar gives left 6, top 25, right 23, bottom 6 and caption 19.
RECT NcBorders(DWORD style, DWORD exStyle, int& caption) {
    int b = 0;
    // The first matching style decides the frame width. A caption implies WS_DLGFRAME, so a
    // captioned window without a thick frame gets 3 and not the single-pixel border.
    if (style & WS_THICKFRAME)
        b = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        b = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        b = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) b += GetSystemMetrics(SM_CXBORDER);
    RECT r{b, b, b, b};
    caption = 0;
    if (HasCaption(style)) {
        caption = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
        r.top += caption;
    }
    if (style & WS_VSCROLL) r.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return r;
}

// Classifies a screen point by the first area that contains it, so the order of the tests matters.
// The caller holds the lock.
int DefaultHitTest(Window* w, POINT screen) {
    RECT wr = ScreenRect(w);
    if (!PtInRect(&wr, screen)) return HTNOWHERE;
    RECT cr = ScreenClient(w);
    if (PtInRect(&cr, screen)) return HTCLIENT;
    POINT p{screen.x - wr.left, screen.y - wr.top};
    int width = wr.right - wr.left, height = wr.bottom - wr.top;
    // A maximised window has no borders to drag, so its frame goes on to the tests below.
    if ((w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE)) {
        int f = GetSystemMetrics(SM_CXFRAME);
        // Corners reach 18 pixels along each side though the frame is only 4 thick, which makes
        // them easier to hit. In a window 200 wide, (10, 2) is the top left corner and (50, 2) is
        // the top edge.
        int corner = GetSystemMetrics(SM_CXSIZE);
        bool left = p.x < f, right = p.x >= width - f, top = p.y < f, bottom = p.y >= height - f;
        bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
        bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
        if (top) return nearLeft ? HTTOPLEFT : nearRight ? HTTOPRIGHT : HTTOP;
        if (bottom) return nearLeft ? HTBOTTOMLEFT : nearRight ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left) return nearTop ? HTTOPLEFT : nearBottom ? HTBOTTOMLEFT : HTLEFT;
        if (right) return nearTop ? HTTOPRIGHT : nearBottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    CaptionLayout c = LayoutCaption(w);
    // The buttons lie inside the caption strip and must be tested before it, or each press on them
    // would start a move.
    if (c.hasClose && PtInRect(&c.close, p)) return HTCLOSE;
    if (c.hasMax && PtInRect(&c.max, p)) return HTMAXBUTTON;
    if (c.hasMin && PtInRect(&c.min, p)) return HTMINBUTTON;
    if (c.hasSys && PtInRect(&c.sys, p)) return HTSYSMENU;
    RECT cap = c.caption;
    // Takes in the row that LayoutCaption leaves out at the bottom, so no gap opens between the
    // caption and what lies under it.
    cap.bottom += 1;
    if (!IsRectEmpty(&c.caption) && PtInRect(&cap, p)) return HTCAPTION;
    RECT menuBand = MenuBarBand(w);
    if (PtInRect(&menuBand, p)) return HTMENU;
    BarLayout v = LayoutNonclientBar(w, SB_VERT), h = LayoutNonclientBar(w, SB_HORZ);
    if (v.shown && PtInRect(&v.bar, p)) return HTVSCROLL;
    if (h.shown && PtInRect(&h.bar, p)) return HTHSCROLL;
    if (v.shown && h.shown) {
        // The square where both bars meet belongs to neither. It acts as a size grip if the window
        // can be sized.
        RECT grip{v.bar.left, h.bar.top, v.bar.right, h.bar.bottom};
        if (PtInRect(&grip, p)) return (w->style & WS_THICKFRAME) ? HTBOTTOMRIGHT : HTBORDER;
    }
    return HTBORDER;
}

// Paints the bars at once without touching the rest of the frame. SetScrollInfo uses it, so a
// window that draws its own caption keeps it.
void PaintScrollBars(HWND hwnd) {
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    {
        Lock lock;
        if (Window* w = Find(hwnd)) {
            DrawBar(dc, w, SB_VERT);
            DrawBar(dc, w, SB_HORZ);
            BarLayout v = LayoutNonclientBar(w, SB_VERT), h = LayoutNonclientBar(w, SB_HORZ);
            if (v.shown && h.shown) {
                RECT grip{v.bar.left, h.bar.top, v.bar.right, h.bar.bottom};
                // Neither bar covers the corner between them, so it has to be filled separately or
                // old pixels would remain.
                FillRect(dc, &grip, GetSysColorBrush(COLOR_BTNFACE));
            }
        }
    }
    ReleaseDC(hwnd, dc);
}

// Paints from the outside inwards: frame, client edge, caption, menu bar, then scroll bars. The
// frame fill covers the whole window rectangle, so the later parts must be drawn over it.
void PaintNonClient(HWND hwnd) {
    HDC dc = GetWindowDC(hwnd);
    if (!dc) return;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (w) {
            RECT r = WindowLocal(w);
            RECT client = w->client;
            OffsetRect(&client, -w->rect.left, -w->rect.top);
            // Keeps the client area out of all that follows; otherwise the frame fill would wipe
            // its contents.
            ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
            int caption = 0;
            NcBorders(w->style, w->exStyle, caption);
            RECT e = r;
            if (w->style & WS_THICKFRAME || w->style & WS_DLGFRAME ||
                (w->exStyle & WS_EX_DLGMODALFRAME)) {
                FillRect(dc, &e, GetSysColorBrush(COLOR_BTNFACE));
                DrawEdge(dc, &e, EDGE_RAISED, BF_RECT);
            } else if (w->style & WS_BORDER) {
                FrameRect(dc, &e, GetSysColorBrush(COLOR_WINDOWFRAME));
            }
            if (w->exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
                // The sunken edge goes around the client area and its scroll bars together, so the
                // rectangle grows by the bars first and by the edge width after that.
                RECT ce = client;
                int ew = (w->exStyle & WS_EX_CLIENTEDGE) ? 2 : 1;
                if (w->style & WS_VSCROLL) ce.right += GetSystemMetrics(SM_CXVSCROLL);
                if (w->style & WS_HSCROLL) ce.bottom += GetSystemMetrics(SM_CYHSCROLL);
                InflateRect(&ce, ew, ew);
                DrawEdge(dc, &ce, (w->exStyle & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER,
                         BF_RECT);
            }
            CaptionLayout c = LayoutCaption(w);
            if (!IsRectEmpty(&c.caption)) {
                bool active = S().active == hwnd;
                FillRect(dc, &c.caption,
                         GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
                RECT t = c.caption;
                t.left += c.hasSys ? (c.sys.right + 4) : 4;
                // The title ends before the leftmost button, which is minimise when present and
                // otherwise close. With no buttons it may use the full caption.
                t.right = c.hasMin ? c.min.left - 2 : c.hasClose ? c.close.left - 2 : t.right;
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc,
                             GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
                HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
                // DT_NOPREFIX shows an ampersand in a title as it is, and a title that is too long
                // ends in an ellipsis.
                DrawText(dc, w->text.c_str(), -1, &t,
                         DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
                // The stock font is taken out again before the DC is released.
                SelectObject(dc, oldFont);
                auto button = [&](RECT b, int glyph) {
                    FillRect(dc, &b, GetSysColorBrush(COLOR_BTNFACE));
                    RECT be = b;
                    DrawEdge(dc, &be, EDGE_RAISED, BF_RECT);
                    HBRUSH ink = GetSysColorBrush(COLOR_BTNTEXT);
                    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
                    if (glyph == 0) {  // close: a cross
                        // Seven rows, each with one two-pixel dash per diagonal; the two strokes
                        // cross at i = 0.
                        for (int i = -3; i <= 3; ++i) {
                            RECT p1{cx + i, cy + i, cx + i + 2, cy + i + 1};
                            RECT p2{cx + i, cy - i, cx + i + 2, cy - i + 1};
                            FillRect(dc, &p1, ink);
                            FillRect(dc, &p2, ink);
                        }
                    } else if (glyph == 1) {  // maximise or restore: a box
                        RECT box{cx - 4, cy - 4, cx + 5, cy + 4};
                        FrameRect(dc, &box, ink);
                        RECT bar{box.left, box.top, box.right, box.top + 2};
                        FillRect(dc, &bar, ink);
                    } else {  // minimise: a bar
                        RECT bar{cx - 3, cy + 2, cx + 3, cy + 4};
                        FillRect(dc, &bar, ink);
                    }
                };
                if (c.hasClose) button(c.close, 0);
                if (c.hasMax) button(c.max, 1);
                if (c.hasMin) button(c.min, 2);
            }
            // Runs inside the lock taken above.
            DrawMenuBarLocked(dc, w);
            DrawBar(dc, w, SB_VERT);
            DrawBar(dc, w, SB_HORZ);
            BarLayout v = LayoutNonclientBar(w, SB_VERT), h = LayoutNonclientBar(w, SB_HORZ);
            if (v.shown && h.shown) {
                RECT grip{v.bar.left, h.bar.top, v.bar.right, h.bar.bottom};
                FillRect(dc, &grip, GetSysColorBrush(COLOR_BTNFACE));
            }
        }
    }
    ReleaseDC(hwnd, dc);
}

}  // namespace tarvex::user::detail

// Values that depend on the screen size are computed on each call, and the others come from
// kMetrics. An index found in neither place gives 0, so callers can't tell an unknown metric from
// one that is zero.
int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXVIRTUALSCREEN:
        case SM_CXMAXTRACK:
            // The largest tracking size is a little over the screen: a screen 1024 wide gives
            // 1036.
            return tarvex::user::ScreenSize().cx + (index == SM_CXMAXTRACK ? 12 : 0);
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN:
        case SM_CYMAXTRACK:
            return tarvex::user::ScreenSize().cy + (index == SM_CYMAXTRACK ? 12 : 0);
        case SM_CXFULLSCREEN:
            return tarvex::user::ScreenSize().cx;
        case SM_CYFULLSCREEN:
            return tarvex::user::ScreenSize().cy - 19;
        case SM_CXMAXIMIZED:
            return tarvex::user::ScreenSize().cx + 8;
        case SM_CYMAXIMIZED:
            return tarvex::user::ScreenSize().cy + 8;
        default:
            break;
    }
    for (const Metric& m : kMetrics)
        if (m.index == index) return m.value;
    return 0;
}

// Answers a small set of actions; any other returns FALSE. Reading actions need a data pointer and
// return FALSE without one.
BOOL SystemParametersInfo(UINT action, UINT param, PVOID data, UINT winIni) {
    switch (action) {
        case SPI_GETDRAGFULLWINDOWS: {
            if (!data) return FALSE;
            Lock lock;
            *static_cast<BOOL*>(data) = S().dragFullWindows;
            return TRUE;
        }
        case SPI_SETDRAGFULLWINDOWS: {
            // Handles are collected under the lock and messages sent after it. A window may be
            // destroyed by an earlier receiver, so each handle is checked again before its
            // message.
            std::vector<HWND> tops;
            {
                Lock lock;
                S().dragFullWindows = param != 0;
                // The broadcast happens only on request; without the flag the setting changes
                // silently.
                if (winIni & SPIF_SENDCHANGE)
                    for (Window* t : S().topLevels) tops.push_back(t->handle);
            }
            // Windows that follow the setting hear of the change.
            for (HWND h : tops)
                if (IsWindow(h)) SendMessage(h, WM_SETTINGCHANGE, SPI_SETDRAGFULLWINDOWS, 0);
            return TRUE;
        }
        case SPI_GETWORKAREA: {
            if (!data) return FALSE;
            Lock lock;
            *static_cast<RECT*>(data) = S().workArea;
            return TRUE;
        }
        case SPI_SETWORKAREA: {
            if (!data) return FALSE;
            Lock lock;
            S().workArea = *static_cast<RECT*>(data);
            S().workAreaSet = true;
            return TRUE;
        }
        case SPI_GETWHEELSCROLLLINES:
        case SPI_GETWHEELSCROLLCHARS:
            if (!data) return FALSE;
            *static_cast<UINT*>(data) = 3;
            return TRUE;
        case SPI_GETMOUSEHOVERTIME:
            if (!data) return FALSE;
            *static_cast<UINT*>(data) = 400;
            return TRUE;
        case SPI_GETMOUSEHOVERWIDTH:
        case SPI_GETMOUSEHOVERHEIGHT:
            if (!data) return FALSE;
            *static_cast<UINT*>(data) = 4;
            return TRUE;
        default:
            return FALSE;
    }
}

// ---- Scroll bars --------------------------------------------------------------------------

namespace {
// The same condition under which LayoutNonclientBar finds something to scroll: more than one
// position, and a page smaller than the range. Range 0..99 with page 99 needs a bar, with page 100
// it doesn't.
bool BarNeeded(const ScrollBar& s) {
    int range = s.max - s.min + 1;
    return s.max > s.min && !(s.page && static_cast<int>(s.page) >= range);
}
}  // namespace

// Updates the fields named in fMask, then shows, hides or repaints the bar. Returns the position
// after clamping, which may differ from the one asked for, or 0 for bad arguments or an unknown
// window.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
    if (!info || (bar != SB_HORZ && bar != SB_VERT)) return 0;
    bool showChange = false;
    bool show = false;
    int pos;
    HWND top;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return 0;
        ScrollBar& s = w->scroll[bar];
        if (info->fMask & SIF_RANGE) {
            s.min = info->nMin;
            // An upside-down range collapses to the single position nMin.
            s.max = std::max(info->nMin, info->nMax);
        }
        // Comes after the range, because the page is limited by the number of positions in the new
        // range.
        if (info->fMask & SIF_PAGE)
            s.page = std::min<UINT>(info->nPage, static_cast<UINT>(s.max - s.min + 1));
        if (info->fMask & SIF_POS) s.pos = info->nPos;
        int maxPos = s.max - std::max<int>(0, static_cast<int>(s.page) - 1);
        // Runs even without SIF_POS, so a new range or page pulls the old position inside: with
        // 0..99 and page 10, position 95 becomes 90. The inner max is needed when only the range
        // shrinks: an old page of 50 on 0..9 gives maxPos -40, which would put the clamp bounds in
        // the wrong order.
        s.pos = std::clamp(s.pos, s.min, std::max(s.min, maxPos));
        pos = s.pos;
        DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        bool has = w->style & bit;
        // With SIF_DISABLENOSCROLL the bar stays visible even with nothing to scroll, and is then
        // drawn without a thumb and with grey arrows.
        bool need = BarNeeded(s) || (info->fMask & SIF_DISABLENOSCROLL);
        // Only a new range or page may add or remove the bar; setting the position alone never
        // changes the frame.
        if ((info->fMask & (SIF_RANGE | SIF_PAGE)) && has != need) {
            showChange = true;
            show = need;
        }
        // Taken while the window is known to exist, for use after the lock is released.
        top = Top(w)->handle;
        if (auto q = QueueFor(w->thread, false)) q->cv.notify_all();
    }
    // Showing or hiding changes the client area and goes through the full frame update, even if
    // redraw is false. The lock is already released, as that update sends messages.
    if (showChange)
        ShowScrollBar(hwnd, bar, show);
    else if (redraw) {
        // Only the bars change: a frame the window draws itself is left alone.
        // A frame repaint that is already due stays due.
        PaintScrollBars(hwnd);
        NotifyPresenter(top);
    }
    return pos;
}

// Fills only the fields asked for in fMask and leaves the others as the caller had them.
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
    if (!info || (bar != SB_HORZ && bar != SB_VERT)) return FALSE;
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const ScrollBar& s = w->scroll[bar];
    if (info->fMask & SIF_RANGE) {
        info->nMin = s.min;
        info->nMax = s.max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s.page;
    if (info->fMask & SIF_POS) info->nPos = s.pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.trackPos;
    return TRUE;
}

// Reports a bar's place in screen coordinates and its thumb relative to the start of the bar. A
// window without the bar still counts as success, with zero rectangles and the invisible state.
BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO info) {
    if (info == nullptr || info->cbSize != sizeof(SCROLLBARINFO)) return FALSE;
    if (idObject != OBJID_VSCROLL && idObject != OBJID_HSCROLL) return FALSE;
    const int which = idObject == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
    BarLayout l;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        l = LayoutNonclientBar(w, which);
    }
    RECT window;
    if (!GetWindowRect(hwnd, &window)) return FALSE;
    // The size field is saved over the clearing, so the caller gets it back unchanged.
    const DWORD size = info->cbSize;
    *info = SCROLLBARINFO{};
    info->cbSize = size;
    if (!l.shown) {
        info->rgstate[0] = STATE_SYSTEM_INVISIBLE;
        return TRUE;
    }
    // The layout is in window coordinates.
    info->rcScrollBar = l.bar;
    OffsetRect(&info->rcScrollBar, window.left, window.top);
    const bool vertical = which == SB_VERT;
    info->dxyLineButton =
        vertical ? l.arrow1.bottom - l.arrow1.top : l.arrow1.right - l.arrow1.left;
    if (l.thumbLength > 0) {
        // With a bar 200 long and the thumb 75 pixels down its track, the first arrow's 17 are
        // included: top is 92, and a thumb of 16 ends at 108.
        info->xyThumbTop = vertical ? l.thumb.top - l.bar.top : l.thumb.left - l.bar.left;
        info->xyThumbBottom = vertical ? l.thumb.bottom - l.bar.top : l.thumb.right - l.bar.left;
    } else {
        // The bar is shown but has nothing to scroll; its rectangle and arrow size are still
        // reported.
        info->rgstate[0] = STATE_SYSTEM_UNAVAILABLE;
    }
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    int old = GetScrollPos(hwnd, bar);
    // The mask names only the position, so the zeros for range and page are ignored.
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

// Also gives 0 when the window or bar is invalid, which looks the same as a real position 0.
int GetScrollPos(HWND hwnd, int bar) {
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    // Only the range is replaced. The page stays as stored, and SetScrollInfo pulls the position
    // into the new range.
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    return SetScrollInfo(hwnd, bar, &si, redraw) >= 0 && IsWindow(hwnd);
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
    // Either pointer may be null if the caller wants only one end.
    if (minPos) *minPos = si.nMin;
    if (maxPos) *maxPos = si.nMax;
    return TRUE;
}

// Sets or clears the style bits, which decide everywhere else whether a bar exists. The frame is
// recomputed after the lock is released, and the new client size comes from WM_NCCALCSIZE.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    DWORD bits = bar == SB_VERT   ? WS_VSCROLL
                 : bar == SB_HORZ ? WS_HSCROLL
                 : bar == SB_BOTH ? (WS_VSCROLL | WS_HSCROLL)
                                  : 0;
    // Any other bar value names no standard window bar.
    if (!bits) return FALSE;
    {
        Lock lock;
        Window* w = Find(hwnd);
        if (!w) return FALSE;
        DWORD next = show ? (w->style | bits) : (w->style & ~bits);
        // Nothing to change counts as success and skips the frame update and its messages.
        if (next == w->style) return TRUE;
        w->style = next;
    }
    // The client area changes: recompute the frame.
    return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    Lock lock;
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // The flags replace the earlier ones instead of adding to them, so passing 0 enables both
    // arrows again.
    if (bar == SB_VERT || bar == SB_BOTH) w->scroll[SB_VERT].disabledArrows = arrows;
    if (bar == SB_HORZ || bar == SB_BOTH) w->scroll[SB_HORZ].disabledArrows = arrows;
    // Marks the frame for repainting instead of drawing it here, while the lock is held.
    w->ncPaint = true;
    return TRUE;
}

// ---- The default window procedure ---------------------------------------------------------

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The menu code sees every message first; if it claims one, its result is final and nothing
    // below runs.
    if (LRESULT menuResult; MenuDefWindowProc(hwnd, msg, wparam, lparam, menuResult))
        return menuResult;
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lparam);
            // The name may be an integer resource in pointer form, which must not be read as a
            // string.
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
                Lock lock;
                if (Window* w = Find(hwnd)) w->text = cs->lpszName;
            }
            // FALSE here would make window creation fail.
            return TRUE;
        }
        case WM_NCCALCSIZE: {
            RECT* r = reinterpret_cast<RECT*>(lparam);  // rgrc[0] is first in both forms
            if (!r) return 0;
            Lock lock;
            Window* w = Find(hwnd);
            if (!w) return 0;
            int caption;
            RECT b = NcBorders(w->style, w->exStyle, caption);
            // The menu height is asked for with the full window width, so this must come before
            // the sides are taken in.
            r->top += MenuBarHeight(w, r->right - r->left);
            r->left += b.left;
            r->top += b.top;
            r->right -= b.right;
            r->bottom -= b.bottom;
            // A window smaller than its borders gets an empty client area, not an inverted one. At
            // width 10 with borders of 4 left and 21 right, the right edge would be -11 and is set
            // to 4.
            if (r->right < r->left) r->right = r->left;
            if (r->bottom < r->top) r->bottom = r->top;
            return 0;
        }
        case WM_NCHITTEST: {
            Lock lock;
            Window* w = Find(hwnd);
            if (!w) return HTNOWHERE;
            return DefaultHitTest(w, {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
        }
        case WM_NCPAINT:
            PaintNonClient(hwnd);
            return 0;
        case WM_NCACTIVATE: {
            {
                Lock lock;
                // The caption colour depends on the active window, so the frame is due for
                // repainting, unless the client area fills the window and there is no frame.
                if (Window* w = Find(hwnd)) w->ncPaint = !EqualRect(&w->rect, &w->client);
            }
            return TRUE;
        }
        case WM_ERASEBKGND: {
            HBRUSH brush;
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (!w) return 0;
                brush = w->cls->background;
            }
            if (!brush) return 0;
            // A class brush may be a system colour index plus one.
            auto v = reinterpret_cast<ULONG_PTR>(brush);
            // COLOR_WINDOW is 5, so a class that registers 6 gets the window colour. Larger values
            // are taken as real brush handles.
            if (v > 0 && v <= 31) brush = GetSysColorBrush(static_cast<int>(v - 1));
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wparam), &r, brush);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // An empty paint cycle marks the region as valid; without it WM_PAINT would keep
            // coming back.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (!w) return FALSE;
                const char* t = reinterpret_cast<const char*>(lparam);
                w->text = t ? t : "";
                // The text is visible only in a caption, so other windows need no frame repaint.
                if (HasCaption(w->style)) w->ncPaint = true;
                if (auto q = QueueFor(w->thread, false)) q->cv.notify_all();
            }
            return TRUE;
        }
        case WM_GETTEXT: {
            char* out = reinterpret_cast<char*>(lparam);
            if (!out || wparam == 0) return 0;
            Lock lock;
            Window* w = Find(hwnd);
            if (!w) return 0;
            // wparam counts the terminator too: a buffer of 5 takes 4 characters and the final
            // zero. The return value leaves the terminator out.
            size_t n = std::min<size_t>(wparam - 1, w->text.size());
            std::memcpy(out, w->text.data(), n);
            out[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: {
            Lock lock;
            Window* w = Find(hwnd);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
            DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
            // Size limits apply to a window with a sizing frame in its normal state. Minimised and
            // maximised sizes pass unchanged.
            if (pos && !(pos->flags & SWP_NOSIZE) && (style & WS_THICKFRAME) &&
                !(style & (WS_MINIMIZE | WS_MAXIMIZE))) {
                MINMAXINFO mmi{};
                SendMinMax(hwnd, mmi);
                pos->cx = std::clamp<int>(pos->cx, mmi.ptMinTrackSize.x,
                                          std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
                pos->cy = std::clamp<int>(pos->cy, mmi.ptMinTrackSize.y,
                                          std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
            }
            return 0;
        }
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
            if (!pos) return 0;
            RECT c;
            DWORD style;
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (!w) return 0;
                // The client rectangle and style are copied under the lock, so both messages below
                // describe the same state even if the first handler moves the window again.
                c = w->client;
                style = w->style;
            }
            if (!(pos->flags & 0x1000))
                SendMessage(hwnd, WM_MOVE, 0,
                            MAKELPARAM(static_cast<WORD>(c.left), static_cast<WORD>(c.top)));
            // WM_MOVE and WM_SIZE originate here, so a window that handles WM_WINDOWPOSCHANGED
            // without passing it on gets neither from this path.
            if (!(pos->flags & 0x0800)) {
                WPARAM kind = (style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                              : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                      : SIZE_RESTORED;
                SendMessage(hwnd, WM_SIZE, kind,
                            MAKELPARAM(static_cast<WORD>(c.right - c.left),
                                       static_cast<WORD>(c.bottom - c.top)));
            }
            return 0;
        }
        case WM_ACTIVATE:
            // The high word is set when the window is minimised; it gets no focus then.
            if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) SetFocus(hwnd);
            return 0;
        case WM_MOUSEACTIVATE: {
            HWND parent = nullptr;
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (w && w->parent && (w->style & WS_CHILD)) parent = w->parent->handle;
            }
            // The parent answers first, and a parent using this default asks its own parent in
            // turn. Any nonzero answer from above decides.
            if (parent) {
                LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wparam, lparam);
                if (r) return r;
            }
            return MA_ACTIVATE;
        }
        case WM_SETCURSOR: {
            HWND parent = nullptr;
            HCURSOR cls = nullptr;
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (!w) return FALSE;
                if (w->parent && (w->style & WS_CHILD)) parent = w->parent->handle;
                cls = w->cls->cursor;
            }
            // A parent that returns TRUE has set the cursor itself, and the child must not change
            // it again.
            if (parent && SendMessage(parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
            // The hit code is signed; without the cast HTERROR, which is -2, would become 65534
            // and miss the test below.
            int hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lparam)));
            if (hit == HTCLIENT) {
                if (cls) SetCursor(cls);
                // FALSE with no class cursor leaves the present cursor in place.
                return cls ? TRUE : FALSE;
            }
            if (hit == HTERROR || hit == HTNOWHERE) return FALSE;
            SetCursor(CursorForHit(hit));
            return TRUE;
        }
        case WM_NCLBUTTONDOWN: {
            POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            int hit = static_cast<int>(wparam);
            if (hit == HTCAPTION) {
                // The low four bits carry the hit code for information; WM_SYSCOMMAND masks them
                // off.
                SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lparam);
            } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
                // The hit codes HTLEFT to HTBOTTOMRIGHT, 10 to 17, stand in the same order as the
                // WMSZ_* edges 1 to 8. HTBOTTOM, 15, becomes edge 6 and travels in the low four
                // bits of the command.
                SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT + 1),
                            lparam);
            } else if (hit == HTVSCROLL || hit == HTHSCROLL) {
                TrackScrollBar(hwnd, hit == HTVSCROLL ? SB_VERT : SB_HORZ, pt);
            } else if (hit == HTCLOSE || hit == HTMAXBUTTON || hit == HTMINBUTTON) {
                // The command is sent only if the button was released over the same caption
                // button.
                if (TrackCaptionButton(hwnd, hit)) {
                    WPARAM cmd = hit == HTCLOSE       ? SC_CLOSE
                                 : hit == HTMINBUTTON ? SC_MINIMIZE
                                 : IsZoomed(hwnd)     ? SC_RESTORE
                                                      : SC_MAXIMIZE;
                    SendMessage(hwnd, WM_SYSCOMMAND, cmd, lparam);
                }
            }
            return 0;
        }
        case WM_NCLBUTTONDBLCLK:
            // A double click switches between maximised and normal, but only for windows that
            // offer maximising.
            if (wparam == HTCAPTION && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX))
                SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lparam);
            return 0;
        case WM_SYSCOMMAND: {
            // The low four bits are not part of the command; for SC_SIZE they hold the edge, which
            // is read again below.
            UINT cmd = static_cast<UINT>(wparam & 0xFFF0);
            // For a move or size this is the screen point where the drag began, and all distances
            // are measured from it.
            POINT pt{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            switch (cmd) {
                case SC_CLOSE:
                    if (GetClassLongPtr(hwnd, GCL_STYLE) & CS_NOCLOSE) return 0;
                    // Goes through WM_CLOSE instead of destroying directly, so a window can ask
                    // the user or refuse.
                    SendMessage(hwnd, WM_CLOSE, 0, 0);
                    return 0;
                case SC_MINIMIZE:
                    ShowWindow(hwnd, SW_MINIMIZE);
                    return 0;
                case SC_MAXIMIZE:
                    ShowWindow(hwnd, SW_MAXIMIZE);
                    return 0;
                case SC_RESTORE:
                    ShowWindow(hwnd, SW_RESTORE);
                    return 0;
                case SC_MOVE:
                    MoveSizeLoop(hwnd, 0, pt);
                    return 0;
                case SC_SIZE:
                    MoveSizeLoop(hwnd, static_cast<int>(wparam & 0x000F), pt);
                    return 0;
                default:
                    return 0;
            }
        }
        case WM_CHILDACTIVATE:
        case WM_SHOWWINDOW:
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ACTIVATEAPP:
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL: {
            // Unhandled wheel turns go to the parent.
            HWND parent = nullptr;
            {
                Lock lock;
                Window* w = Find(hwnd);
                if (w && w->parent && (w->style & WS_CHILD)) parent = w->parent->handle;
            }
            // Each child passes the turn one level up until a window handles it; a window that
            // isn't a child ends the chain with 0.
            return parent ? SendMessage(parent, msg, wparam, lparam) : 0;
        }
        case WM_KEYDOWN:
            return 0;
        case WM_SYSKEYDOWN:
            // VK_F1 + 3 is VK_F4, and 0x2000 in the high word is bit 29 of lparam, which is set
            // while Alt is down. The command goes to the root window, so the keys close the whole
            // window even when a child has the focus.
            if (wparam == VK_F1 + 3 && (HIWORD(static_cast<DWORD_PTR>(lparam)) & 0x2000))  // Alt+F4
                SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_GETMINMAXINFO:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            // WM_GETMINMAXINFO shares these labels but has a lower number than the colour
            // messages, so it falls through to 0 and leaves the sender's limits as they are.
            if (msg >= WM_CTLCOLORMSGBOX) {
                HDC dc = reinterpret_cast<HDC>(wparam);
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                SetBkColor(dc, GetSysColor(msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX
                                               ? COLOR_WINDOW
                                               : COLOR_BTNFACE));
                // The control paints its background with this brush, so its colour must match the
                // text background set above: window colour for edits and list boxes, button face
                // for the others.
                return reinterpret_cast<LRESULT>(GetSysColorBrush(
                    msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW
                                                                        : COLOR_BTNFACE));
            }
            return 0;
        case WM_PRINT:
        case WM_PRINTCLIENT:
            return 0;
        default:
            return 0;
    }
}

// Lets a replacement window procedure hand a message on to the one it replaced. A null procedure
// yields 0.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (!proc) return 0;
    return CallProcedure(hwnd, proc, msg, wparam, lparam);
}
