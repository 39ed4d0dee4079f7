#include "platform/ole_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace {

class OleDateZone {
public:
    explicit OleDateZone(const char* zone) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", zone, 1);
        _tzset();
    }
    ~OleDateZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        _tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

SYSTEMTIME OleFields(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(m);
    t.wDay = static_cast<WORD>(d);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(n);
    t.wSecond = static_cast<WORD>(s);
    return t;
}

}  // namespace

TEST(OleDateTest, CalendarFieldsAndDatesConvertBothWays) {
    struct Case {
        SYSTEMTIME fields;
        DATE date;
        WORD weekday;
    };
    const Case cases[] = {
        {OleFields(1899, 12, 30), 0.0, 6},
        {OleFields(1899, 12, 31, 12), 1.5, 0},
        {OleFields(1899, 12, 29, 6), -1.25, 5},
        {OleFields(1900, 3, 1), 61.0, 4},  // 1900 is no leap year
        {OleFields(1970, 1, 1), 25569.0, 4},
        {OleFields(2000, 2, 29, 18), 36585.75, 2},
        {OleFields(2026, 12, 20, 1, 30), 46376.0 + 1.5 / 24.0, 0},
        {OleFields(9999, 12, 31, 23, 59, 59), 2958465.0 + 86399.0 / 86400.0, 5},
        {OleFields(100, 1, 1), -657434.0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fields.wYear << "-" << c.fields.wMonth << "-"
                                        << c.fields.wDay << " " << c.fields.wHour);
        DATE date = -99.0;
        ASSERT_TRUE(SystemTimeToVariantTime(&c.fields, &date));
        EXPECT_NEAR(date, c.date, 1e-9);
        SYSTEMTIME back{};
        ASSERT_TRUE(VariantTimeToSystemTime(c.date, &back));
        EXPECT_EQ(back.wYear, c.fields.wYear);
        EXPECT_EQ(back.wMonth, c.fields.wMonth);
        EXPECT_EQ(back.wDay, c.fields.wDay);
        EXPECT_EQ(back.wHour, c.fields.wHour);
        EXPECT_EQ(back.wMinute, c.fields.wMinute);
        EXPECT_EQ(back.wSecond, c.fields.wSecond);
        EXPECT_EQ(back.wDayOfWeek, c.weekday);
    }
}

TEST(OleDateTest, OutOfRangeFieldsAndDatesAreRefused) {
    const SYSTEMTIME bad[] = {OleFields(2023, 2, 29),    OleFields(2024, 13, 1),
                              OleFields(2024, 0, 1),     OleFields(2024, 4, 31),
                              OleFields(2024, 1, 1, 24), OleFields(2024, 1, 1, 0, 60),
                              OleFields(99, 12, 31),     OleFields(10000, 1, 1)};
    for (const SYSTEMTIME& t : bad) {
        DATE date = 7.0;
        EXPECT_FALSE(SystemTimeToVariantTime(&t, &date)) << t.wYear << "-" << t.wMonth;
        EXPECT_EQ(date, 7.0);
    }
    SYSTEMTIME out{};
    for (DATE d : {-657435.0, 2958466.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(VariantTimeToSystemTime(d, &out)) << d;
    EXPECT_FALSE(SystemTimeToVariantTime(nullptr, nullptr));
}

TEST(OleDateTest, FractionsRoundToTheNearestSecondAcrossMidnight) {
    SYSTEMTIME t{};
    // Half a second before midnight rounds into the next day, before and after day 0.
    ASSERT_TRUE(VariantTimeToSystemTime(46376.0 - 0.4 / 86400.0, &t));
    EXPECT_EQ(t.wDay, 20);
    EXPECT_EQ(t.wHour, 0);
    ASSERT_TRUE(VariantTimeToSystemTime(-1.0 - 86399.6 / 86400.0, &t));
    EXPECT_EQ(t.wYear, 1899);
    EXPECT_EQ(t.wDay, 30);
    EXPECT_EQ(t.wHour, 0);
}

TEST(OleDateTest, TimePointsFollowTheLocalCalendarOnDaylightSavingDays) {
    OleDateZone zone("Europe/Berlin");
    DATE before = 0, after = 0;
    // 2026-03-29 has 23 hours in Berlin, 2026-10-25 has 25; each is still one OLE day.
    const __time64_t marchStart = 1774738800;  // 2026-03-29 00:00 CET
    const __time64_t marchNext = 1774738800 + 23 * 3600;
    ASSERT_TRUE(tarvex::OleDateFromTime(marchStart, &before));
    ASSERT_TRUE(tarvex::OleDateFromTime(marchNext, &after));
    EXPECT_DOUBLE_EQ(after - before, 1.0);
    SYSTEMTIME fields{};
    ASSERT_TRUE(VariantTimeToSystemTime(before, &fields));
    EXPECT_EQ(fields.wDay, 29);
    EXPECT_EQ(fields.wHour, 0);

    const __time64_t octoberStart = 1792879200;  // 2026-10-25 00:00 CEST
    ASSERT_TRUE(tarvex::OleDateFromTime(octoberStart, &before));
    ASSERT_TRUE(tarvex::OleDateFromTime(octoberStart + 25 * 3600, &after));
    EXPECT_DOUBLE_EQ(after - before, 1.0);

    __time64_t back = 0;
    for (__time64_t t : {marchStart, marchNext, octoberStart, octoberStart + 25 * 3600,
                         static_cast<__time64_t>(1798761599)}) {
        DATE d = 0;
        ASSERT_TRUE(tarvex::OleDateFromTime(t, &d));
        ASSERT_TRUE(tarvex::TimeFromOleDate(d, &back));
        EXPECT_EQ(back, t);
    }
    // 02:30 happens twice on 2026-10-25: the first (summer time) is the answer.
    DATE repeated = 0;
    const SYSTEMTIME twoThirty = OleFields(2026, 10, 25, 2, 30);
    ASSERT_TRUE(SystemTimeToVariantTime(&twoThirty, &repeated));
    ASSERT_TRUE(tarvex::TimeFromOleDate(repeated, &back));
    EXPECT_EQ(back, octoberStart + 2 * 3600 + 1800);
    // Before 1970 is no time point.
    EXPECT_FALSE(tarvex::TimeFromOleDate(100.0, &back));
    EXPECT_FALSE(tarvex::OleDateFromTime(-5, &before));
}
