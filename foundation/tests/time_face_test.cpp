#include "foundation/values/time_face.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/tz_guard.h"

namespace {

using tarvex_test::TzGuard;
using vorn::TimeFace;
using vorn::TimeSegment;

constexpr std::int64_t kMarch7th2010_0905Utc = 1267952700;  // Sun, 7 Mar 2010 09:05:00 UTC

TEST(TimeFaceTest, LocalFieldsAreClampedBeforeConversion) {
    TzGuard tz("UTC0");
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {1969, 13, 0, 24, 60, 60, 3600},  // 1970-01-01 01:00:00
        {1970, 1, 1, -1, -1, -1, 3600},   // hour -1 -> 1, minute/second -1 -> 0
        {2010, 3, 7, 9, 5, 0, kMarch7th2010_0905Utc},
        {2010, 2, 31, 0, 0, 0, TimeFace(2010, 3, 3, 0, 0, 0).GetTime()},  // carried into March
        {2010, 0, 32, 0, 0, 0, TimeFace(2010, 1, 1, 0, 0, 0).GetTime()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeFace(c.y, c.mo, c.d, c.h, c.mi, c.s).GetTime(), c.expected)
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s;
    }
}

TEST(TimeFaceTest, LocalTimeBeforeEpochFailsEastOfUtc) {
    TzGuard tz("JST-9");
    EXPECT_EQ(TimeFace(1969, 13, 0, 24, 60, 60).GetTime(), -1);
    EXPECT_EQ(TimeFace(1970, 1, 1, 9, 0, 0).GetTime(), 0);
    EXPECT_EQ(TimeFace(2010, 3, 7, 18, 5, 0).GetTime(), kMarch7th2010_0905Utc);
}

TEST(TimeFaceTest, SecondsConstructorAndArithmeticClampAtZero) {
    EXPECT_EQ(TimeFace(std::int64_t{-5}).GetTime(), 0);
    EXPECT_EQ(TimeFace(-5).GetTime(), 0);
    EXPECT_EQ(TimeFace(0).GetTime(), 0);
    EXPECT_EQ(TimeFace(7u).GetTime(), 7);
    TimeFace early(std::int64_t{100});
    TimeFace late(std::int64_t{250});
    EXPECT_EQ((early - late).GetTimeSpan(), 0);
    EXPECT_EQ((late - early).GetTimeSpan(), 150);
    EXPECT_EQ((early - TimeSegment(std::int64_t{500})).GetTime(), 0);
    EXPECT_EQ((early - TimeSegment(std::int64_t{40})).GetTime(), 60);

    TimeSegment minusMinute(0, 0, -1, 0);
    EXPECT_EQ((TimeFace(std::int64_t{30}) + minusMinute).GetTime(), 0);
    TimeFace raw(std::int64_t{30});
    raw += minusMinute;
    EXPECT_EQ(raw.GetTime(), -30);

    TimeFace t(std::int64_t{10});
    t -= TimeSegment(std::int64_t{11});
    EXPECT_EQ(t.GetTime(), 0);
    EXPECT_TRUE(early < late);
    EXPECT_TRUE(early != late);
    EXPECT_TRUE(late >= early);
}

TEST(TimeFaceTest, FieldGettersInUtcAndLocal) {
    TzGuard tz("JST-9");
    TimeFace t(std::int64_t{kMarch7th2010_0905Utc});
    EXPECT_EQ(t.GetGmtYear(), 2010);
    EXPECT_EQ(t.GetGmtMonth(), 3);
    EXPECT_EQ(t.GetGmtDay(), 7);
    EXPECT_EQ(t.GetGmtDayOfMonth(), 7);
    EXPECT_EQ(t.GetGmtHour(), 9);
    EXPECT_EQ(t.GetGmtMinute(), 5);
    EXPECT_EQ(t.GetGmtSecond(), 0);
    EXPECT_EQ(t.GetGmtDayOfWeek(), 0);
    EXPECT_EQ(t.GetGmtDayOfYear(), 65);
    EXPECT_EQ(t.GetHour(), 18);
    EXPECT_EQ(t.GetDay(), 7);
    EXPECT_EQ(t.GetDayOfMonth(), 7);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetYear(), 2010);

    TimeFace beforeEpoch(std::int64_t{0});
    beforeEpoch += TimeSegment(0, 0, 0, -1);
    EXPECT_EQ(beforeEpoch.GetYear(), 0);
    EXPECT_EQ(beforeEpoch.GetGmtHour(), 0);
}

TEST(TimeFaceTest, TextForms) {
    TzGuard tz("EST5EDT,M3.2.0,M11.1.0");
    // 2010-03-07 09:05:00 local (EST, before the switch on March 14th) is 14:05 UTC.
    TimeFace local(2010, 3, 7, 9, 5, 0);
    EXPECT_EQ(local.GetTime(), kMarch7th2010_0905Utc + 5 * 3600);
    EXPECT_EQ(local.Format(), "2010-03-07 09:05:00");
    EXPECT_EQ(local.FormatMonthFirst(), "03-07-2010 09:05:00");
    EXPECT_EQ(local.FormatGmt(), "Sun, 7 Mar 2010 14:05:00 GMT");
    EXPECT_EQ(TimeFace(std::int64_t{0}).FormatGmt(), "Thu, 1 Jan 1970 00:00:00 GMT");
    EXPECT_EQ(local.FormatPattern("%Y%M%D"), "20100307");
    EXPECT_EQ(local.FormatPattern("at %H:%m:%S (%x %%Y)"), "at 09:05:00 (%x %2010)");
    EXPECT_EQ(local.FormatPattern(static_cast<const char*>(nullptr)), "");
}

TEST(TimeFaceTest, FormatPatternLengthLimit) {
    TzGuard tz("UTC0");
    TimeFace t(std::int64_t{kMarch7th2010_0905Utc});
    std::string accepted = "%Y" + std::string(1022, '-');
    ASSERT_EQ(accepted.size(), 1024u);
    EXPECT_EQ(t.FormatPattern(accepted), "2010" + std::string(1022, '-'));
    EXPECT_EQ(t.FormatPattern(accepted + "-"), "");
}

TEST(TimeFaceTest, ParseGmtAcceptsHttpDates) {
    TzGuard tz("UTC0");
    struct Case {
        const char* text;
        bool ok;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {"Thu, 1 Jan 1970 00:00:00 GMT", true, 0},
        {"Thu, 1 Jan 1970 00:00:00", true, 0},
        {"Sun, 7 Mar 2010 09:05:00 GMT", true, kMarch7th2010_0905Utc},
        {"Thu, 1 jan 1970 00:00:00 GMT", false, 0},
        {"Thu, 1 January 1970 00:00:00 GMT", false, 0},
        {"Thu, 1 Jan 1970 00:00 GMT", false, 0},
        {"Thu, 1 Jan 1970 00:00:00 GMT                      ", false, 0},  // 50 characters or more
        {"Thu, 1 Abcdefghijklmnopqrstuvwxy 1970 1:1:1", false, 0},         // long month token
        {"", false, 0},
    };
    for (const auto& c : cases) {
        TimeFace t(std::int64_t{777});
        EXPECT_EQ(t.ParseGmt(c.text), c.ok) << c.text;
        EXPECT_EQ(t.GetTime(), c.ok ? c.expected : 777) << c.text;
    }
}

TEST(TimeFaceTest, GmtConversionsIgnoreDaylightSaving) {
    // In summer the zone is two hours east of UTC, in winter one; UTC fields must not shift.
    TzGuard tz("CET-1CEST,M3.5.0,M10.5.0/3");
    TimeFace summer = TimeFace::MakeGmtTime(2010, 7, 1, 12, 0, 0);
    EXPECT_EQ(summer.GetTime(), 1277985600);
    EXPECT_EQ(summer.GetHour(), 14);
    TimeFace winter = TimeFace::MakeGmtTime(2010, 1, 1, 12, 0, 0);
    EXPECT_EQ(winter.GetTime(), 1262347200);
    EXPECT_EQ(winter.GetHour(), 13);

    TimeFace parsed;
    ASSERT_TRUE(parsed.ParseGmt("Thu, 1 Jul 2010 12:00:00 GMT"));
    EXPECT_EQ(parsed.GetTime(), 1277985600);
    EXPECT_EQ(parsed.FormatGmt(), "Thu, 1 Jul 2010 12:00:00 GMT");
}

TEST(TimeFaceTest, SystemTimeHoldsUtcFields) {
    struct SystemTimeRecord {
        WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
    };
    TzGuard tz("JST-9");
    SystemTimeRecord st{1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(TimeFace(std::int64_t{kMarch7th2010_0905Utc}).GetAsSystemTime(&st));
    EXPECT_EQ(st.wYear, 2010);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDayOfWeek, 0);
    EXPECT_EQ(st.wDay, 7);
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(st.wMinute, 5);
    EXPECT_EQ(st.wSecond, 0);
    EXPECT_EQ(st.wMilliseconds, 0);
    EXPECT_FALSE(TimeFace().GetAsSystemTime(static_cast<SystemTimeRecord*>(nullptr)));
}

TEST(TimeFaceTest, NowIsCurrent) {
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = TimeFace::GetNowTime().GetTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}

TEST(TimeSegmentTest, PartsAndAccessors) {
    TimeSegment s(1, 2, 3, 4);
    EXPECT_EQ(s.GetTimeSpan(), 93784);
    EXPECT_EQ(s.GetDays(), 1);
    EXPECT_EQ(s.GetTotalDays(), 1);
    EXPECT_EQ(s.GetHours(), 2);
    EXPECT_EQ(s.GetTotalHours(), 26);
    EXPECT_EQ(s.GetMinutes(), 3);
    EXPECT_EQ(s.GetTotalMinutes(), 1563);
    EXPECT_EQ(s.GetSeconds(), 4);
    EXPECT_EQ(s.GetTotalSeconds(), 93784);

    EXPECT_EQ(TimeSegment(0, 0, -1, 0).GetTimeSpan(), -60);
    EXPECT_EQ(TimeSegment(0, 0, -1, 0).GetSeconds(), 0);
    EXPECT_EQ(TimeSegment(0, 0, -1, -5).GetSeconds(), -5);
    TimeSegment set;
    EXPECT_EQ(set.GetTimeSpan(), 0);
    set.SetSpan(-60);
    EXPECT_EQ(set.GetTimeSpan(), 0);
    EXPECT_EQ(TimeSegment(std::int64_t{-1}).GetTimeSpan(), 0);
    EXPECT_EQ(TimeSegment(std::int64_t{0x100000005LL}).GetTotalSeconds(), 5);
}

TEST(TimeSegmentTest, ArithmeticClampsOnlyWhereSubtracting) {
    TimeSegment a(std::int64_t{10}), b(std::int64_t{25});
    EXPECT_EQ((a - b).GetTimeSpan(), 0);
    EXPECT_EQ((b - a).GetTimeSpan(), 15);
    TimeSegment c = a;
    c -= b;
    EXPECT_EQ(c.GetTimeSpan(), 0);
    EXPECT_EQ((a + TimeSegment(0, 0, 0, -20)).GetTimeSpan(), 0);
    TimeSegment d = a;
    d += TimeSegment(0, 0, 0, -20);
    EXPECT_EQ(d.GetTimeSpan(), -10);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a == TimeSegment(0, 0, 0, 10));
}

TEST(ReplaceAllTest, ReplacesEveryOccurrence) {
    EXPECT_EQ(vorn::ReplaceAll("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(vorn::ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(vorn::ReplaceAll("text", "", "x"), "text");
    EXPECT_EQ(vorn::ReplaceAll("%Y%Y", "%Y", ""), "");
}

}  // namespace
