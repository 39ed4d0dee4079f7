// The time spans the site chart panels show, worked out from "now" (the server's clock) alone:
// the chart report's span of a time kind with and without comparison, the earlier span of a
// comparison and the shift that lays the earlier span's points onto the later span's axis, and
// the trend report's spans. Local time (TZ). Pinned by tables.
#pragma once

#include <cstdint>

#include "foundation/values/time_face.h"

namespace site_span {

struct Span {
    vorn::TimeFace begin;
    vorn::TimeFace end;
};

// The chart report's later span of kinds 0 to 3 (0 today, 1 three days, 2 the week, 3 the
// month): without comparison from midnight (of today, two days ago, seven days ago, thirty days
// ago) to now; with comparison today runs to 23:59:59, three days for three whole days, the week
// from Sunday's midnight and the month from the 1st's midnight, to now. False for kind 4 and
// unknown kinds (the chosen spans stay).
bool LaterSpan(int kind, bool comparison, vorn::TimeFace now, Span& out);

// The earlier span of a comparison of kinds 0 to 3: the later span a day, three days or seven
// days back; for the month the previous month from its 1st 00:00 to the same day and time as
// now (cut to that month's last day). False for kind 4 and unknown kinds.
bool EarlierSpan(int kind, vorn::TimeFace now, Span& out);

// The previous month from its 1st 00:00 to now's day of month and time of day, the day cut to
// that month's length (31 March gives the last day of February).
Span PreviousMonthSpan(vorn::TimeFace now);

// The seconds by which an earlier point moves onto the later axis: a day, three days or seven
// days for kinds 0 to 2; for the month and the chosen spans (3, 4) the difference of the two
// begins, negative when the later begin is the earlier one. 0 for unknown kinds.
std::int64_t ComparedShift(int kind, vorn::TimeFace laterBegin, vorn::TimeFace earlierBegin);

// The trend report's span of kinds 0 to 3 (1, 3, 7 or 30 days): it ends now and begins N days
// back plus the rest of now's day, which is 01:01:00 of the day N - 1 days before today. False
// for kind 4 and unknown kinds.
bool TrendSpan(int kind, vorn::TimeFace now, Span& out);

}  // namespace site_span
