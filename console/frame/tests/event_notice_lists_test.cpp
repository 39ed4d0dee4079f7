// The main frame's pending-notice lists on their own: the caps and which entry goes at them, the
// withdrawal of an event notice by key, alert ids listed once by their low half, and copies that
// stay whole after the lists freed their records.
#include "console/frame/event_notice_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/state_change_data.h"
#include "notice_host.h"

namespace {

using notice_test::StateChange;

std::unique_ptr<HqU_ERROR> Error(const std::string& server) {
    auto error = std::make_unique<HqU_ERROR>();
    error->m_strServerId = server;
    error->m_strText1 = "HqU:TASKSERVER:NOTIFYFAILED";
    error->m_strText2 = "label of " + server;
    error->m_strText3 = "10.0.0.1";
    return error;
}

TEST(EventNoticeListsTest, AnEventNoticeCopiesTheRecordsIdKeyAndState) {
    CEventNoticeLists lists;
    lists.AddEventNotice(StateChange("1.2.3", 3, (std::int64_t{7} << 32) | 0xFFFFFFF0));
    const auto copies = lists.Copy();
    ASSERT_EQ(copies.events.size(), 1u);
    const CTEvent& event = copies.events[0];
    EXPECT_EQ(event.idLow, -16);
    EXPECT_EQ(event.idHigh, 7);
    EXPECT_STREQ(event.objectKey, "1.2.3");
    EXPECT_EQ(event.kind, 3);
    EXPECT_EQ(event.text[0], '\0');
}

TEST(EventNoticeListsTest, The101stEventNoticeRemovesTheOldest) {
    CEventNoticeLists lists;
    for (int i = 0; i <= 100; ++i) lists.AddEventNotice(StateChange("obj" + std::to_string(i), 3));
    const std::vector<std::string> keys = lists.EventKeys();
    ASSERT_EQ(keys.size(), CEventNoticeLists::kMaxEvents);
    EXPECT_EQ(keys.front(), "obj1");
    EXPECT_EQ(keys.back(), "obj100");
}

TEST(EventNoticeListsTest, AnotherStateWithdrawsTheFirstNoticeOfTheSameKeyOnly) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> changes;  // key, display state
        std::vector<std::string> left;
    } cases[] = {
        {"the first of two notices of a key goes",
         {{"a", 3}, {"b", 3}, {"a", 3}, {"a", 0}},
         {"b", "a"}},
        {"a recovery without a notice changes nothing", {{"a", 3}, {"c", 1}}, {"a"}},
        {"keys compare byte for byte, not by prefix", {{"a1", 3}, {"a", 2}, {"A1", 2}}, {"a1"}},
        {"a second recovery finds nothing more", {{"a", 3}, {"a", 4}, {"a", 4}}, {}},
        {"state 3 twice lists the object twice", {{"a", 3}, {"a", 3}}, {"a", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEventNoticeLists lists;
        for (const auto& [key, shown] : c.changes) lists.AddEventNotice(StateChange(key, shown));
        EXPECT_EQ(lists.EventKeys(), c.left);
    }
}

TEST(EventNoticeListsTest, AlertIdsAreListedOnceByTheirLowHalfAtMost99) {
    CEventNoticeLists lists;
    for (int id = 1; id <= 100; ++id) EXPECT_TRUE(lists.AddAlert(id));
    std::vector<int> ids = lists.AlertIds();
    ASSERT_EQ(ids.size(), CEventNoticeLists::kMaxAlerts);
    EXPECT_EQ(ids.front(), 2);
    EXPECT_EQ(ids.back(), 100);

    // A listed id neither grows the list nor moves it, also with another high half.
    EXPECT_FALSE(lists.AddAlert(50));
    EXPECT_FALSE(lists.AddAlert((std::int64_t{3} << 32) | 50));
    EXPECT_EQ(lists.AlertIds(), ids);
    // A negative low half is the int the list keeps.
    EXPECT_TRUE(lists.AddAlert(std::int64_t{-5}));
    EXPECT_FALSE(lists.AddAlert(0xFFFFFFFB));
    ids = lists.AlertIds();
    EXPECT_EQ(ids.size(), CEventNoticeLists::kMaxAlerts);
    EXPECT_EQ(ids.front(), 3);
    EXPECT_EQ(ids.back(), -5);
}

TEST(EventNoticeListsTest, PendingUntilEveryListIsEmptyAndClearEmptiesAll) {
    CEventNoticeLists lists;
    EXPECT_FALSE(lists.AnyPending());
    lists.AddHqUError(nullptr);
    EXPECT_FALSE(lists.AnyPending());
    lists.AddHqUError(Error("TS-1"));
    EXPECT_TRUE(lists.AnyPending());
    lists.AddAlert(9);
    lists.AddEventNotice(StateChange("x", 3));
    EXPECT_EQ(lists.ErrorCount(), 1u);
    lists.ClearAll();
    EXPECT_FALSE(lists.AnyPending());
    EXPECT_EQ(lists.EventCount() + lists.AlertCount() + lists.ErrorCount(), 0u);
}

TEST(EventNoticeListsTest, CopiesOutliveTheRecordsTheListsFree) {
    CEventNoticeLists lists;
    lists.AddEventNotice(StateChange("gone", 3, 41));
    lists.AddEventNotice(StateChange("stays", 3, 42));
    lists.AddHqUError(Error("TS-7"));
    const auto copies = lists.Copy();
    // The lists free every record the copies came from.
    lists.AddEventNotice(StateChange("gone", 0));
    lists.ClearAll();
    ASSERT_EQ(copies.events.size(), 2u);
    EXPECT_STREQ(copies.events[0].objectKey, "gone");
    EXPECT_EQ(copies.events[0].idLow, 41);
    EXPECT_STREQ(copies.events[1].objectKey, "stays");
    ASSERT_EQ(copies.errors.size(), 1u);
    EXPECT_EQ(copies.errors[0].m_strServerId, "TS-7");
    EXPECT_EQ(copies.errors[0].m_strText2, "label of TS-7");
}

}  // namespace
