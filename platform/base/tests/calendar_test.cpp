/*
 * Checks the calendar functions, CTime and CTimeSpan against fixed instants in several time zones.
 * ZoneGuard switches the process to a zone for one scope and Fields builds the split time that the
 * conversions take. Because TZ is shared by the whole process, a guard has to be alive before a
 * local-time call whose result is checked against a zone. Tests that read the real clock compare
 * with a tolerance of five seconds.
 */
#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// Runs a test in a given time zone and restores the previous one afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        // Copied before setenv, which may overwrite or release the text that getenv points to.
        if (old) m_old = old;
        setenv("TZ", zone, 1);
        // A changed TZ takes effect for the conversion functions once the zone data is read again.
        _tzset();
    }
    ~ZoneGuard() {
        // An unset TZ and an empty one can select different zones, so a variable that was absent
        // is removed again rather than set to an empty string.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        _tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Takes the year and month as people write them and stores them in tm form: 2010 and 3 become 110
// and 2. The default dst of -1 leaves it to the zone rules whether daylight saving applies.
struct tm Fields(int year, int month, int day, int hour, int minute, int second, int dst = -1) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst;
    return t;
}

}  // namespace

TEST(CalendarTest, MkTimeRefusesEverythingBefore1970Utc) {
    struct Case {
        const char* zone;
        struct tm fields;
        __time64_t expected;
    };
    // The limit is the UTC instant, not the local year. 19:00 in New York on 31 December 1969 is
    // midnight UTC and gives 0, while 00:59:59 in Berlin on 1 January 1970 is still 1969 in UTC
    // and gives -1. At the other end, the last second of the year 3000 is accepted and the next
    // one refused.
    const Case cases[] = {
        {"UTC", Fields(1970, 1, 1, 0, 0, 0), 0},
        {"UTC", Fields(1969, 12, 31, 23, 59, 59), -1},
        {"Europe/Berlin", Fields(1970, 1, 1, 1, 0, 0), 0},
        {"Europe/Berlin", Fields(1970, 1, 1, 0, 59, 59), -1},  // 23:59:59 UTC the day before
        {"America/New_York", Fields(1969, 12, 31, 19, 0, 0), 0},
        {"America/New_York", Fields(1969, 12, 31, 18, 59, 59), -1},
        {"UTC", Fields(3000, 12, 31, 23, 59, 59), 32535215999LL},
        {"UTC", Fields(3001, 1, 1, 0, 0, 0), -1},
        {"UTC", Fields(1900, 1, 1, 0, 0, 0), -1},
    };
    for (const auto& c : cases) {
        ZoneGuard zone(c.zone);
        // A copy, because _mktime64 writes the normalised fields back and the table is const.
        struct tm t = c.fields;
        EXPECT_EQ(_mktime64(&t), c.expected)
            << c.zone << " " << c.fields.tm_year << "-" << c.fields.tm_mon;
    }
    EXPECT_EQ(_mktime64(nullptr), -1);
}

TEST(CalendarTest, MkTimeNormalisesFields) {
    ZoneGuard zone("UTC");
    // The carries run upwards: 60 seconds make minute 61, that makes hour 25 with 1 minute left,
    // and that makes one more day at 01:01:00. Day 32 of January is 1 February, so the extra day
    // gives the 2nd.
    struct tm t = Fields(2010, 1, 32, 24, 60, 60);  // 32 January 24:60:60 -> 2 February 01:01:00
    EXPECT_EQ(_mktime64(&t), 1265072460);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 2);
    EXPECT_EQ(t.tm_hour, 1);
    EXPECT_EQ(t.tm_min, 1);
    EXPECT_EQ(t.tm_sec, 0);
    EXPECT_EQ(t.tm_wday, 2);  // a Tuesday
    // Days of the year count from 0, so 31 days of January plus 1 gives 32.
    EXPECT_EQ(t.tm_yday, 32);
    EXPECT_EQ(t.tm_isdst, 0);
    struct tm m = Fields(2010, 13, 1, 0, 0, 0);  // month 13 is January of the next year
    EXPECT_EQ(_mktime64(&m), 1293840000);
    EXPECT_EQ(m.tm_year, 111);
    // _mkgmtime64 reads the fields as UTC whatever the zone, but keeps the same lower limit of
    // 1970.
    struct tm g = Fields(2010, 3, 7, 9, 5, 0);
    EXPECT_EQ(_mkgmtime64(&g), 1267952700);
    struct tm early = Fields(1969, 12, 31, 23, 0, 0);
    EXPECT_EQ(_mkgmtime64(&early), -1);
}

TEST(CalendarTest, LocalTimeAcrossDaylightSavingChanges) {
    struct Case {
        const char* zone;
        __time64_t t;
        int hour, minute, second, isdst;
    };
    // The two Berlin times in October lie 3600 seconds apart and show the same clock time, so
    // tm_isdst is the field that tells them apart.
    const Case cases[] = {
        {"Europe/Berlin", 1269737999, 1, 59, 59, 0},  // 28 March 2010, last second of CET
        {"Europe/Berlin", 1269738000, 3, 0, 0, 1},    // first second of CEST
        {"Europe/Berlin", 1288485000, 2, 30, 0, 1},   // 31 October 2010, first 02:30
        {"Europe/Berlin", 1288488600, 2, 30, 0, 0},   // the repeated 02:30
        {"America/New_York", 1268549999, 1, 59, 59, 0},
        {"America/New_York", 1268550000, 3, 0, 0, 1},
        {"America/New_York", 1289107800, 1, 30, 0, 1},
    };
    for (const auto& c : cases) {
        ZoneGuard zone(c.zone);
        struct tm t;
        ASSERT_EQ(_localtime64_s(&t, &c.t), 0);
        EXPECT_EQ(t.tm_hour, c.hour) << c.zone << " " << c.t;
        EXPECT_EQ(t.tm_min, c.minute);
        EXPECT_EQ(t.tm_sec, c.second);
        EXPECT_EQ(t.tm_isdst, c.isdst);
        // And back: the split fields name the same instant.
        struct tm back = t;
        EXPECT_EQ(_mktime64(&back), c.t);
        struct tm* p = _localtime64(&c.t);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->tm_hour, c.hour);
    }
}

// Both inputs carry tm_isdst -1 and the same noon, so the one-hour difference in UTC has to come
// from the zone rules, and the call must write its decision back.
TEST(CalendarTest, MkTimeLetsTheZoneDecideDaylightSaving) {
    ZoneGuard zone("Europe/Berlin");
    struct tm summer = Fields(2010, 7, 1, 12, 0, 0);
    EXPECT_EQ(_mktime64(&summer), 1277978400);  // 10:00 UTC
    EXPECT_EQ(summer.tm_isdst, 1);
    struct tm winter = Fields(2010, 1, 1, 12, 0, 0);
    EXPECT_EQ(_mktime64(&winter), 1262343600);  // 11:00 UTC
    EXPECT_EQ(winter.tm_isdst, 0);
}

TEST(CalendarTest, SplittingOutsideTheRangeFails) {
    ZoneGuard zone("UTC");
    struct Case {
        __time64_t t;
        errno_t expected;
    };
    const Case cases[] = {{-1, EINVAL}, {0, 0}, {32535215999LL, 0}, {32535216000LL, EINVAL}};
    for (const auto& c : cases) {
        // Left uninitialised on purpose of the checks below: the -1 in the fields must have been
        // written by the failing call.
        struct tm g, l;
        EXPECT_EQ(_gmtime64_s(&g, &c.t), c.expected) << c.t;
        EXPECT_EQ(_localtime64_s(&l, &c.t), c.expected) << c.t;
        if (c.expected != 0) {
            EXPECT_EQ(g.tm_year, -1);
            EXPECT_EQ(l.tm_mday, -1);
            // The pointer forms have no error code, so a null result is their sign of failure.
            EXPECT_EQ(_gmtime64(&c.t), nullptr);
            EXPECT_EQ(_localtime64(&c.t), nullptr);
        }
    }
    struct tm t;
    EXPECT_EQ(_gmtime64_s(&t, nullptr), EINVAL);
    EXPECT_EQ(_gmtime64_s(nullptr, nullptr), EINVAL);
    const __time64_t last = 32535215999LL;
    ASSERT_EQ(_gmtime64_s(&t, &last), 0);
    EXPECT_EQ(t.tm_year + 1900, 3000);
    EXPECT_EQ(t.tm_mon, 11);
    EXPECT_EQ(t.tm_mday, 31);
}

TEST(CalendarTest, TimeZoneFieldIsTheStandardOffset) {
    struct Case {
        const char* zone;
        int west;
    };
    // Minutes west of UTC, so zones east of it are negative. Berlin stays at -60 in summer too,
    // when its clock is 120 minutes ahead; the daylight part is reported separately in dstflag.
    const Case cases[] = {
        {"Europe/Berlin", -60}, {"America/New_York", 300}, {"UTC", 0}, {"Asia/Shanghai", -480}};
    for (const auto& c : cases) {
        ZoneGuard zone(c.zone);
        EXPECT_EQ(tarvex::standard_offset_minutes_west(), c.west) << c.zone;
        struct __timeb64 tb {};
        ASSERT_EQ(_ftime64_s(&tb), 0);
        EXPECT_EQ(tb.timezone, c.west) << c.zone;
        EXPECT_LT(tb.millitm, 1000);
        // Splits the very second that _ftime64_s returned, so the flag comparison cannot straddle
        // a daylight saving change.
        struct tm now;
        ASSERT_EQ(_localtime64_s(&now, &tb.time), 0);
        EXPECT_EQ(tb.dstflag != 0, now.tm_isdst > 0);
        EXPECT_NEAR(static_cast<double>(tb.time), static_cast<double>(_time64(nullptr)), 5.0);
    }
    EXPECT_EQ(_ftime64_s(nullptr), EINVAL);
}

TEST(CalendarTest, SystemTimeAndFileTimeConvert) {
    struct Case {
        SYSTEMTIME st;
        unsigned long long ticks;
    };
    // The fields are year, month, weekday, day, hour, minute, second and millisecond, with Sunday
    // as weekday 0. A tick is 100 nanoseconds counted from the start of 1601, so 250 ms adds
    // 2500000 ticks.
    const Case cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0ULL},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
        {{2010, 3, 0, 7, 9, 5, 0, 250}, 129124263002500000ULL},
        {{2000, 2, 2, 29, 23, 59, 59, 999}, 125963423999990000ULL},
    };
    for (const auto& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft));
        // The high half must be widened before the shift, since shifting a 32-bit value by 32 is
        // undefined.
        EXPECT_EQ((static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime,
                  c.ticks);
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wDayOfWeek, c.st.wDayOfWeek);
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wSecond, c.st.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    }
    // One broken rule per entry: 29 February in a common year, month 13, a year before 1601, hour
    // 24 and millisecond 1000. None of them may be carried over into the next field, unlike in
    // _mktime64.
    const SYSTEMTIME bad[] = {{2011, 2, 0, 29, 0, 0, 0, 0},
                              {2010, 13, 0, 1, 0, 0, 0, 0},
                              {1600, 1, 0, 1, 0, 0, 0, 0},
                              {2010, 1, 0, 1, 24, 0, 0, 0},
                              {2010, 1, 0, 1, 0, 0, 0, 1000}};
    for (const auto& st : bad) {
        FILETIME ft;
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft))
            << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    }
    // The largest 64-bit tick count must be refused rather than converted into some year.
    FILETIME huge{0xFFFFFFFFu, 0xFFFFFFFFu};
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(&huge, &st));
}

TEST(CalendarTest, LocalAndSystemTimeDifferByTheZoneOffset) {
    ZoneGuard zone("Asia/Shanghai");  // UTC+8 all year
    SYSTEMTIME local, utc;
    GetSystemTime(&utc);
    GetLocalTime(&local);
    FILETIME fl, fu;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &fl));
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &fu));
    // Returns a signed number so that the differences below may be negative without wrapping.
    auto ticks = [](const FILETIME& f) {
        return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                      f.dwLowDateTime);
    };
    const long long diffSeconds = (ticks(fl) - ticks(fu)) / 10000000LL;
    // The expected gap is 28800 seconds plus the moment that passes between the two clock reads.
    EXPECT_NEAR(static_cast<double>(diffSeconds), 8.0 * 3600, 5.0);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    EXPECT_NEAR(static_cast<double>((ticks(now) - ticks(fu)) / 10000000LL), 0.0, 5.0);
}

TEST(CalendarTest, TickCountsAreMonotonic) {
    ULONGLONG a = GetTickCount64();
    ULONGLONG b = GetTickCount64();
    EXPECT_LE(a, b);
    // The 32-bit count is the low half of the 64-bit one (wrapping arithmetic).
    EXPECT_LT(static_cast<DWORD>(GetTickCount() - static_cast<DWORD>(b)), 60000u);
}

TEST(CTimeTest, FieldsFormatAndArithmeticInLocalTime) {
    ZoneGuard zone("Europe/Berlin");
    CTime t(2010, 3, 7, 9, 5, 0);
    EXPECT_EQ(t.GetTime(), 1267949100);  // 08:05 UTC
    EXPECT_EQ(t.GetYear(), 2010);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 7);
    EXPECT_EQ(t.GetHour(), 9);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 0);
    // CTime counts weekdays from 1, while tm_wday and wDayOfWeek start at 0.
    EXPECT_EQ(t.GetDayOfWeek(), 1);  // Sunday
    EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2010-03-07 09:05:00");
    EXPECT_STREQ(t.FormatGmt("%H:%M"), "08:05");
    EXPECT_STREQ(t.Format(""), "");

    // Adding a day across the change to summer time keeps 24 hours, so the clock moves on.
    CTime later = t + CTimeSpan(21, 0, 0, 0);
    // 7 March 09:05 is 08:05 UTC; 21 times 24 hours later it is 08:05 UTC on the 28th, which
    // summer time shows as 10:05.
    EXPECT_EQ(later.GetDay(), 28);
    EXPECT_EQ(later.GetHour(), 10);
    EXPECT_EQ((later - t).GetTotalHours(), 21 * 24);
    CTime back = later;
    back -= CTimeSpan(21, 0, 0, 0);
    EXPECT_EQ(back, t);
    EXPECT_TRUE(t < later);

    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    // The SYSTEMTIME holds local fields, and the constructor below reads them as local again, so
    // the instant survives.
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(CTime(st).GetTime(), t.GetTime());

    // A time that cannot be represented becomes -1 without throwing; its fields then read 0 and
    // its text is empty.
    CTime before(1969, 12, 31, 12, 0, 0);
    EXPECT_EQ(before.GetTime(), -1);
    EXPECT_EQ(before.GetYear(), 0);
    EXPECT_STREQ(before.Format("%Y"), "");
    EXPECT_NEAR(static_cast<double>(CTime::GetCurrentTime().GetTime()),
                static_cast<double>(_time64(nullptr)), 5.0);
}

TEST(CTimeTest, SpanPartsAndFormat) {
    CTimeSpan s(2, 3, 4, 5);
    EXPECT_EQ(s.GetTotalSeconds(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(s.GetDays(), 2);
    EXPECT_EQ(s.GetHours(), 3);
    EXPECT_EQ(s.GetMinutes(), 4);
    EXPECT_EQ(s.GetSeconds(), 5);
    // GetHours gives the part left after whole days, GetTotalHours the full count: 2 * 24 + 3 =
    // 51.
    EXPECT_EQ(s.GetTotalHours(), 51);
    // A doubled percent sign becomes one, and an unknown code such as %x passes through unchanged.
    EXPECT_STREQ(s.Format("%D days %H:%M:%S %% %x"), "2 days 03:04:05 % %x");
    CTimeSpan big(100000, 0, 0, 1);  // past 32-bit seconds
    // 100000 * 86400 + 1, which a 32-bit count of seconds could not hold.
    EXPECT_EQ(big.GetTotalSeconds(), 8640000001LL);
    EXPECT_EQ((big - CTimeSpan(1)).GetDays(), 100000);
}
