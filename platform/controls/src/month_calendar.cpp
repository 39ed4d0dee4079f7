// The month calendar the picker drops down ("SysMonthCal32"): a pop-up that never takes the
// activation (the picker keeps the focus and hands it its keys), showing one month. A click on
// a day, or Enter, chooses that day; Escape closes it without one; the arrows of the title, and
// Page Up and Page Down, change the month; the arrow keys move the chosen day. The choice goes to
// window named by the creation parameter (the picker; else the owner) as kCalendarDone.
#include <cstdio>
#include <string>

#include "button_support.h"
#include "control_util.h"
#include "date_time_fields.h"
#include "date_time_layout.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/date_time_picker.h"
#include "platform/threads.h"
#include "platform/window.h"

namespace tarvex::controls::month_calendar {
namespace {

using namespace tarvex::controls::date_time;

// Keeps a chosen date and a separately shown month, and turns clicks and keys into changes of
// either. Title arrows move just the shown month, while keys and MCM_SETCURSEL change the chosen
// date and bring its month into view. Painting and hit testing walk the same 42 cells from
// FirstCellDay, so what is drawn under the pointer is what a click picks. Finish ends a choice by
// sending the date to the picker or owner, which must take it during that call. CalendarProc finds
// the window's state and hands the messages out.
struct CalendarState {
    HWND hwnd = nullptr;
    HWND picker = nullptr;  // told of the choice (the creation parameter)
    // Date and time of day; clicks and arrow keys replace just the date fields, so a time given
    // with MCM_SETCURSEL comes back with the choice.
    SYSTEMTIME chosen{};
    int year = 2000;  // the month shown
    int month = 1;
    HFONT font = nullptr;
};

// Day number of the first cell: the Sunday on or before the first of the shown month.
long FirstCellDay(const CalendarState& s) {
    // Builds the first of the month just to learn its weekday, with Sunday as 0. May 2024 starts
    // on a Wednesday (3), so the first cell is three days earlier, 28 April.
    SYSTEMTIME first{};
    first.wYear = static_cast<WORD>(s.year);
    first.wMonth = static_cast<WORD>(s.month);
    first.wDay = 1;
    FillDayOfWeek(first);
    return DayNumber(s.year, s.month, 1) - first.wDayOfWeek;
}

void Invalidate(CalendarState* s) { InvalidateRect(s->hwnd, nullptr, TRUE); }

// Does not repaint; callers invalidate once their other changes are made.
void ShowMonthOf(CalendarState* s, const SYSTEMTIME& st) {
    s->year = st.wYear;
    s->month = st.wMonth;
}

void StepMonth(CalendarState* s, int delta) {
    // Months are counted in one number so that years carry by themselves: January 2024 is 24288,
    // one less is 24287, which divides back into year 2023, remainder 11, thus December. The
    // limits hold the shown month between January 1601 and December 9999. The chosen date stays as
    // it was.
    int index = s->year * 12 + (s->month - 1) + delta;
    if (index < 1601 * 12) index = 1601 * 12;
    if (index > 9999 * 12 + 11) index = 9999 * 12 + 11;
    s->year = index / 12;
    s->month = index % 12 + 1;
    Invalidate(s);
}

// Goes through day numbers so that steps cross month and year ends without special cases.
// FromDayNumber writes into a copy, from which just the date and weekday are taken over.
void MoveChosen(CalendarState* s, long days) {
    SYSTEMTIME st = s->chosen;
    FromDayNumber(DayNumber(st.wYear, st.wMonth, st.wDay) + days, st);
    s->chosen.wYear = st.wYear;
    s->chosen.wMonth = st.wMonth;
    s->chosen.wDay = st.wDay;
    s->chosen.wDayOfWeek = st.wDayOfWeek;
    ShowMonthOf(s, s->chosen);
    Invalidate(s);
}

void OnNcCreate(CalendarState* s, const CREATESTRUCT* cs) {
    // Runs while the window is being created; a null parameter is accepted and makes Finish fall
    // back to the owner window.
    s->picker = static_cast<HWND>(cs->lpCreateParams);
}

// Reports the end of the choice; wParam is 1 for a chosen day and 0 for a cancel, and the date is
// passed in both cases. With neither picker nor owner nothing is sent.
void Finish(CalendarState* s, bool chosen) {
    HWND owner = s->picker != nullptr ? s->picker : GetWindow(s->hwnd, GW_OWNER);
    // A local copy, so the pointer in lParam holds until SendMessage returns, even if the receiver
    // changes the calendar's state meanwhile. The receiver must copy it to keep it.
    SYSTEMTIME st = s->chosen;
    if (owner) SendMessage(owner, kCalendarDone, chosen ? 1 : 0, reinterpret_cast<LPARAM>(&st));
}

// The names of the weekdays, Sunday first, in the thread's language.
const char* WeekdayName(int day) {
    static const char* const kEnglish[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    static const char* const kChinese[] = {"日", "一", "二", "三", "四", "五", "六"};
    if (GetThreadLocale() != 2052) return kEnglish[day];
    // The converted text needs storage that outlives this call; a set per thread keeps threads
    // from overwriting one another's. The pointer holds until the same thread asks for the same
    // day again.
    static thread_local std::string converted[7];
    converted[day] = tarvex::from_utf8(kChinese[day]);
    return converted[day].c_str();
}

void DrawCentred(HDC dc, const std::string& text, RECT r) {
    // DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(CalendarState* s, HDC dc) {
    RECT rc;
    GetClientRect(s->hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW));
    // The previous font is put back at the end, because the DC belongs to the caller.
    HGDIOBJ oldFont = SelectObject(dc, support::FontFor(s->font));
    SetBkMode(dc, TRANSPARENT);
    RECT title{0, 0, rc.right, kCalTitle};
    FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d", s->year, s->month);
    DrawCentred(dc, text, title);
    const RECT prev = CalendarPrevArrow();
    const RECT next = CalendarNextArrow();
    const int cy = (prev.top + prev.bottom) / 2;
    // Both triangles are 6 pixels wide and 10 high, with the tip towards the outer edge; they
    // share the height taken from the left arrow's rectangle.
    const POINT left[3] = {{prev.left + 6, cy}, {prev.left + 12, cy - 5}, {prev.left + 12, cy + 5}};
    const POINT right[3] = {
        {next.right - 6, cy}, {next.right - 12, cy - 5}, {next.right - 12, cy + 5}};
    support::FillArrow(dc, left, COLOR_CAPTIONTEXT);
    support::FillArrow(dc, right, COLOR_CAPTIONTEXT);

    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    for (int column = 0; column < 7; ++column) {
        RECT r = CalendarCell(0, column);
        // The weekday names have no rectangles of their own: the first row of day cells is moved
        // up by the strip's height, which keeps names and days in line.
        OffsetRect(&r, 0, -kCalWeekdays);
        DrawCentred(dc, WeekdayName(column), r);
    }
    // A line one pixel high, the last row of the weekday strip.
    RECT line{kCalMargin, kCalTitle + kCalWeekdays - 1, rc.right - kCalMargin,
              kCalTitle + kCalWeekdays};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));

    const long first = FirstCellDay(*s);
    const long chosen = DayNumber(s->chosen.wYear, s->chosen.wMonth, s->chosen.wDay);
    // Six weeks are needed: a month of 31 days that starts on a Saturday has 6 cells before it and
    // ends in cell 37, past the 35 of five weeks.
    for (int cell = 0; cell < 42; ++cell) {
        SYSTEMTIME day{};
        FromDayNumber(first + cell, day);
        RECT r = CalendarCell(cell / 7, cell % 7);
        // Comparing the month alone is enough, since 42 days cannot reach the same month of
        // another year.
        const bool inMonth = day.wMonth == s->month;
        // Tested by day number, so the chosen day is highlighted even when it shows among the grey
        // days of a neighbouring month.
        if (first + cell == chosen) {
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, GetSysColor(inMonth ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        std::snprintf(text, sizeof text, "%d", day.wDay);
        DrawCentred(dc, text, r);
    }
    SelectObject(dc, oldFont);
}

LRESULT OnLButtonDown(CalendarState* s, LPARAM lp) {
    // The halves are cast to signed 16-bit values because client coordinates can be negative.
    const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const RECT prev = CalendarPrevArrow();
    const RECT next = CalendarNextArrow();
    if (PtInRect(&prev, pt)) {
        StepMonth(s, -1);
        return 0;
    }
    if (PtInRect(&next, pt)) {
        StepMonth(s, 1);
        return 0;
    }
    for (int cell = 0; cell < 42; ++cell) {
        const RECT r = CalendarCell(cell / 7, cell % 7);
        if (!PtInRect(&r, pt)) continue;
        SYSTEMTIME day{};
        // Grey days count too: a click on one chooses that date in the neighbouring month.
        FromDayNumber(FirstCellDay(*s) + cell, day);
        s->chosen.wYear = day.wYear;
        s->chosen.wMonth = day.wMonth;
        s->chosen.wDay = day.wDay;
        s->chosen.wDayOfWeek = day.wDayOfWeek;
        // The last use of the state here, as the receiver may close the calendar during the call.
        Finish(s, true);
        return 0;
    }
    return 0;
}

LRESULT OnKeyDown(CalendarState* s, WPARAM key) {
    switch (key) {
        case VK_LEFT:
            MoveChosen(s, -1);
            break;
        case VK_RIGHT:
            MoveChosen(s, 1);
            break;
        case VK_UP:
            MoveChosen(s, -7);
            break;
        case VK_DOWN:
            MoveChosen(s, 7);
            break;
        // Unlike the title's arrows, the page keys move the chosen date along with the shown
        // month.
        case VK_PRIOR:
        case VK_NEXT: {
            SYSTEMTIME st = s->chosen;
            StepField('M', st, key == VK_PRIOR ? -1 : 1);
            // Landing on December after a step back means the month was January, so the year must
            // follow: January 2024 becomes December 2023. The next line does the same for December
            // to January.
            if (key == VK_PRIOR && st.wMonth == 12) StepField('y', st, -1);
            if (key == VK_NEXT && st.wMonth == 1) StepField('y', st, 1);
            s->chosen = st;
            ShowMonthOf(s, st);
            Invalidate(s);
            break;
        }
        case VK_RETURN:
            Finish(s, true);
            break;
        case VK_ESCAPE:
            Finish(s, false);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT OnSetCurSel(CalendarState* s, LPARAM lp) {
    const SYSTEMTIME* st = reinterpret_cast<const SYSTEMTIME*>(lp);
    // A null or invalid time is refused before anything is stored, so the old choice stays.
    if (st == nullptr || !IsValidTime(*st)) return FALSE;
    s->chosen = *st;
    // The weekday is worked out again from the date instead of relying on the caller's field.
    FillDayOfWeek(s->chosen);
    ShowMonthOf(s, s->chosen);
    Invalidate(s);
    return TRUE;
}

LRESULT OnGetCurSel(CalendarState* s, LPARAM lp) {
    SYSTEMTIME* st = reinterpret_cast<SYSTEMTIME*>(lp);
    if (st == nullptr) return FALSE;
    *st = s->chosen;
    return TRUE;
}

LRESULT CalendarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    CalendarState* s = support::StateFor<CalendarState>(hwnd, msg, wp, lp, answer, {OnNcCreate});
    // Without a state there is nothing to work on, and the answer StateFor filled in is returned.
    if (!s) return answer;
    switch (msg) {
        case WM_MOUSEACTIVATE:
            // The click is still delivered, but the window is not activated by it.
            return MA_NOACTIVATE;
        case WM_ERASEBKGND:
            // Paint fills the whole client area, so erasing first would just flicker.
            return 1;
        case WM_PAINT:
        case WM_PRINTCLIENT:
            return support::PaintMessage(hwnd, msg, wp, [&](HDC dc) { Paint(s, dc); });
        case WM_LBUTTONDOWN:
            return OnLButtonDown(s, lp);
        case WM_KEYDOWN:
            return OnKeyDown(s, wp);
        case WM_SETFONT:
            // The handle is merely kept, not copied or deleted; its giver must keep the font alive
            // while it is in use.
            s->font = reinterpret_cast<HFONT>(wp);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(s->font);
        case MCM_SETCURSEL:
            return OnSetCurSel(s, lp);
        case MCM_GETCURSEL:
            return OnGetCurSel(s, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

bool RegisterCalendar() {
    // The redraw styles repaint the whole window on a size change, as the title and the line
    // depend on its width.
    return support::RegisterControlClass(MONTHCAL_CLASS, CalendarProc, CS_HREDRAW | CS_VREDRAW);
}

// Exists for its initializer, which hands over the registration function during static
// initialization.
[[maybe_unused]] const bool registered = AddClassRegistrar(RegisterCalendar);

}  // namespace
}  // namespace tarvex::controls::month_calendar
