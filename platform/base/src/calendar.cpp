/*
 * Implements Windows-style time calls, plus CTime and the formatting of CTimeSpan, on top of the
 * POSIX clocks and time functions. Values move between seconds since 1970, a broken-down struct
 * tm, and SYSTEMTIME or FILETIME. The _s converters check the range before converting, and the
 * pointer-returning versions and the CTime getters go through them, so an unusable time is refused
 * in one place. Conversions between SYSTEMTIME and FILETIME do their own calendar arithmetic
 * instead, because they must cover years from 1601 on, which that range check would refuse.
 */
#include "platform/calendar.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Both ends are inclusive, and times before 1970 count as invalid. This keeps -1 free as the
// failure value of _mktime64 and _mkgmtime64.
bool in_range(__time64_t t) { return t >= 0 && t <= kTarvexMaxTime64; }

// Gives a caller that ignores the error code impossible values instead of stale ones.
void fill_invalid(struct tm* out) {
    out->tm_sec = out->tm_min = out->tm_hour = out->tm_mday = out->tm_mon = out->tm_year = -1;
    out->tm_wday = out->tm_yday = out->tm_isdst = -1;
}

// FILETIME counts 100 ns ticks from 1601-01-01. The gap to 1970 is 134774 days * 86400 s.
constexpr long long kSecondsFrom1601To1970 = 11644473600LL;
constexpr long long kTicksPerSecond = 10000000LL;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year. The leap day is then the last
    // day of a year and shifts no other month.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days. Subtracting 399 first makes the
    // division round down for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * k + 2) / 5 is the number of days before month k counted from March: 31 for April (k =
    // 1), 61 for May (k = 2).
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. For 2000-03-01 era is 5 and doe is 0,
    // giving 730485 - 719468 = 11017.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Exact inverse of days_from_civil, with the same March-based years and 400-year eras.
void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: (146096 - 100 + 4 - 1) / 365 is 399, while without the -1 it would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Day 31 of the March-based year gives 157 / 153 = 1, which is April, and then d = 31 - 31 + 1
    // = 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool is_leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table. SystemTimeToFileTime tests the month
// earlier in the same condition for this reason.
unsigned days_in_month(long long y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : kDays[m - 1];
}

// struct tm counts years from 1900 and months from 0, so both are shifted. The weekday is copied
// as it is because both structures use 0 for Sunday.
void fill_systemtime(const struct tm& t, unsigned ms, SYSTEMTIME* out) {
    out->wYear = static_cast<WORD>(t.tm_year + 1900);
    out->wMonth = static_cast<WORD>(t.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
    out->wDay = static_cast<WORD>(t.tm_mday);
    out->wHour = static_cast<WORD>(t.tm_hour);
    out->wMinute = static_cast<WORD>(t.tm_min);
    out->wSecond = static_cast<WORD>(t.tm_sec);
    out->wMilliseconds = static_cast<WORD>(ms);
}

CString strftime_text(const char* pattern, const struct tm& t) {
    if (!pattern || !*pattern) return CString();
    std::string buf(128, '\0');
    for (;;) {
        // The returned length leaves out the terminator. The buffer doubles from 128 up to 65536,
        // so a pattern that truly yields no text ends as an empty string after the last try.
        std::size_t n = std::strftime(buf.data(), buf.size(), pattern, &t);
        if (n > 0) return CString(std::string_view(buf.data(), n));
        // 0 is either "too small" or an empty result; stop growing at a sane bound.
        if (buf.size() >= 65536) return CString();
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

__time64_t _time64(__time64_t* t) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    __time64_t now = ts.tv_sec;
    if (t) *t = now;
    return now;
}

// Reads the record as local time. mktime normalizes its argument (32 January becomes 1 February),
// so it works on a copy and the caller's record changes only on success.
__time64_t _mktime64(struct tm* record) {
    if (!record) return -1;
    struct tm copy = *record;
    errno = 0;
    time_t r = mktime(&copy);
    if (r == static_cast<time_t>(-1) || !in_range(r)) return -1;
    *record = copy;
    return r;
}

// Same contract as _mktime64, but the fields are read as UTC, so the local time zone plays no
// part.
__time64_t _mkgmtime64(struct tm* record) {
    if (!record) return -1;
    struct tm copy = *record;
    time_t r = timegm(&copy);
    if (r == static_cast<time_t>(-1) || !in_range(r)) return -1;
    *record = copy;
    return r;
}

// On every failure except a null out, the record is filled with -1 as well as EINVAL being
// returned.
errno_t _localtime64_s(struct tm* out, const __time64_t* t) {
    if (!out) return EINVAL;
    if (!t || !in_range(*t)) {
        fill_invalid(out);
        return EINVAL;
    }
    time_t v = *t;
    if (!localtime_r(&v, out)) {
        fill_invalid(out);
        return EINVAL;
    }
    return 0;
}

errno_t _gmtime64_s(struct tm* out, const __time64_t* t) {
    if (!out) return EINVAL;
    if (!t || !in_range(*t)) {
        fill_invalid(out);
        return EINVAL;
    }
    time_t v = *t;
    if (!gmtime_r(&v, out)) {
        fill_invalid(out);
        return EINVAL;
    }
    return 0;
}

// The result points into a per-thread record that the next call on the same thread overwrites, so
// copy it to keep it. _gmtime64 has a record of its own, and the two do not disturb each other.
struct tm* _localtime64(const __time64_t* t) {
    thread_local struct tm record;
    return _localtime64_s(&record, t) == 0 ? &record : nullptr;
}

struct tm* _gmtime64(const __time64_t* t) {
    thread_local struct tm record;
    return _gmtime64_s(&record, t) == 0 ? &record : nullptr;
}

void _tzset() { tzset(); }

namespace tarvex {

// Returns the minutes to add to local standard time to reach UTC, so UTC-5 gives 300 and UTC+8
// gives -480. tm_gmtoff counts seconds east, hence the minus sign.
int standard_offset_minutes_west() {
    tzset();
    time_t now = time(nullptr);
    // The current offset unless daylight saving is in effect; then the offset half a year
    // away, which is standard time in either hemisphere.
    for (time_t probe : {now, now - 182 * 86400, now + 182 * 86400}) {
        struct tm t;
        if (localtime_r(&probe, &t) && t.tm_isdst <= 0) return static_cast<int>(-t.tm_gmtoff / 60);
    }
    // Reached only when no probe gave a standard-time result. The global is in seconds west of UTC
    // and was set by the tzset call above.
    return static_cast<int>(::timezone / 60);
}

}  // namespace tarvex

errno_t _ftime64_s(struct __timeb64* out) {
    if (!out) return EINVAL;
    struct timespec ts;
    // Seconds and milliseconds come from one clock reading. Two readings could fall on either side
    // of a second boundary.
    clock_gettime(CLOCK_REALTIME, &ts);
    out->time = ts.tv_sec;
    out->millitm = static_cast<unsigned short>(ts.tv_nsec / 1000000);
    // This offset leaves daylight saving out; dstflag reports it separately.
    out->timezone = static_cast<short>(tarvex::standard_offset_minutes_west());
    struct tm t;
    time_t v = ts.tv_sec;
    out->dstflag = static_cast<short>(localtime_r(&v, &t) && t.tm_isdst > 0 ? 1 : 0);
    return 0;
}

void _ftime64(struct __timeb64* out) { _ftime64_s(out); }

ULONGLONG GetTickCount64() {
    struct timespec ts;
    // The monotonic clock is not moved by changes to the wall clock, so differences between two
    // calls are meaningful but a single value is not a date.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<ULONGLONG>(ts.tv_sec) * 1000ULL +
           static_cast<ULONGLONG>(ts.tv_nsec / 1000000);
}

// Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days. Unsigned subtraction still
// gives the right interval across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm t;
    time_t v = ts.tv_sec;
    localtime_r(&v, &t);
    fill_systemtime(t, static_cast<unsigned>(ts.tv_nsec / 1000000), out);
}

void GetSystemTime(SYSTEMTIME* out) {
    if (!out) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm t;
    time_t v = ts.tv_sec;
    gmtime_r(&v, &t);
    fill_systemtime(t, static_cast<unsigned>(ts.tv_nsec / 1000000), out);
}

void GetSystemTimeAsFileTime(FILETIME* out) {
    if (!out) return;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    unsigned long long ticks =
        static_cast<unsigned long long>(ts.tv_sec + kSecondsFrom1601To1970) * kTicksPerSecond +
        static_cast<unsigned long long>(ts.tv_nsec / 100);
    out->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    out->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* in, FILETIME* out) {
    if (!in || !out) return FALSE;
    // The lower year limit keeps the seconds below from going negative before the unsigned cast:
    // 1601-01-01 is day -134774, which comes to exactly 0. wDayOfWeek is not read.
    if (in->wYear < 1601 || in->wYear > 30827 || in->wMonth < 1 || in->wMonth > 12 ||
        in->wDay < 1 || in->wDay > days_in_month(in->wYear, in->wMonth) || in->wHour > 23 ||
        in->wMinute > 59 || in->wSecond > 59 || in->wMilliseconds > 999)
        return FALSE;
    long long days = days_from_civil(in->wYear, in->wMonth, in->wDay);
    long long seconds = days * 86400 + in->wHour * 3600LL + in->wMinute * 60LL + in->wSecond +
                        kSecondsFrom1601To1970;
    unsigned long long ticks = static_cast<unsigned long long>(seconds) * kTicksPerSecond +
                               static_cast<unsigned long long>(in->wMilliseconds) * 10000ULL;
    out->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    out->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* in, SYSTEMTIME* out) {
    if (!in || !out) return FALSE;
    unsigned long long ticks =
        (static_cast<unsigned long long>(in->dwHighDateTime) << 32) | in->dwLowDateTime;
    // Values with the top bit set would be negative as signed 64-bit numbers and are refused.
    if (ticks > 0x7FFFFFFFFFFFFFFFULL) return FALSE;
    long long seconds = static_cast<long long>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
    unsigned ms = static_cast<unsigned>((ticks % kTicksPerSecond) / 10000);
    // Rounds down so that rem stays within 0 to 86399 before 1970 too. For -1 second, days is -1
    // and rem is 86399, which is 23:59:59 on 1969-12-31.
    long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    long long rem = seconds - days * 86400;
    long long y;
    unsigned m, d;
    civil_from_days(days, y, m, d);
    out->wYear = static_cast<WORD>(y);
    out->wMonth = static_cast<WORD>(m);
    out->wDay = static_cast<WORD>(d);
    // 1970-01-01 was a Thursday.
    out->wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7);
    out->wHour = static_cast<WORD>(rem / 3600);
    out->wMinute = static_cast<WORD>((rem / 60) % 60);
    out->wSecond = static_cast<WORD>(rem % 60);
    out->wMilliseconds = static_cast<WORD>(ms);
    return TRUE;
}

// --- CTimeSpan ---------------------------------------------------------------------------

CString CTimeSpan::Format(const char* pattern) const {
    CString out;
    if (!pattern) return out;
    for (const char* p = pattern; *p; ++p) {
        // A lone % at the end of the pattern is copied as plain text, so the switch below never
        // reads past the terminator.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
            case 'D':
                out.AppendFormat("%I64d", GetDays());
                break;
            case 'H':
                out.AppendFormat("%02d", GetHours());
                break;
            case 'M':
                out.AppendFormat("%02d", GetMinutes());
                break;
            case 'S':
                out.AppendFormat("%02d", GetSeconds());
                break;
            case '%':
                out += '%';
                break;
            default:
                // Unknown codes are kept together with their % sign.
                out += '%';
                out += *p;
                break;
        }
    }
    return out;
}

// --- CTime -------------------------------------------------------------------------------

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst;
    // Fields outside their usual range are normalized by mktime. If the conversion fails m_time
    // becomes -1, which GetLocalTm and GetGmtTm later refuse.
    m_time = _mktime64(&t);
}

CTime::CTime(const SYSTEMTIME& st, int dst)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst) {}

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

// A FILETIME is valid when it converts; the converted value is thrown away.
BOOL CTime::IsValidFILETIME(const FILETIME& ft) {
    SYSTEMTIME st;
    return FileTimeToSystemTime(&ft, &st);
}

struct tm* CTime::GetLocalTm(struct tm* out) const {
    if (!out) return nullptr;
    return _localtime64_s(out, &m_time) == 0 ? out : nullptr;
}

struct tm* CTime::GetGmtTm(struct tm* out) const {
    if (!out) return nullptr;
    return _gmtime64_s(out, &m_time) == 0 ? out : nullptr;
}

// Each getter converts m_time afresh to local time and returns 0 when it is out of range.
int CTime::GetYear() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_year + 1900 : 0;
}
int CTime::GetMonth() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mon + 1 : 0;
}
int CTime::GetDay() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mday : 0;
}
// Here, and for minutes and seconds, 0 is also an ordinary value, so it does not prove failure.
int CTime::GetHour() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_hour : 0;
}
int CTime::GetMinute() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_min : 0;
}
int CTime::GetSecond() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_sec : 0;
}
// Sunday is 1 and Saturday is 7; the added 1 leaves 0 free to mean failure.
int CTime::GetDayOfWeek() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_wday + 1 : 0;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& out) const {
    struct tm t;
    if (!GetLocalTm(&t)) return false;
    // m_time holds whole seconds, so the milliseconds are 0. On failure out is left untouched.
    fill_systemtime(t, 0, &out);
    return true;
}

// An out-of-range time and a null or empty pattern both give an empty string.
CString CTime::Format(const char* pattern) const {
    struct tm t;
    if (!GetLocalTm(&t)) return CString();
    return strftime_text(pattern, t);
}

CString CTime::FormatGmt(const char* pattern) const {
    struct tm t;
    if (!GetGmtTm(&t)) return CString();
    return strftime_text(pattern, t);
}
