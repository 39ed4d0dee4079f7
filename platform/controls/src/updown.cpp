// The up-down control ("msctls_updown32"): two arrows that step a position within a range
// (reversed ranges step the other way), optionally wrapping, accelerating while held, shown as
// text in a buddy window (UDS_SETBUDDYINT) that may also hand it the arrow keys (UDS_ARROWKEYS).
// Every step asks the parent first (UDN_DELTAPOS by WM_NOTIFY; nonzero refuses it), then reports
// SB_THUMBPOSITION by WM_VSCROLL (WM_HSCROLL with UDS_HORZ); SB_ENDSCROLL ends a press.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "button_support.h"
#include "control_util.h"
#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tarvex::controls::up_down {
namespace {

using support::StyleOf;

// UpDownProc looks up the window's UpDownState and hands each message to a handler; mouse presses,
// repeat timer ticks and arrow keys all end in Step. Step takes over what the user typed in the
// buddy, moves and limits the position, asks the parent, then stores, shows and reports the
// result. The range may run either way, so limits go through Lo and Hi while Step alone works out
// the direction. SetBuddy may hook the buddy's window procedure to catch its arrow keys, and
// ReleaseBuddy takes the hook off again.
constexpr UINT_PTR kRepeatTimer = 1;
// Milliseconds from the press to the first repeat; OnTimer then shortens the period to
// kRepeatDelay.
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 100;
// Window properties set on the buddy, from which BuddyProc finds the procedure it replaced and the
// up-down to send keys to.
constexpr char kBuddyOldProc[] = "TarvexUpDownBuddyProc";
constexpr char kBuddyOwner[] = "TarvexUpDownOwner";

struct UpDownState {
    int lower = 100;  // the documented default range runs from 100 down to 0
    int upper = 0;
    int pos = 0;
    int base = 10;
    HWND buddy = nullptr;
    // Pairs of seconds held and step size, in ascending time as AccelStep takes the last entry
    // that applies.
    std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
    int pressed = 0;  // +1 the up (right) arrow, -1 the down (left) arrow, while held
    // Start of the mouse press or of the held key; AccelStep measures from here.
    DWORD pressedAt = 0;
    // Last mouse position in client coordinates, kept because a timer tick brings none of its own.
    POINT lastPoint{0, 0};
    // Tells the first WM_KEYDOWN from the ones that auto-repeat sends while the key stays down.
    bool keyHeld = false;
};

bool Horizontal(HWND hwnd) { return (StyleOf(hwnd) & UDS_HORZ) != 0; }

// Builds the text the buddy shows. Base 16 pads to at least four digits and has neither sign nor
// grouping: 255 gives 0x00FF.
std::string FormatPos(HWND hwnd, const UpDownState& s) {
    char buf[32];
    if (s.base == 16) {
        std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(s.pos));
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%d", s.pos < 0 ? -s.pos : s.pos);
    const std::string digits = buf;
    // The sign stays out of the digit count, so -123456 becomes -123,456 with no comma after the
    // minus.
    std::string out = s.pos < 0 ? "-" : "";
    const bool group = !(StyleOf(hwnd) & UDS_NOTHOUSANDS);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 1234567 at i
        // = 1 (six left) and i = 4 (three left).
        if (group && i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void WriteBuddy(HWND hwnd, const UpDownState& s) {
    // The buddy can be destroyed before the up-down, which keeps the handle, hence the IsWindow
    // test.
    if (!s.buddy || !(StyleOf(hwnd) & UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return;
    SetWindowText(s.buddy, FormatPos(hwnd, s).c_str());
}

// Lo and Hi put the ends in numeric order; with the default range lower is 100 and upper 0, so Lo
// is 0 and Hi 100.
int Lo(const UpDownState& s) { return std::min(s.lower, s.upper); }
int Hi(const UpDownState& s) { return std::max(s.lower, s.upper); }

// Reads the buddy's number into the position; false when the text is not a number in range.
bool ReadBuddy(HWND hwnd, UpDownState& s) {
    // With no buddy text to read, the stored position counts as valid.
    if (!s.buddy || !(StyleOf(hwnd) & UDS_SETBUDDYINT) || !IsWindow(s.buddy)) return true;
    int n = GetWindowTextLength(s.buddy);
    // One char more than the text for the terminating NUL, cut off again after the call.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(s.buddy, text.data(), n + 1);
    text.resize(static_cast<size_t>(n));
    std::string digits;
    // Drops the separators FormatPos puts in, so 1,234 reads as 1234.
    for (char c : text)
        if (c != ',' && c != ' ') digits += c;
    if (digits.empty()) return false;
    char* end = nullptr;
    // Base 16 accepts the 0x prefix that FormatPos writes.
    long v = std::strtol(digits.c_str(), &end, s.base == 16 ? 16 : 10);
    // Trailing characters or a number outside the range leave the position as it was.
    if (*end != '\0' || v < Lo(s) || v > Hi(s)) return false;
    s.pos = static_cast<int>(v);
    return true;
}

void Scroll(HWND hwnd, int code, int pos) {
    support::SendScroll(hwnd, !Horizontal(hwnd), code, pos);
}

// One step of `amount` towards the upper end (negative: towards the lower end).
void Step(HWND hwnd, UpDownState& s, int amount) {
    // A number typed by the user becomes the starting point; if it can't be used, the step starts
    // from the stored position.
    ReadBuddy(hwnd, s);
    // In a reversed range, moving towards the upper end lowers the number: with 100 down to 0, the
    // up arrow takes 50 to 49.
    int delta = s.upper >= s.lower ? amount : -amount;
    // The sum is made in 64 bits, since a position near the int limits plus a large step would
    // overflow.
    long long target = static_cast<long long>(s.pos) + delta;
    bool wrap = (StyleOf(hwnd) & UDS_WRAP) != 0;
    // Wrapping lands exactly on the other end, whatever the overshoot: in 0 to 10, 9 plus 5 gives
    // 0, not 3.
    if (target > Hi(s)) target = wrap ? Lo(s) : Hi(s);
    if (target < Lo(s)) target = wrap ? Hi(s) : Lo(s);
    // At an end without wrapping nothing moves, so the parent gets neither the question nor the
    // scroll message.
    if (target == s.pos) return;
    HWND parent = GetParent(hwnd);
    if (parent) {
        NMUPDOWN nm{};
        nm.hdr.hwndFrom = hwnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
        nm.hdr.code = UDN_DELTAPOS;
        nm.iPos = s.pos;
        // The change after limiting, not the requested one: from 98 with a top of 100, a step of 5
        // is announced as 2.
        nm.iDelta = static_cast<int>(target - s.pos);
        if (SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm))) return;
        // The parent may have destroyed the control while answering; the state must not be touched
        // after that.
        if (!IsWindow(hwnd)) return;
    }
    s.pos = static_cast<int>(target);
    // The buddy is updated before the scroll message, so a parent that reads its text then finds
    // the new value.
    WriteBuddy(hwnd, s);
    Scroll(hwnd, SB_THUMBPOSITION, s.pos);
}

// +1 over the up (right) arrow, -1 over the down (left) arrow, 0 outside.
int ArrowAt(HWND hwnd, POINT pt) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (!PtInRect(&rc, pt)) return 0;
    // The split falls where Paint puts it; for a width of 17 the left arrow has x 0 to 7 and the
    // right one 8 to 16.
    if (Horizontal(hwnd)) return pt.x >= rc.right / 2 ? 1 : -1;
    return pt.y < rc.bottom / 2 ? 1 : -1;
}

// Later entries override earlier ones. With the default table, 3.9 seconds count as 3 and give 5,
// and from 5 seconds on the step is 20.
int AccelStep(const UpDownState& s) {
    DWORD seconds = (tarvex::user::Now() - s.pressedAt) / 1000;
    int step = 1;
    for (const UDACCEL& a : s.accel)
        if (a.nSec <= seconds) step = static_cast<int>(a.nInc);
    return step;
}

// Direction is +1 for right or up and -1 for left or down, the same signs as in the pressed field.
void DrawArrowButton(HDC dc, RECT r, int direction, bool horizontal, bool pushed, bool enabled) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (pushed)
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    else
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    // A pushed button shifts its arrow one pixel right and down.
    int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0),
        cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
    int size = std::max(1, std::min(r.right - r.left, r.bottom - r.top) / 4);
    POINT pts[3];
    if (horizontal) {
        // The base lies size / 2 behind the centre and the tip size - size / 2 ahead, so rounding
        // loses nothing: size 5 gives 2 and 3.
        pts[0] = {cx - direction * size / 2, cy - size};
        pts[1] = {cx - direction * size / 2, cy + size};
        pts[2] = {cx + direction * (size - size / 2), cy};
    } else {
        // y grows downwards, so an arrow pointing up has its base below the centre.
        pts[0] = {cx - size, cy + direction * size / 2};
        pts[1] = {cx + size, cy + direction * size / 2};
        pts[2] = {cx, cy - direction * (size - size / 2)};
    }
    support::FillArrow(dc, pts, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void Paint(HWND hwnd, HDC dc, const UpDownState& s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    bool horz = Horizontal(hwnd);
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // The two halves cover the whole client area, which is why UpDownProc can answer WM_ERASEBKGND
    // without erasing.
    RECT first = rc, second = rc;
    if (horz) {
        first.right = rc.right / 2;
        second.left = rc.right / 2;
        DrawArrowButton(dc, first, -1, true, s.pressed < 0, enabled);
        DrawArrowButton(dc, second, 1, true, s.pressed > 0, enabled);
    } else {
        first.bottom = rc.bottom / 2;
        second.top = rc.bottom / 2;
        DrawArrowButton(dc, first, 1, false, s.pressed > 0, enabled);
        DrawArrowButton(dc, second, -1, false, s.pressed < 0, enabled);
    }
}

LRESULT BuddyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Both properties are read up front because the WM_NCDESTROY branch removes them, yet the
    // message must still reach the old procedure.
    auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, kBuddyOldProc));
    auto owner = reinterpret_cast<HWND>(GetProp(hwnd, kBuddyOwner));
    if ((msg == WM_KEYDOWN || msg == WM_KEYUP) && (wp == VK_UP || wp == VK_DOWN) && owner &&
        IsWindow(owner)) {
        // The up-down handles the key in OnKeyDown or OnKeyUp, and the buddy's own procedure
        // doesn't see it.
        SendMessage(owner, msg, wp, lp);
        return 0;
    }
    if (msg == WM_NCDESTROY) {
        RemoveProp(hwnd, kBuddyOldProc);
        RemoveProp(hwnd, kBuddyOwner);
        if (old) SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return old ? CallWindowProc(old, hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}

void ReleaseBuddy(HWND hwnd, UpDownState& s) {
    if (!s.buddy || !IsWindow(s.buddy)) return;
    // Another up-down may own the hook, as SetBuddy leaves an already hooked buddy alone; only the
    // owner may remove it.
    if (reinterpret_cast<HWND>(GetProp(s.buddy, kBuddyOwner)) == hwnd) {
        auto old = reinterpret_cast<WNDPROC>(RemoveProp(s.buddy, kBuddyOldProc));
        RemoveProp(s.buddy, kBuddyOwner);
        if (old && reinterpret_cast<WNDPROC>(GetWindowLongPtr(s.buddy, GWLP_WNDPROC)) == BuddyProc)
            SetWindowLongPtr(s.buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
}

HWND SetBuddy(HWND hwnd, UpDownState& s, HWND buddy) {
    HWND old = s.buddy;
    // Must come before the assignment, since ReleaseBuddy works on s.buddy.
    ReleaseBuddy(hwnd, s);
    s.buddy = buddy;
    if (!buddy || !IsWindow(buddy)) return old;
    DWORD style = StyleOf(hwnd);
    // Two hooks on one buddy would overwrite each other's properties, so the first owner keeps it.
    if ((style & UDS_ARROWKEYS) && !GetProp(buddy, kBuddyOwner)) {
        SetProp(buddy, kBuddyOwner, reinterpret_cast<HANDLE>(hwnd));
        LONG_PTR previous =
            SetWindowLongPtr(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BuddyProc));
        SetProp(buddy, kBuddyOldProc, reinterpret_cast<HANDLE>(previous));
    }
    if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        RECT br;
        GetWindowRect(buddy, &br);
        HWND parent = GetParent(buddy);
        // GetWindowRect gives screen coordinates, while SetWindowPos places a child relative to
        // its parent; the RECT is mapped as two points.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&br), 2);
        RECT mine;
        GetWindowRect(hwnd, &mine);
        int width = mine.right - mine.left;
        if (width <= 0) width = GetSystemMetrics(SM_CXVSCROLL);
        int height = br.bottom - br.top;
        // The up-down takes its width out of the buddy's: a buddy 100 wide at x 10 and an up-down
        // 16 wide, aligned right, end up as 84 at x 10 and 16 at x 94.
        int buddyWidth = std::max(0, static_cast<int>(br.right - br.left) - width);
        if (style & UDS_ALIGNRIGHT) {
            SetWindowPos(buddy, nullptr, br.left, br.top, buddyWidth, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(hwnd, nullptr, br.left + buddyWidth, br.top, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            SetWindowPos(buddy, nullptr, br.left + width, br.top, buddyWidth, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(hwnd, nullptr, br.left, br.top, width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    WriteBuddy(hwnd, s);
    return old;
}

// Ends the repeat and the sunken look only; capture and SB_ENDSCROLL are left to the callers.
void EndPress(HWND hwnd, UpDownState& s) {
    KillTimer(hwnd, kRepeatTimer);
    s.pressed = 0;
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT OnCreate(UpDownState* s, HWND hwnd) {
    // The automatic buddy is the sibling directly above this window in z-order.
    if (StyleOf(hwnd) & UDS_AUTOBUDDY) SetBuddy(hwnd, *s, GetWindow(hwnd, GW_HWNDPREV));
    return 0;
}

LRESULT OnDestroy(UpDownState* s, HWND hwnd) {
    // A buddy that outlives the control must not keep a hook pointing to it.
    ReleaseBuddy(hwnd, *s);
    return 0;
}

LRESULT OnEnable(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK: a press on an arrow.
LRESULT OnLButtonDown(UpDownState* s, HWND hwnd, LPARAM lp) {
    POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    int arrow = ArrowAt(hwnd, pt);
    if (!arrow) return 0;
    if (s->buddy && IsWindow(s->buddy)) SetFocus(s->buddy);
    // With the capture, moves and the release arrive even when the pointer has left the control.
    SetCapture(hwnd);
    s->pressed = arrow;
    s->pressedAt = tarvex::user::Now();
    s->lastPoint = pt;
    InvalidateRect(hwnd, nullptr, FALSE);
    // The first step is one unit and comes at once; acceleration applies from the first timer
    // tick.
    Step(hwnd, *s, arrow);
    SetTimer(hwnd, kRepeatTimer, kFirstDelay, nullptr);
    return 0;
}

LRESULT OnMouseMove(UpDownState* s, LPARAM lp) {
    // Only records the point; OnTimer decides whether it is still over the pressed arrow.
    if (s->pressed) s->lastPoint = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    return 0;
}

LRESULT OnLButtonUp(UpDownState* s, HWND hwnd) {
    if (!s->pressed) return 0;
    // Clears pressed before the capture goes: ReleaseCapture sends WM_CAPTURECHANGED, and
    // OnCaptureChanged would otherwise report a second SB_ENDSCROLL.
    EndPress(hwnd, *s);
    if (GetCapture() == hwnd) ReleaseCapture();
    Scroll(hwnd, SB_ENDSCROLL, s->pos);
    return 0;
}

LRESULT OnCaptureChanged(UpDownState* s, HWND hwnd, LPARAM lp) {
    // Another window took the capture, so no button release will follow here; the press ends as if
    // released.
    if (s->pressed && reinterpret_cast<HWND>(lp) != hwnd) {
        EndPress(hwnd, *s);
        Scroll(hwnd, SB_ENDSCROLL, s->pos);
    }
    return 0;
}

LRESULT OnTimer(UpDownState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (wp != kRepeatTimer) return DefWindowProc(hwnd, msg, wp, lp);
    // Setting a timer under the same id replaces it, which turns the 400 ms wait into a 100 ms
    // period.
    SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
    // Off the pressed arrow the stepping pauses but the timer runs on; back on it, the speed still
    // counts from the original press.
    if (s->pressed && ArrowAt(hwnd, s->lastPoint) == s->pressed)
        Step(hwnd, *s, s->pressed * AccelStep(*s));
    return 0;
}

LRESULT OnKeyDown(UpDownState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if ((StyleOf(hwnd) & UDS_ARROWKEYS) && (wp == VK_UP || wp == VK_DOWN)) {
        // Auto-repeat must not restart the clock, or the step would never grow.
        if (!s->keyHeld) s->pressedAt = tarvex::user::Now();
        s->keyHeld = true;
        Step(hwnd, *s, (wp == VK_UP ? 1 : -1) * AccelStep(*s));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnKeyUp(UpDownState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // A release whose key press was not handled here goes to the default procedure and reports no
    // end of scrolling.
    if (s->keyHeld && (wp == VK_UP || wp == VK_DOWN)) {
        s->keyHeld = false;
        Scroll(hwnd, SB_ENDSCROLL, s->pos);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT OnSetRange(UpDownState* s, LPARAM lp) {
    // Both ends are signed 16-bit values, so a word of 0xFFFF means -1. The position is not
    // adjusted here; the next step or set position limits it.
    s->upper = static_cast<SHORT>(LOWORD(lp));
    s->lower = static_cast<SHORT>(HIWORD(lp));
    return 0;
}

LRESULT OnSetRange32(UpDownState* s, WPARAM wp, LPARAM lp) {
    // Here lower comes first, whereas the packed UDM_SETRANGE has upper in the low word.
    s->lower = static_cast<int>(wp);
    s->upper = static_cast<int>(lp);
    return 0;
}

LRESULT OnGetRange32(UpDownState* s, WPARAM wp, LPARAM lp) {
    // Either pointer may be null when the caller wants just one end.
    if (wp) *reinterpret_cast<int*>(wp) = s->lower;
    if (lp) *reinterpret_cast<int*>(lp) = s->upper;
    return 0;
}

// UDM_SETPOS (a 16-bit position) and UDM_SETPOS32; answers the old position.
LRESULT OnSetPos(UpDownState* s, HWND hwnd, UINT msg, LPARAM lp) {
    int old = s->pos;
    int v = msg == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lp)) : static_cast<int>(lp);
    // std::clamp needs its limits in order, which lower and upper don't guarantee. The parent is
    // neither asked nor told.
    s->pos = std::clamp(v, Lo(*s), Hi(*s));
    WriteBuddy(hwnd, *s);
    return old;
}

LRESULT OnGetPos(UpDownState* s, HWND hwnd) {
    bool ok = ReadBuddy(hwnd, *s);
    // The high word is 1 when the buddy's text was unusable; the low word then holds the last good
    // position. Values beyond 16 bits are cut: 70000 comes back as 4464.
    return MAKELONG(static_cast<WORD>(s->pos), ok ? 0 : 1);
}

LRESULT OnGetPos32(UpDownState* s, HWND hwnd, LPARAM lp) {
    bool ok = ReadBuddy(hwnd, *s);
    // The flag reports an error, so success stores FALSE.
    if (lp) *reinterpret_cast<BOOL*>(lp) = ok ? FALSE : TRUE;
    return s->pos;
}

LRESULT OnSetBuddy(UpDownState* s, HWND hwnd, WPARAM wp) {
    return reinterpret_cast<LRESULT>(SetBuddy(hwnd, *s, reinterpret_cast<HWND>(wp)));
}

LRESULT OnSetAccel(UpDownState* s, WPARAM wp, LPARAM lp) {
    // Refusing an empty table keeps at least one entry in place.
    if (!wp || !lp) return FALSE;
    auto* table = reinterpret_cast<const UDACCEL*>(lp);
    // The entries are copied, so the caller may free its table afterwards.
    s->accel.assign(table, table + wp);
    return TRUE;
}

LRESULT OnGetAccel(UpDownState* s, WPARAM wp, LPARAM lp) {
    auto* out = reinterpret_cast<UDACCEL*>(lp);
    size_t n = std::min<size_t>(wp, s->accel.size());
    for (size_t i = 0; out && i < n; ++i) out[i] = s->accel[i];
    // Answers the full number of entries even if fewer fitted: room for 2 of 3 gets 2 copied and 3
    // returned.
    return static_cast<LRESULT>(s->accel.size());
}

LRESULT OnSetBase(UpDownState* s, HWND hwnd, WPARAM wp) {
    // Zero signals refusal, as it can't be a former base.
    if (wp != 10 && wp != 16) return 0;
    int old = s->base;
    s->base = static_cast<int>(wp);
    WriteBuddy(hwnd, *s);
    return old;
}

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    auto* s = support::StateFor<UpDownState>(hwnd, msg, wp, lp, answer);
    if (!s) return answer;
    switch (msg) {
        case WM_CREATE:
            return OnCreate(s, hwnd);
        case WM_DESTROY:
            return OnDestroy(s, hwnd);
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
            return OnMouseMove(s, lp);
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
        case UDM_SETRANGE:
            return OnSetRange(s, lp);
        case UDM_GETRANGE:
            // Upper in the low word and lower in the high word, as OnSetRange unpacks them.
            return MAKELONG(static_cast<WORD>(s->upper), static_cast<WORD>(s->lower));
        case UDM_SETRANGE32:
            return OnSetRange32(s, wp, lp);
        case UDM_GETRANGE32:
            return OnGetRange32(s, wp, lp);
        case UDM_SETPOS:
        case UDM_SETPOS32:
            return OnSetPos(s, hwnd, msg, lp);
        case UDM_GETPOS:
            return OnGetPos(s, hwnd);
        case UDM_GETPOS32:
            return OnGetPos32(s, hwnd, lp);
        case UDM_SETBUDDY:
            return OnSetBuddy(s, hwnd, wp);
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(s->buddy);
        case UDM_SETACCEL:
            return OnSetAccel(s, wp, lp);
        case UDM_GETACCEL:
            return OnGetAccel(s, wp, lp);
        case UDM_SETBASE:
            return OnSetBase(s, hwnd, wp);
        case UDM_GETBASE:
            return s->base;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterUpDown() {
    // Resizing moves the line between the arrows, so the class asks for a full repaint on any
    // change of size.
    return support::RegisterControlClass(UPDOWN_CLASS, UpDownProc, CS_HREDRAW | CS_VREDRAW);
}

// Initialising this constant hands the registrar over during static initialisation; its value is
// not used.
[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterUpDown);

}  // namespace
}  // namespace tarvex::controls::up_down
