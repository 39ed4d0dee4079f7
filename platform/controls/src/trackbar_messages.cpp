// The trackbar's TBM_ messages: position, range, page and line sizes, ticks, selection range,
// buddies and the thumb's size.
#include <algorithm>
#include <vector>
#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "trackbar_state.h"

namespace tarvex::controls::trackbar {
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

LRESULT OnGetThumbRect(TrackState* s, HWND hwnd, LPARAM lp) {
    if (lp) *reinterpret_cast<RECT*>(lp) = ThumbRect(hwnd, *s);
    return 0;
}

LRESULT OnGetChannelRect(HWND hwnd, LPARAM lp) {
    if (lp) *reinterpret_cast<RECT*>(lp) = ChannelRect(hwnd);
    return 0;
}

}  // namespace tarvex::controls::trackbar
