/*
 * Joins the entered dates and times and widens the range to whole units of the chosen granularity,
 * returning the step between slots. The end is exclusive for days, weeks and months: it is the
 * start of the unit after the last one entered. The time axis uses the aligned bounds and the step
 * together, so they have to change together.
 */
#include "console/reportpages/traffic/traffic_time_range.h"

namespace {

vorn::TimeFace TrafficDayStart(vorn::TimeFace date) {
    return vorn::TimeFace(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
}

// Sunday counted as 7, Monday as 1.
int TrafficWeekDay(vorn::TimeFace time) {
    const int day = time.GetDayOfWeek();
    return day == 0 ? 7 : day;
}

vorn::TimeSegment TrafficMinuteStep(int granularity) {
    switch (granularity) {
        case kTrafficFiveMinutes:
            return vorn::TimeSegment(0, 0, 5, 0);
        case kTrafficTenMinutes:
            return vorn::TimeSegment(0, 0, 10, 0);
        default:
            return vorn::TimeSegment(0, 0, 30, 0);
    }
}

}  // namespace

vorn::TimeFace TrafficFieldTime(vorn::TimeFace date, vorn::TimeFace time) {
    return vorn::TimeFace(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(),
                          time.GetMinute(), time.GetSecond());
}

// begin and end are read as well as written, so they must already hold the combined start and end
// fields on entry.
vorn::TimeSegment AlignTrafficTimeRange(int granularity, vorn::TimeFace startDate,
                                        vorn::TimeFace endDate, vorn::TimeFace startTime,
                                        vorn::TimeFace endTime, vorn::TimeFace& begin,
                                        vorn::TimeFace& end) {
    switch (granularity) {
        case kTrafficFiveMinutes:
        case kTrafficTenMinutes:
        case kTrafficThirtyMinutes: {
            const vorn::TimeSegment step = TrafficMinuteStep(granularity);
            const int minutes = static_cast<int>(step.GetTotalMinutes());
            // TimeFace's subtraction stops at 0, so a begin before 1970 becomes 0.
            begin = begin - vorn::TimeSegment(0, 0, begin.GetMinute() % minutes, 0);
            const int past = end.GetMinute() % minutes;
            if (past > 0) end = end + vorn::TimeSegment(0, 0, minutes - past, 0);
            return step;
        }
        case kTrafficHour:
            begin = vorn::TimeFace(startDate.GetYear(), startDate.GetMonth(), startDate.GetDay(),
                                   startTime.GetHour(), 0, 0);
            // An end of 10:20 moves to 11:00, while an end at minute 0 is kept.
            if (end.GetMinute() > 0)
                end = vorn::TimeFace(endDate.GetYear(), endDate.GetMonth(), endDate.GetDay(),
                                     endTime.GetHour(), 0, 0) +
                      vorn::TimeSegment(0, 1, 0, 0);
            return vorn::TimeSegment(0, 1, 0, 0);
        case kTrafficDay:
            begin = TrafficDayStart(startDate);
            // The end date counts as a whole day whatever its time, so the same start and end date
            // still gives a range of one day.
            end = TrafficDayStart(endDate) + vorn::TimeSegment(1, 0, 0, 0);
            return vorn::TimeSegment(1, 0, 0, 0);
        case kTrafficWeek: {
            // Weeks run from Monday to Monday. A Wednesday has number 3, so begin goes back 2 days
            // and end goes forward 5; a Sunday end goes forward 1. The weekdays come from begin
            // and end but are applied to the dates, so both must name the same days.
            const int w = TrafficWeekDay(begin);
            const int v = TrafficWeekDay(end);
            begin = TrafficDayStart(startDate) - vorn::TimeSegment(w - 1, 0, 0, 0);
            end = TrafficDayStart(endDate) + vorn::TimeSegment(8 - v, 0, 0, 0);
            return vorn::TimeSegment(7, 0, 0, 0);
        }
        case kTrafficMonth: {
            begin = vorn::TimeFace(startDate.GetYear(), startDate.GetMonth(), 1, 0, 0, 0);
            int year = endDate.GetYear();
            int month = endDate.GetMonth() + 1;
            // An end date in December rolls over to 1 January of the following year.
            if (month > 12) {
                month = 1;
                ++year;
            }
            end = vorn::TimeFace(year, month, 1, 0, 0, 0);
            // 31 days is a step long enough to leave any month from its first day; the axis then
            // returns to the start of the month reached.
            return vorn::TimeSegment(31, 0, 0, 0);
        }
        default:
            // An unknown granularity leaves begin and end as they came and uses the 30-minute
            // step.
            return TrafficMinuteStep(kTrafficThirtyMinutes);
    }
}
