// The progress bar ("msctls_progress32"): a range, a position, a step, and the bar and background
// colours; smooth or in blocks, horizontal or vertical; a normal, error or paused state; and a
// marquee mode in which a block travels along the bar on a timer.
#include <algorithm>

#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tarvex::controls::progress_bar {
namespace {

using support::StyleOf;

// Turns a position within a range into a filled length, or a timer's ticks into a travelling
// block, and draws the result inside a thin sunken edge. Messages change the state through small
// handlers that invalidate the window, and Paint works out the geometry afresh from the state and
// the window's current style and size. Position changes go through SetPos or SetRange, which clamp
// to the range. The marquee needs both its flag, set by PBM_SETMARQUEE, and the PBS_MARQUEE style;
// its timer advances the offset until it is switched off or the window is destroyed.
struct ProgressState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // CLR_DEFAULT stands for the system colour, looked up at each paint, so a change of the system
    // colours is followed.
    COLORREF bar = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
    WPARAM state = PBST_NORMAL;
    bool marquee = false;
    int marqueeAt = 0;  // the travelling block's offset in pixels
};

constexpr UINT_PTR kMarqueeTimer = 1;
constexpr int kMarqueeDefaultMs = 30;
// Pixels the block moves per timer tick.
constexpr int kMarqueeStep = 4;

// The error and paused colours win over a colour set by PBM_SETBARCOLOR, which stays stored and
// shows again in the normal state.
COLORREF BarColour(const ProgressState& s) {
    if (s.state == PBST_ERROR) return RGB(210, 0, 0);
    if (s.state == PBST_PAUSED) return RGB(220, 180, 0);
    return s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar;
}

int Clamp(const ProgressState& s, int v) { return support::ClampToRange(v, s.low, s.high); }

// Returns the old position; repaints when the position changed.
LRESULT SetPos(HWND hwnd, ProgressState& s, int pos) {
    int old = s.pos;
    s.pos = Clamp(s, pos);
    if (s.pos != old) InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

LRESULT SetRange(HWND hwnd, ProgressState& s, int low, int high) {
    // Packed before the fields are overwritten, the low end in the lower word: 0 to 100 gives 100
    // * 65536 = 6553600. Each end has just 16 bits here, so wider ranges must be read with
    // PBM_GETRANGE.
    LRESULT old = MAKELONG(static_cast<WORD>(s.low), static_cast<WORD>(s.high));
    s.low = low;
    s.high = high;
    // The new range may leave the old position outside, so it is clamped again: 80 in a range cut
    // to 0 to 50 becomes 50.
    s.pos = Clamp(s, s.pos);
    InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

void Paint(HWND hwnd, HDC dc, const ProgressState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    COLORREF bk = s.background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s.background;
    COLORREF bar = BarColour(s);
    support::FillSolid(dc, rc, bk);
    RECT inner = rc;
    DrawEdge(dc, &inner, BDR_SUNKENOUTER, BF_RECT);
    // DrawEdge is called without BF_ADJUST and leaves the rectangle as it was, so it is shrunk
    // here by the edge's one pixel.
    InflateRect(&inner, -1, -1);
    // A window too small for an interior shows just its background and edge.
    if (inner.right <= inner.left || inner.bottom <= inner.top) return;
    bool vertical = (StyleOf(hwnd) & PBS_VERTICAL) != 0;
    int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    // If the style is taken away while the flag is set, the ordinary bar is drawn.
    if (s.marquee && (StyleOf(hwnd) & PBS_MARQUEE)) {
        // The block enters at one end and leaves at the other, then starts over.
        int block = std::max(4, length / 5);
        // One round is the bar plus the block, so the block starts and ends out of sight. With
        // length 100 the block is 20 and a round 120: offset 0 gives -20, nothing visible; 30
        // gives 10, drawn from 10 to 30; 110 gives 90, cut off at 100.
        int from = s.marqueeAt % (length + block) - block;
        RECT r = inner;
        if (vertical) {
            // Vertical bars measure from the bottom, so the block climbs.
            r.bottom = inner.bottom - std::max(0, from);
            r.top = inner.bottom - std::min(length, from + block);
        } else {
            r.left = inner.left + std::max(0, from);
            r.right = inner.left + std::min(length, from + block);
        }
        if (r.right > r.left && r.bottom > r.top) support::FillSolid(dc, r, bar);
        return;
    }
    // An empty or reversed range has no fraction to show, and an empty one would divide by zero
    // below.
    if (s.high <= s.low) return;
    // The product is taken in 64 bits because distance times length can exceed an int. Position 25
    // of 0 to 100 on 200 pixels fills 50; fractions are dropped.
    int filled =
        static_cast<int>(static_cast<long long>(s.pos - s.low) * length / (s.high - s.low));
    if (StyleOf(hwnd) & PBS_SMOOTH) {
        RECT r = inner;
        if (vertical)
            r.top = r.bottom - filled;
        else
            r.right = r.left + filled;
        support::FillSolid(dc, r, bar);
        return;
    }
    int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
    // Blocks are two thirds as long as the bar is thick, at least 2 pixels, with gaps of 2. A bar
    // 15 thick has blocks of 10.
    int block = std::max(2, thickness * 2 / 3);
    // A block that begins before the filled length is drawn whole: with blocks of 10 and 25 pixels
    // filled, they start at 0, 12 and 24, and the last runs to 34. It is cut just at the bar's
    // end.
    for (int at = 0; at < filled; at += block + 2) {
        int end = std::min(at + block, length);
        RECT r = inner;
        if (vertical) {
            r.bottom = inner.bottom - at;
            r.top = inner.bottom - end;
        } else {
            r.left = inner.left + at;
            r.right = inner.left + end;
        }
        support::FillSolid(dc, r, bar);
    }
}

LRESULT OnSetRange(ProgressState* s, HWND hwnd, LPARAM lp) {
    // The halves are unsigned, so this message covers 0 to 65535; negative or larger ends need
    // PBM_SETRANGE32.
    return SetRange(hwnd, *s, LOWORD(lp), HIWORD(lp));
}

LRESULT OnSetRange32(ProgressState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    return SetRange(hwnd, *s, static_cast<int>(wp), static_cast<int>(lp));
}

LRESULT OnGetRange(ProgressState* s, WPARAM wp, LPARAM lp) {
    // The structure is optional and gets both ends at full width; the return value is one end,
    // chosen by wParam.
    if (lp) {
        auto* r = reinterpret_cast<PBRANGE*>(lp);
        r->iLow = s->low;
        r->iHigh = s->high;
    }
    return wp ? s->low : s->high;
}

LRESULT OnSetPos(ProgressState* s, HWND hwnd, WPARAM wp) {
    return SetPos(hwnd, *s, static_cast<int>(wp));
}

LRESULT OnDeltaPos(ProgressState* s, HWND hwnd, WPARAM wp) {
    // The cast makes wParam signed, so a negative change moves the bar back. The result stops at
    // the ends, whereas PBM_STEPIT wraps.
    return SetPos(hwnd, *s, s->pos + static_cast<int>(wp));
}

LRESULT OnSetStep(ProgressState* s, WPARAM wp) {
    int old = s->step;
    // A negative step is accepted and makes PBM_STEPIT run backwards. Nothing drawn depends on the
    // step, so there is no repaint.
    s->step = static_cast<int>(wp);
    return old;
}

LRESULT OnStepIt(ProgressState* s, HWND hwnd) {
    int next = s->pos + s->step;
    int span = s->high - s->low;
    // Past either end the bar starts over from the other end.
    if (span > 0 && (next > s->high || next < s->low))
        next = s->low + ((next - s->low) % span + span) % span;
    return SetPos(hwnd, *s, next);
}

LRESULT OnSetBarColor(ProgressState* s, HWND hwnd, LPARAM lp) {
    // The answer may be CLR_DEFAULT when no colour had been set.
    COLORREF old = s->bar;
    s->bar = static_cast<COLORREF>(lp);
    InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

LRESULT OnSetBkColor(ProgressState* s, HWND hwnd, LPARAM lp) {
    COLORREF old = s->background;
    s->background = static_cast<COLORREF>(lp);
    InvalidateRect(hwnd, nullptr, FALSE);
    return old;
}

LRESULT OnSetState(ProgressState* s, HWND hwnd, WPARAM wp) {
    // An unknown state changes nothing and answers 0, which is not one of the three states.
    if (wp != PBST_NORMAL && wp != PBST_ERROR && wp != PBST_PAUSED) return 0;
    WPARAM old = s->state;
    s->state = wp;
    InvalidateRect(hwnd, nullptr, FALSE);
    return static_cast<LRESULT>(old);
}

LRESULT OnSetMarquee(ProgressState* s, HWND hwnd, WPARAM wp, LPARAM lp) {
    // Only a bar with PBS_MARQUEE runs a marquee; the answer is always TRUE.
    bool on = wp != 0 && (StyleOf(hwnd) & PBS_MARQUEE);
    if (on) {
        int ms = lp > 0 ? static_cast<int>(lp) : kMarqueeDefaultMs;
        // Setting a timer with the same id replaces it, so a repeated call just changes the pace,
        // and the block travels on from where it is. An interval of zero or less takes the
        // default.
        SetTimer(hwnd, kMarqueeTimer, static_cast<UINT>(ms), nullptr);
    } else {
        KillTimer(hwnd, kMarqueeTimer);
        // The next marquee starts with the block out of sight again.
        s->marqueeAt = 0;
    }
    s->marquee = on;
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT OnTimer(ProgressState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (wp != kMarqueeTimer) return DefWindowProc(hwnd, msg, wp, lp);
    // KillTimer does not remove a WM_TIMER already in the queue, so a tick can still arrive after
    // the marquee was switched off.
    if (!s->marquee) {
        KillTimer(hwnd, kMarqueeTimer);
        return 0;
    }
    // Wraps long before overflow; the painter takes it modulo the bar's length.
    s->marqueeAt = (s->marqueeAt + kMarqueeStep) % (1 << 20);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnDestroy(HWND hwnd) {
    KillTimer(hwnd, kMarqueeTimer);
    return 0;
}

LRESULT ProgressProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<ProgressState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
        case WM_ERASEBKGND:
            // Paint fills the client area with the background colour itself, so a separate erase
            // would flicker.
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return support::PaintMessage(hwnd, msg, wp, [&](HDC dc) { Paint(hwnd, dc, *s); });
        case PBM_SETRANGE:
            return OnSetRange(s, hwnd, lp);
        case PBM_SETRANGE32:
            return OnSetRange32(s, hwnd, wp, lp);
        case PBM_GETRANGE:
            return OnGetRange(s, wp, lp);
        case PBM_SETPOS:
            return OnSetPos(s, hwnd, wp);
        case PBM_GETPOS:
            return s->pos;
        case PBM_DELTAPOS:
            return OnDeltaPos(s, hwnd, wp);
        case PBM_SETSTEP:
            return OnSetStep(s, wp);
        case PBM_STEPIT:
            return OnStepIt(s, hwnd);
        case PBM_SETBARCOLOR:
            return OnSetBarColor(s, hwnd, lp);
        case PBM_SETBKCOLOR:
            return OnSetBkColor(s, hwnd, lp);
        case PBM_GETSTEP:
            return s->step;
        case PBM_GETBARCOLOR:
            // Gives the stored value: CLR_DEFAULT is not resolved, and an error or paused colour
            // does not show here.
            return static_cast<LRESULT>(s->bar);
        case PBM_GETBKCOLOR:
            return static_cast<LRESULT>(s->background);
        case PBM_SETSTATE:
            return OnSetState(s, hwnd, wp);
        case PBM_GETSTATE:
            return static_cast<LRESULT>(s->state);
        case PBM_SETMARQUEE:
            return OnSetMarquee(s, hwnd, wp, lp);
        case WM_TIMER:
            return OnTimer(s, hwnd, msg, wp, lp);
        case WM_DESTROY:
            return OnDestroy(hwnd);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterProgress() {
    // Lengths and blocks depend on the window's size, so a resize must repaint the whole bar, not
    // just the newly uncovered part.
    return support::RegisterControlClass(PROGRESS_CLASS, ProgressProc, CS_HREDRAW | CS_VREDRAW);
}

// The variable is not read; its initializer adds the registration function to the class
// registrars.
[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterProgress);

}  // namespace
}  // namespace tarvex::controls::progress_bar
