// The picker's fields: a format parsed into fields and literals, the text of each, and the
// arithmetic of stepping and typing into a field of a SYSTEMTIME. No windows here.
#pragma once

#include <string>
#include <vector>

#include "platform/calendar.h"

namespace tarvex::controls::date_time {

// One piece of a format: a field ('y' year, 'M' month, 'd' day, 'H' hour, 'm' minute, 's'
// second; `width` its letters) or, with kind 0, literal text.
struct Piece {
    char kind = 0;
    int width = 0;
    std::string literal;
};

// Format letters y, M, d, H, m, s (one or two of each, four for the year), text in single quotes
// ('' a quote) and any other byte as literal.
std::vector<Piece> ParseFormat(const std::string& format);

// The text a piece shows for `st`: two digits for doubled letters, the year as four digits.
std::string PieceText(const Piece& piece, const SYSTEMTIME& st);

int DaysInMonth(int year, int month);
// Years 1601 to 9999, months, days of their month, hours, minutes and seconds in range.
bool IsValidTime(const SYSTEMTIME& st);
// Sets wDayOfWeek (0 Sunday) from the date.
void FillDayOfWeek(SYSTEMTIME& st);

// The lowest and highest value of a field.
int FieldMin(char kind);
int FieldMax(char kind, const SYSTEMTIME& st);
int FieldValue(char kind, const SYSTEMTIME& st);
// Sets a field; a month or year change keeps the day within its month. False when the value is
// outside the field's range (nothing changes then).
bool SetField(char kind, SYSTEMTIME& st, int value);
// Steps a field by `delta`, wrapping inside its range.
void StepField(char kind, SYSTEMTIME& st, int delta);

// Digits typed into a field: the pending number and how many digits it holds.
struct Typing {
    int value = 0;
    int digits = 0;
};
// Takes one typed digit into the field of `st`. Returns true when the field is complete and the
// focus moves on (no further digit could follow). The year takes effect at its fourth digit,
// other fields as soon as the number is valid; a digit that would make the number invalid
// starts it again.
bool TypeDigit(char kind, SYSTEMTIME& st, Typing& typing, int digit);

// Days from 1 January 1601 (a Monday); and back. For the calendar's arithmetic.
long DayNumber(int year, int month, int day);
void FromDayNumber(long number, SYSTEMTIME& st);

}  // namespace tarvex::controls::date_time
