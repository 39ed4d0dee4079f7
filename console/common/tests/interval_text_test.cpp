// A polling interval in hours, minutes and seconds, each part only when not zero.
#include "console/common/interval_text.h"

#include <gtest/gtest.h>

#include "text_host.h"

namespace interval_text_test {

TEST(IntervalTextTest, ShowsOnlyTheNonZeroParts) {
    common_test::TableTextHost host({{kIntervalHoursText, "%dh"},
                                     {kIntervalMinutesText, "%dm"},
                                     {kIntervalSecondsText, "%ds"}});
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, ""},        {-5, ""},       {1, "1s"},          {59, "59s"},      {60, "1m"},
        {120, "2m"},    {125, "2m5s"},  {3600, "1h"},       {3725, "1h2m5s"}, {3605, "1h5s"},
        {7260, "2h1m"}, {86400, "24h"}, {90061, "25h1m1s"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatIntervalText(c.seconds), c.text) << c.seconds;
}

TEST(IntervalTextTest, ATextWithoutItsNumberIsNotFilledWithAnother) {
    // A translation that lost its placeholder, or holds a text one, shows its words only.
    common_test::TableTextHost host({{kIntervalHoursText, "hours"},
                                     {kIntervalMinutesText, "%s min"},
                                     {kIntervalSecondsText, "%d s"}});
    EXPECT_EQ(FormatIntervalText(3725), "hours%s min5 s");
}

}  // namespace interval_text_test
