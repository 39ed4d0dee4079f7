// Points in time and spans of time as signed 64-bit second counts, with the calendar helpers and
// text forms the console shows and the HTTP layer sends.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <type_traits>

#include "platform/win_types.h"

namespace vorn {

class TimeSegment;
class VariableData;

// Returns text with every occurrence of needle replaced by replacement. An empty needle leaves
// the text as it is; replacements are not scanned again, so a replacement that contains the
// needle does not loop.
std::string ReplaceAll(std::string text, std::string needle, std::string replacement);

// A point in time: seconds since 1970-01-01 00:00:00 UTC. Calendar work honours the process time
// zone (TZ). Conversions that the calendar refuses (before 1970 UTC or after the year 3000) give
// -1 when building and 0 from the field getters.
class TimeFace {
public:
    TimeFace() = default;
    // A negative count is stored as 0.
    explicit TimeFace(std::int64_t seconds);
    // Any other integer count of seconds, so that TimeFace(0) means the count and not a null
    // record.
    template <class I,
              std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, std::int64_t>, int> = 0>
    explicit TimeFace(I seconds) : TimeFace(static_cast<std::int64_t>(seconds)) {}
    // Local date fields, each clamped before conversion: year below 1970 -> 1970, month outside
    // 1..12 -> 1, day outside 1..31 -> 1 (an overlong day carries into the next month), hour
    // outside 0..23 -> 1, minute and second outside 0..59 -> 0. -1 when conversion fails.
    TimeFace(int year, int month, int day, int hour, int minute, int second);
    // mktime of the record, unclamped (the record may be normalised in place).
    explicit TimeFace(std::tm* record);
    TimeFace(const TimeFace&) = default;
    TimeFace& operator=(const TimeFace&) = default;

    static TimeFace GetNowTime();
    // The UTC date fields (clamped as for the local constructor) as a time point.
    static TimeFace MakeGmtTime(int year, int month, int day, int hour, int minute, int second);

    std::int64_t GetTime() const { return m_time; }

    TimeFace operator+(TimeSegment span) const;   // 0 when the sum is negative
    TimeFace& operator+=(TimeSegment span);       // no clamping
    TimeSegment operator-(TimeFace other) const;  // 0 when this is earlier
    TimeFace operator-(TimeSegment span) const;   // 0 when the span is larger than the count
    TimeFace& operator-=(TimeSegment span);       // stops at 0

    bool operator<(TimeFace o) const { return m_time < o.m_time; }
    bool operator>(TimeFace o) const { return m_time > o.m_time; }
    bool operator<=(TimeFace o) const { return m_time <= o.m_time; }
    bool operator>=(TimeFace o) const { return m_time >= o.m_time; }
    bool operator==(TimeFace o) const { return m_time == o.m_time; }
    bool operator!=(TimeFace o) const { return m_time != o.m_time; }

    // UTC fields; 0 when the conversion fails.
    int GetGmtYear() const;
    int GetGmtMonth() const;  // 1..12
    int GetGmtDay() const;    // 1..31
    int GetGmtHour() const;
    int GetGmtMinute() const;
    int GetGmtSecond() const;
    int GetGmtDayOfWeek() const;  // 0 = Sunday
    int GetGmtDayOfYear() const;  // 0..365
    int GetGmtDayOfMonth() const;

    // Local fields; 0 when the conversion fails.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;
    int GetDayOfYear() const;
    int GetDayOfMonth() const;

    // "2010-03-07 09:05:00" in local time.
    std::string Format() const;
    // "03-07-2010 09:05:00" in local time.
    std::string FormatMonthFirst() const;
    // HTTP date in UTC: "Sun, 7 Mar 2010 09:05:00 GMT".
    std::string FormatGmt() const;
    // Reads an HTTP date as written by FormatGmt (the trailing "GMT" is optional). Texts of 50
    // characters or more, fewer than seven fields or an unknown month name give false and leave
    // the time point unchanged.
    bool ParseGmt(const char* text);
    bool ParseGmt(const std::string& text) { return ParseGmt(text.c_str()); }
    // Replaces %Y, %M, %D, %H, %m, %S with the local year, month, day, hour, minute, second.
    // A null pattern or one longer than 1024 characters gives "".
    std::string FormatPattern(const char* pattern) const;
    std::string FormatPattern(const std::string& pattern) const {
        return FormatPattern(pattern.c_str());
    }
    // Fills a Windows SYSTEMTIME-shaped record (wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute,
    // wSecond, wMilliseconds) with the UTC fields, milliseconds 0; false for null or a failed
    // conversion, the record then unchanged.
    template <class SystemTime>
    bool GetAsSystemTime(SystemTime* record) const {
        std::tm t{};
        if (record == nullptr || !SplitGmt(&t)) return false;
        record->wYear = static_cast<WORD>(t.tm_year + 1900);
        record->wMonth = static_cast<WORD>(t.tm_mon + 1);
        record->wDayOfWeek = static_cast<WORD>(t.tm_wday);
        record->wDay = static_cast<WORD>(t.tm_mday);
        record->wHour = static_cast<WORD>(t.tm_hour);
        record->wMinute = static_cast<WORD>(t.tm_min);
        record->wSecond = static_cast<WORD>(t.tm_sec);
        record->wMilliseconds = 0;
        return true;
    }

    // Splits the time point into UTC / local calendar fields; false when the calendar refuses it.
    bool SplitGmt(std::tm* out) const;
    bool SplitLocal(std::tm* out) const;

private:
    friend class VariableData;  // a tag-9 value hands its count over unclamped
    std::int64_t m_time = 0;
};

// A span of time in seconds.
class TimeSegment {
public:
    TimeSegment() = default;
    // 86400 * days + 3600 * hours + 60 * minutes + seconds in 32-bit arithmetic; may be negative.
    TimeSegment(int days, int hours, int minutes, int seconds);
    // A negative count is stored as 0.
    explicit TimeSegment(std::int64_t seconds);
    TimeSegment(const TimeSegment&) = default;
    TimeSegment& operator=(const TimeSegment&) = default;

    void SetSpan(std::int64_t seconds);

    bool operator<(TimeSegment o) const { return m_span < o.m_span; }
    bool operator>(TimeSegment o) const { return m_span > o.m_span; }
    bool operator<=(TimeSegment o) const { return m_span <= o.m_span; }
    bool operator>=(TimeSegment o) const { return m_span >= o.m_span; }
    bool operator==(TimeSegment o) const { return m_span == o.m_span; }
    bool operator!=(TimeSegment o) const { return m_span != o.m_span; }

    TimeSegment operator+(TimeSegment o) const;  // 0 when negative
    TimeSegment& operator+=(TimeSegment o);      // no clamping
    TimeSegment operator-(TimeSegment o) const;  // 0 when this is shorter
    TimeSegment& operator-=(TimeSegment o);      // 0 when this is shorter

    std::int64_t GetTimeSpan() const { return m_span; }
    std::int64_t GetDays() const { return m_span / 86400; }
    std::int64_t GetTotalDays() const { return m_span / 86400; }
    std::int64_t GetTotalHours() const { return m_span / 3600; }
    std::int64_t GetHours() const { return (m_span % 86400) / 3600; }
    std::int64_t GetTotalMinutes() const { return m_span / 60; }
    int GetMinutes() const { return static_cast<int>((m_span % 3600) / 60); }
    int GetTotalSeconds() const { return static_cast<int>(static_cast<std::uint32_t>(m_span)); }
    int GetSeconds() const { return static_cast<int>(m_span % 60); }

private:
    std::int64_t m_span = 0;
};

}  // namespace vorn
