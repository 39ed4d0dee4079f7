// Management and monitor view groups in ZQ_INI: loading, numbering, in-place saves and deletes,
// and two consoles adding at once.
#include "console/core/view_groups.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "views_fixture.h"

namespace {

using ViewGroupsTest = ViewsFixture;

std::set<std::string> AsSet(const std::list<std::string>& names) {
    return std::set<std::string>(names.begin(), names.end());
}

TEST_F(ViewGroupsTest, LoadsTheStoredGroupsWithOptionsAndMembers) {
    ManageViewList manage;
    ASSERT_TRUE(LoadManageViews(manage, server, Key()));
    ASSERT_EQ(manage.size(), 1u);
    const ViewGroupData& group = *manage.front();
    EXPECT_EQ(group.zqId, 1);
    EXPECT_EQ(group.zqLable, "Core servers");
    EXPECT_EQ(group.zqShowType, 2);
    EXPECT_EQ(group.zqShowNoEach, 1);
    EXPECT_EQ(group.zqShowStr, 0);
    EXPECT_EQ(group.zqShowStateOrder, "3;2;1;5");
    EXPECT_EQ(AsSet(group.members), (std::set<std::string>{"1.SD.1", "1.SD.2"}));

    MonitorViewList monitor;
    ASSERT_TRUE(LoadMonitorViews(monitor, server, Key()));
    ASSERT_EQ(monitor.size(), 1u);
    EXPECT_EQ(monitor.front()->zqId, 1);
    EXPECT_EQ(monitor.front()->zqLable, "Database checks");
    EXPECT_EQ(monitor.front()->members,
              std::list<std::string>{"1.SD.2.SubMonitor.OracleSession_1"});
}

TEST_F(ViewGroupsTest, MissingOptionsReadAsTheirDefaults) {
    struct Case {
        const char* dropped;
        int showType, showStr, showNoEach;
        const char* stateOrder;
    } cases[] = {
        {"zqShowNoEach", 2, 0, 0, "3;2;1;5"},
        {"zqShowType", -1, 0, 1, "3;2;1;5"},
        {"zqShowStr", 2, -1, 1, "3;2;1;5"},
        {"zqShowStateOrder", 2, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SetInt("ManageView\\View7", "zqId", 7);
        SetInt("ManageView\\View7", "zqShowType", 2);
        SetInt("ManageView\\View7", "zqShowStr", 0);
        SetInt("ManageView\\View7", "zqShowNoEach", 1);
        SetText("ManageView\\View7", "zqShowStateOrder", "3;2;1;5");
        DropProperty("ManageView\\View7", c.dropped);
        ManageViewList list;
        ASSERT_TRUE(LoadManageViews(list, server, Key()));
        const ViewGroupData* seven = nullptr;
        for (ViewGroupData* group : list)
            if (group->zqId == 7) seven = group;
        ASSERT_NE(seven, nullptr) << c.dropped;
        EXPECT_EQ(seven->zqShowType, c.showType) << c.dropped;
        EXPECT_EQ(seven->zqShowStr, c.showStr) << c.dropped;
        EXPECT_EQ(seven->zqShowNoEach, c.showNoEach) << c.dropped;
        EXPECT_EQ(seven->zqShowStateOrder, c.stateOrder) << c.dropped;
        EXPECT_EQ(seven->zqLable, "") << c.dropped;
        EXPECT_TRUE(seven->members.empty()) << c.dropped;
    }
}

TEST_F(ViewGroupsTest, FirstGroupOnAServerWithoutTheRootGetsIdOne) {
    Drop("ManageView");
    Drop("MonitorView");
    ViewGroupData manage;
    manage.zqLable = "Edge";
    manage.members = {"1.SD.3"};
    ASSERT_TRUE(AddManageView(server, manage));
    EXPECT_EQ(manage.zqId, 1);
    EXPECT_EQ(IntAt("ManageView", "zqMaxId"), 1);
    EXPECT_EQ(IntAt("ManageView\\View1", "zqId"), 1);
    EXPECT_EQ(TextAt("ManageView\\View1", "zqLable"), "Edge");
    EXPECT_EQ(IntAt("ManageView\\View1", "zqShowType"), -1);
    EXPECT_EQ(SubKeys("ManageView\\View1"), std::list<std::string>{"1.SD.3"});

    MonitorGroupData monitor;
    monitor.zqLable = "Pings";
    ASSERT_TRUE(AddMonitorView(server, monitor));
    EXPECT_EQ(monitor.zqId, 1);
    EXPECT_EQ(IntAt("MonitorView", "zqMaxId"), 1);
    // No members: a key without sub-keys, loaded with an empty member list.
    EXPECT_TRUE(SubKeys("MonitorView\\View1").empty());
    MonitorViewList list;
    ASSERT_TRUE(LoadMonitorViews(list, server, Key()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front()->zqLable, "Pings");
    EXPECT_TRUE(list.front()->members.empty());
}

TEST_F(ViewGroupsTest, CounterMissingOnAnExistingRootGivesIdZero) {
    DropProperty("ManageView", "zqMaxId");
    ViewGroupData group;
    ASSERT_TRUE(AddManageView(server, group));
    EXPECT_EQ(group.zqId, 0);
    EXPECT_TRUE(Exists("ManageView\\View0"));
    // The counter is written past the groups already made above the new one (View1 is the
    // sample group), so the next one follows it.
    EXPECT_EQ(IntAt("ManageView", "zqMaxId"), 1);
    ViewGroupData next;
    ASSERT_TRUE(AddManageView(server, next));
    EXPECT_EQ(next.zqId, 2);
    EXPECT_EQ(IntAt("ManageView", "zqMaxId"), 2);
}

TEST_F(ViewGroupsTest, AddSkipsNumbersAnotherConsoleAlreadyTook) {
    // Another console made View2 and View3 but has not written the counter yet.
    Make("ManageView\\View2\\1.SD.4");
    Make("ManageView\\View3");
    ViewGroupData group;
    group.zqLable = "Mine";
    ASSERT_TRUE(AddManageView(server, group));
    EXPECT_EQ(group.zqId, 4);
    EXPECT_EQ(IntAt("ManageView", "zqMaxId"), 4);
    // The other console's group is untouched.
    EXPECT_EQ(SubKeys("ManageView\\View2"), std::list<std::string>{"1.SD.4"});
    EXPECT_EQ(TextAt("ManageView\\View2", "zqLable"), "<missing>");
}

TEST_F(ViewGroupsTest, TwoConsolesAddingAtOnceGetDistinctGroups) {
    constexpr int kEach = 12;
    std::vector<std::vector<int>> ids(2);
    std::vector<std::thread> consoles;
    for (int c = 0; c < 2; ++c) {
        consoles.emplace_back([&, c] {
            for (int i = 0; i < kEach; ++i) {
                ViewGroupData group;
                group.zqLable = "console" + std::to_string(c) + "-" + std::to_string(i);
                if (AddManageView(server, group)) ids[c].push_back(group.zqId);
            }
        });
    }
    for (auto& t : consoles) t.join();
    std::set<int> all;
    for (const auto& one : ids) {
        EXPECT_EQ(one.size(), static_cast<std::size_t>(kEach));
        all.insert(one.begin(), one.end());
    }
    EXPECT_EQ(all.size(), 2u * kEach);
    EXPECT_EQ(IntAt("ManageView", "zqMaxId"), *all.rbegin());
    // Every group kept the label of the console that made it.
    for (int c = 0; c < 2; ++c) {
        for (std::size_t i = 0; i < ids[c].size(); ++i) {
            EXPECT_EQ(TextAt("ManageView\\View" + std::to_string(ids[c][i]), "zqLable"),
                      "console" + std::to_string(c) + "-" + std::to_string(i));
        }
    }
}

TEST_F(ViewGroupsTest, SaveRewritesTheGroupInPlace) {
    ManageViewList list;
    ASSERT_TRUE(LoadManageViews(list, server, Key()));
    ViewGroupData& group = *list.front();
    group.zqLable = "Core and edge";
    group.zqShowType = 5;
    group.members = {"1.SD.2", "1.SD.3", "1.SD.3"};
    ASSERT_TRUE(SaveManageView(server, group));
    EXPECT_EQ(AsSet(SubKeys("ManageView\\View1")), (std::set<std::string>{"1.SD.2", "1.SD.3"}));
    EXPECT_EQ(TextAt("ManageView\\View1", "zqLable"), "Core and edge");
    EXPECT_EQ(IntAt("ManageView\\View1", "zqShowType"), 5);

    MonitorViewList monitors;
    ASSERT_TRUE(LoadMonitorViews(monitors, server, Key()));
    monitors.front()->members = {"1.SD.1.SubMonitor.Ping_1"};
    ASSERT_TRUE(SaveMonitorView(server, *monitors.front()));
    EXPECT_EQ(SubKeys("MonitorView\\View1"), std::list<std::string>{"1.SD.1.SubMonitor.Ping_1"});
    EXPECT_EQ(TextAt("MonitorView\\View1", "zqLable"), "Database checks");
}

TEST_F(ViewGroupsTest, FailedSaveKeepsEveryOldMember) {
    struct Case {
        const char* root;
        bool manage;
    } cases[] = {{"ManageView\\View1", true}, {"MonitorView\\View1", false}};
    for (const Case& c : cases) {
        std::set<std::string> before = AsSet(SubKeys(c.root));
        // The second new member is a name no key can have.
        std::list<std::string> members = {"1.SD.4", std::string(300, 'x')};
        bool saved;
        if (c.manage) {
            ViewGroupData group;
            group.zqId = 1;
            group.members = members;
            saved = SaveManageView(server, group);
        } else {
            MonitorGroupData group;
            group.zqId = 1;
            group.members = members;
            saved = SaveMonitorView(server, group);
        }
        before.insert("1.SD.4");  // made before the failure, and kept
        EXPECT_FALSE(saved) << c.root;
        EXPECT_EQ(AsSet(SubKeys(c.root)), before) << c.root;
    }
}

TEST_F(ViewGroupsTest, SaveAndDeleteOfAGroupGoneElsewhereFailWithoutWriting) {
    ViewGroupData manage;
    manage.zqId = 9;
    manage.members = {"1.SD.1"};
    EXPECT_FALSE(SaveManageView(server, manage));
    EXPECT_FALSE(WriteManageViewOptions(server, manage));
    EXPECT_FALSE(DeleteManageView(server, manage));
    EXPECT_EQ(SubKeys("ManageView"), std::list<std::string>{"View1"});

    MonitorGroupData monitor;
    monitor.zqId = 9;
    EXPECT_FALSE(SaveMonitorView(server, monitor));
    EXPECT_EQ(SubKeys("MonitorView"), std::list<std::string>{"View1"});
    // The record is freed even though its key was not there (the sanitizer sees a leak or a
    // double free otherwise).
    EXPECT_FALSE(DeleteMonitorView(server, new MonitorGroupData{9, "gone", {}}));
    EXPECT_EQ(SubKeys("MonitorView"), std::list<std::string>{"View1"});
}

TEST_F(ViewGroupsTest, DeleteRemovesTheGroupWithItsMembers) {
    ViewGroupData manage;
    manage.zqId = 1;
    EXPECT_TRUE(DeleteManageView(server, manage));
    EXPECT_FALSE(Exists("ManageView\\View1"));
    EXPECT_FALSE(Exists("ManageView\\View1\\1.SD.1"));
    EXPECT_TRUE(DeleteMonitorView(server, new MonitorGroupData{1, "Database checks", {}}));
    EXPECT_FALSE(Exists("MonitorView\\View1"));
}

}  // namespace
