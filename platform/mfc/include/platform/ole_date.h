// OLE dates: a double counting days since 1899-12-30 00:00, the fraction the time of day, in
// local time (the zone of TZ). 1970-01-01 00:00 local is 25569.0; 12:00 is the fraction 0.5.
// The date part is the calendar day whatever daylight saving does, so a day of 23 or 25 hours
// still spans exactly 1.0. Conversions to seconds round to the nearest second.
#pragma once

#include "platform/calendar.h"
#include "platform/ole_variant.h"

// Local calendar fields (milliseconds ignored) to an OLE date; FALSE for fields out of range
// (month 1-12, day within the month, hour 0-23, minute and second 0-59, year 100-9999).
INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* out);
// An OLE date back to calendar fields (day of week filled, milliseconds 0); FALSE for dates
// outside years 100-9999 or a non-finite value.
INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* out);

namespace tarvex {
// A time point (seconds since 1970 UTC) as a local OLE date; false outside the platform's valid
// time points.
bool OleDateFromTime(__time64_t time, DATE* out);
// A local OLE date as a time point; false when it is not a valid one. A local time that occurs
// twice (the hour that repeats when clocks go back) gives the first.
bool TimeFromOleDate(DATE date, __time64_t* out);
}  // namespace tarvex
