// The state pictures of list rows by display state, important mark and the sub-lists' indexes.
#include "console/common/state_icons.h"

#include <gtest/gtest.h>

namespace state_icons_test {

TEST(StateIconsTest, DisplayStatesPickDotsAndImportantMonitorsSuns) {
    struct Case {
        int state;
        const char* dot;
        const char* important;
    };
    const Case cases[] = {
        {0, "DOT_S_WHITE", "DOT_S_WHITE"},   {1, "DOT_S_GREEN", "SUN_S_GREEN"},
        {2, "DOT_S_YELLOW", "SUN_S_YELLOW"}, {3, "DOT_S_RED", "SUN_S_RED"},
        {4, "DOT_S_RED", "SUN_S_RED"},       {5, "DOT_S_GRAY", "DOT_S_GRAY"},
        {6, "DOT_S_WHITE", "DOT_S_WHITE"},   {-1, "DOT_S_WHITE", "DOT_S_WHITE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StateDotIcon(c.state), c.dot) << c.state;
        EXPECT_EQ(MonitorStateIcon(c.state, false), c.dot) << c.state;
        EXPECT_EQ(MonitorStateIcon(c.state, true), c.important) << c.state;
    }
}

TEST(StateIconsTest, SubListIndexesHaveTheirOwnTablesAndNothingOutside) {
    const char* alerts[] = {"DOT_S_WHITE",  "DOT_S_GREEN", "DOT_S_YELLOW",
                            "SUN_S_YELLOW", "DOT_S_RED",   "SUN_S_RED"};
    const char* events[] = {"DOT_S_GREEN",  "SUN_S_GREEN", "DOT_S_YELLOW",
                            "SUN_S_YELLOW", "DOT_S_RED",   "SUN_S_RED"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(AlertStateIcon(i), alerts[i]) << i;
        EXPECT_STREQ(EventLevelIcon(i), events[i]) << i;
    }
    for (int outside : {-1, 6, 7, 1000}) {
        EXPECT_STREQ(AlertStateIcon(outside), "") << outside;
        EXPECT_STREQ(EventLevelIcon(outside), "") << outside;
    }
}

}  // namespace state_icons_test
