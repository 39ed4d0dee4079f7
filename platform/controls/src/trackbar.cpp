// The trackbar ("msctls_trackbar32"): a thumb on a channel between a minimum and a maximum,
// moved by the mouse (drag, or page steps while the channel is held, repeating on the window
// manager's clock) and by keys; reports TB_* codes by WM_HSCROLL (WM_VSCROLL when TBS_VERT).
//
// Tick marks: the two ends always (unless TBS_NOTICKS), and the inner ticks: every TBM_SETTICFREQ
// positions with TBS_AUTOTICKS, plus those TBM_SETTIC adds. With TBS_ENABLESELRANGE a wider
// channel shows the selection range highlighted. Buddy windows sit at the two ends.
#include <algorithm>
#include <vector>

#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tarvex::controls {
namespace {

using support::StyleOf;

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 100;
constexpr int kThumbWidth = 11;   // along the channel
constexpr int kThumbLength = 21;  // across it
constexpr int kMargin = 8;        // channel ends from the control's edges
constexpr int kChannelThickness = 4;
constexpr int kSelChannelThickness = 8;  // with TBS_ENABLESELRANGE, room for the selection
constexpr int kMinThumbLength = 4;
constexpr size_t kMaxAutoTicks = 4096;  // a larger count thins the automatic ticks out

struct TrackState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int line = 1;
    int page = 20;
    int ticFreq = 1;
    std::vector<int> tics;  // the inner ticks, ascending (TBM_GETPTICS hands out their storage)
    int selStart = -1;      // -1: no selection
    int selEnd = -1;
    HWND buddies[2] = {nullptr, nullptr};  // left (top) and right (bottom) ends
    int thumbLength = kThumbLength;
    bool dragging = false;
    int grabOffset = 0;
    int pageDirection = 0;  // -1 / +1 while the channel is held
    POINT lastPoint{0, 0};
    bool keyMoved = false;
};

bool Vertical(HWND hwnd) { return (StyleOf(hwnd) & TBS_VERT) != 0; }

// The channel in client coordinates.
RECT ChannelRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int thickness = (StyleOf(hwnd) & TBS_ENABLESELRANGE) ? kSelChannelThickness : kChannelThickness;
    if (Vertical(hwnd)) {
        int x = std::max(0, (rc.right - thickness) / 2);
        return RECT{x, kMargin, x + thickness,
                    std::max(kMargin, static_cast<int>(rc.bottom) - kMargin)};
    }
    int y = std::max(0, (rc.bottom - thickness) / 2);
    return RECT{kMargin, y, std::max(kMargin, static_cast<int>(rc.right) - kMargin), y + thickness};
}

// Pixel along the channel where `pos` sits.
int PixelOf(HWND hwnd, const TrackState& s, int pos) {
    RECT ch = ChannelRect(hwnd);
    bool vert = Vertical(hwnd);
    int start = vert ? ch.top : ch.left;
    int length = (vert ? ch.bottom - ch.top : ch.right - ch.left) - 1;
    if (s.max <= s.min) return start;
    return start + static_cast<int>(static_cast<long long>(pos - s.min) * length / (s.max - s.min));
}

int PosOfPixel(HWND hwnd, const TrackState& s, int pixel) {
    RECT ch = ChannelRect(hwnd);
    bool vert = Vertical(hwnd);
    int start = vert ? ch.top : ch.left;
    int length = (vert ? ch.bottom - ch.top : ch.right - ch.left) - 1;
    if (length <= 0 || s.max <= s.min) return s.min;
    long long span = s.max - s.min;
    int pos = s.min +
              static_cast<int>(
                  ((pixel - start) * span + (pixel >= start ? length / 2 : -length / 2)) / length);
    return std::clamp(pos, s.min, s.max);
}

RECT ThumbRect(HWND hwnd, const TrackState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int at = PixelOf(hwnd, s, s.pos);
    if (Vertical(hwnd)) {
        int x = std::max(0, (rc.right - s.thumbLength) / 2);
        return RECT{x, at - kThumbWidth / 2, x + s.thumbLength, at - kThumbWidth / 2 + kThumbWidth};
    }
    int y = std::max(0, (rc.bottom - s.thumbLength) / 2);
    return RECT{at - kThumbWidth / 2, y, at - kThumbWidth / 2 + kThumbWidth, y + s.thumbLength};
}

// The automatic inner ticks follow the range and frequency; added ones outside the range go.
void RebuildTicks(HWND hwnd, TrackState& s) {
    if (StyleOf(hwnd) & TBS_AUTOTICKS) {
        s.tics.clear();
        if (s.ticFreq <= 0 || s.max <= s.min) return;
        long long span = static_cast<long long>(s.max) - s.min;
        long long step = std::max<long long>(
            s.ticFreq, (span + kMaxAutoTicks - 1) / static_cast<long long>(kMaxAutoTicks));
        for (long long p = s.min + step; p < s.max; p += step)
            s.tics.push_back(static_cast<int>(p));
        return;
    }
    std::erase_if(s.tics, [&](int t) { return t <= s.min || t >= s.max; });
}

// Buddy windows at the ends: beside a horizontal trackbar, centred across it; above and below
// a vertical one.
void PlaceBuddies(HWND hwnd, const TrackState& s) {
    RECT me;
    GetWindowRect(hwnd, &me);
    for (int end = 0; end < 2; ++end) {
        HWND buddy = s.buddies[end];
        if (!buddy || !IsWindow(buddy)) continue;
        RECT b;
        GetWindowRect(buddy, &b);
        int w = b.right - b.left, h = b.bottom - b.top;
        POINT at;
        if (Vertical(hwnd))
            at = POINT{(me.left + me.right - w) / 2, end == 0 ? me.top - h : me.bottom};
        else
            at = POINT{end == 0 ? me.left - w : me.right, (me.top + me.bottom - h) / 2};
        HWND container =
            (GetWindowLongPtr(buddy, GWL_STYLE) & WS_CHILD) ? GetParent(buddy) : nullptr;
        if (container) ScreenToClient(container, &at);
        SetWindowPos(buddy, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// A selection end within the range; -1 stays "no selection".
int ClampSel(const TrackState& s, int v) {
    return v == -1 ? -1 : support::ClampToRange(v, s.min, s.max);
}

void Notify(HWND hwnd, int code, int pos) { support::SendScroll(hwnd, Vertical(hwnd), code, pos); }

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

// Moves to `pos` (clamped); true if it changed.
bool MoveTo(HWND hwnd, TrackState& s, int pos) {
    pos = support::ClampToRange(pos, s.min, s.max);
    if (pos == s.pos) return false;
    s.pos = pos;
    Redraw(hwnd);
    return true;
}

void Paint(HWND hwnd, HDC dc, const TrackState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, support::ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC));
    RECT ch = ChannelRect(hwnd);
    support::FillSolid(dc, ch, GetSysColor(COLOR_WINDOW));
    DWORD style = StyleOf(hwnd);
    bool vert = Vertical(hwnd);
    if ((style & TBS_ENABLESELRANGE) && s.selStart != -1 && s.selEnd != -1) {
        int a = PixelOf(hwnd, s, std::min(s.selStart, s.selEnd));
        int b = PixelOf(hwnd, s, std::max(s.selStart, s.selEnd)) + 1;
        RECT sel =
            vert ? RECT{ch.left + 2, a, ch.right - 2, b} : RECT{a, ch.top + 2, b, ch.bottom - 2};
        support::FillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
    }
    DrawEdge(dc, &ch, EDGE_SUNKEN, BF_RECT);
    if (!(style & TBS_NOTICKS)) {
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ old = SelectObject(dc, pen);
        RECT thumb = ThumbRect(hwnd, s);
        // TBS_TOP and TBS_LEFT share a bit, as do the default bottom and right sides.
        bool nearSide = (style & TBS_BOTH) || (style & TBS_TOP);
        bool farSide = (style & TBS_BOTH) || !(style & TBS_TOP);
        int farStart = vert ? thumb.right + 2 : thumb.bottom + 2;
        int nearStart = vert ? thumb.left - 3 : thumb.top - 3;
        // A mark from `from` across the channel, `size` pixels long in direction `dir`.
        auto mark = [&](int at, int from, int size, int dir) {
            if (vert) {
                MoveToEx(dc, from, at, nullptr);
                LineTo(dc, from + dir * size, at);
            } else {
                MoveToEx(dc, at, from, nullptr);
                LineTo(dc, at, from + dir * size);
            }
        };
        auto tick = [&](int pos, int size) {
            int at = PixelOf(hwnd, s, pos);
            if (farSide) mark(at, farStart, size, 1);
            if (nearSide) mark(at, nearStart, size, -1);
        };
        tick(s.min, 4);
        for (int t : s.tics) tick(t, 3);
        if (s.max > s.min) tick(s.max, 4);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    if (!(style & TBS_NOTHUMB)) {
        RECT th = ThumbRect(hwnd, s);
        FillRect(dc, &th, GetSysColorBrush(s.dragging ? COLOR_3DLIGHT : COLOR_BTNFACE));
        DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
    }
    if (GetFocus() == hwnd) DrawFocusRect(dc, &rc);
}

// One page step towards the held point, unless the thumb already reached it.
void PageTowardsPointer(HWND hwnd, TrackState& s) {
    int target = PosOfPixel(hwnd, s, Vertical(hwnd) ? s.lastPoint.y : s.lastPoint.x);
    if (s.pageDirection < 0 && target < s.pos) {
        MoveTo(hwnd, s, std::max(s.pos - s.page, target));
        Notify(hwnd, TB_PAGEUP, 0);
    } else if (s.pageDirection > 0 && target > s.pos) {
        MoveTo(hwnd, s, std::min(s.pos + s.page, target));
        Notify(hwnd, TB_PAGEDOWN, 0);
    }
}

LRESULT OnCreate(TrackState* s, HWND hwnd) {
    RebuildTicks(hwnd, *s);
    return 0;
}

// WM_SETFOCUS, WM_KILLFOCUS and WM_ENABLE: the picture shows the focus and the enabled state.
LRESULT OnSetFocus(HWND hwnd) {
    Redraw(hwnd);
    return 0;
}

LRESULT OnLButtonDown(TrackState* s, HWND hwnd, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    SetFocus(hwnd);
    SetCapture(hwnd);
    s->lastPoint = pt;
    RECT th = ThumbRect(hwnd, *s);
    int along = Vertical(hwnd) ? pt.y : pt.x;
    int thumbCentre = PixelOf(hwnd, *s, s->pos);
    if (PtInRect(&th, pt) && !(StyleOf(hwnd) & TBS_NOTHUMB)) {
        s->dragging = true;
        s->grabOffset = along - thumbCentre;
        Redraw(hwnd);
    } else {
        s->pageDirection = along < thumbCentre ? -1 : 1;
        PageTowardsPointer(hwnd, *s);
        SetTimer(hwnd, kRepeatTimer, kFirstDelay, nullptr);
    }
    return 0;
}

LRESULT OnMouseMove(TrackState* s, HWND hwnd, LPARAM lp) {
    if (GetCapture() != hwnd) return 0;
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    s->lastPoint = pt;
    if (s->dragging) {
        int along = (Vertical(hwnd) ? pt.y : pt.x) - s->grabOffset;
        if (MoveTo(hwnd, *s, PosOfPixel(hwnd, *s, along))) Notify(hwnd, TB_THUMBTRACK, s->pos);
    }
    return 0;
}

LRESULT OnLButtonUp(TrackState* s, HWND hwnd) {
    if (GetCapture() != hwnd) return 0;
    KillTimer(hwnd, kRepeatTimer);
    if (s->dragging) {
        s->dragging = false;
        Notify(hwnd, TB_THUMBPOSITION, s->pos);
        Redraw(hwnd);
    }
    s->pageDirection = 0;
    ReleaseCapture();
    Notify(hwnd, TB_ENDTRACK, 0);
    return 0;
}

LRESULT OnCaptureChanged(TrackState* s, HWND hwnd, LPARAM lp) {
    if ((s->dragging || s->pageDirection) && reinterpret_cast<HWND>(lp) != hwnd) {
        KillTimer(hwnd, kRepeatTimer);
        s->dragging = false;
        s->pageDirection = 0;
        Redraw(hwnd);
        Notify(hwnd, TB_ENDTRACK, 0);
    }
    return 0;
}

LRESULT OnTimer(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (wp != kRepeatTimer) return DefWindowProc(hwnd, msg, wp, lp);
    SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
    if (s->pageDirection) PageTowardsPointer(hwnd, *s);
    return 0;
}

LRESULT OnKeyDown(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    int code = -1, target = s->pos;
    WPARAM key = wp;
    // Up and Down of a horizontal trackbar act as Left and Right, or the other way
    // round with TBS_DOWNISLEFT.
    if (!Vertical(hwnd) && (StyleOf(hwnd) & TBS_DOWNISLEFT)) {
        if (key == VK_UP)
            key = VK_RIGHT;
        else if (key == VK_DOWN)
            key = VK_LEFT;
    }
    switch (key) {
        case VK_LEFT:
        case VK_UP:
            code = TB_LINEUP;
            target = s->pos - s->line;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            code = TB_LINEDOWN;
            target = s->pos + s->line;
            break;
        case VK_PRIOR:
            code = TB_PAGEUP;
            target = s->pos - s->page;
            break;
        case VK_NEXT:
            code = TB_PAGEDOWN;
            target = s->pos + s->page;
            break;
        case VK_HOME:
            code = TB_TOP;
            target = s->min;
            break;
        case VK_END:
            code = TB_BOTTOM;
            target = s->max;
            break;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
    MoveTo(hwnd, *s, target);
    s->keyMoved = true;
    Notify(hwnd, code, 0);
    return 0;
}

LRESULT OnKeyUp(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (s->keyMoved) {
        s->keyMoved = false;
        Notify(hwnd, TB_ENDTRACK, 0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnSetPos(TrackState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    s->pos = support::ClampToRange(static_cast<int>(lp), s->min, s->max);
    if (wp) Redraw(hwnd);
    return 0;
}

// TBM_SETRANGE (both ends in the words of `lp`), TBM_SETRANGEMIN and TBM_SETRANGEMAX.
LRESULT OnSetRange(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == TBM_SETRANGE) {
        s->min = static_cast<SHORT>(LOWORD(lp));
        s->max = static_cast<SHORT>(HIWORD(lp));
    } else if (msg == TBM_SETRANGEMIN) {
        s->min = static_cast<int>(lp);
    } else {
        s->max = static_cast<int>(lp);
    }
    s->pos = support::ClampToRange(s->pos, s->min, s->max);
    s->selStart = ClampSel(*s, s->selStart);
    s->selEnd = ClampSel(*s, s->selEnd);
    RebuildTicks(hwnd, *s);
    if (wp) Redraw(hwnd);
    return 0;
}

LRESULT OnSetPageSize(TrackState* s, LPARAM lp) {
    int old = s->page;
    s->page = static_cast<int>(lp);
    return old;
}

LRESULT OnSetLineSize(TrackState* s, LPARAM lp) {
    int old = s->line;
    s->line = static_cast<int>(lp);
    return old;
}

LRESULT OnSetTicFreq(TrackState* s, HWND hwnd, WPARAM wp) {
    s->ticFreq = static_cast<int>(wp);
    RebuildTicks(hwnd, *s);
    Redraw(hwnd);
    return 0;
}

LRESULT OnSetTic(TrackState* s, HWND hwnd, LPARAM lp) {
    int pos = static_cast<int>(lp);
    if (pos < s->min || pos > s->max) return FALSE;
    if (pos > s->min && pos < s->max) {
        auto at = std::lower_bound(s->tics.begin(), s->tics.end(), pos);
        if (at == s->tics.end() || *at != pos) s->tics.insert(at, pos);
    }
    Redraw(hwnd);
    return TRUE;
}

LRESULT OnGetTic(TrackState* s, WPARAM wp) {
    auto i = static_cast<size_t>(wp);
    return i < s->tics.size() ? s->tics[i] : -1;
}

LRESULT OnGetTicPos(TrackState* s, HWND hwnd, WPARAM wp) {
    auto i = static_cast<size_t>(wp);
    return i < s->tics.size() ? PixelOf(hwnd, *s, s->tics[i]) : -1;
}

LRESULT OnGetNumTics(TrackState* s, HWND hwnd) {
    if (StyleOf(hwnd) & TBS_NOTICKS) return 0;
    return static_cast<LRESULT>(s->tics.size()) + 2;
}

LRESULT OnClearTics(TrackState* s, HWND hwnd, WPARAM wp) {
    s->tics.clear();
    if (wp) Redraw(hwnd);
    return 0;
}

LRESULT OnSetSel(TrackState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    s->selStart = ClampSel(*s, static_cast<SHORT>(LOWORD(lp)));
    s->selEnd = ClampSel(*s, static_cast<SHORT>(HIWORD(lp)));
    if (wp) Redraw(hwnd);
    return 0;
}

// TBM_SETSELSTART and TBM_SETSELEND; `wp` nonzero repaints.
LRESULT OnSetSelStart(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    (msg == TBM_SETSELSTART ? s->selStart : s->selEnd) = ClampSel(*s, static_cast<int>(lp));
    if (wp) Redraw(hwnd);
    return 0;
}

LRESULT OnClearSel(TrackState* s, HWND hwnd, WPARAM wp) {
    s->selStart = s->selEnd = -1;
    if (wp) Redraw(hwnd);
    return 0;
}

LRESULT OnSetBuddy(TrackState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    HWND& slot = s->buddies[wp ? 0 : 1];
    HWND old = slot;
    slot = reinterpret_cast<HWND>(lp);
    if (slot == hwnd) slot = nullptr;  // never its own buddy
    PlaceBuddies(hwnd, *s);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT OnSetThumbLength(TrackState* s, HWND hwnd, WPARAM wp) {
    if (StyleOf(hwnd) & TBS_FIXEDLENGTH) {
        int length = static_cast<int>(static_cast<INT_PTR>(wp));
        if (length >= kMinThumbLength && length <= 0x7FFF) {
            s->thumbLength = length;
            Redraw(hwnd);
        }
    }
    return 0;
}

LRESULT OnWindowPosChanged(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    PlaceBuddies(hwnd, *s);
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnGetThumbRect(TrackState* s, HWND hwnd, LPARAM lp) {
    if (lp) *reinterpret_cast<RECT*>(lp) = ThumbRect(hwnd, *s);
    return 0;
}

LRESULT OnGetChannelRect(HWND hwnd, LPARAM lp) {
    if (lp) *reinterpret_cast<RECT*>(lp) = ChannelRect(hwnd);
    return 0;
}

LRESULT TrackbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<TrackState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
        case WM_CREATE:
            return OnCreate(s, hwnd);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return support::PaintMessage(hwnd, msg, wp, [&](HDC dc) { Paint(hwnd, dc, *s); });
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            return OnSetFocus(hwnd);
        case WM_LBUTTONDOWN:
            return OnLButtonDown(s, hwnd, lp);
        case WM_MOUSEMOVE:
            return OnMouseMove(s, hwnd, lp);
        case WM_LBUTTONUP:
            return OnLButtonUp(s, hwnd);
        case WM_CAPTURECHANGED:
            return OnCaptureChanged(s, hwnd, lp);
        case WM_TIMER:
            return OnTimer(s, hwnd, msg, wp, lp);
        case WM_KEYDOWN:
            return OnKeyDown(s, hwnd, msg, wp, lp);
        case WM_KEYUP:
            return OnKeyUp(s, hwnd, msg, wp, lp);
        case TBM_GETPOS:
            return s->pos;
        case TBM_SETPOS:
            return OnSetPos(s, hwnd, wp, lp);
        case TBM_GETRANGEMIN:
            return s->min;
        case TBM_GETRANGEMAX:
            return s->max;
        case TBM_SETRANGE:
        case TBM_SETRANGEMIN:
        case TBM_SETRANGEMAX:
            return OnSetRange(s, hwnd, msg, wp, lp);
        case TBM_SETPAGESIZE:
            return OnSetPageSize(s, lp);
        case TBM_GETPAGESIZE:
            return s->page;
        case TBM_SETLINESIZE:
            return OnSetLineSize(s, lp);
        case TBM_GETLINESIZE:
            return s->line;
        case TBM_SETTICFREQ:
            return OnSetTicFreq(s, hwnd, wp);
        case TBM_SETTIC:
            return OnSetTic(s, hwnd, lp);
        case TBM_GETTIC:
            return OnGetTic(s, wp);
        case TBM_GETTICPOS:
            return OnGetTicPos(s, hwnd, wp);
        case TBM_GETNUMTICS:
            return OnGetNumTics(s, hwnd);
        case TBM_GETPTICS:
            return s->tics.empty() ? 0 : reinterpret_cast<LRESULT>(s->tics.data());
        case TBM_CLEARTICS:
            return OnClearTics(s, hwnd, wp);
        case TBM_SETSEL:
            return OnSetSel(s, hwnd, wp, lp);
        case TBM_SETSELSTART:
        case TBM_SETSELEND:
            return OnSetSelStart(s, hwnd, msg, wp, lp);
        case TBM_GETSELSTART:
            return s->selStart;
        case TBM_GETSELEND:
            return s->selEnd;
        case TBM_CLEARSEL:
            return OnClearSel(s, hwnd, wp);
        case TBM_SETBUDDY:
            return OnSetBuddy(s, hwnd, wp, lp);
        case TBM_GETBUDDY:
            return reinterpret_cast<LRESULT>(s->buddies[wp ? 0 : 1]);
        case TBM_SETTHUMBLENGTH:
            return OnSetThumbLength(s, hwnd, wp);
        case WM_WINDOWPOSCHANGED:
            return OnWindowPosChanged(s, hwnd, msg, wp, lp);
        case TBM_GETTHUMBRECT:
            return OnGetThumbRect(s, hwnd, lp);
        case TBM_GETCHANNELRECT:
            return OnGetChannelRect(hwnd, lp);
        case TBM_GETTHUMBLENGTH:
            return s->thumbLength;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterTrackbar() {
    return support::RegisterControlClass(TRACKBAR_CLASS, TrackbarProc, CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterTrackbar);

}  // namespace
}  // namespace tarvex::controls
