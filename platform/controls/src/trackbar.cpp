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
#include "trackbar_state.h"

namespace tarvex::controls::trackbar {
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

namespace {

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

}  // namespace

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

namespace {

void Notify(HWND hwnd, int code, int pos) { support::SendScroll(hwnd, Vertical(hwnd), code, pos); }

}  // namespace

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

namespace {

// Moves to `pos` (clamped); true if it changed.
bool MoveTo(HWND hwnd, TrackState& s, int pos) {
    pos = support::ClampToRange(pos, s.min, s.max);
    if (pos == s.pos) return false;
    s.pos = pos;
    Redraw(hwnd);
    return true;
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

LRESULT OnWindowPosChanged(TrackState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    PlaceBuddies(hwnd, *s);
    return DefWindowProc(hwnd, msg, wp, lp);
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
}  // namespace tarvex::controls::trackbar
