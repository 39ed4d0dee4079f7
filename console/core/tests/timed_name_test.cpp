// Names of objects with a pending timed disable: where the window starts, how long it lasts,
// on the server's clock, and a translated layout that is filled in only when it has the shape
// name, start, minutes.
#include "console/core/timed_name.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"

namespace {

const TimedNameTexts kTexts{"%s (off from %s for %d min)", "today ", "tomorrow "};

TEST(TimedNameTest, StartShownAsTodayTomorrowOrTheDateOnTheGivenClock) {
    const vorn::TimeFace now(2026, 5, 10, 12, 0, 0);
    struct Case {
        const char* label;
        std::optional<std::string> start, end;
        TimedNameResult want;
        const char* name;
    };
    const Case cases[] = {
        {"starts today", "2026-5-10 13:00:00", "2026-5-10 14:30:00", TimedNameResult::kPending,
         "db01 (off from today 13:00:00 for 90 min)"},
        {"running since this morning", "2026-05-10 08:00:00", "2026-05-10 12:00:01",
         TimedNameResult::kPending, "db01 (off from today 08:00:00 for 240 min)"},
        {"starts tomorrow", "2026-5-11 01:00:00", "2026-5-11 01:10:59", TimedNameResult::kPending,
         "db01 (off from tomorrow 01:00:00 for 10 min)"},
        {"the day after: the whole start text", "2026-5-12 01:00:00", "2026-5-12 02:00:00",
         TimedNameResult::kPending, "db01 (off from 2026-5-12 01:00:00 for 60 min)"},
        {"day + 1 of another month is not tomorrow", "2026-6-11 01:00:00", "2026-6-11 02:00:00",
         TimedNameResult::kPending, "db01 (off from 2026-6-11 01:00:00 for 60 min)"},
        {"same day of another year", "2027-5-10 01:00:00", "2027-5-10 01:01:00",
         TimedNameResult::kPending, "db01 (off from 2027-5-10 01:00:00 for 1 min)"},
        {"a start without a time of day", "2026-5-10", "2026-5-10 23:00:00",
         TimedNameResult::kPending, "db01 (off from today  for 1380 min)"},
        {"end before start lasts 0 minutes", "2026-5-10 18:00:00", "2026-5-10 17:00:00",
         TimedNameResult::kPending, "db01 (off from today 18:00:00 for 0 min)"},
        {"end passed", "2026-5-10 08:00:00", "2026-5-10 11:59:59", TimedNameResult::kEnded, "db01"},
        {"end passed, start unreadable", "soon", "2026-5-9 00:00:00", TimedNameResult::kEnded,
         "db01"},
        {"end exactly now is still pending", "2026-5-10 11:00:00", "2026-5-10 12:00:00",
         TimedNameResult::kPending, "db01 (off from today 11:00:00 for 60 min)"},
        {"no end", "2026-5-10 13:00:00", std::nullopt, TimedNameResult::kNoWindow, "db01"},
        {"no start", std::nullopt, "2026-5-10 13:00:00", TimedNameResult::kNoWindow, "db01"},
        {"end unreadable", "2026-5-10 13:00:00", "tomorrow", TimedNameResult::kNoWindow, "db01"},
        {"empty end", "2026-5-10 13:00:00", "", TimedNameResult::kNoWindow, "db01"},
        {"start unreadable", "later", "2026-5-10 13:00:00", TimedNameResult::kNoWindow, "db01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string out = "db01";
        const TimedNameResult got = MakeTimedName("db01", c.start ? &*c.start : nullptr,
                                                  c.end ? &*c.end : nullptr, now, kTexts, out);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(out, c.name);
    }
}

TEST(TimedNameTest, OnlyTheLayoutNameStartMinutesIsFilledIn) {
    struct Case {
        const char* layout;
        bool ok;
        const char* want;
    };
    const Case cases[] = {
        {"%s %s %d", true, "n s 42"},
        {"%s（%s起停用%d分钟）", true, "n（s起停用42分钟）"},
        {"100%% %s/%s/%d%%", true, "100% n/s/42%"},
        {"%s %d %s", false, nullptr},
        {"%s %s", false, nullptr},
        {"%s %s %d %d", false, nullptr},
        {"%s %s %n", false, nullptr},
        {"%s %s %x", false, nullptr},
        {"%s %s %5d", false, nullptr},
        {"%-20s %s %d", false, nullptr},
        {"%s %s %d %", false, nullptr},
        {"%s %s %d %s", false, nullptr},
        {"%p %s %s %d", false, nullptr},
        {"", false, nullptr},
        {"plain text", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        std::string out = "untouched";
        EXPECT_EQ(FormatTimedName(c.layout, "n", "s", 42, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.want : "untouched");
    }
    // Texts holding conversions are copied, never interpreted.
    std::string out;
    ASSERT_TRUE(FormatTimedName("%s %s %d", "%s%n%d", "%x", -5, out));
    EXPECT_EQ(out, "%s%n%d %x -5");
}

TEST(TimedNameTest, ALayoutOfAnotherShapeShowsThePlainName) {
    const vorn::TimeFace now(2026, 5, 10, 12, 0, 0);
    const std::string start = "2026-5-10 13:00:00", end = "2026-5-10 14:00:00";
    std::string out;
    EXPECT_EQ(MakeTimedName("db01", &start, &end, now, {"%s %n %s", "a", "b"}, out),
              TimedNameResult::kPending);
    EXPECT_EQ(out, "db01");
}

class TimedNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        object_.m_strName = "db01";
        object_.m_props["zqname"] = PropertyValue("db01");
    }
    void TearDown() override { TreeData::SetClock(nullptr); }
    void Window(const char* start, const char* end) {
        object_.m_props["zq_starttime"] = PropertyValue(start);
        object_.m_props["zq_endtime"] = PropertyValue(end);
    }
    CCommObj object_{"127.0.0.1", 0, ""};
    TreeData node_;
};

TEST_F(TimedNodeTest, PendingWindowMarksObjectAndNode) {
    Window("2026-5-10 13:00:00", "2026-5-10 14:00:00");
    node_.UpdateFromObject(object_, vorn::TimeFace(2026, 5, 10, 12, 0, 0), kTexts);
    EXPECT_EQ(node_.GetName().str(), "db01 (off from today 13:00:00 for 60 min)");
    EXPECT_EQ(object_.m_nTimedDisable, 1);
    EXPECT_EQ(node_.m_bTimedName, 1);

    TreeData::ResetName(&node_, &object_);
    EXPECT_EQ(node_.GetName().str(), "db01");
    EXPECT_EQ(object_.m_nTimedDisable, 0);
    EXPECT_EQ(node_.m_bTimedName, 0);
}

// The server's clock decides, not the local one: a server ahead of the window's end clears the
// mark even though the local clock is well before it.
TEST_F(TimedNodeTest, ServerClockAheadOfTheEndClearsTheMark) {
    const vorn::TimeFace local = vorn::TimeFace::GetNowTime();
    const vorn::TimeFace end(local.GetTime() + 3600);
    Window("2020-1-1 00:00:00", end.Format().c_str());
    object_.m_nTimedDisable = 1;
    node_.SetName("old name");
    TreeData::SetClock([end] { return vorn::TimeFace(end.GetTime() + 60); });
    node_.UpdateFromObject(object_);
    EXPECT_EQ(node_.GetName().str(), "db01");
    EXPECT_EQ(object_.m_nTimedDisable, 0);
    EXPECT_EQ(node_.m_bTimedName, 0);
}

TEST_F(TimedNodeTest, MissingOrUnreadableTimesLeaveThePlainNameAndTheMark) {
    object_.m_nTimedDisable = 1;
    node_.SetName("old name");
    node_.UpdateFromObject(object_, vorn::TimeFace(2026, 5, 10, 12, 0, 0), kTexts);
    EXPECT_EQ(node_.GetName().str(), "db01");
    EXPECT_EQ(object_.m_nTimedDisable, 1);
    EXPECT_EQ(node_.m_bTimedName, 0);

    Window("2026-5-10 13:00:00", "whenever");
    node_.UpdateFromObject(object_, vorn::TimeFace(2026, 5, 10, 12, 0, 0), kTexts);
    EXPECT_EQ(node_.GetName().str(), "db01");
    EXPECT_EQ(object_.m_nTimedDisable, 1);
}

// The node shows its object's name from the object's own copy; only a timed name is a copy of
// the node's own, and the object's name is never touched.
TEST_F(TimedNodeTest, ThePlainNameIsTheObjectsCopyAndATimedNameTheNodesOwn) {
    struct Case {
        const char* start;  // null: no window
        const char* end;
        const char* shown;
    };
    const Case cases[] = {
        {nullptr, nullptr, "db01"},
        {"2026-5-10 13:00:00", "2026-5-10 14:00:00", "db01 (off from today 13:00:00 for 60 min)"},
        {"2026-5-9 13:00:00", "2026-5-9 14:00:00", "db01"},  // ended
        {"2026-5-10 13:00:00", "whenever", "db01"},
    };
    for (const Case& c : cases) {
        TreeData node;
        CCommObj object{"127.0.0.1", 0, ""};
        object.m_strName = "db01";
        object.m_props["zqname"] = PropertyValue("db01");
        if (c.start != nullptr) {
            object.m_props["zq_starttime"] = PropertyValue(c.start);
            object.m_props["zq_endtime"] = PropertyValue(c.end);
        }
        const CountedText before = object.m_strName;
        node.UpdateFromObject(object, vorn::TimeFace(2026, 5, 10, 12, 0, 0), kTexts);
        EXPECT_EQ(node.GetName().str(), c.shown);
        EXPECT_EQ(node.m_strName.SharesCopyWith(object.m_strName), std::string(c.shown) == "db01")
            << c.shown;
        EXPECT_TRUE(object.m_strName.SharesCopyWith(before)) << "the object's name was replaced";

        TreeData::ResetName(&node, &object);
        EXPECT_TRUE(node.m_strName.SharesCopyWith(object.m_strName));
        object.m_strName = "db02";  // a rename of the object leaves the node as it was
        EXPECT_EQ(node.GetName().str(), "db01");
    }
}

// The state-change thread renames a node while the user-interface thread reads its name and
// path: every read is one of the names, whole.
TEST(TreeDataNameTest, ReadsDuringRenamesSeeWholeNames) {
    TreeData parent, node;
    parent.SetName("Group");
    node.m_pParent = &parent;
    const CountedText plain("a plain name long enough to live outside any small buffer");
    const std::string timed = "a timed name, as long or longer, shown while a window is pending";
    node.SetName(plain);
    std::atomic<bool> done{false};
    std::thread renamer([&] {
        for (int n = 0; n < 20000; ++n) node.SetName(n % 2 ? CountedText(timed) : plain);
        done = true;
    });
    int reads = 0;
    while (!done || reads == 0) {
        const std::string name = node.GetName().str();
        ASSERT_TRUE(name == plain || name == timed) << name;
        const std::string path = TreeData::GetPath(&node).str();
        ASSERT_TRUE(path == "Group\\" + plain.str() || path == "Group\\" + timed) << path;
        ++reads;
    }
    renamer.join();
}

}  // namespace
