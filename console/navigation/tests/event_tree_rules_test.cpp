// The events pane's rules by tables: folder images and group menus by the rules' states, and the
// spans of the time buttons on the server's clock.
#include "console/navigation/event_tree_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/tz_guard.h"

namespace {

TEST(EventTreeRulesTest, GroupsShowTheirRulesStatesInFolderMenuAndRulesBar) {
    struct Case {
        EventTreeCounts counts;
        const char* folder;
        std::vector<int> menu;
        int hiddenPosition;
    };
    const Case cases[] = {
        {{0, 0}, "FOLDER_S_GREEN", {282, 287, 269, 0, 258}, 6},  // no rule: green
        {{3, 0}, "FOLDER_S_GRAY", {282, 287, 269, 0, 258}, 7},   // only disabled: enable all
        {{2, 1}, "FOLDER_S_GREEN", {282, 287, 269, 266, 0, 258}, 6},
        {{0, 4}, "FOLDER_S_GREEN", {282, 287, 266, 0, 258}, 6},  // only enabled: disable all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.counts.disabled) + "/" + std::to_string(c.counts.enabled));
        EXPECT_STREQ(GroupFolderImage(c.counts), c.folder);
        EXPECT_EQ(GroupMenuCommands(c.counts), c.menu);
        EXPECT_EQ(HiddenRulesBarPosition(c.counts), c.hiddenPosition);
    }
    struct Rule {
        bool disabled;
    };
    const std::vector<Rule> rules = {{true}, {false}, {true}};
    const EventTreeCounts counts = CountEventTreeAlerts(rules);
    EXPECT_EQ(counts.disabled, 2);
    EXPECT_EQ(counts.enabled, 1);
    EXPECT_STREQ(kEventTreeImages[static_cast<std::size_t>(AlertImageIndex(true))],
                 "ICON_RING_GRAY");
    EXPECT_STREQ(kEventTreeImages[static_cast<std::size_t>(AlertImageIndex(false))],
                 "ICON_RING_BLUE");
}

TEST(EventTreeRulesTest, EachTimeButtonSpansWholeDaysFromLocalMidnight) {
    const tarvex_test::TzGuard zone("Asia/Shanghai");
    const vorn::TimeFace now(2026, 12, 19, 0, 0, 5);
    struct Case {
        unsigned button;
        vorn::TimeFace begin;
        vorn::TimeFace end;
    };
    const Case cases[] = {
        {501, vorn::TimeFace(2026, 12, 19, 0, 0, 0), now},
        // At five seconds past midnight "yesterday" is exactly the previous calendar day.
        {502, vorn::TimeFace(2026, 12, 18, 0, 0, 0), vorn::TimeFace(2026, 12, 19, 0, 0, 0)},
        {503, vorn::TimeFace(2026, 12, 16, 0, 0, 0), now},
        {504, vorn::TimeFace(2026, 12, 12, 0, 0, 0), now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        vorn::TimeFace begin, end;
        ASSERT_TRUE(TimeButtonSpan(c.button, now, begin, end));
        EXPECT_EQ(begin.Format(), c.begin.Format());
        EXPECT_EQ(end.Format(), c.end.Format());
    }
    vorn::TimeFace begin(7), end(8);
    EXPECT_FALSE(TimeButtonSpan(505, now, begin, end));
    EXPECT_EQ(begin.GetTime(), 7);
    // Late in the day the span still starts at that day's midnight.
    ASSERT_TRUE(TimeButtonSpan(501, vorn::TimeFace(2026, 12, 19, 23, 59, 59), begin, end));
    EXPECT_EQ(begin.Format(), vorn::TimeFace(2026, 12, 19, 0, 0, 0).Format());
}

TEST(EventTreeRulesTest, QueriesGoToTheLogPageOfTheirMode) {
    const int pages[] = {-1, 54, 55, 53, 56, -1};
    const int wParams[] = {0, 0, 0, 0, 1, 0};
    for (int mode = 0; mode < 6; ++mode) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(QueryPageOfMode(mode), pages[mode]);
        EXPECT_EQ(QueryWParamOfMode(mode), wParams[mode]);
    }
}

}  // namespace
