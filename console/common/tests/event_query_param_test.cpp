// The log query condition: what a new one holds and what a copy keeps.
#include "console/common/event_query_param.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

namespace {

// Declaring the object const without an initialiser compiles only because the type supplies its
// own defaults, through a constructor or member initialisers.
TEST(EventQueryParamTest, ANewConditionLetsEveryTypeThroughOverAnEmptySpan) {
    const EventQueryParam query;
    EXPECT_EQ(query.nSendType, -1);
    EXPECT_EQ(query.tmBegin.GetTime(), 0);
    EXPECT_EQ(query.tmEnd.GetTime(), 0);
    EXPECT_TRUE(query.lstIds.empty());
    EXPECT_TRUE(query.strFirst.empty());
    EXPECT_TRUE(query.strSecond.empty());
}

TEST(EventQueryParamTest, ACopyKeepsEveryFieldAndOwnsItsList) {
    // The empty list matters as much as the filled one: copying it must still replace what the
    // destination held.
    const std::list<std::list<std::string>> idLists = {{}, {"1.1.1.1", "1.2.1.1", "1.1.1.2"}};
    for (const auto& ids : idLists) {
        SCOPED_TRACE(ids.size());
        // The source lives on the heap so that it can be destroyed before the checks; a copy that
        // shared its list would then be read after release.
        auto source = std::make_unique<EventQueryParam>();
        source->nFirst = 7;
        source->nSendType = 3;
        source->tmBegin = vorn::TimeFace(1000);
        source->tmEnd = vorn::TimeFace(2000);
        source->nSecond = 9;
        source->lstIds = ids;
        source->strFirst = "a";
        source->strSecond = "b";
        EventQueryParam copy;
        // A leftover entry shows whether the list is replaced or appended to: with empty ids the
        // result must be empty, not {"stale"}.
        copy.lstIds = {"stale"};
        CopyLogQuery(copy, *source);
        source.reset();  // the sender's record is gone; the copy stands alone
        EXPECT_EQ(copy.nFirst, 7);
        EXPECT_EQ(copy.nSendType, 3);
        EXPECT_EQ(copy.tmBegin.GetTime(), 1000);
        EXPECT_EQ(copy.tmEnd.GetTime(), 2000);
        EXPECT_EQ(copy.nSecond, 9);
        EXPECT_EQ(copy.lstIds, ids);
        EXPECT_EQ(copy.strFirst, "a");
        EXPECT_EQ(copy.strSecond, "b");
    }
}

// Source and destination are one object here, so a copy that cleared the destination before
// reading the source would lose "1" and "2".
TEST(EventQueryParamTest, APageMayPassItsOwnCopyBackAsTheNewCondition) {
    EventQueryParam kept;
    kept.lstIds = {"1", "2"};
    kept.nSendType = 2;
    CopyLogQuery(kept, kept);
    EXPECT_EQ(kept.lstIds, (std::list<std::string>{"1", "2"}));
    EXPECT_EQ(kept.nSendType, 2);
}

}  // namespace
