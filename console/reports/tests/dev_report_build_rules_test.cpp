// The device report build's rules by tables: periods of every kind by calendar dates (a Sunday
// and a Monday in a week, December, a week and a month across Berlin's clock changes), the
// reply queue names (their form, two in a row, two consoles seeded alike), the request URL with
// its dollar signs, the delete notices, the answer's parts (blanks and colons, tildes and
// asterisks, no asterisk, a climbing name) and the report's address with the name as one
// component.
#include "console/reports/devreport/dev_report_build_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testing/tz_guard.h"

namespace dev_report_build_rules_test {

using dev_report_build::Period;

// Builds a local time with zero minutes and seconds. Tests that depend on a zone create their
// TzGuard before the first call, so that the calendar fields are read in that zone.
vorn::TimeFace At(int y, int m, int d, int hour = 0) { return vorn::TimeFace(y, m, d, hour, 0, 0); }

// Type 0 is a day, 1 a week starting on Monday and 2 a month; the row with type 7 shows that
// another value is treated as a day. The end is the first moment of the following period, so one
// period's end equals the next one's start.
TEST(DevReportBuildRulesTest, PeriodsRunFromMidnightToMidnightByCalendarDates) {
    tarvex_test::TzGuard zone("Europe/Berlin");
    struct Case {
        const char* what;
        int type;
        vorn::TimeFace day;
        const char* start;
        const char* end;
    };
    // A Sunday belongs to the week that began six days earlier: 5 May 2024 goes back to 29 April,
    // while Monday 6 May starts its own week. Ends must be found by calendar date. October 2024
    // lasts 745 hours in Berlin, so adding 31 times 24 hours to its start would stop at 23:00 on
    // the 31st.
    const Case cases[] = {
        {"a day", 0, At(2024, 5, 1, 15), "2024-05-01 00:00:00", "2024-05-02 00:00:00"},
        {"the last day of a year", 0, At(2024, 12, 31, 23), "2024-12-31 00:00:00",
         "2025-01-01 00:00:00"},
        {"a Sunday's week", 1, At(2024, 5, 5, 10), "2024-04-29 00:00:00", "2024-05-06 00:00:00"},
        {"a Monday's week", 1, At(2024, 5, 6, 10), "2024-05-06 00:00:00", "2024-05-13 00:00:00"},
        {"a Wednesday's week", 1, At(2024, 5, 1, 1), "2024-04-29 00:00:00", "2024-05-06 00:00:00"},
        {"the week the clocks go forward", 1, At(2024, 3, 31, 12), "2024-03-25 00:00:00",
         "2024-04-01 00:00:00"},
        {"the week the clocks go back", 1, At(2024, 10, 30, 12), "2024-10-28 00:00:00",
         "2024-11-04 00:00:00"},
        {"a month", 2, At(2024, 5, 17), "2024-05-01 00:00:00", "2024-06-01 00:00:00"},
        {"December", 2, At(2024, 12, 31, 22), "2024-12-01 00:00:00", "2025-01-01 00:00:00"},
        {"the month of a clock change", 2, At(2024, 10, 27, 12), "2024-10-01 00:00:00",
         "2024-11-01 00:00:00"},
        {"an unknown kind", 7, At(2024, 5, 1, 9), "2024-05-01 00:00:00", "2024-05-02 00:00:00"},
    };
    for (const Case& c : cases) {
        const Period period = dev_report_build::PeriodOf(c.type, c.day);
        EXPECT_EQ(period.start.Format(), c.start) << c.what;
        EXPECT_EQ(period.end.Format(), c.end) << c.what;
    }
    // 23 and 25 hours of the clock changes stand in those weeks, not seven times 24.
    const Period spring = dev_report_build::PeriodOf(1, At(2024, 3, 31, 12));
    // From 25 March to 1 April is 167 hours, or 601200 seconds. A fixed 168 hours would end the
    // week at 01:00 on 1 April.
    EXPECT_EQ(spring.end.GetTime() - spring.start.GetTime(), 7 * 86400 - 3600);
}

TEST(DevReportBuildRulesTest, QueueNamesTakeTheirFormAndNeverRepeatInOneConsole) {
    // The number stands at both ends of the name without leading zeros. Starting at 99998 reaches
    // the wrap on the third call: 99998, 99999, 0.
    dev_report_build::QueueNames names(99998);
    EXPECT_EQ(names.Next(), "99998ResponseCmdMq_99998");
    EXPECT_EQ(names.Next(), "99999ResponseCmdMq_99999");
    EXPECT_EQ(names.Next(), "0ResponseCmdMq_0") << "below 100000, wrapping";
    // Two builds in the same second of one console never share a name.
    std::set<std::string> seen;
    // The names come from one shared counter, which is what keeps them apart. A thousand calls
    // stay far below the 100000 numbers after which the counter comes round to a used one.
    dev_report_build::QueueNames& shared = dev_report_build::QueueNames::Shared();
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(seen.insert(shared.Next()).second) << i;
    // Two consoles: each takes its start from the system's random source.
    std::set<std::string> starts;
    for (int i = 0; i < 8; ++i) starts.insert(dev_report_build::QueueNames().Next());
    // Asks for more than one distinct start, not eight, because two random starts may coincide by
    // chance.
    EXPECT_GT(starts.size(), 1u);
}

TEST(DevReportBuildRulesTest, TheRequestAndDeleteUrls) {
    tarvex_test::TzGuard zone("Asia/Shanghai");
    const Period day = dev_report_build::PeriodOf(0, At(2024, 5, 1, 9));
    // The end sent is the period's exclusive end, so a build for 1 May carries 2 May at midnight.
    // The space between date and time becomes a dollar sign, and the reply queue's name goes last.
    EXPECT_EQ(dev_report_build::BuildUrl("10.0.0.5", 8121, 3, day, "17ResponseCmdMq_17"),
              "http://10.0.0.5:8121/buildreport.null?cmd=build&subId=3"
              "&tmStart=2024-05-01$00:00:00&tmEnd=2024-05-02$00:00:00"
              "&Label=ResponseUsr&mq=17ResponseCmdMq_17");
    // A list number of -1 leaves listId out of the request altogether, while 12 appends it.
    EXPECT_EQ(dev_report_build::DeleteUrl("10.0.0.5", 8121, 3, -1),
              "http://10.0.0.5:8121/buildreport.null?cmd=delete&subId=3");
    EXPECT_EQ(dev_report_build::DeleteUrl("10.0.0.5", 8121, 3, 12),
              "http://10.0.0.5:8121/buildreport.null?cmd=delete&subId=3&listId=12");
}

TEST(DevReportBuildRulesTest, AnswersGiveTheNumberTitleAndFolder) {
    struct Case {
        const char* text;
        bool valid;
        int definition;
        const char* title;
        const char* file;
        const char* location;
    };
    // The last asterisk separates title from number, so "a~b~c*7*9" has the title "a~b~c*7" and
    // the number 9. The file is what follows the first tilde, or the whole title without one, with
    // blanks and colons turned into hyphens. Escaping happens only in the address: a slash becomes
    // %2F, and a name that is just ".." becomes %2E%2E, so neither can climb out of the report's
    // folder. The number must be all digits and fit an int, which 12345678901 doesn't.
    const Case cases[] = {
        {"x~a b:c*12", true, 12, "x~a b:c", "a-b-c",
         "http://h:80/DevReportData/12/a-b-c/index.html"},
        {"a~b~c*7*9", true, 9, "a~b~c*7", "b~c*7",
         "http://h:80/DevReportData/9/b~c%2A7/index.html"},
        {"20240501*4", true, 4, "20240501", "20240501",
         "http://h:80/DevReportData/4/20240501/index.html"},
        {"Week~../x*2", true, 2, "Week~../x", "../x",
         "http://h:80/DevReportData/2/..%2Fx/index.html"},
        {"Week~..*2", true, 2, "Week~..", "..", "http://h:80/DevReportData/2/%2E%2E/index.html"},
        {"Week~a?b#c%d*2", true, 2, "Week~a?b#c%d", "a?b#c%d",
         "http://h:80/DevReportData/2/a%3Fb%23c%25d/index.html"},
        {"no asterisk", false, -1, "", "", nullptr},
        {"x~y*", false, -1, "", "", nullptr},
        {"x~y*1a", false, -1, "", "", nullptr},
        {"x~y*-3", false, -1, "", "", nullptr},
        {"x~y*12345678901", false, -1, "", "", nullptr},
    };
    for (const Case& c : cases) {
        const dev_report_build::Answer answer = dev_report_build::ParseAnswer(c.text);
        EXPECT_EQ(answer.valid, c.valid) << c.text;
        // Refused answers stop here, so the other columns of those rows aren't compared. The null
        // location in particular must not reach the string comparison below, which needs a real
        // string.
        if (!c.valid) continue;
        EXPECT_EQ(answer.definition, c.definition) << c.text;
        EXPECT_EQ(answer.title, c.title) << c.text;
        EXPECT_EQ(answer.file, c.file) << c.text;
        EXPECT_EQ(dev_report_build::ReportLocation("h", 80, answer.definition, answer.file),
                  c.location)
            << c.text;
    }
}

}  // namespace dev_report_build_rules_test

namespace dev_report_build_rules_test {

// Picks the first moment that exists on the date, which needn't be 00:00. In São Paulo the clocks
// went from midnight straight to 01:00 on 4 November 2018, so that day begins at 01:00.
TEST(DevReportBuildRulesTest, TheChosenDayIsThePickedDateAtItsFirstMoment) {
    struct Case {
        const char* what;
        const char* zone;
        int year, month, day;
        const char* shown;
    };
    const Case cases[] = {
        {"an ordinary day", "Europe/Berlin", 2024, 5, 1, "2024-05-01 00:00:00"},
        {"the day the clocks go forward", "Europe/Berlin", 2024, 3, 31, "2024-03-31 00:00:00"},
        {"the day the clocks go back", "Europe/Berlin", 2024, 10, 27, "2024-10-27 00:00:00"},
        {"the last day of a leap February", "Europe/Berlin", 2024, 2, 29, "2024-02-29 00:00:00"},
        // Midnight did not exist there that day: the day starts at one o'clock.
        {"a day without a midnight", "America/Sao_Paulo", 2018, 11, 4, "2018-11-04 01:00:00"},
    };
    for (const Case& c : cases) {
        // Made anew for each row and before ChosenDay is called, since the same date starts at a
        // different moment in another zone.
        tarvex_test::TzGuard zone(c.zone);
        const vorn::TimeFace day = dev_report_build::ChosenDay(c.year, c.month, c.day);
        EXPECT_EQ(day.Format(), c.shown) << c.what;
        // Guards against a missing midnight being resolved backwards, which would give 23:00 on
        // the day before.
        EXPECT_EQ(day.GetDay(), c.day) << c.what;
    }
}

// The number of dots is tick % 4 + 1, so tick 7 gives four. The largest unsigned value also leaves
// 3 and gives four dots; when the counter then wraps to 0 the line goes on with one dot, without a
// break in the cycle. Adding one before taking the remainder would shift each row.
TEST(DevReportBuildRulesTest, TheWaitLineCyclesOneToFourDots) {
    struct Case {
        unsigned tick;
        const char* shown;
    };
    const Case cases[] = {
        {0, "Building."}, {1, "Building.."},   {2, "Building..."},           {3, "Building...."},
        {4, "Building."}, {7, "Building...."}, {4294967295u, "Building...."}};
    for (const Case& c : cases)
        EXPECT_EQ(dev_report_build::WaitText("Building", c.tick), c.shown) << c.tick;
    // An empty text is no special case: the dots are still appended, two of them for tick 1.
    EXPECT_EQ(dev_report_build::WaitText("", 1), "..");
}

}  // namespace dev_report_build_rules_test
