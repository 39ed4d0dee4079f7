#include "foundation/values/time_face.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/calendar.h"

namespace vorn {

namespace {

// All calendar work goes through the platform's 64-bit time functions: they cover 1970 to the
// end of the year 3000 and follow TZ.
std::int64_t CalendarMakeLocal(std::tm* record) { return _mktime64(record); }

std::int64_t CalendarMakeGmt(std::tm* record) { return _mkgmtime64(record); }

bool CalendarSplitLocal(std::int64_t t, std::tm* out) {
    const __time64_t tt = t;
    return _localtime64_s(out, &tt) == 0;
}

bool CalendarSplitGmt(std::int64_t t, std::tm* out) {
    const __time64_t tt = t;
    return _gmtime64_s(out, &tt) == 0;
}

constexpr const char* kDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Clamps date fields the way both date constructors do and fills a tm record.
std::tm ClampedRecord(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1970) year = 1970;
    if (month < 1 || month > 12) month = 1;
    if (day < 1 || day > 31) day = 1;
    if (hour < 0 || hour > 23) hour = 1;
    if (minute < 0 || minute > 59) minute = 0;
    if (second < 0 || second > 59) second = 0;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

}  // namespace

std::string ReplaceAll(std::string text, std::string needle, std::string replacement) {
    if (needle.empty()) return text;
    std::string::size_type pos = 0;
    while ((pos = text.find(needle, pos)) != std::string::npos) {
        text.replace(pos, needle.size(), replacement);
        pos += replacement.size();
    }
    return text;
}

// ---- TimeFace ----

TimeFace::TimeFace(std::int64_t seconds) : m_time(seconds < 0 ? 0 : seconds) {}

TimeFace::TimeFace(int year, int month, int day, int hour, int minute, int second) {
    std::tm t = ClampedRecord(year, month, day, hour, minute, second);
    m_time = CalendarMakeLocal(&t);
}

TimeFace::TimeFace(std::tm* record) { m_time = record ? CalendarMakeLocal(record) : -1; }

TimeFace TimeFace::GetNowTime() { return TimeFace(static_cast<std::int64_t>(_time64(nullptr))); }

// The fields are UTC: they are converted with the UTC calendar directly, so the result is right
// all year round, daylight-saving time included.
TimeFace TimeFace::MakeGmtTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t = ClampedRecord(year, month, day, hour, minute, second);
    TimeFace result;
    result.m_time = CalendarMakeGmt(&t);
    return result;
}

TimeFace TimeFace::operator+(TimeSegment span) const {
    std::int64_t sum = m_time + span.GetTimeSpan();
    return TimeFace(sum < 0 ? 0 : sum);
}

TimeFace& TimeFace::operator+=(TimeSegment span) {
    m_time += span.GetTimeSpan();
    return *this;
}

TimeSegment TimeFace::operator-(TimeFace other) const {
    return TimeSegment(m_time < other.m_time ? 0 : m_time - other.m_time);
}

TimeFace TimeFace::operator-(TimeSegment span) const {
    std::int64_t s = span.GetTimeSpan();
    return TimeFace(s > m_time ? 0 : m_time - s);
}

TimeFace& TimeFace::operator-=(TimeSegment span) {
    std::int64_t s = span.GetTimeSpan();
    m_time = s > m_time ? 0 : m_time - s;
    return *this;
}

bool TimeFace::SplitGmt(std::tm* out) const { return CalendarSplitGmt(m_time, out); }
bool TimeFace::SplitLocal(std::tm* out) const { return CalendarSplitLocal(m_time, out); }

namespace {

enum class Zone { Gmt, Local };

template <class Get>
int CalendarField(std::int64_t t, Zone zone, Get get) {
    std::tm r{};
    bool ok = zone == Zone::Gmt ? CalendarSplitGmt(t, &r) : CalendarSplitLocal(t, &r);
    return ok ? get(r) : 0;
}

int YearOf(const std::tm& r) { return r.tm_year + 1900; }
int MonthOf(const std::tm& r) { return r.tm_mon + 1; }
int DayOf(const std::tm& r) { return r.tm_mday; }
int HourOf(const std::tm& r) { return r.tm_hour; }
int MinuteOf(const std::tm& r) { return r.tm_min; }
int SecondOf(const std::tm& r) { return r.tm_sec; }
int WeekDayOf(const std::tm& r) { return r.tm_wday; }
int YearDayOf(const std::tm& r) { return r.tm_yday; }

}  // namespace

int TimeFace::GetGmtYear() const { return CalendarField(m_time, Zone::Gmt, YearOf); }
int TimeFace::GetGmtMonth() const { return CalendarField(m_time, Zone::Gmt, MonthOf); }
int TimeFace::GetGmtDay() const { return CalendarField(m_time, Zone::Gmt, DayOf); }
int TimeFace::GetGmtHour() const { return CalendarField(m_time, Zone::Gmt, HourOf); }
int TimeFace::GetGmtMinute() const { return CalendarField(m_time, Zone::Gmt, MinuteOf); }
int TimeFace::GetGmtSecond() const { return CalendarField(m_time, Zone::Gmt, SecondOf); }
int TimeFace::GetGmtDayOfWeek() const { return CalendarField(m_time, Zone::Gmt, WeekDayOf); }
int TimeFace::GetGmtDayOfYear() const { return CalendarField(m_time, Zone::Gmt, YearDayOf); }
int TimeFace::GetGmtDayOfMonth() const { return CalendarField(m_time, Zone::Gmt, DayOf); }
int TimeFace::GetYear() const { return CalendarField(m_time, Zone::Local, YearOf); }
int TimeFace::GetMonth() const { return CalendarField(m_time, Zone::Local, MonthOf); }
int TimeFace::GetDay() const { return CalendarField(m_time, Zone::Local, DayOf); }
int TimeFace::GetHour() const { return CalendarField(m_time, Zone::Local, HourOf); }
int TimeFace::GetMinute() const { return CalendarField(m_time, Zone::Local, MinuteOf); }
int TimeFace::GetSecond() const { return CalendarField(m_time, Zone::Local, SecondOf); }
int TimeFace::GetDayOfWeek() const { return CalendarField(m_time, Zone::Local, WeekDayOf); }
int TimeFace::GetDayOfYear() const { return CalendarField(m_time, Zone::Local, YearDayOf); }
int TimeFace::GetDayOfMonth() const { return CalendarField(m_time, Zone::Local, DayOf); }

std::string TimeFace::Format() const {
    std::tm t{};
    if (!SplitLocal(&t)) return std::string();
    char buf[50];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::string TimeFace::FormatMonthFirst() const {
    std::tm t{};
    if (!SplitLocal(&t)) return std::string();
    char buf[50];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%d %02d:%02d:%02d", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::string TimeFace::FormatGmt() const {
    std::tm t{};
    if (!SplitGmt(&t)) return std::string();
    char buf[100];
    std::snprintf(buf, sizeof buf, "%s, %d %s %d %02d:%02d:%02d GMT", kDayNames[t.tm_wday],
                  t.tm_mday, kMonthNames[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min,
                  t.tm_sec);
    return buf;
}

bool TimeFace::ParseGmt(const char* text) {
    if (text == nullptr || std::strlen(text) >= 50) return false;
    // The text is shorter than 50 characters, so no token can overflow these buffers.
    char dayName[4] = {};
    char monthName[64] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    int n = std::sscanf(text, "%3s, %d %63s %d %d:%d:%d GMT", dayName, &day, monthName, &year,
                        &hour, &minute, &second);
    if (n < 7) return false;
    int month = 0;
    for (int i = 0; i < 12; ++i) {
        if (std::strcmp(monthName, kMonthNames[i]) == 0) {
            month = i + 1;
            break;
        }
    }
    if (month == 0) return false;
    *this = MakeGmtTime(year, month, day, hour, minute, second);
    return true;
}

std::string TimeFace::FormatPattern(const char* pattern) const {
    if (pattern == nullptr || std::strlen(pattern) > 1024) return std::string();
    std::tm t{};
    if (!SplitLocal(&t)) return std::string();
    auto num = [](const char* fmt, int v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, fmt, v);
        return std::string(buf);
    };
    std::string out = pattern;
    out = ReplaceAll(out, "%Y", num("%d", t.tm_year + 1900));
    out = ReplaceAll(out, "%M", num("%02d", t.tm_mon + 1));
    out = ReplaceAll(out, "%D", num("%02d", t.tm_mday));
    out = ReplaceAll(out, "%H", num("%02d", t.tm_hour));
    out = ReplaceAll(out, "%m", num("%02d", t.tm_min));
    out = ReplaceAll(out, "%S", num("%02d", t.tm_sec));
    return out;
}

// ---- TimeSegment ----

TimeSegment::TimeSegment(int days, int hours, int minutes, int seconds) {
    // Formed in 32-bit arithmetic (callers stay below 2^31 seconds); unsigned to keep a wrap
    // defined rather than undefined.
    std::uint32_t sum =
        86400u * static_cast<std::uint32_t>(days) + 3600u * static_cast<std::uint32_t>(hours) +
        60u * static_cast<std::uint32_t>(minutes) + static_cast<std::uint32_t>(seconds);
    m_span = static_cast<std::int32_t>(sum);
}

TimeSegment::TimeSegment(std::int64_t seconds) : m_span(seconds < 0 ? 0 : seconds) {}

void TimeSegment::SetSpan(std::int64_t seconds) { m_span = seconds < 0 ? 0 : seconds; }

TimeSegment TimeSegment::operator+(TimeSegment o) const { return TimeSegment(m_span + o.m_span); }

TimeSegment& TimeSegment::operator+=(TimeSegment o) {
    m_span += o.m_span;
    return *this;
}

TimeSegment TimeSegment::operator-(TimeSegment o) const {
    return TimeSegment(m_span < o.m_span ? 0 : m_span - o.m_span);
}

TimeSegment& TimeSegment::operator-=(TimeSegment o) {
    m_span = m_span < o.m_span ? 0 : m_span - o.m_span;
    return *this;
}

}  // namespace vorn
