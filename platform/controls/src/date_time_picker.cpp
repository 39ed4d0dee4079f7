// The date and time picker ("SysDateTimePick32"); see platform/date_time_picker.h. The state is
// the time shown, the parsed format, the field with the focus and the digits typed into it, and
// the calendar while it is dropped down. Field rectangles are measured anew at every paint and
// click, in the control's font.
#include <algorithm>
#include <string>
#include <vector>

#include "button_support.h"
#include "control_util.h"
#include "date_time_fields.h"
#include "date_time_layout.h"
#include "platform/controls.h"
#include "platform/date_time_picker.h"
#include "platform/window.h"

namespace tarvex::controls::date_time_picker {
namespace {

using namespace tarvex::controls::date_time;
using support::StyleOf;

// F4 opens and closes the calendar.
constexpr WPARAM kKeyF4 = VK_F1 + 3;

// Everything one picker window keeps between messages. The handlers below share it through
// PickerProc, and a parent that destroys the window from inside a notification may take it away.
// Code that goes on after a notification therefore copies hwnd first and tests the copy with
// IsWindow.
struct PickerState {
    HWND hwnd = nullptr;
    SYSTEMTIME time{};
    // While this is set, time still holds the last value: it is drawn grey, and neither stepping
    // nor typing changes it.
    bool none = false;  // DTS_SHOWNONE and no time
    // When empty, the default format for the window style is used; see FormatOf.
    std::string customFormat;
    std::vector<Piece> pieces;
    // Equals pieces.size() when the format has no field at all. IsField rejects that value, so
    // test it before indexing.
    int field = 0;  // index into pieces of the focused field
    Typing typing;
    HFONT font = nullptr;
    // Null while the calendar is closed; OnKeyDown and OnChar use it to decide where a key goes.
    HWND calendar = nullptr;
    bool focused = false;
};

// DTS_TIMEFORMAT has more than one bit and contains DTS_UPDOWN, so the whole mask is compared. A
// plain non-zero test would take a date picker with DTS_UPDOWN for a time picker.
bool IsTimeStyle(DWORD style) { return (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }
bool HasArrows(DWORD style) { return IsTimeStyle(style) || (style & DTS_UPDOWN) != 0; }

// A custom format wins over the style. The defaults are 24-hour time or year-month-day.
std::string FormatOf(const PickerState& s, DWORD style) {
    if (!s.customFormat.empty()) return s.customFormat;
    return IsTimeStyle(style) ? "HH:mm:ss" : "yyyy-MM-dd";
}

// Kind 0 marks literal text such as the separators, which can't take the focus. Any index is
// accepted, including negative ones and those past the end.
bool IsField(const PickerState& s, int index) {
    return index >= 0 && index < static_cast<int>(s.pieces.size()) && s.pieces[index].kind != 0;
}

// Stops at pieces.size() when there is no field. It leaves the typed digits alone, so callers
// reset typing themselves.
void FirstField(PickerState* s) {
    s->field = 0;
    while (s->field < static_cast<int>(s->pieces.size()) && !IsField(*s, s->field)) ++s->field;
}

// Must run whenever the custom format or the style changes, since field indexes into pieces and
// would otherwise point into the old list. The focus goes back to the first field and half-typed
// digits are dropped.
void ParsePieces(PickerState* s) {
    s->pieces = ParseFormat(FormatOf(*s, StyleOf(s->hwnd)));
    s->typing = Typing{};
    FirstField(s);
}

// Moves the focus `direction` fields on; false when there is none that way.
bool MoveField(PickerState* s, int direction) {
    for (int i = s->field + direction; i >= 0 && i < static_cast<int>(s->pieces.size());
         i += direction) {
        // Literal pieces are stepped over. In "yyyy-MM-dd", if each run of letters and each dash
        // is one piece, moving right from the year at 0 passes the dash at 1 and lands on the
        // month at 2.
        if (!IsField(*s, i)) continue;
        s->field = i;
        s->typing = Typing{};
        return true;
    }
    return false;
}

// In a client area narrower than the button, the left edge is held at rc.left, so the rectangle
// never starts outside the window.
RECT ButtonRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return RECT{std::max(rc.left, rc.right - kPickerButton), rc.top, rc.right, rc.bottom};
}

// The rectangles of the pieces as the text is laid out from the left.
std::vector<RECT> PieceRects(const PickerState& s, HDC dc) {
    RECT rc;
    GetClientRect(s.hwnd, &rc);
    std::vector<RECT> rects;
    int x = 3;
    for (const Piece& piece : s.pieces) {
        const std::string text = PieceText(piece, s.time);
        SIZE size{0, 0};
        // The width depends on the font selected into dc, so the caller must select the control's
        // font first.
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        const int top = std::max(0, (rc.bottom - size.cy) / 2);
        rects.push_back(RECT{x, top, x + size.cx, top + size.cy});
        // Pieces touch each other. If the first text is 28 pixels wide it covers 3 to 31 and the
        // next one starts at 31.
        x += size.cx;
    }
    return rects;
}

// Measures outside painting with the same font and layout routine as Paint, so a click is tested
// against the rectangles that were drawn.
std::vector<RECT> MeasurePieces(const PickerState& s) {
    HDC dc = GetDC(s.hwnd);
    HGDIOBJ old = SelectObject(dc, support::FontFor(s.font));
    std::vector<RECT> rects = PieceRects(s, dc);
    // The old font goes back before the DC is released, so the control's font isn't left selected
    // in it.
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    return rects;
}

void Repaint(PickerState* s) { InvalidateRect(s->hwnd, nullptr, TRUE); }

// Tells the parent of a change the user made; false when the picker is gone afterwards.
bool NotifyChange(PickerState* s) {
    // Copied because the parent's handler may destroy the picker, after which s must not be read.
    const HWND self = s->hwnd;
    Repaint(s);
    HWND parent = support::NotifyTarget(self);
    // With nobody to tell, nothing can have destroyed the picker, so the caller may go on.
    if (!parent) return true;
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = self;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(self));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    // The time is sent along in both cases; the flag tells the parent whether it counts.
    change.dwFlags = s->none ? static_cast<DWORD>(GDT_NONE) : static_cast<DWORD>(GDT_VALID);
    change.st = s->time;
    SendMessage(parent, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
    return IsWindow(self) != FALSE;
}

// Sends a notification that carries nothing but its header. It takes the window rather than the
// state, so it needs nothing from s.
void SendSimpleNotify(HWND self, UINT code) {
    HWND parent = support::NotifyTarget(self);
    if (!parent) return;
    NMHDR hdr{};
    hdr.hwndFrom = self;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(self));
    hdr.code = code;
    SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// Does nothing when no calendar is open, so it can be called at any time. The parent is told last
// and may destroy the picker in its handler, so callers that continue have to check the window
// again.
void CloseCalendar(PickerState* s) {
    if (s->calendar == nullptr) return;
    const HWND self = s->hwnd;
    HWND calendar = s->calendar;
    // Cleared before the window is destroyed, so a nested call made during DestroyWindow returns
    // at once instead of destroying it twice.
    s->calendar = nullptr;
    DestroyWindow(calendar);
    Repaint(s);
    SendSimpleNotify(self, DTN_CLOSEUP);
}

// Drops the calendar below the picker, or above it when there is no room below. Time pickers have
// no calendar, and a second call while one is open is ignored.
void OpenCalendar(PickerState* s) {
    const HWND self = s->hwnd;
    if (s->calendar != nullptr || IsTimeStyle(StyleOf(self))) return;
    RECT window;
    GetWindowRect(self, &window);
    // The layout sizes are client pixels; the extra 2 make room for the one-pixel border on both
    // sides. That gives 178 by 156.
    const int width = kCalWidth + 2;
    const int height = kCalHeight + 2;
    int x = (StyleOf(self) & DTS_RIGHTALIGN) ? window.right - width : window.left;
    int y = window.bottom;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // On a screen 1080 high, a picker from 976 to 1000 would need 1000 + 156 = 1156, so the
    // calendar goes to 976 - 156 = 820. If it doesn't fit above either, it stays below.
    if (y + height > screenHeight && window.top - height >= 0) y = window.top - height;
    // The inner min pulls the calendar back from the right edge and the outer max then keeps its
    // left edge on screen, which wins when the screen is narrower than the calendar.
    x = std::max(0, std::min(x, screenWidth - width));
    SendSimpleNotify(self, DTN_DROPDOWN);
    // The parent may have destroyed the picker while handling DTN_DROPDOWN.
    if (!IsWindow(self)) return;
    // The window must not take activation: the picker would lose the focus, and OnFocus closes the
    // calendar then. Keys keep arriving at the picker, which forwards them.
    HWND calendar =
        CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, MONTHCAL_CLASS, "",
                       WS_POPUP | WS_BORDER, x, y, width, height, self, nullptr, nullptr, self);
    if (calendar == nullptr) return;
    s->calendar = calendar;
    SendMessage(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), 0);
    SYSTEMTIME shown = s->time;
    // A picker without a time opens its calendar on today instead of on the old hidden value.
    if (s->none) GetLocalTime(&shown);
    SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
    ShowWindow(calendar, SW_SHOWNOACTIVATE);
    Repaint(s);
}

// A new picker shows the current local time in whole seconds. ParsePieces reads the window style
// through s->hwnd, which must already be set here.
void OnNcCreate(PickerState* s, const CREATESTRUCT*) {
    GetLocalTime(&s->time);
    s->time.wMilliseconds = 0;
    ParsePieces(s);
}

// Destroys the calendar directly rather than through CloseCalendar, so no DTN_CLOSEUP is sent and
// no repaint is asked for while the picker itself is going away.
void OnNcDestroy(PickerState* s) {
    if (s->calendar != nullptr) DestroyWindow(s->calendar);
    s->calendar = nullptr;
}

// Draws either the two stacked arrows or the single drop arrow, by the same HasArrows test that
// OnLButtonDown uses to interpret a click.
void DrawButton(HWND hwnd, HDC dc, DWORD style) {
    const RECT button = ButtonRect(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const int arrowColour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    if (HasArrows(style)) {
        // OnLButtonDown splits the button at this same height, so the drawn halves and the
        // clickable halves must be changed together.
        const int middle = (button.top + button.bottom) / 2;
        RECT up{button.left, button.top, button.right, middle};
        RECT down{button.left, middle, button.right, button.bottom};
        for (RECT* r : {&up, &down}) {
            FillRect(dc, r, GetSysColorBrush(COLOR_BTNFACE));
            DrawEdge(dc, r, EDGE_RAISED, BF_RECT);
        }
        const int cx = (button.left + button.right) / 2;
        const int upY = (up.top + up.bottom) / 2;
        const int downY = (down.top + down.bottom) / 2;
        const POINT upArrow[3] = {{cx - 3, upY + 2}, {cx + 4, upY + 2}, {cx, upY - 2}};
        const POINT downArrow[3] = {{cx - 3, downY - 1}, {cx + 4, downY - 1}, {cx, downY + 3}};
        support::FillArrow(dc, upArrow, arrowColour);
        support::FillArrow(dc, downArrow, arrowColour);
        return;
    }
    RECT r = button;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    const POINT arrow[3] = {{cx - 4, cy - 2}, {cx + 5, cy - 2}, {cx, cy + 3}};
    support::FillArrow(dc, arrow, arrowColour);
}

// Fills the whole client area before drawing the text, which is why WM_ERASEBKGND can be answered
// without erasing.
void Paint(PickerState* s, HDC dc) {
    const HWND hwnd = s->hwnd;
    const DWORD style = StyleOf(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, support::FontFor(s->font));
    SetBkMode(dc, TRANSPARENT);
    const std::vector<RECT> rects = PieceRects(*s, dc);
    for (std::size_t i = 0; i < s->pieces.size(); ++i) {
        const std::string text = PieceText(s->pieces[i], s->time);
        RECT r = rects[i];
        // No field is highlighted while there is no time, as there is nothing to edit.
        const bool focusedField = s->focused && static_cast<int>(i) == s->field && !s->none;
        if (focusedField) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, GetSysColor(enabled && !s->none ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        // DT_NOPREFIX keeps an ampersand in a custom format visible instead of turning it into an
        // underline.
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
                 DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, old);
    DrawButton(hwnd, dc, style);
    // The sunken edge comes last, so it lies over the outer pixels of the text and the button.
    RECT frame = rc;
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
}

// Steps the focused field and reports it.
void StepFocused(PickerState* s, int delta) {
    if (!IsField(*s, s->field) || s->none) return;
    // A digit typed after a step starts a new number instead of continuing the old one.
    s->typing = Typing{};
    StepField(s->pieces[s->field].kind, s->time, delta);
    // The result is ignored because s isn't touched afterwards; anything added below would have to
    // check it.
    NotifyChange(s);
}

LRESULT OnLButtonDown(PickerState* s, LPARAM lp) {
    const HWND self = s->hwnd;
    if (GetFocus() != self) SetFocus(self);
    // Changing the focus runs other windows' handlers, and one of them may destroy the picker.
    if (!IsWindow(self)) return 0;
    // The halves are signed: with the mouse captured, a point left of or above the client area has
    // negative coordinates.
    const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const RECT button = ButtonRect(self);
    const DWORD style = StyleOf(self);
    if (PtInRect(&button, pt)) {
        if (HasArrows(style)) {
            StepFocused(s, pt.y < (button.top + button.bottom) / 2 ? 1 : -1);
        } else if (s->calendar != nullptr) {
            CloseCalendar(s);
        } else {
            OpenCalendar(s);
        }
        return 0;
    }
    const std::vector<RECT> rects = MeasurePieces(*s);
    // Picks the field under the pointer, or else the one to its left. With fields at 3 to 31 and
    // 35 to 49, a click at 33 keeps the first: 33 is not past 35, and being below 49 it ends the
    // loop. A click before the first field takes the first, one after the last takes the last.
    int best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!IsField(*s, static_cast<int>(i))) continue;
        if (best < 0 || pt.x >= rects[i].left) best = static_cast<int>(i);
        if (pt.x < rects[i].right) break;
    }
    if (best >= 0 && best != s->field) {
        s->field = best;
        s->typing = Typing{};
    }
    Repaint(s);
    return 0;
}

LRESULT OnKeyDown(PickerState* s, WPARAM key) {
    // While the calendar is open it gets every key except F4, so the arrows move its day and not
    // the picker's fields.
    if (s->calendar != nullptr) {
        if (key == kKeyF4) {
            CloseCalendar(s);
            return 0;
        }
        SendMessage(s->calendar, WM_KEYDOWN, key, 0);
        return 0;
    }
    switch (key) {
        case VK_LEFT:
            if (MoveField(s, -1)) Repaint(s);
            break;
        case VK_RIGHT:
            if (MoveField(s, 1)) Repaint(s);
            break;
        case VK_HOME:
            FirstField(s);
            s->typing = Typing{};
            Repaint(s);
            break;
        case VK_END:
            // Each successful call moves one field to the right; the loop ends at the last field,
            // where MoveField returns false.
            while (MoveField(s, 1)) {
            }
            Repaint(s);
            break;
        case VK_UP:
        case VK_ADD:
            StepFocused(s, 1);
            break;
        case VK_DOWN:
        case VK_SUBTRACT:
            StepFocused(s, -1);
            break;
        case static_cast<int>(kKeyF4):
            OpenCalendar(s);
            break;
        default:
            break;
    }
    return 0;
}

// Alt+Down arrives as a system key and opens the calendar. Other system keys go on to the default
// handling, which menus and Alt+F4 depend on.
LRESULT OnSysKeyDown(PickerState* s, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (wp == VK_DOWN) {
        OpenCalendar(s);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Typed digits go into the focused field, and the parent hears of each one, not just of the
// finished number.
LRESULT OnChar(PickerState* s, WPARAM ch) {
    if (ch < '0' || ch > '9' || !IsField(*s, s->field) || s->none || s->calendar != nullptr)
        return 0;
    const bool complete =
        TypeDigit(s->pieces[s->field].kind, s->time, s->typing, static_cast<int>(ch - '0'));
    if (!NotifyChange(s)) return 0;
    // The focus moves on only after the notification, once the picker is known to exist still. On
    // the last field it stays where it is.
    if (complete) MoveField(s, 1);
    Repaint(s);
    return 0;
}

// Handles the calendar's kCalendarDone message, for a chosen day as well as for closing without
// one.
LRESULT OnCalendarDone(PickerState* s, WPARAM chosen, LPARAM lp) {
    const SYSTEMTIME* day = reinterpret_cast<const SYSTEMTIME*>(lp);
    const HWND self = s->hwnd;
    CloseCalendar(s);
    // CloseCalendar has notified the parent, so the picker may be gone by now.
    if (!IsWindow(self) || !chosen || day == nullptr) return 0;
    s->none = false;
    // Only the date is taken over; hours, minutes and seconds stay as they were. The weekday is
    // then worked out again to match the new date.
    s->time.wYear = day->wYear;
    s->time.wMonth = day->wMonth;
    s->time.wDay = day->wDay;
    FillDayOfWeek(s->time);
    NotifyChange(s);
    return 0;
}

// Without a time the answer is GDT_NONE and the caller's structure is left unwritten.
LRESULT OnGetSystemTime(PickerState* s, LPARAM lp) {
    SYSTEMTIME* out = reinterpret_cast<SYSTEMTIME*>(lp);
    if (out == nullptr) return static_cast<LRESULT>(GDT_ERROR);
    if (s->none) return static_cast<LRESULT>(GDT_NONE);
    *out = s->time;
    return static_cast<LRESULT>(GDT_VALID);
}

// Sets the time on behalf of the program, so the parent gets no DTN_DATETIMECHANGE. A rejected
// value returns FALSE and leaves the state unchanged.
LRESULT OnSetSystemTime(PickerState* s, WPARAM flag, LPARAM lp) {
    if (flag == GDT_NONE) {
        // Only a picker created with DTS_SHOWNONE can be without a time.
        if (!(StyleOf(s->hwnd) & DTS_SHOWNONE)) return FALSE;
        s->none = true;
        Repaint(s);
        return TRUE;
    }
    const SYSTEMTIME* in = reinterpret_cast<const SYSTEMTIME*>(lp);
    if (flag != GDT_VALID || in == nullptr || !IsValidTime(*in)) return FALSE;
    s->time = *in;
    s->time.wMilliseconds = 0;
    FillDayOfWeek(s->time);
    s->none = false;
    s->typing = Typing{};
    // An open calendar is moved to the new day, so both windows show the same date.
    if (s->calendar != nullptr)
        SendMessage(s->calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&s->time));
    Repaint(s);
    return TRUE;
}

LRESULT OnSetFormat(PickerState* s, LPARAM lp) {
    const char* format = reinterpret_cast<const char*>(lp);
    // A null or empty format brings back the default for the style.
    s->customFormat = format != nullptr ? format : "";
    ParsePieces(s);
    Repaint(s);
    return TRUE;
}

// Digits typed before a focus change are not continued after it, and losing the focus also closes
// the calendar.
LRESULT OnFocus(PickerState* s, bool gained) {
    s->focused = gained;
    s->typing = Typing{};
    if (!gained) CloseCalendar(s);
    if (IsWindow(s->hwnd)) Repaint(s);
    return 0;
}

// The default format and the kind of button both depend on the style, so the pieces are parsed
// again.
LRESULT OnStyleChanged(PickerState* s) {
    ParsePieces(s);
    Repaint(s);
    return 0;
}

LRESULT PickerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    PickerState* s =
        support::StateFor<PickerState>(hwnd, msg, wp, lp, answer, {OnNcCreate, OnNcDestroy});
    // No state means the message has already been dealt with, and answer holds its result.
    if (!s) return answer;
    switch (msg) {
        case WM_GETDLGCODE:
            // Keeps the dialog manager from using the arrow keys to move between controls.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return support::PaintMessage(hwnd, msg, wp, [&](HDC dc) { Paint(s, dc); });
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnLButtonDown(s, lp);
        case WM_KEYDOWN:
            return OnKeyDown(s, wp);
        case WM_SYSKEYDOWN:
            return OnSysKeyDown(s, hwnd, msg, wp, lp);
        case WM_CHAR:
            return OnChar(s, wp);
        case WM_SETFOCUS:
            return OnFocus(s, true);
        case WM_KILLFOCUS:
            return OnFocus(s, false);
        case WM_ENABLE:
            Repaint(s);
            return 0;
        case WM_STYLECHANGED:
            return OnStyleChanged(s);
        case WM_SETFONT:
            s->font = reinterpret_cast<HFONT>(wp);
            if (LOWORD(lp)) Repaint(s);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case kCalendarDone:
            return OnCalendarDone(s, wp, lp);
        case DTM_GETSYSTEMTIME:
            return OnGetSystemTime(s, lp);
        case DTM_SETSYSTEMTIME:
            return OnSetSystemTime(s, wp, lp);
        case DTM_SETFORMATA:
            return OnSetFormat(s, lp);
        case DTM_GETMONTHCAL:
            return reinterpret_cast<LRESULT>(s->calendar);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

// The redraw styles are needed because the button sticks to the right edge and the text is centred
// by height. CS_DBLCLKS turns the second of two quick clicks into WM_LBUTTONDBLCLK, which
// PickerProc treats as one more press.
bool RegisterPicker() {
    return support::RegisterControlClass(DATETIMEPICK_CLASS, PickerProc,
                                         CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}

// The initialiser does the work: it hands RegisterPicker over when the library's globals are set
// up. The value itself isn't read.
[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterPicker);

}  // namespace
}  // namespace tarvex::controls::date_time_picker
