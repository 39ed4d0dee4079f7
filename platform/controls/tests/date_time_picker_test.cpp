// The date and time picker: set and get round trips (an invalid day refused), the field logic of
// typed digits and stepped fields as a table, keys and clicks driving the fields with their
// DTN_DATETIMECHANGE reports, the drop-down calendar chosen by click and by keys, closed by
// Escape and by the focus going elsewhere, and the time style's arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "date_time_fields.h"
#include "date_time_layout.h"
#include "platform/date_time_picker.h"
#include "testing/control_test_parent.h"

using namespace control_test;
namespace dt = tarvex::controls::date_time;

namespace {

// Checks the picker in two layers: a table calls the field functions directly with no window, then
// fixture tests send messages, keys and clicks to picker windows and read the value back. Expected
// values are compared as text, so a failure shows the whole date and time. The weekday is not part
// of that text and is checked on its own. Recorded notifications pile up across the pickers of a
// test until they are cleared, so each expected count covers everything since the last clear.
SYSTEMTIME Time(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

std::string Text(const SYSTEMTIME& st) {
    // Every field is a WORD of at most 5 digits, so 6 fields, 5 separators and the terminator need
    // 36 bytes at most.
    char buffer[48];  // room for every field at its widest
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth,
                  st.wDay, st.wHour, st.wMinute, st.wSecond);
    return buffer;
}

class DateTimePickerTest : public ControlTest {
protected:
    // The id also sets the row: 7 sits at y 20, 8 at 50 and 9 at 80, so pickers 22 high do not
    // overlap and clicks reach the right one.
    HWND Picker(DWORD style, int id = 7) {
        return Child(DATETIMEPICK_CLASS, "", WS_TABSTOP | style, 20, 20 + 30 * (id - 7), 160, 22,
                     id);
    }
    // Expects a picker that holds a date. One set to GDT_NONE fails here, so the DTS_SHOWNONE
    // check sends the message itself.
    SYSTEMTIME Get(HWND picker) {
        SYSTEMTIME st{};
        EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
                  static_cast<LRESULT>(GDT_VALID));
        return st;
    }
    // The assertion needs a void function, and when it fails it leaves only this helper: the
    // calling test goes on.
    void Set(HWND picker, const SYSTEMTIME& st) {
        ASSERT_EQ(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)),
                  TRUE);
    }
    // Counts for all pickers of the test together, since the sender is not looked at.
    int Changes() const {
        int n = 0;
        for (const Note& note : Notes())
            if (note.msg == WM_NOTIFY && note.code == DTN_DATETIMECHANGE) ++n;
        return n;
    }
    HWND Calendar(HWND picker) {
        return reinterpret_cast<HWND>(SendMessage(picker, DTM_GETMONTHCAL, 0, 0));
    }
};

TEST(DateTimeFieldsTest, FormatsStepsAndTypedDigits) {
    // Quoted text is copied as it stands, and the letter count sets the padding: MM gives 03 while
    // a single d gives 7.
    const std::vector<dt::Piece> pieces = dt::ParseFormat("yyyy'-'MM-d 'at' HH:mm:ss");
    std::string shown;
    const SYSTEMTIME st = Time(2026, 3, 7, 9, 5, 0);
    for (const dt::Piece& p : pieces) shown += dt::PieceText(p, st);
    EXPECT_EQ(shown, "2026-03-7 at 09:05:00");

    struct Case {
        const char* what;
        SYSTEMTIME start;
        char kind;
        const char* digits;  // typed digits, or "+"/"-" steps
        const char* result;
        bool complete;  // whether the last digit completed the field
    };
    // A digit that cannot extend the field starts it again. Typing 15 as a month: 1 waits, 15 is
    // over 12, so 5 starts afresh and is complete, as no month begins with 5. Typing 31 in April:
    // 3 waits, 31 is over 30, so 1 starts afresh and still waits, as 10 to 19 are possible. Steps
    // wrap inside their field without carrying: second 59 plus one gives 0 and the minute stays.
    const Case cases[] = {
        {"month 1 waits for a second digit", Time(2026, 5, 20), 'M', "1", "2026-01-20 00:00:00",
         false},
        {"month 12", Time(2026, 5, 20), 'M', "12", "2026-12-20 00:00:00", true},
        {"month 2 cannot take a second digit", Time(2026, 5, 20), 'M', "2", "2026-02-20 00:00:00",
         true},
        {"month 1 then 5 restarts at 5", Time(2026, 5, 20), 'M', "15", "2026-05-20 00:00:00", true},
        {"day 31 in a month of 30 restarts", Time(2026, 4, 2), 'd', "31", "2026-04-01 00:00:00",
         false},
        {"year takes effect at four digits", Time(2026, 5, 20), 'y', "201", "2026-05-20 00:00:00",
         false},
        {"year 2019", Time(2026, 5, 20), 'y', "2019", "2019-05-20 00:00:00", true},
        {"leap day kept by the year it fits", Time(2024, 2, 29), 'y', "2025", "2025-02-28 00:00:00",
         true},
        {"hour 23", Time(2026, 1, 1), 'H', "23", "2026-01-01 23:00:00", true},
        {"hour 3 is complete", Time(2026, 1, 1), 'H', "3", "2026-01-01 03:00:00", true},
        {"minute steps wrap down", Time(2026, 1, 1, 0, 0), 'm', "-", "2026-01-01 00:59:00", false},
        {"day steps wrap in February", Time(2023, 2, 28), 'd', "+", "2023-02-01 00:00:00", false},
        {"month step clamps the day", Time(2026, 1, 31), 'M', "+", "2026-02-28 00:00:00", false},
        {"second steps up", Time(2026, 1, 1, 0, 0, 59), 's', "+", "2026-01-01 00:00:00", false},
    };
    for (const Case& c : cases) {
        SYSTEMTIME t = c.start;
        // Carries the digits typed so far from one call to the next, so it lives outside the digit
        // loop but starts empty for each case.
        dt::Typing typing;
        // Each digit overwrites it, so only the last one counts; a case made of steps alone leaves
        // it false.
        bool complete = false;
        for (const char* p = c.digits; *p; ++p) {
            if (*p == '+' || *p == '-')
                dt::StepField(c.kind, t, *p == '+' ? 1 : -1);
            else
                complete = dt::TypeDigit(c.kind, t, typing, *p - '0');
        }
        EXPECT_EQ(Text(t), c.result) << c.what;
        EXPECT_EQ(complete, c.complete) << c.what;
    }
    SYSTEMTIME day{};
    // The conversion back must fill in the weekday too, counted from Sunday as 0.
    dt::FromDayNumber(dt::DayNumber(2026, 12, 19), day);
    EXPECT_EQ(Text(day), "2026-12-19 00:00:00");
    EXPECT_EQ(day.wDayOfWeek, 6) << "a Saturday";
}

TEST_F(DateTimePickerTest, SetAndGetRoundTripAndRefuseInvalidDays) {
    HWND picker = Picker(DTS_SHORTDATEFORMAT);
    Set(picker, Time(2026, 12, 19, 14, 30, 5));
    EXPECT_EQ(Text(Get(picker)), "2026-12-19 14:30:05");
    // The value was set with a weekday of 0, so reading 6 shows that the control works the weekday
    // out from the date.
    EXPECT_EQ(Get(picker).wDayOfWeek, 6);
    // Each entry breaks one rule: a day its month lacks, a month over 12, a year that is too
    // early, and hour 24.
    const SYSTEMTIME bad[] = {Time(2026, 2, 30), Time(2026, 13, 1), Time(1500, 1, 1),
                              Time(2026, 1, 1, 24)};
    for (const SYSTEMTIME& st : bad)
        EXPECT_EQ(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)),
                  FALSE)
            << Text(st);
    EXPECT_EQ(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0), FALSE) << "no DTS_SHOWNONE";
    // Five refused calls lie between, and none may have changed the value, not even in part.
    EXPECT_EQ(Text(Get(picker)), "2026-12-19 14:30:05");
    EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, 0), static_cast<LRESULT>(GDT_ERROR));
    EXPECT_EQ(Changes(), 0) << "values set by the program are not reported";

    HWND none = Picker(DTS_SHOWNONE, 8);
    EXPECT_EQ(SendMessage(none, DTM_SETSYSTEMTIME, GDT_NONE, 0), TRUE);
    SYSTEMTIME st{};
    EXPECT_EQ(SendMessage(none, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)),
              static_cast<LRESULT>(GDT_NONE));
}

TEST_F(DateTimePickerTest, DigitsAndArrowsEditTheFocusedField) {
    HWND picker = Picker(DTS_SHORTDATEFORMAT);
    Set(picker, Time(2026, 12, 19, 8, 0, 0));
    SetFocus(picker);
    display.TypeText("2019");  // the year, then the focus moves to the month
    // The 0 waits and the 3 completes the month, which moves the focus on to the day.
    display.TypeText("03");
    display.TypeText("7");  // day 7 may take a second digit
    display.PumpUntilIdle();
    EXPECT_EQ(Text(Get(picker)), "2019-03-07 08:00:00");
    Key(VK_UP);
    EXPECT_EQ(Text(Get(picker)), "2019-03-08 08:00:00");
    // Back from the day to the month, so Down takes March to February and the 8th stays.
    Key(VK_LEFT);
    Key(VK_DOWN);
    EXPECT_EQ(Text(Get(picker)), "2019-02-08 08:00:00");
    Key(VK_HOME);
    Key(VK_UP);
    EXPECT_EQ(Text(Get(picker)), "2020-02-08 08:00:00");
    // Seven digits and three steps. The first three year digits count although the year does not
    // change until the fourth; Left and Home only move the focus and do not count.
    EXPECT_EQ(Changes(), 10) << "every digit and step is reported";
    Notes().clear();

    // A click on the day field focuses it.
    HWND time = Picker(DTS_TIMEFORMAT, 9);
    Set(time, Time(2026, 1, 1, 23, 59, 58));
    ClickAt(time, 60, 11);  // "23:59:58": the seconds are right of the middle of the text
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(Text(Get(time)), "2026-01-01 23:59:00") << "the seconds wrap in their field";
    // The arrows share the right edge of the 22-pixel height: y 5 hits the upper one, y 17 the
    // lower.
    ClickAt(time, 160 - 8, 5);  // the upper arrow steps the focused field
    EXPECT_EQ(Text(Get(time)), "2026-01-01 23:59:01");
    // From second 1, two steps down go to 0 and then wrap to 59.
    ClickAt(time, 160 - 8, 17);
    ClickAt(time, 160 - 8, 17);
    EXPECT_EQ(Text(Get(time)), "2026-01-01 23:59:59");
    EXPECT_EQ(Calendar(time), nullptr) << "the time style has no calendar";
    // Two Up keys and three arrow clicks; the click that focused the seconds field is not a
    // change.
    EXPECT_EQ(Changes(), 5);
}

TEST_F(DateTimePickerTest, CalendarChoosesByClickAndKeysAndClosesOnEscapeOrFocusLoss) {
    HWND picker = Picker(DTS_SHORTDATEFORMAT);
    HWND other = Child("Button", "x", BS_PUSHBUTTON | WS_TABSTOP, 250, 20, 60, 22, 20);
    Set(picker, Time(2026, 12, 19, 14, 30, 0));
    ClickAt(picker, 160 - 8, 11);
    HWND calendar = Calendar(picker);
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(IsWindowVisible(calendar));
    EXPECT_EQ(GetFocus(), picker) << "the calendar never takes the focus";
    RECT shown;
    GetWindowRect(calendar, &shown);
    EXPECT_EQ(shown.top, At(picker, 0, 22).y) << "below the picker";

    // December 2026 starts on a Tuesday: the 1st is row 0, column 2; the 24th row 3, column 4.
    const RECT cell = dt::CalendarCell(3, 4);
    // The 24th is 23 cells after the 1st: 2 + 23 = 25, which is 3 rows of 7 and column 4.
    ClickAt(calendar, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    EXPECT_EQ(Calendar(picker), nullptr);
    EXPECT_EQ(Text(Get(picker)), "2026-12-24 14:30:00") << "the time is kept";
    EXPECT_EQ(Changes(), 1);
    std::vector<UINT> codes;
    for (const Note& n : NotesOf(WM_NOTIFY)) codes.push_back(n.code);
    // The whole list is compared, so an extra notification would fail as well. The change is
    // reported after the calendar has closed.
    EXPECT_EQ(codes, (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP, DTN_DATETIMECHANGE}));

    // Keys: F4 opens, Right and Down move the day (into January), Page Down a month on, Enter
    // chooses.
    Key(VK_F1 + 3);
    ASSERT_NE(Calendar(picker), nullptr);
    // From 24 December: Right gives the 25th, Down 1 January, Page Down 1 February, and Enter
    // takes it.
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_NEXT);
    Key(VK_RETURN);
    EXPECT_EQ(Text(Get(picker)), "2027-02-01 14:30:00");
    // The previous-month arrow and Escape: nothing chosen.
    Key(VK_F1 + 3);
    // The handle is asked for again after each opening, because the earlier calendar is gone once
    // closed.
    calendar = Calendar(picker);
    ASSERT_NE(calendar, nullptr);
    const RECT prev = dt::CalendarPrevArrow();
    ClickAt(calendar, (prev.left + prev.right) / 2, (prev.top + prev.bottom) / 2);
    Key(VK_ESCAPE);
    EXPECT_EQ(Calendar(picker), nullptr);
    EXPECT_EQ(Text(Get(picker)), "2027-02-01 14:30:00");
    // The focus going elsewhere closes it.
    Key(VK_F1 + 3);
    ASSERT_NE(Calendar(picker), nullptr);
    SetFocus(other);
    display.PumpUntilIdle();
    EXPECT_EQ(Calendar(picker), nullptr);
    // Destroying the picker while dropped takes the calendar with it.
    SetFocus(picker);
    Key(VK_F1 + 3);
    // Fetched before the picker is destroyed, since afterwards there is no picker left to ask.
    calendar = Calendar(picker);
    ASSERT_NE(calendar, nullptr);
    DestroyWindow(picker);
    EXPECT_FALSE(IsWindow(calendar));
}

}  // namespace
