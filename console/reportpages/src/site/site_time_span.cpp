/*
 * Works out the time spans of a report by kind, and the earlier span a comparison sets beside the
 * later one. LaterSpan gives the recent span and EarlierSpan moves it back by a fixed number of
 * days, except for kind 3, which takes the previous month. An unknown kind returns false and
 * leaves the caller's span untouched.
 */
#include "console/reportpages/site/site_time_span.h"

#include "console/data/monitor_record.h"

namespace site_span {

namespace {

constexpr std::int64_t kDaySeconds = 86400;

vorn::TimeFace Back(vorn::TimeFace t, std::int64_t seconds) {
    return vorn::TimeFace(t.GetTime() - seconds);
}

vorn::TimeFace Forward(vorn::TimeFace t, std::int64_t seconds) {
    return vorn::TimeFace(t.GetTime() + seconds);
}

// At 10:30:15 this goes back 36000 + 1800 + 15 = 37815 seconds.
vorn::TimeFace MidnightOf(vorn::TimeFace now) {
    return Back(now, now.GetHour() * 3600 + now.GetMinute() * 60 + now.GetSecond());
}

}  // namespace

bool LaterSpan(int kind, bool comparison, vorn::TimeFace now, Span& out) {
    const vorn::TimeFace midnight = MidnightOf(now);
    switch (kind) {
        case 0:
            out.begin = midnight;
            out.end = comparison ? Forward(midnight, kDaySeconds - 1) : now;
            return true;
        case 1:
            out.begin = Back(midnight, 2 * kDaySeconds);
            // A comparison covers three full days, up to the midnight that ends today, where a
            // plain report stops at now.
            out.end = comparison ? Forward(out.begin, 3 * kDaySeconds) : now;
            return true;
        case 2:
            out.begin = Back(midnight, (comparison ? now.GetDayOfWeek() : 7) * kDaySeconds);
            out.end = now;
            return true;
        case 3:
            // On the 15th a comparison goes back 14 days to the first of the month; a plain report
            // goes back 30.
            out.begin = Back(midnight, (comparison ? now.GetDayOfMonth() - 1 : 30) * kDaySeconds);
            out.end = now;
            return true;
        default:
            return false;
    }
}

Span PreviousMonthSpan(vorn::TimeFace now) {
    Span span;
    PreviousMonthRange(now, span.begin, span.end);
    return span;
}

bool EarlierSpan(int kind, vorn::TimeFace now, Span& out) {
    if (kind == 3) {
        out = PreviousMonthSpan(now);
        return true;
    }
    Span later;
    if (!LaterSpan(kind, true, now, later)) return false;
    // The step equals the span's length in days, and both ends move by it, so a week that ends now
    // is set against one that ended at this hour seven days ago.
    const std::int64_t back = (kind == 0 ? 1 : kind == 1 ? 3 : 7) * kDaySeconds;
    out.begin = Back(later.begin, back);
    out.end = Back(later.end, back);
    return true;
}

std::int64_t ComparedShift(int kind, vorn::TimeFace laterBegin, vorn::TimeFace earlierBegin) {
    switch (kind) {
        case 0:
            return kDaySeconds;
        case 1:
            return 3 * kDaySeconds;
        case 2:
            return 7 * kDaySeconds;
        case 3:
        case 4:
            // Months differ in length, so the shift is measured between the two begins: from 1
            // February to 1 March it is 28 or 29 days.
            return laterBegin.GetTime() - earlierBegin.GetTime();
        default:
            return 0;
    }
}

bool TrendSpan(int kind, vorn::TimeFace now, Span& out) {
    static constexpr int kDays[4] = {1, 3, 7, 30};
    // Must come before kDays is indexed, as the table has entries for 0 to 3 alone.
    if (kind < 0 || kind > 3) return false;
    const std::int64_t rest =
        (24 - now.GetHour()) * 3600 + (60 - now.GetMinute()) * 60 + (60 - now.GetSecond());
    out.end = now;
    out.begin = Forward(Back(now, kDays[kind] * kDaySeconds), rest);
    return true;
}

}  // namespace site_span
