// The "ScrollBar" control (SBS_HORZ / SBS_VERT): its own range, page and position; arrows, page
// areas and a thumb that report to the parent by WM_HSCROLL / WM_VSCROLL with the control's
// handle. Holding an arrow or a page area repeats after 400 ms, then every 50 ms, on the window
// manager's clock; a page area stops when the thumb reaches the pointer.
#include <algorithm>

#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tarvex::controls::scroll_bar {
namespace {

using support::StyleOf;

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 50;
constexpr int kMinThumb = 8;

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    Part pressed = Part::None;
    bool dragging = false;
    int grabOffset = 0;  // pointer offset inside the thumb when the drag began
    POINT lastPoint{0, 0};
    bool keyScrolling = false;
};

bool Vertical(HWND hwnd) { return (StyleOf(hwnd) & SBS_VERT) != 0; }

int MaxPos(const ScrollState& s) {
    return std::max(s.min, s.max - std::max(static_cast<int>(s.page) - 1, 0));
}

struct Layout {
    int length = 0;      // along the bar
    int arrow = 0;       // size of each arrow
    int trackStart = 0;  // first pixel of the track
    int trackLength = 0;
    int thumbStart = 0;  // absolute, along the bar
    int thumbLength = 0;
};

Layout LayoutOf(HWND hwnd, const ScrollState& s, int pos) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool vert = Vertical(hwnd);
    Layout l;
    l.length = vert ? rc.bottom : rc.right;
    int thickness = vert ? rc.right : rc.bottom;
    l.arrow = std::min(thickness, l.length / 2);
    l.trackStart = l.arrow;
    l.trackLength = std::max(0, l.length - 2 * l.arrow);
    int range = s.max - s.min + 1;
    if (s.page > 0 && range > 0)
        l.thumbLength = static_cast<int>(static_cast<long long>(l.trackLength) * s.page / range);
    else
        l.thumbLength = thickness;
    l.thumbLength = std::clamp(l.thumbLength, std::min(kMinThumb, l.trackLength), l.trackLength);
    int span = MaxPos(s) - s.min;
    int room = l.trackLength - l.thumbLength;
    l.thumbStart =
        l.trackStart +
        (span > 0 ? static_cast<int>(static_cast<long long>(pos - s.min) * room / span) : 0);
    return l;
}

int Along(HWND hwnd, POINT pt) { return Vertical(hwnd) ? pt.y : pt.x; }

Part HitTest(HWND hwnd, const ScrollState& s, POINT pt) {
    Layout l = LayoutOf(hwnd, s, s.pos);
    int a = Along(hwnd, pt);
    if (a < 0 || a >= l.length) return Part::None;
    if (a < l.arrow) return Part::LineUp;
    if (a >= l.length - l.arrow) return Part::LineDown;
    if (MaxPos(s) <= s.min && s.page > 0) return Part::None;
    if (a < l.thumbStart) return Part::PageUp;
    if (a >= l.thumbStart + l.thumbLength) return Part::PageDown;
    return Part::Thumb;
}

void Notify(HWND hwnd, int code, int pos) { support::SendScroll(hwnd, Vertical(hwnd), code, pos); }

int CodeOf(Part part) {
    switch (part) {
        case Part::LineUp:
            return SB_LINEUP;
        case Part::LineDown:
            return SB_LINEDOWN;
        case Part::PageUp:
            return SB_PAGEUP;
        case Part::PageDown:
            return SB_PAGEDOWN;
        default:
            return SB_ENDSCROLL;
    }
}

// Sends the code of the pressed part if the pointer still is over it (a page part stops once the
// thumb has reached the pointer).
void RepeatPressedPart(HWND hwnd, ScrollState& s) {
    if (s.pressed == Part::None || s.pressed == Part::Thumb) return;
    if (HitTest(hwnd, s, s.lastPoint) != s.pressed) return;
    Notify(hwnd, CodeOf(s.pressed), 0);
}

void DrawArrow(HDC dc, RECT r, bool vertical, bool towardsStart, bool pushed) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (pushed)
        FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0),
        cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
    int size = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
    POINT pts[3];
    if (vertical) {
        int dir = towardsStart ? -1 : 1;
        pts[0] = {cx - size, cy - dir * size / 2};
        pts[1] = {cx + size, cy - dir * size / 2};
        pts[2] = {cx, cy + dir * (size - size / 2)};
    } else {
        int dir = towardsStart ? -1 : 1;
        pts[0] = {cx - dir * size / 2, cy - size};
        pts[1] = {cx - dir * size / 2, cy + size};
        pts[2] = {cx + dir * (size - size / 2), cy};
    }
    support::FillArrow(dc, pts, COLOR_BTNTEXT);
}

void Paint(HWND hwnd, HDC dc, const ScrollState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool vert = Vertical(hwnd);
    Layout l = LayoutOf(hwnd, s, s.dragging ? s.trackPos : s.pos);
    auto span = [&](int from, int to) {
        return vert ? RECT{0, from, rc.right, to} : RECT{from, 0, to, rc.bottom};
    };
    HBRUSH track = nullptr;
    if (HWND parent = GetParent(hwnd))
        track = reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLORSCROLLBAR,
                                                     reinterpret_cast<WPARAM>(dc),
                                                     reinterpret_cast<LPARAM>(hwnd)));
    if (!track) track = GetSysColorBrush(COLOR_SCROLLBAR);
    RECT t = span(l.trackStart, l.trackStart + l.trackLength);
    FillRect(dc, &t, track);
    if (s.pressed == Part::PageUp) {
        RECT p = span(l.trackStart, l.thumbStart);
        FillRect(dc, &p, GetSysColorBrush(COLOR_3DDKSHADOW));
    } else if (s.pressed == Part::PageDown) {
        RECT p = span(l.thumbStart + l.thumbLength, l.trackStart + l.trackLength);
        FillRect(dc, &p, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    DrawArrow(dc, span(0, l.arrow), vert, true, s.pressed == Part::LineUp);
    DrawArrow(dc, span(l.length - l.arrow, l.length), vert, false, s.pressed == Part::LineDown);
    if (IsWindowEnabled(hwnd) && !(MaxPos(s) <= s.min && s.page > 0)) {
        RECT th = span(l.thumbStart, l.thumbStart + l.thumbLength);
        FillRect(dc, &th, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge(dc, &th, EDGE_RAISED, BF_RECT);
    }
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

int SetInfo(HWND hwnd, ScrollState& s, const SCROLLINFO& info, bool redraw) {
    if (info.fMask & SIF_RANGE) {
        s.min = info.nMin;
        s.max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        s.page = std::min<UINT>(info.nPage, static_cast<UINT>(s.max - s.min + 1));
    if (info.fMask & SIF_POS) s.pos = info.nPos;
    s.pos = std::clamp(s.pos, s.min, MaxPos(s));
    if (redraw) Redraw(hwnd);
    return s.pos;
}

void EndPress(HWND hwnd, ScrollState& s) {
    KillTimer(hwnd, kRepeatTimer);
    s.pressed = Part::None;
    s.dragging = false;
    Redraw(hwnd);
}

LRESULT OnEnable(HWND hwnd) {
    Redraw(hwnd);
    return 0;
}

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK: a press on an arrow, the track or the thumb.
LRESULT OnLButtonDown(ScrollState* s, HWND hwnd, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    Part part = HitTest(hwnd, *s, pt);
    if (part == Part::None) return 0;
    if (StyleOf(hwnd) & WS_TABSTOP) SetFocus(hwnd);
    SetCapture(hwnd);
    s->pressed = part;
    s->lastPoint = pt;
    if (part == Part::Thumb) {
        Layout l = LayoutOf(hwnd, *s, s->pos);
        s->dragging = true;
        s->trackPos = s->pos;
        s->grabOffset = Along(hwnd, pt) - l.thumbStart;
    } else {
        Notify(hwnd, CodeOf(part), 0);
        SetTimer(hwnd, kRepeatTimer, kFirstDelay, nullptr);
    }
    Redraw(hwnd);
    return 0;
}

LRESULT OnMouseMove(ScrollState* s, HWND hwnd, LPARAM lp) {
    if (s->pressed == Part::None || GetCapture() != hwnd) return 0;
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    s->lastPoint = pt;
    if (!s->dragging) return 0;
    Layout l = LayoutOf(hwnd, *s, s->pos);
    int room = l.trackLength - l.thumbLength;
    int span = MaxPos(*s) - s->min;
    int offset = Along(hwnd, pt) - s->grabOffset - l.trackStart;
    int track =
        room > 0
            ? s->min + static_cast<int>((static_cast<long long>(offset) * span + room / 2) / room)
            : s->min;
    track = std::clamp(track, s->min, MaxPos(*s));
    if (track != s->trackPos) {
        s->trackPos = track;
        Redraw(hwnd);
        Notify(hwnd, SB_THUMBTRACK, track);
    }
    return 0;
}

LRESULT OnLButtonUp(ScrollState* s, HWND hwnd) {
    if (s->pressed == Part::None) return 0;
    if (s->dragging) Notify(hwnd, SB_THUMBPOSITION, s->trackPos);
    EndPress(hwnd, *s);
    if (GetCapture() == hwnd) ReleaseCapture();
    Notify(hwnd, SB_ENDSCROLL, 0);
    return 0;
}

LRESULT OnCaptureChanged(ScrollState* s, HWND hwnd, LPARAM lp) {
    if (s->pressed != Part::None && reinterpret_cast<HWND>(lp) != hwnd) {
        EndPress(hwnd, *s);
        Notify(hwnd, SB_ENDSCROLL, 0);
    }
    return 0;
}

LRESULT OnTimer(ScrollState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (wp != kRepeatTimer) return DefWindowProc(hwnd, msg, wp, lp);
    SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
    RepeatPressedPart(hwnd, *s);
    return 0;
}

LRESULT OnKeyDown(ScrollState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    int code = -1;
    switch (wp) {
        case VK_UP:
        case VK_LEFT:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
    s->keyScrolling = true;
    Notify(hwnd, code, 0);
    return 0;
}

LRESULT OnKeyUp(ScrollState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (s->keyScrolling) {
        s->keyScrolling = false;
        Notify(hwnd, SB_ENDSCROLL, 0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnSetScrollInfo(ScrollState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    if (!lp) return s->pos;
    return SetInfo(hwnd, *s, *reinterpret_cast<const SCROLLINFO*>(lp), wp != 0);
}

LRESULT OnGetScrollInfo(ScrollState* s, LPARAM lp) {
    auto* info = reinterpret_cast<SCROLLINFO*>(lp);
    if (!info) return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->min;
        info->nMax = s->max;
    }
    if (info->fMask & SIF_PAGE) info->nPage = s->page;
    if (info->fMask & SIF_POS) info->nPos = s->pos;
    if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->dragging ? s->trackPos : s->pos;
    return TRUE;
}

// SBM_SETRANGE and SBM_SETRANGEREDRAW (which repaints); answers the old position.
LRESULT OnSetRange(ScrollState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    int old = s->pos;
    SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0};
    SetInfo(hwnd, *s, info, msg == SBM_SETRANGEREDRAW);
    return old;
}

LRESULT OnGetRange(ScrollState* s, WPARAM wp, LPARAM lp) {
    if (wp) *reinterpret_cast<int*>(wp) = s->min;
    if (lp) *reinterpret_cast<int*>(lp) = s->max;
    return 0;
}

LRESULT OnSetPos(ScrollState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    int old = s->pos;
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wp), 0};
    SetInfo(hwnd, *s, info, lp != 0);
    return old;
}

LRESULT OnEnableArrows(HWND hwnd, WPARAM wp) {
    EnableWindow(hwnd, wp != ESB_DISABLE_BOTH);
    return TRUE;
}

LRESULT ScrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<ScrollState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return support::PaintMessage(hwnd, msg, wp, [&](HDC dc) { Paint(hwnd, dc, *s); });
        case WM_ENABLE:
            return OnEnable(hwnd);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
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
        case SBM_SETSCROLLINFO:
            return OnSetScrollInfo(s, hwnd, wp, lp);
        case SBM_GETSCROLLINFO:
            return OnGetScrollInfo(s, lp);
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW:
            return OnSetRange(s, hwnd, msg, wp, lp);
        case SBM_GETRANGE:
            return OnGetRange(s, wp, lp);
        case SBM_SETPOS:
            return OnSetPos(s, hwnd, wp, lp);
        case SBM_GETPOS:
            return s->pos;
        case SBM_ENABLE_ARROWS:
            return OnEnableArrows(hwnd, wp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterScrollBar() {
    return support::RegisterControlClass(WC_SCROLLBAR, ScrollBarProc,
                                         CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterScrollBar);

}  // namespace
}  // namespace tarvex::controls::scroll_bar
