#include "console/pages/report/history_range.h"

#include "platform/calendar.h"

namespace {

// Local fields of `t`; false when the calendar refuses it.
bool SplitLocal(std::int64_t t, std::tm* fields) {
    const __time64_t value = t;
    return _localtime64_s(fields, &value) == 0;
}

// Local midnight of the fields' day plus `days`, the zone deciding daylight saving.
std::int64_t MidnightOf(std::tm fields, int days) {
    fields.tm_mday += days;
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    fields.tm_isdst = -1;
    return _mktime64(&fields);
}

std::int64_t DropSeconds(std::int64_t t, const std::tm& fields) { return t - fields.tm_sec; }

// Start and end moved to whole steps of `minutes` within the hour.
AlignedRange AlignToMinutes(HistoryRange range, int minutes) {
    AlignedRange aligned{range, std::int64_t{minutes} * 60};
    std::tm fields{};
    if (SplitLocal(range.start, &fields)) {
        aligned.range.start =
            DropSeconds(range.start, fields) - std::int64_t{fields.tm_min % minutes} * 60;
    }
    if (SplitLocal(range.end, &fields)) {
        const int over = fields.tm_min % minutes;
        aligned.range.end = DropSeconds(range.end, fields);
        if (over > 0) aligned.range.end += std::int64_t{minutes - over} * 60;
    }
    return aligned;
}

}  // namespace

AverageMode AverageModeFromChoice(int choice) {
    if (choice < 0 || choice > 6) return AverageMode::Hour;
    return static_cast<AverageMode>(choice);
}

std::int64_t LocalMidnight(std::int64_t t, int days) {
    std::tm fields{};
    if (!SplitLocal(t, &fields)) return -1;
    return MidnightOf(fields, days);
}

HistoryRange RangeToday(std::int64_t now) { return {LocalMidnight(now), now}; }

HistoryRange RangeYesterday(std::int64_t now) {
    return {LocalMidnight(now, -1), LocalMidnight(now)};
}

HistoryRange RangeLastSeconds(std::int64_t now, std::int64_t seconds) {
    return {now - seconds, now};
}

std::int64_t QueryTime(std::int64_t date, std::int64_t time) {
    std::tm day{};
    std::tm clock{};
    if (!SplitLocal(date, &day) || !SplitLocal(time, &clock)) return -1;
    day.tm_hour = clock.tm_hour;
    day.tm_min = clock.tm_min;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return _mktime64(&day);
}

AlignedRange AlignRange(AverageMode mode, HistoryRange range) {
    switch (mode) {
        case AverageMode::FiveMinutes:
            return AlignToMinutes(range, 5);
        case AverageMode::TenMinutes:
            return AlignToMinutes(range, 10);
        case AverageMode::ThirtyMinutes:
            return AlignToMinutes(range, 30);
        case AverageMode::Hour:
            return AlignToMinutes(range, 60);
        default:
            break;
    }
    AlignedRange aligned{range, 86400};
    std::tm start{};
    std::tm end{};
    if (!SplitLocal(range.start, &start) || !SplitLocal(range.end, &end)) return aligned;
    if (mode == AverageMode::Day) {
        aligned.range = {MidnightOf(start, 0), MidnightOf(end, 1)};
    } else if (mode == AverageMode::Week) {
        // Weeks run Monday to Monday.
        const int backToMonday = start.tm_wday == 0 ? 6 : start.tm_wday - 1;
        const int endWeekday = end.tm_wday == 0 ? 7 : end.tm_wday;
        aligned.range = {MidnightOf(start, -backToMonday), MidnightOf(end, 8 - endWeekday)};
        aligned.interval = 7 * 86400;
    } else {
        start.tm_mday = 1;
        end.tm_mday = 1;
        end.tm_mon += 1;
        aligned.range = {MidnightOf(start, 0), MidnightOf(end, 0)};
        aligned.interval = 31 * 86400;
    }
    return aligned;
}
