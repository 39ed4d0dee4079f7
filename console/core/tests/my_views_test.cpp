// My views and hand-tailored views of one operator: loading with their panes and chart windows,
// numbering, reloads that keep identities, in-place saves and the stored pane order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

#include "console/core/handtailor.h"
#include "console/core/my_view.h"
#include "views_fixture.h"

namespace {

using MyViewsTest = ViewsFixture;
using HandtailorTest = ViewsFixture;

// Key listings are compared as sets, so a test does not depend on the order in which the store
// names the sub-keys. A name listed twice would not show here.
std::set<std::string> AsSet(const std::list<std::string>& names) {
    return std::set<std::string>(names.begin(), names.end());
}

// A result of 1 does not mean that views were found, since a user without views gets 1 as well, so
// the list is checked too before callers take its front. The asserts need a function returning
// void, and a failed one leaves this helper but not the test that called it.
void LoadFor(MyViewList& list, const std::string& user, void*& key, const std::string& server) {
    list.m_strUserId = user;
    ASSERT_EQ(LoadMyViews(list, key, server), 1);
    ASSERT_FALSE(list.m_views.empty());
}

// Expects the stored values of both sample views, numbers 0 and 1, in list order. The size is
// asserted before front and back are used, as both are undefined on an empty list.
TEST_F(MyViewsTest, LoadsTheStoredViewWithPanesAndChart) {
    MyViewList list;
    list.m_strUserId = "1";
    ASSERT_EQ(LoadMyViews(list, Key(), server), 1);
    ASSERT_EQ(list.m_views.size(), 2u);
    const HqMyView& view = *list.m_views.front();
    EXPECT_EQ(view.m_strUserId, "1");
    EXPECT_EQ(view.m_nNumber, 0);
    EXPECT_EQ(view.m_strLabel, "Morning round");
    EXPECT_EQ(view.m_strRemark, "Checked before nine");
    EXPECT_EQ(view.m_nWindowStyle, 3);
    EXPECT_EQ(view.m_nInterval, 60);
    EXPECT_EQ(view.m_windowList, IdentityWindowSlots());
    ASSERT_EQ(view.m_windows.size(), 3u);
    // Each tuple is view type, view id and window number, held in a set because the load order of
    // the panes is not part of the check. {5, -1, 4} is the chart's pane: its window number 4 is
    // also the key of its chart in m_charts.
    std::set<std::tuple<int, int, int>> panes;
    for (const auto& window : view.m_windows)
        panes.insert({window->m_nViewType, window->m_nViewId, window->m_nWindowNum});
    EXPECT_EQ(panes, (std::set<std::tuple<int, int, int>>{{2, 1, 0}, {1, 1, 3}, {5, -1, 4}}));
    ASSERT_EQ(view.m_charts.count(4), 1u);
    const CHandtaillor& chart = *view.m_charts.at(4);
    EXPECT_EQ(chart.MonitorID, "1.SD.1.SubMonitor.Ping_1");
    EXPECT_EQ(chart.ShowLabel2, chart.ShowLabel);  // stored empty
    EXPECT_EQ(chart.TChartType, 0);

    // The second view holds one window of every kind, the chart's among them.
    const HqMyView& wall = *list.m_views.back();
    EXPECT_EQ(wall.m_nNumber, 1);
    EXPECT_EQ(wall.m_strLabel, "Wall screen");
    EXPECT_EQ(wall.m_nWindowStyle, 15);
    // The string id joins the tuple here because the id number is -1 in all six windows; types 3,
    // 4 and 6 carry what they show in m_strId instead.
    std::set<std::tuple<int, int, std::string, int>> windows;
    for (const auto& window : wall.m_windows)
        windows.insert(
            {window->m_nViewType, window->m_nViewId, window->m_strId, window->m_nWindowNum});
    EXPECT_EQ(windows,
              (std::set<std::tuple<int, int, std::string, int>>{{2, -1, "", 0},
                                                                {1, -1, "", 1},
                                                                {3, -1, "net.zip", 2},
                                                                {4, -1, "Topo.1", 3},
                                                                {6, -1, "Logic.SD.1", 4},
                                                                {5, -1, "", 5}}));
    ASSERT_EQ(wall.m_charts.count(5), 1u);
    EXPECT_EQ(wall.m_charts.at(5)->ShowLabel2, "Oracle ping");
}

// AddMyView returns the number it gave, and 0 is a valid one, so its result must not be tested as
// true or false. Numbers run 0, 1, 2 here: the second view is deleted before the third is added,
// yet 1 is not given out again because deleting does not turn the counter back.
TEST_F(MyViewsTest, FirstViewOfAUserGetsNumberZeroAndNumbersAreNotReused) {
    MyViewList list;
    list.m_strUserId = "7";
    ASSERT_EQ(LoadMyViews(list, Key(), server), 1);  // no views: the listing fails
    EXPECT_TRUE(list.m_views.empty());

    HqMyView first;
    first.m_strUserId = "7";
    first.m_strLabel = "Night";
    first.m_nWindowStyle = 2;
    ASSERT_EQ(AddMyView(first, Key(), server), 0);
    // zqMaxId holds the next number to try, not the highest in use: after view 0 it reads 1.
    EXPECT_EQ(IntAt("MyView\\user_7", "zqMaxId"), 1);
    EXPECT_EQ(IntAt("MyView\\user_7\\View0", "zqId"), 0);
    // The stored order of my views ends with a dash, while that of the hand-tailored views further
    // down does not. The two formats have to stay apart.
    EXPECT_EQ(TextAt("MyView\\user_7\\View0", "WindowList"),
              "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-");
    EXPECT_EQ(IntAt("MyView\\user_7\\View0", "interval"), 30);
    EXPECT_EQ(TextAt("MyView\\user_7\\View0", "zqLable"), "Night");

    HqMyView second;
    second.m_strUserId = "7";
    ASSERT_EQ(AddMyView(second, Key(), server), 1);
    // The delete gets no number of its own, so it relies on the one AddMyView left in the view.
    // Deleting the same view again returns false, as its key is gone.
    ASSERT_TRUE(DeleteMyView(second, server));
    EXPECT_FALSE(DeleteMyView(second, server));
    HqMyView third;
    third.m_strUserId = "7";
    EXPECT_EQ(AddMyView(third, Key(), server), 2);
}

// The sample's views 0 and 1 leave the counter at 2. With View2 already there the add moves on to
// 3 and writes 4 as the next number, instead of filling in the key that someone else made.
TEST_F(MyViewsTest, AddSkipsANumberAnotherConsoleJustMade) {
    Make("MyView\\user_1\\View2");  // made elsewhere, counter not yet written
    HqMyView view;
    view.m_strUserId = "1";
    EXPECT_EQ(AddMyView(view, Key(), server), 3);
    EXPECT_EQ(IntAt("MyView\\user_1", "zqMaxId"), 4);
    // View2 was made without a zqId, and IntAt gives -999 for a value that is not there. Any other
    // number would mean the add had written into that key.
    EXPECT_EQ(IntAt("MyView\\user_1\\View2", "zqId"), -999);  // the other view untouched
}

TEST_F(MyViewsTest, ReloadKeepsSurvivingViewsAndDropsDeletedOnes) {
    MyViewList list;
    list.m_strUserId = "1";
    LoadMyViews(list, Key(), server);
    ASSERT_EQ(list.m_views.size(), 2u);
    // These pointers are kept across the reloads below: a reload has to refresh the same objects,
    // because pages may hold on to them.
    HqMyView* kept = list.m_views.front();
    HqMyView* wall = list.m_views.back();

    HqMyView other;  // added by another workstation
    other.m_strUserId = "1";
    other.m_strLabel = "Other";
    ASSERT_EQ(AddMyView(other, Key(), server), 2);
    SetText("MyView\\user_1\\View0", "zqLable", "Renamed elsewhere");
    LoadMyViews(list, Key(), server);
    ASSERT_EQ(list.m_views.size(), 3u);
    EXPECT_EQ(list.m_views.front(), kept);
    EXPECT_EQ(kept->m_strLabel, "Renamed elsewhere");
    EXPECT_EQ(kept->m_windows.size(), 3u);  // read again, not doubled
    HqMyView* found = nullptr;
    ASSERT_TRUE(FindMyViewByNumber(list, 2, found));
    EXPECT_EQ(found->m_strLabel, "Other");

    ASSERT_TRUE(DeleteMyView(*kept, server));
    LoadMyViews(list, Key(), server);
    // Pointers are compared, not contents: the two survivors must be the very objects seen before,
    // still in number order 1, 2.
    EXPECT_EQ(list.m_views, (std::list<HqMyView*>{wall, found}));
    EXPECT_FALSE(FindMyViewByNumber(list, 0, found));
    // A page still holding the vanished view may read it.
    EXPECT_EQ(kept->m_strLabel, "Renamed elsewhere");
}

TEST_F(MyViewsTest, StoredPaneOrderIsReadAsAPermutationOrNotAtAll) {
    // The swapped order is written "1-0-2-...-24-". Its closing dash matters for the second case:
    // without it, adding "30-31-" would turn the last value into 2430.
    WindowSlots swapped = IdentityWindowSlots();
    std::swap(swapped[0], swapped[1]);
    std::string all = FormatWindowList(swapped);
    // Values past the 25th are ignored, so 30 and 31 do no harm there. Among the first 25, a value
    // outside 0 to 24 or one that occurs twice discards the whole order, even when it is just the
    // last, as with 99. A short list is no error: "1-0-" sets slots 0 and 1, and slot 2 onwards
    // stay as they are.
    struct Case {
        const char* name;
        std::string stored;
        WindowSlots expected;
    } cases[] = {
        {"swapped", all, swapped},
        {"more than 25 values", all + "30-31-", swapped},
        {"empty", "", IdentityWindowSlots()},
        {"out of range", "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-99-",
         IdentityWindowSlots()},
        {"repeated", "0-0-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-",
         IdentityWindowSlots()},
        {"negative", "-1-0-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-",
         IdentityWindowSlots()},
        {"short", "1-0-", swapped},  // the other slots keep their order
    };
    for (const Case& c : cases) {
        SetText("MyView\\user_1\\View0", "WindowList", c.stored);
        // A fresh view for each case, so that an order read in an earlier case cannot pass for the
        // result of this one.
        HqMyView view;
        view.m_strUserId = "1";
        view.m_nNumber = 0;
        // The path names the user's key; the view's own key below it follows from m_nNumber.
        LoadMyView(view, Key(), "MyView\\user_1");
        EXPECT_EQ(view.m_windowList, c.expected) << c.name;
    }
}

// Child9 has a MonitorID but none of the other chart values, so reading it fails. Neither a pane
// nor a chart may be added then; a pane of number 9 without its chart would break the pairing by
// window number.
TEST_F(MyViewsTest, ChartThatDoesNotReadAddsNoWindow) {
    Make("MyView\\user_1\\View0\\Child9");
    SetText("MyView\\user_1\\View0\\Child9", "MonitorID", "1.SD.3.SubMonitor.Ping_1");
    HqMyView view;
    view.m_strUserId = "1";
    view.m_nNumber = 0;
    LoadMyView(view, Key(), "MyView\\user_1");
    EXPECT_EQ(view.m_windows.size(), 3u);
    EXPECT_EQ(view.m_charts.size(), 1u);
    EXPECT_EQ(view.m_charts.count(4), 1u);
}

TEST_F(MyViewsTest, AddStoresPanesAndChartWindows) {
    HqMyView view;
    view.m_strUserId = "1";
    view.m_nWindowStyle = 4;
    auto pane = std::make_unique<MyViewWindow>();
    pane->m_nViewType = 6;
    pane->m_strId = "maps\\main";
    pane->m_nWindowNum = 2;
    view.m_windows.push_back(std::move(pane));
    // A chart window has two halves in memory, a pane of type 5 and an entry in m_charts, joined
    // by the number 7. In the store they become one key, Child7, and there is no View7; loading
    // makes both halves again from it.
    auto chartPane = std::make_unique<MyViewWindow>();
    chartPane->m_nViewType = 5;
    chartPane->m_nWindowNum = 7;
    view.m_windows.push_back(std::move(chartPane));
    auto chart = std::make_unique<CHandtaillor>();
    chart->WindowNum = 7;
    chart->MonitorID = "1.SD.3.SubMonitor.Ping_1";
    chart->Color = 0x00ff00;
    view.m_charts[7] = std::move(chart);

    ASSERT_EQ(AddMyView(view, Key(), server), 2);
    EXPECT_EQ(AsSet(SubKeys("MyView\\user_1\\View2")), (std::set<std::string>{"View2", "Child7"}));
    // The inner View2 is the pane with window number 2, the outer one is view number 2. The two
    // numbers agree by chance.
    EXPECT_EQ(IntAt("MyView\\user_1\\View2\\View2", "ViewType"), 6);
    EXPECT_EQ(TextAt("MyView\\user_1\\View2\\View2", "StrId"), "maps\\main");
    EXPECT_EQ(IntAt("MyView\\user_1\\View2\\Child7", "Color"), 0x00ff00);

    HqMyView back;
    back.m_strUserId = "1";
    back.m_nNumber = 2;
    LoadMyView(back, Key(), "MyView\\user_1");
    ASSERT_EQ(back.m_windows.size(), 2u);
    ASSERT_EQ(back.m_charts.count(7), 1u);
    EXPECT_EQ(back.m_charts.at(7)->MonitorID, "1.SD.3.SubMonitor.Ping_1");
}

TEST_F(MyViewsTest, SaveRewritesTheViewInPlace) {
    MyViewList list;
    LoadFor(list, "1", Key(), server);
    HqMyView& view = *list.m_views.front();
    view.m_strLabel = "Evening round";
    view.m_nInterval = 120;
    // Swapping slots 3 and 4 is what makes the stored order below read "0-1-2-4-3-5-...".
    std::swap(view.m_windowList[3], view.m_windowList[4]);
    // Pane 3 goes, pane 0 shows the monitor view now; the chart stays.
    std::erase_if(view.m_windows, [](const auto& w) { return w->m_nWindowNum == 3; });
    for (auto& window : view.m_windows)
        if (window->m_nWindowNum == 0) window->m_nViewType = 1;
    ASSERT_EQ(SaveMyView(view, server), 0);
    // The save has to remove keys as well as write them: View3 of the erased pane must be gone, or
    // the next load would bring the pane back.
    EXPECT_EQ(AsSet(SubKeys("MyView\\user_1\\View0")), (std::set<std::string>{"View0", "Child4"}));
    EXPECT_EQ(IntAt("MyView\\user_1\\View0\\View0", "ViewType"), 1);
    EXPECT_EQ(IntAt("MyView\\user_1\\View0", "interval"), 120);
    EXPECT_EQ(TextAt("MyView\\user_1\\View0", "zqLable"), "Evening round");
    EXPECT_EQ(TextAt("MyView\\user_1\\View0", "WindowList"),
              "0-1-2-4-3-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24-");
    EXPECT_EQ(TextAt("MyView\\user_1\\View0\\Child4", "MonitorID"), "1.SD.1.SubMonitor.Ping_1");

    // Deleted by another workstation: the save makes it again under its number.
    Drop("MyView\\user_1\\View0");
    ASSERT_EQ(SaveMyView(view, server), 0);
    EXPECT_EQ(AsSet(SubKeys("MyView\\user_1\\View0")), (std::set<std::string>{"View0", "Child4"}));
    EXPECT_EQ(IntAt("MyView\\user_1\\View0", "zqId"), 0);
}

// Both panes would be stored as View3. The twin stands last in the list, so the stored pane has
// the key by then and the save reports -1. The type read back is 1, from the sample, and not the
// twin's 6.
TEST_F(MyViewsTest, TwoPanesWithOneWindowNumberFailTheSave) {
    MyViewList list;
    LoadFor(list, "1", Key(), server);
    HqMyView& view = *list.m_views.front();
    auto twin = std::make_unique<MyViewWindow>();
    twin->m_nViewType = 6;
    twin->m_nWindowNum = 3;
    view.m_windows.push_back(std::move(twin));
    EXPECT_EQ(SaveMyView(view, server), -1);
    // The first pane of number 3 holds the key.
    EXPECT_EQ(IntAt("MyView\\user_1\\View0\\View3", "ViewType"), 1);
}

TEST_F(HandtailorTest, LoadsTheStoredViewWithItsCharts) {
    CHandtailorSet set;
    ASSERT_TRUE(LoadHandtailorSet(set, server, Key()));
    // The load is given no user; the name follows the user id of the host, which the next test
    // changes to 7.
    EXPECT_EQ(set.m_strName, "Hand\\user_1");
    ASSERT_EQ(set.m_views.size(), 1u);
    const CHandtailorReport& view = *set.m_views.front();
    EXPECT_EQ(view.m_nId, 1);
    EXPECT_EQ(view.m_strLabel, "Oracle load");
    EXPECT_EQ(view.m_nInterval, 45);
    EXPECT_EQ(view.m_nWindowStyle, 4);
    WindowSlots swapped = IdentityWindowSlots();
    std::swap(swapped[0], swapped[1]);
    EXPECT_EQ(view.m_windowList, swapped);
    // The sample's four charts, one per pane of the four-pane layout.
    ASSERT_EQ(view.m_windows.size(), 4u);
    // Keyed by window number, so two charts sharing a pane would leave fewer than four entries,
    // which the size of m_windows alone would not show. The assert also keeps the at calls below
    // from throwing.
    std::map<int, const CHandtaillor*> charts;
    for (const auto& chart : view.m_windows) charts[chart->WindowNum] = chart.get();
    ASSERT_EQ(charts.size(), 4u) << "one chart per pane";
    EXPECT_EQ(charts.at(0)->ShowLabel2, "Oracle");
    EXPECT_EQ(charts.at(0)->timeSpan, 4);
    EXPECT_EQ(charts.at(1)->MonitorID, "1.SD.1.SubMonitor.Cpu_1");
    EXPECT_EQ(charts.at(1)->ShowLabel2, charts.at(1)->ShowLabel) << "stored empty";
    EXPECT_EQ(charts.at(2)->MonitorID, "1.SD.1.SubMonitor.Ping_1");
    EXPECT_EQ(charts.at(2)->ShowLabel2, "Ping");
    EXPECT_EQ(charts.at(3)->ShowLabel2, "Cpu now");
}

// Hand-tailored ids start at 1, unlike the numbers of my views, which start at 0. HandtailorMax is
// the next id to try, hence 2 after the first add.
TEST_F(HandtailorTest, FirstViewOfAUserIsTailor01WithItsCharts) {
    host_.userId = "7";
    CHandtailorReport view;
    view.m_strLabel = "Mine";
    auto chart = std::make_unique<CHandtaillor>();
    chart->WindowNum = 3;
    chart->MonitorID = "1.SD.1.SubMonitor.Ping_1";
    view.m_windows.push_back(std::move(chart));
    ASSERT_TRUE(AddHandtailorReport(view, server));
    EXPECT_EQ(view.m_nId, 1);
    EXPECT_EQ(IntAt("Hand\\user_7", "HandtailorMax"), 2);
    EXPECT_EQ(IntAt("Hand\\user_7\\tailor01", "HandtailorId"), 1);
    EXPECT_EQ(TextAt("Hand\\user_7\\tailor01", "WindowList"),
              "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24");
    EXPECT_EQ(IntAt("Hand\\user_7\\tailor01", "Interval"), 30);
    EXPECT_EQ(TextAt("Hand\\user_7\\tailor01", "Label"), "Mine");
    EXPECT_EQ(TextAt("Hand\\user_7\\tailor01\\Child3", "MonitorID"), "1.SD.1.SubMonitor.Ping_1");

    // Ids go on: 12 is tailor012, never tailor12.
    SetInt("Hand\\user_7", "HandtailorMax", 12);
    CHandtailorReport twelfth;
    ASSERT_TRUE(AddHandtailorReport(twelfth, server));
    EXPECT_EQ(twelfth.m_nId, 12);
    EXPECT_TRUE(Exists("Hand\\user_7\\tailor012"));
}

TEST_F(HandtailorTest, AddSkipsAnIdAnotherConsoleJustMade) {
    Make("Hand\\user_1\\tailor02");  // made elsewhere, HandtailorMax still 2
    CHandtailorReport view;
    ASSERT_TRUE(AddHandtailorReport(view, server));
    EXPECT_EQ(view.m_nId, 3);
    EXPECT_EQ(IntAt("Hand\\user_1", "HandtailorMax"), 4);
}

// One key for each filter: "notes" has an id but not the tailor name, tailor07 has the name but no
// id. Either one slipping through would make the list longer than 1.
TEST_F(HandtailorTest, LoaderSkipsOtherKeysAndViewsWithoutId) {
    Make("Hand\\user_1\\notes");
    SetInt("Hand\\user_1\\notes", "HandtailorId", 5);
    Make("Hand\\user_1\\tailor07");  // no HandtailorId: an add that stopped half-way
    CHandtailorSet set;
    ASSERT_TRUE(LoadHandtailorSet(set, server, Key()));
    ASSERT_EQ(set.m_views.size(), 1u);
    EXPECT_EQ(set.m_views.front()->m_nId, 1);
}

TEST_F(HandtailorTest, ReloadKeepsSurvivingViewsAndDropsRemovedOnes) {
    CHandtailorSet set;
    ASSERT_TRUE(LoadHandtailorSet(set, server, Key()));
    CHandtailorReport* first = set.m_views.front();
    CHandtailorReport added;
    ASSERT_TRUE(AddHandtailorReport(added, server));
    ASSERT_TRUE(LoadHandtailorSet(set, server, Key()));
    ASSERT_EQ(set.m_views.size(), 2u);
    EXPECT_EQ(set.m_views.front(), first);
    EXPECT_EQ(first->m_windows.size(), 4u);  // read again, not doubled

    // Removed by another workstation.
    void* other = NoKey();
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", other, 8), 1);
    // The id is enough for the removal; label and charts need not be loaded. Remove leaves the
    // handle open, so it is closed here by the caller, unlike with SaveHandtailorReport.
    CHandtailorReport remote;
    remote.m_nId = 1;
    EXPECT_TRUE(remote.Remove(other));
    CloseCTHandle(other);
    ASSERT_TRUE(LoadHandtailorSet(set, server, Key()));
    ASSERT_EQ(set.m_views.size(), 1u);
    EXPECT_EQ(set.m_views.front()->m_nId, added.m_nId);
    EXPECT_EQ(first->m_strLabel, "Oracle load");  // still alive for a page holding it
}

TEST_F(HandtailorTest, SaveRewritesPropertiesAndLeavesChartsAlone) {
    CHandtailorSet set;
    ASSERT_TRUE(LoadHandtailorSet(set, server, Key()));
    CHandtailorReport& view = *set.m_views.front();
    view.m_strRemark = "Busy on Mondays";
    view.m_windowList = IdentityWindowSlots();
    // The charts are cleared in memory to show that the save does not carry this over: Child0 to
    // Child3 must still be in the store.
    view.m_windows.clear();
    void* own = NoKey();
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", own, 8), 1);
    ASSERT_TRUE(SaveHandtailorReport(view, own));
    EXPECT_EQ(own, NoKey());  // the save closes the handle it was given
    EXPECT_EQ(TextAt("Hand\\user_1\\tailor01", "Remark"), "Busy on Mondays");
    EXPECT_EQ(TextAt("Hand\\user_1\\tailor01", "WindowList"),
              "0-1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-19-20-21-22-23-24");
    EXPECT_EQ(AsSet(SubKeys("Hand\\user_1\\tailor01")),
              (std::set<std::string>{"Child0", "Child1", "Child2", "Child3"}));

    // Saving a hand-tailored view that is not in the store fails and makes no key, whereas
    // SaveMyView makes a missing view again. The handle is opened anew because the save before
    // closed it.
    CHandtailorReport gone;
    gone.m_nId = 9;
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", own, 8), 1);
    EXPECT_FALSE(SaveHandtailorReport(gone, own));
    EXPECT_FALSE(Exists("Hand\\user_1\\tailor09"));
}

}  // namespace
