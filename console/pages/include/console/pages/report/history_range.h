// Query ranges of the history pages: the range choices of the tool bar and the alignment of a
// range to whole averaging buckets. Times are seconds since 1970 UTC; every day, week and month
// is a calendar one in the local zone (TZ), so a day that daylight saving makes 23 or 25 hours
// long still starts and ends at midnight.
#pragma once

#include <cstdint>

struct HistoryRange {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool operator==(const HistoryRange&) const = default;
};

// The averaging modes of the statistical page, in the order of the time-range dialog's list.
enum class AverageMode : int {
    FiveMinutes = 0,
    TenMinutes = 1,
    ThirtyMinutes = 2,
    Hour = 3,
    Day = 4,
    Week = 5,
    Month = 6,
};

// A mode from the dialog's choice; anything outside 0..6 is the hour, the page's default.
AverageMode AverageModeFromChoice(int choice);

// Local midnight of the day `days` calendar days after (before, when negative) the day of `t`.
// -1 when the calendar refuses the time.
std::int64_t LocalMidnight(std::int64_t t, int days = 0);

// 00:00:00 of the current day to now.
HistoryRange RangeToday(std::int64_t now);
// The whole of the calendar day before today: midnight of yesterday to midnight of today.
HistoryRange RangeYesterday(std::int64_t now);
// The `seconds` before now (the last three and seven days are 259200 and 604800 seconds).
HistoryRange RangeLastSeconds(std::int64_t now, std::int64_t seconds);

// The query time of a range's date part and time part: the local calendar date of `date` at the
// hour and minute of `time`, seconds 0.
std::int64_t QueryTime(std::int64_t date, std::int64_t time);

// A range aligned to whole buckets: the start moved back and the end forward to bucket
// boundaries of the mode, seconds dropped; `interval` is the bucket length in seconds (31 days
// for the month, whose buckets are calendar months).
struct AlignedRange {
    HistoryRange range;
    std::int64_t interval = 0;
};

AlignedRange AlignRange(AverageMode mode, HistoryRange range);
