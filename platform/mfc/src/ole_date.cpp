#include "platform/ole_date.h"

#include <cmath>

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int* year, unsigned* month, unsigned* day) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *day = doy - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// 1899-12-30, day 0 of OLE dates, counted from 1970-01-01.
constexpr long long kOleEpochDays = -25569;
// 0001-01-01 and 9999-12-31 bound what the conversions accept; years below 100 are refused
// below as the platform does.
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* time, DATE* out) {
    if (time == nullptr || out == nullptr) return FALSE;
    const int y = time->wYear, m = time->wMonth, d = time->wDay;
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) ||
        time->wHour > 23 || time->wMinute > 59 || time->wSecond > 59)
        return FALSE;
    const long long days =
        DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kOleEpochDays;
    const double seconds = time->wHour * 3600.0 + time->wMinute * 60.0 + time->wSecond;
    // Before day 0 the fraction still counts forward from midnight, so the date part holds the
    // day and the sign holds "before 1899-12-30": -1.25 is 1899-12-29 06:00.
    *out = days >= 0 ? static_cast<double>(days) + seconds / kSecondsPerDay
                     : static_cast<double>(days) - seconds / kSecondsPerDay;
    return TRUE;
}

INT VariantTimeToSystemTime(DATE date, SYSTEMTIME* out) {
    if (out == nullptr || !std::isfinite(date)) return FALSE;
    // Years 100 to 9999.
    if (date < -657434.0 || date >= 2958466.0) return FALSE;
    double whole = std::trunc(date);
    long long seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += 1.0;  // the next day, whichever side of day 0
    }
    const long long days = static_cast<long long>(whole) + kOleEpochDays;
    int year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, &year, &month, &day);
    if (year < 100 || year > 9999) return FALSE;
    out->wYear = static_cast<WORD>(year);
    out->wMonth = static_cast<WORD>(month);
    out->wDay = static_cast<WORD>(day);
    // 1970-01-01 was a Thursday.
    out->wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    out->wHour = static_cast<WORD>(seconds / 3600);
    out->wMinute = static_cast<WORD>(seconds / 60 % 60);
    out->wSecond = static_cast<WORD>(seconds % 60);
    out->wMilliseconds = 0;
    return TRUE;
}

namespace tarvex {

bool OleDateFromTime(__time64_t time, DATE* out) {
    struct tm local {};
    if (out == nullptr || _localtime64_s(&local, &time) != 0) return false;
    SYSTEMTIME fields{};
    fields.wYear = static_cast<WORD>(local.tm_year + 1900);
    fields.wMonth = static_cast<WORD>(local.tm_mon + 1);
    fields.wDay = static_cast<WORD>(local.tm_mday);
    fields.wHour = static_cast<WORD>(local.tm_hour);
    fields.wMinute = static_cast<WORD>(local.tm_min);
    // A leap second reads as the last second of its minute.
    fields.wSecond = static_cast<WORD>(local.tm_sec > 59 ? 59 : local.tm_sec);
    return SystemTimeToVariantTime(&fields, out) != FALSE;
}

bool TimeFromOleDate(DATE date, __time64_t* out) {
    SYSTEMTIME fields{};
    if (out == nullptr || !VariantTimeToSystemTime(date, &fields)) return false;
    auto record = [&](int isdst) {
        struct tm r {};
        r.tm_year = fields.wYear - 1900;
        r.tm_mon = fields.wMonth - 1;
        r.tm_mday = fields.wDay;
        r.tm_hour = fields.wHour;
        r.tm_min = fields.wMinute;
        r.tm_sec = fields.wSecond;
        r.tm_isdst = isdst;
        return r;
    };
    // Try both offsets and keep those that read back as the same wall time: two when the hour
    // repeats (the earlier wins), none inside the hour skipped when clocks go forward (the
    // zone's own normalisation then decides).
    __time64_t best = -1;
    for (int isdst : {1, 0}) {
        struct tm r = record(isdst);
        const __time64_t t = _mktime64(&r);
        if (t < 0) continue;
        struct tm back {};
        if (_localtime64_s(&back, &t) != 0) continue;
        if (back.tm_year + 1900 == fields.wYear && back.tm_mon + 1 == fields.wMonth &&
            back.tm_mday == fields.wDay && back.tm_hour == fields.wHour &&
            back.tm_min == fields.wMinute && back.tm_sec == fields.wSecond &&
            (best < 0 || t < best))
            best = t;
    }
    if (best < 0) {
        struct tm r = record(-1);
        best = _mktime64(&r);
    }
    if (best < 0) return false;
    *out = best;
    return true;
}

}  // namespace tarvex
