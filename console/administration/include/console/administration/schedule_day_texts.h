// The day texts of the weekly task plans (`Day1` ... `Day7`), as stored and as shown.
//
// Range plans (type 2) mark half hours: cell c of a day is the half hour from c x 30 minutes
// after midnight. A day is stored "0," followed by one "start-end;" per run of marked cells, or
// exactly "1,00:00-23:59;" when nothing is marked. A time is the hour without a leading zero and
// ":00" or ":30"; the end of the day (cell 48) is written "23:59", never "24:00", and read back as
// cell 48 because a minute of 59 counts as 60.
//
// Absolute-time plans (type 1) list times of day. Stored, each time is followed by "-23:59;"
// after a leading "0,"; "0,25:00-25:00;" is a day without times. Shown and typed, the times are
// separated by commas or semicolons ("9:05,18:00"); the times themselves are never checked.
//
// Readers take any text (server data) and never fail: what does not read marks or shows nothing.
#pragma once

#include <cstddef>
#include <string>

constexpr int kRangeCellsPerDay = 48;
constexpr int kNoTimeCell = -1;

// "h:00" / "h:30" of cell c (0-47); "23:59" for 48.
std::string CellToTimeText(int cell);
// 2 x h + m / 30 of "h:m" (m 59 counting as 60); kNoTimeCell for a text without a colon or
// whose colon is its first character. Numbers beyond a few digits are clamped, so any text gives
// a cell number or kNoTimeCell.
int TimeTextToCell(const std::string& text);
// The stored text of one day's 48 cells (non-zero: marked).
std::string CellsToDayText(const unsigned char (&cells)[kRangeCellsPerDay]);
// Clears the 48 cells, then marks what the stored text names. A leading number before a comma
// (after the first character) is a flag: 1 marks nothing, any other value is followed by the
// ranges; without such a comma the whole text is the ranges. Each piece before a semicolon
// (after the first character) holding a hyphen is a range start-end marking cells start to
// end - 1; text after the last semicolon is not read; cells outside 0-47 are ignored.
void DayTextToCellList(const std::string& text, unsigned char (&cells)[kRangeCellsPerDay]);

// The stored form of a typed day: "0,25:00-25:00;" for an empty text (or one of separators
// only), else "0," and "<time>-23:59;" per time.
std::string DisplayDayToStored(const std::string& display);
// The shown form of a stored day: every time followed by ";" ("9:05;18:00;"); empty for
// "0,25:00-25:00;", for the flag 1 and for no times. Each piece is cut before its first hyphen
// unless that hyphen is its first character.
std::string StoredDayToDisplay(const std::string& stored);
