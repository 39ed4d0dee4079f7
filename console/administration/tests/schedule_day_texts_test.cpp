// The day texts of the weekly plans: range cells to text and back (the examples, the flag, pieces
// that do not read, random round trips) and the absolute days between their stored and shown
// forms.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "console/administration/schedule_day_texts.h"

namespace schedule_day_texts_test {

using Cells = unsigned char[kRangeCellsPerDay];

std::set<int> Marked(const Cells& cells) {
    std::set<int> out;
    for (int c = 0; c < kRangeCellsPerDay; ++c)
        if (cells[c] != 0) out.insert(c);
    return out;
}

std::set<int> Span(int first, int last) {
    std::set<int> out;
    for (int c = first; c <= last; ++c) out.insert(c);
    return out;
}

TEST(RangeDayTextTest, MarkedCellsAreWrittenAsRunsEndingAt2359) {
    const struct {
        std::set<int> marked;
        const char* text;
    } cases[] = {
        {Span(16, 23), "0,8:00-12:00;"}, {{0, 1, 46, 47}, "0,0:00-1:00;23:00-23:59;"},
        {Span(0, 47), "0,0:00-23:59;"},  {{47}, "0,23:30-23:59;"},
        {{}, "1,00:00-23:59;"},          {{19, 21}, "0,9:30-10:00;10:30-11:00;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Cells cells = {};
        for (int m : c.marked) cells[m] = 1;
        const std::string text = CellsToDayText(cells);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.find("24:00"), std::string::npos);
        Cells back = {};
        DayTextToCellList(text, back);
        EXPECT_EQ(Marked(back), c.marked);
    }
    EXPECT_EQ(CellToTimeText(48), "23:59");
    EXPECT_EQ(CellToTimeText(19), "9:30");
}

TEST(RangeDayTextTest, StoredTextsMarkWhatTheyName) {
    const struct {
        const char* text;
        std::set<int> marked;
    } cases[] = {
        {"1,08:00-09:00;", {}},            // flag 1: nothing
        {"0,8:00-9:00", {}},               // no final semicolon: not read
        {"8:00-9:00;", {16, 17}},          // no flag: the whole text is the ranges
        {"0,9:15-9:45;", {18}},            // minutes round down to the half hour
        {"0,22:00-23:59;", Span(44, 47)},  // 59 minutes count as 60
        {"0,900-1000;", {}},               // no colon: no time
        {"0,:30-10:00;", {}},              // a colon first: no time
        {"0,10:00-:30;", {}},
        {"0,10:59-12:00;", {22, 23}},  // 10:59 is cell 22
        {"", {}},
        {"0,25:00-25:00;", {}},             // the absolute plans' empty day: outside the day
        {"0,9:00;10:00-11:00;", {20, 21}},  // a piece without a hyphen is skipped
        {"0,11:00-10:00;", {}},             // an end before the start
        {"0,-1:00-1:00;", {}},              // the first hyphen splits: no start
        {"0,1:00--2:00;", {}},              // an end before the day
        {"0,23:00-99999999999:00;", {46, 47}},
        {"2,1:00-2:00;x", {2, 3}},  // any flag but 1; text after the last ';' unread
        {"1,9:00-23:59;", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Cells cells;
        for (unsigned char& cell : cells) cell = 7;  // cleared first
        DayTextToCellList(c.text, cells);
        EXPECT_EQ(Marked(cells), c.marked);
    }
}

TEST(RangeDayTextTest, TimesReadAsCells) {
    const struct {
        const char* text;
        int cell;
    } cases[] = {{"23:59", 48}, {"9:30", 19},  {"9:45", 19},    {"10:59", 22},
                 {"0:00", 0},   {"12", -1},    {":30", -1},     {"08:00", 16},
                 {"7:29", 14},  {"24:00", 48}, {"-1:30", -1000}};
    for (const auto& c : cases) EXPECT_EQ(TimeTextToCell(c.text), c.cell) << c.text;
}

TEST(RangeDayTextTest, RandomDaysReadBackAsWritten) {
    std::mt19937 random(82);
    for (int round = 0; round < 500; ++round) {
        Cells cells = {};
        const unsigned density = static_cast<unsigned>(random() % 4);
        for (int c = 0; c < kRangeCellsPerDay; ++c) cells[c] = random() % 4 < density ? 1 : 0;
        Cells back = {};
        DayTextToCellList(CellsToDayText(cells), back);
        ASSERT_EQ(Marked(back), Marked(cells)) << CellsToDayText(cells);
    }
}

TEST(AbsoluteDayTextTest, TypedDaysAreStoredAndShownBack) {
    const struct {
        const char* typed;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"", "0,25:00-25:00;", ""},
        {"9:05,18:00", "0,9:05-23:59;18:00-23:59;", "9:05;18:00;"},
        {"18:00;;7:30,", "0,18:00-23:59;7:30-23:59;", "18:00;7:30;"},
        {"12:00", "0,12:00-23:59;", "12:00;"},
        {";,;", "0,25:00-25:00;", ""},       // separators only: no time
        {"soon", "0,soon-23:59;", "soon;"},  // times are taken as typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(DisplayDayToStored(c.typed), c.stored);
        EXPECT_EQ(StoredDayToDisplay(c.stored), c.shown);
    }
}

TEST(AbsoluteDayTextTest, StoredDaysShowTheirTimes) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"0,25:00-25:00;", ""},
        {"1,9:00-23:59;", ""},  // flag 1: no times
        {"0,", ""},
        {"9:00-23:59;", "9:00;"},  // no flag
        {"0,9:00,10:00-23:59", "9:00;10:00;"},
        {"0,-9:00;", "-9:00;"},  // a hyphen first is kept
        {"3,8:00-12:00;13:00-18:00;", "8:00;13:00;"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredDayToDisplay(c.stored), c.shown) << c.stored;
    // A day shown empty is stored as no time when saved again.
    EXPECT_EQ(DisplayDayToStored(StoredDayToDisplay("1,9:00-23:59;")), "0,25:00-25:00;");
}

}  // namespace schedule_day_texts_test
