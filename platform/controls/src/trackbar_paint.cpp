// Painting the trackbar: channel, selection range, tick marks and thumb.
#include <algorithm>
#include <vector>
#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "trackbar_state.h"

namespace tarvex::controls::trackbar {
// Paints from back to front: the background brush asked for with WM_CTLCOLORSTATIC, the channel,
// the selection band, the sunken edge, the ticks, the thumb and last the focus rectangle, so each
// layer may overlap the ones before it. PixelOf, ChannelRect and ThumbRect supply the coordinates,
// and a vertical bar only swaps the axes. It reads the state and changes nothing in it.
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
        // RECT ends are exclusive, so the +1 takes in the pixel of the last selected position;
        // equal ends still give a band one pixel wide.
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
        // Both sides leave two blank pixels: bottom and right already lie one past the thumb, so
        // +2 on the far side matches -3 on the near side.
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
        // An empty range has both ends on one pixel, already marked by the tick for min.
        if (s.max > s.min) tick(s.max, 4);
        // A pen still selected into a DC must not be deleted, so the old one goes back first.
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

}  // namespace tarvex::controls::trackbar
