// The log dialogs' times: one date picker gives the day, one time picker the time of day, and the
// two make one local calendar time.
#pragma once

#include "platform/calendar.h"

class CDateTimeCtrl;

// The local time made of `date`'s year, month and day and `time`'s hour, minute and second.
// False (and `out` untouched) when the fields name no time the calendar type can hold: a year
// before 1900, a month outside 1..12, a day outside 1..31, an hour above 23, a minute or second
// above 59, or a day the calendar type cannot represent.
bool ComposeDateAndTime(const SYSTEMTIME& date, const SYSTEMTIME& time, CTime& out);

// The picker's fields; false when it has no window or shows no value.
bool ReadPickerFields(const CDateTimeCtrl& picker, SYSTEMTIME& out);
// The composition of the date picker's day and the time picker's time of day.
bool ComposePickers(const CDateTimeCtrl& date, const CDateTimeCtrl& time, CTime& out);
