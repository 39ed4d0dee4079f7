// Calendar and clock helpers: the 64-bit C run-time time functions the product's time work is
// written against, tick counts, SYSTEMTIME/FILETIME, and the CTime/CTimeSpan classes.
//
// Valid time points run from 0 (1 January 1970 00:00:00 UTC) to 32535215999 (31 December 3000
// 23:59:59 UTC); everything outside fails (-1, EINVAL, or a null pointer). Local time follows
// the TZ environment variable; a program that changes TZ calls _tzset (or tzset) afterwards.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <ctime>

// Seconds since 1970 UTC, 64 bits on every target (the same type glibc uses internally).
typedef long long __time64_t;

using errno_t = int;

constexpr __time64_t kTarvexMaxTime64 = 32535215999LL;

struct __timeb64 {
    __time64_t time;
    unsigned short millitm;
    short timezone;  // minutes west of UTC of the zone's standard time
    short dstflag;   // nonzero while daylight-saving time is in effect
};

// Seconds since 1970 UTC; also stored through t when it is not null.
__time64_t _time64(__time64_t* t);
// Local calendar fields to a time point, normalising out-of-range fields the way mktime does
// and filling tm_wday, tm_yday and tm_isdst. tm_isdst < 0 lets the zone decide. -1 for a
// result before 1970 UTC or past the last valid time, or a null record.
__time64_t _mktime64(struct tm* record);
// The same for fields in UTC.
__time64_t _mkgmtime64(struct tm* record);
// Splits a time point into local (UTC) fields. 0 on success; EINVAL for a null argument or a
// time outside the valid range, and the record (when given) then has every field -1.
errno_t _localtime64_s(struct tm* out, const __time64_t* t);
errno_t _gmtime64_s(struct tm* out, const __time64_t* t);
// Pointer forms: a per-thread record, or null on failure.
struct tm* _localtime64(const __time64_t* t);
struct tm* _gmtime64(const __time64_t* t);
// Current time with milliseconds, the standard zone offset and the daylight-saving flag.
errno_t _ftime64_s(struct __timeb64* out);
void _ftime64(struct __timeb64* out);
// Re-reads TZ.
void _tzset();

namespace tarvex {
// Minutes west of UTC of the local zone's standard time (daylight saving not applied):
// -60 for Berlin, 300 for New York.
int standard_offset_minutes_west();
}  // namespace tarvex

// Milliseconds since an arbitrary start, monotonic; the 32-bit form wraps after 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1 January 1601 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

void GetLocalTime(SYSTEMTIME* out);
void GetSystemTime(SYSTEMTIME* out);
void GetSystemTimeAsFileTime(FILETIME* out);
// FALSE for a null argument or fields out of range (the day checked against its month).
BOOL SystemTimeToFileTime(const SYSTEMTIME* in, FILETIME* out);
// FALSE for a null argument or a value past year 30827.
BOOL FileTimeToSystemTime(const FILETIME* in, SYSTEMTIME* out);

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(__time64_t seconds) : m_span(seconds) {}  // NOLINT: implicit as in the original
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(86400LL * days + 3600LL * hours + 60LL * minutes + seconds) {}

    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetSeconds() const { return static_cast<LONG>(m_span - GetTotalMinutes() * 60); }
    __time64_t GetTimeSpan() const { return m_span; }

    // %D days, %H hours (00-23), %M minutes, %S seconds, %% a percent sign.
    CString Format(const char* pattern) const;

    CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
    CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
    CTimeSpan& operator+=(CTimeSpan o) {
        m_span += o.m_span;
        return *this;
    }
    CTimeSpan& operator-=(CTimeSpan o) {
        m_span -= o.m_span;
        return *this;
    }
    bool operator==(CTimeSpan o) const { return m_span == o.m_span; }
    bool operator!=(CTimeSpan o) const { return m_span != o.m_span; }
    bool operator<(CTimeSpan o) const { return m_span < o.m_span; }
    bool operator>(CTimeSpan o) const { return m_span > o.m_span; }
    bool operator<=(CTimeSpan o) const { return m_span <= o.m_span; }
    bool operator>=(CTimeSpan o) const { return m_span >= o.m_span; }

private:
    __time64_t m_span = 0;
};

// A point in time, seconds since 1970 UTC; calendar fields are read in local time.
class CTime {
public:
    CTime() = default;
    CTime(__time64_t t) : m_time(t) {}  // NOLINT: implicit as in the original
    // Local fields (month 1-12); -1 when they name no valid time. dst < 0 lets the zone decide.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    CTime(const SYSTEMTIME& st, int dst = -1);

    static CTime GetCurrentTime();
    static BOOL IsValidFILETIME(const FILETIME& ft);

    __time64_t GetTime() const { return m_time; }
    // Local fields; 0 when the time cannot be split (out of range).
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    struct tm* GetLocalTm(struct tm* out) const;
    struct tm* GetGmtTm(struct tm* out) const;
    bool GetAsSystemTime(SYSTEMTIME& out) const;

    // strftime patterns over local (UTC) fields; empty for a time that cannot be split.
    CString Format(const char* pattern) const;
    CString FormatGmt(const char* pattern) const;

    CTimeSpan operator-(CTime o) const { return CTimeSpan(m_time - o.m_time); }
    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan s) {
        m_time += s.GetTimeSpan();
        return *this;
    }
    CTime& operator-=(CTimeSpan s) {
        m_time -= s.GetTimeSpan();
        return *this;
    }
    bool operator==(CTime o) const { return m_time == o.m_time; }
    bool operator!=(CTime o) const { return m_time != o.m_time; }
    bool operator<(CTime o) const { return m_time < o.m_time; }
    bool operator>(CTime o) const { return m_time > o.m_time; }
    bool operator<=(CTime o) const { return m_time <= o.m_time; }
    bool operator>=(CTime o) const { return m_time >= o.m_time; }

private:
    __time64_t m_time = 0;
};
