// The trackbar ("msctls_trackbar32"): a thumb on a channel between a minimum and a maximum,
// moved by the mouse (drag, or page steps while the channel is held, repeating on the window
// manager's clock) and by keys; reports TB_* codes by WM_HSCROLL (WM_VSCROLL when TBS_VERT).
#include <algorithm>

#include "button_support.h"
#include "platform/common_controls.h"
#include "control_util.h"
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

struct TrackState {
    int min = 0;
    int max = 100;
    int pos = 0;
    int line = 1;
    int page = 20;
    int ticFreq = 1;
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
    if (Vertical(hwnd)) {
        int x = std::max(0, (rc.right - kChannelThickness) / 2);
        return RECT{x, kMargin, x + kChannelThickness, std::max(kMargin, static_cast<int>(rc.bottom) - kMargin)};
    }
    int y = std::max(0, (rc.bottom - kChannelThickness) / 2);
    return RECT{kMargin, y, std::max(kMargin, static_cast<int>(rc.right) - kMargin), y + kChannelThickness};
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
    int pos = s.min + static_cast<int>(((pixel - start) * span + (pixel >= start ? length / 2 : -length / 2)) / length);
    return std::clamp(pos, s.min, s.max);
}

RECT ThumbRect(HWND hwnd, const TrackState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    int at = PixelOf(hwnd, s, s.pos);
    if (Vertical(hwnd)) {
        int x = std::max(0, (rc.right - kThumbLength) / 2);
        return RECT{x, at - kThumbWidth / 2, x + kThumbLength, at - kThumbWidth / 2 + kThumbWidth};
    }
    int y = std::max(0, (rc.bottom - kThumbLength) / 2);
    return RECT{at - kThumbWidth / 2, y, at - kThumbWidth / 2 + kThumbWidth, y + kThumbLength};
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
    DrawEdge(dc, &ch, EDGE_SUNKEN, BF_RECT);
    DWORD style = StyleOf(hwnd);
    bool vert = Vertical(hwnd);
    if (!(style & TBS_NOTICKS) && s.ticFreq > 0 && s.max > s.min) {
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
        HGDIOBJ old = SelectObject(dc, pen);
        RECT thumbAtMin = ThumbRect(hwnd, s);
        int far = vert ? thumbAtMin.right + 2 : thumbAtMin.bottom + 2;
        for (long long p = s.min; p <= s.max; p += s.ticFreq) {
            int at = PixelOf(hwnd, s, static_cast<int>(p));
            int size = (p == s.min || p == s.max) ? 4 : 3;
            if (vert) {
                MoveToEx(dc, far, at, nullptr);
                LineTo(dc, far + size, at);
            } else {
                MoveToEx(dc, at, far, nullptr);
                LineTo(dc, at, far + size);
            }
        }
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

LRESULT TrackbarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<TrackState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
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
            Redraw(hwnd);
            return 0;
        case WM_LBUTTONDOWN: {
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
        case WM_MOUSEMOVE: {
            if (GetCapture() != hwnd) return 0;
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            s->lastPoint = pt;
            if (s->dragging) {
                int along = (Vertical(hwnd) ? pt.y : pt.x) - s->grabOffset;
                if (MoveTo(hwnd, *s, PosOfPixel(hwnd, *s, along))) Notify(hwnd, TB_THUMBTRACK, s->pos);
            }
            return 0;
        }
        case WM_LBUTTONUP:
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
        case WM_CAPTURECHANGED:
            if ((s->dragging || s->pageDirection) && reinterpret_cast<HWND>(lp) != hwnd) {
                KillTimer(hwnd, kRepeatTimer);
                s->dragging = false;
                s->pageDirection = 0;
                Redraw(hwnd);
                Notify(hwnd, TB_ENDTRACK, 0);
            }
            return 0;
        case WM_TIMER:
            if (wp != kRepeatTimer) return DefWindowProc(hwnd, msg, wp, lp);
            SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
            if (s->pageDirection) PageTowardsPointer(hwnd, *s);
            return 0;
        case WM_KEYDOWN: {
            int code = -1, target = s->pos;
            switch (wp) {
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
        case WM_KEYUP:
            if (s->keyMoved) {
                s->keyMoved = false;
                Notify(hwnd, TB_ENDTRACK, 0);
                return 0;
            }
            return DefWindowProc(hwnd, msg, wp, lp);
        case TBM_GETPOS:
            return s->pos;
        case TBM_SETPOS:
            s->pos = support::ClampToRange(static_cast<int>(lp), s->min, s->max);
            if (wp) Redraw(hwnd);
            return 0;
        case TBM_GETRANGEMIN:
            return s->min;
        case TBM_GETRANGEMAX:
            return s->max;
        case TBM_SETRANGE:
        case TBM_SETRANGEMIN:
        case TBM_SETRANGEMAX:
            if (msg == TBM_SETRANGE) {
                s->min = static_cast<SHORT>(LOWORD(lp));
                s->max = static_cast<SHORT>(HIWORD(lp));
            } else if (msg == TBM_SETRANGEMIN) {
                s->min = static_cast<int>(lp);
            } else {
                s->max = static_cast<int>(lp);
            }
            s->pos = support::ClampToRange(s->pos, s->min, s->max);
            if (wp) Redraw(hwnd);
            return 0;
        case TBM_SETPAGESIZE: {
            int old = s->page;
            s->page = static_cast<int>(lp);
            return old;
        }
        case TBM_GETPAGESIZE:
            return s->page;
        case TBM_SETLINESIZE: {
            int old = s->line;
            s->line = static_cast<int>(lp);
            return old;
        }
        case TBM_GETLINESIZE:
            return s->line;
        case TBM_SETTICFREQ:
            s->ticFreq = static_cast<int>(wp);
            Redraw(hwnd);
            return 0;
        case TBM_GETTHUMBRECT:
            if (lp) *reinterpret_cast<RECT*>(lp) = ThumbRect(hwnd, *s);
            return 0;
        case TBM_GETCHANNELRECT:
            if (lp) *reinterpret_cast<RECT*>(lp) = ChannelRect(hwnd);
            return 0;
        case TBM_GETTHUMBLENGTH:
            return kThumbLength;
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
