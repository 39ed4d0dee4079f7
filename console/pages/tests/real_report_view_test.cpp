/*
 * Checks the real-time report in three layers: rules that need no window, rows built from the
 * document of monitored objects, and the report window with its list, timers, progress and
 * exports. A selection names a plug-in, an output and a scope; from it come the monitors to show,
 * the value columns and one row per monitor. Tests change values in the document between steps to
 * find out which step reads them again. Hooks record fetches, progress, notices and spreadsheet
 * exports in fixture members. The document has to be filled before a selection is bound, because
 * binding builds the rows at once unless the templates are still loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "console/common/progress_sender.h"
#include "console/controls/list_export.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "console/pages/report/hq_real_report_view.h"
#include "console/pages/report/real_report_rows.h"
#include "platform/threads.h"
#include "real_report_fixture.h"
#include "testing/temp_folder.h"

namespace real_report_test {
namespace {

using node_pages_test::NodePagesTest;

// ---- Rules apart from the window ----

TEST(RealReportRules, ValueColumnsFollowTheSelection) {
    CReturn latency, loss, status;
    latency.m_strName = "Latency";
    latency.m_strLabel = "Round trip";
    latency.m_strUnit = "ms";
    latency.m_strDataType = "double";
    loss.m_strName = "Loss";
    loss.m_strLabel = "Packet loss";
    loss.m_strUnit = "%";
    loss.m_strDataType = "int32";
    status.m_strName = "Status";
    status.m_strLabel = "Status";
    status.m_strDataType = "text";
    // The place in this list gives an output its number, counted from 1. A monitor's values hold
    // the state at index 0, so the number is also the index of the output's value.
    const std::list<CReturn*> returns{&latency, &loss, &status};
    struct Case {
        bool showAll;
        const char* param;
        std::vector<std::string> titles;
        std::vector<int> numbers;
    };
    // A column keeps the number of its output and not its own position: "loss" alone gives one
    // column with number 2, so it still reads the second value.
    const Case cases[] = {
        {true, "", {"Round trip(ms)", "Packet loss(%)", "Status"}, {1, 2, 3}},
        {false, "loss", {"Packet loss(%)"}, {2}},  // the name compares without case
        {false, "STATUS", {"Status"}, {3}},        // an empty unit: no parentheses
        {false, "Jitter", {}, {}},                 // no such output: no value column
        {true, "Jitter", {"Round trip(ms)", "Packet loss(%)", "Status"}, {1, 2, 3}},
    };
    // One cache serves all the cases, so each result has to hold whatever the earlier cases left
    // in it.
    CPluginLabelCache labels;
    for (const Case& c : cases) {
        RealTypeSelection selection;
        selection.showAllParam = c.showAll;
        selection.param = c.param;
        std::vector<std::string> titles;
        std::vector<int> numbers;
        // Where no column is returned both vectors stay empty, which is what the "Jitter" case
        // without show-all expects.
        for (const RealValueColumn& column : RealValueColumns(returns, selection, labels)) {
            titles.push_back(column.title);
            numbers.push_back(column.number);
        }
        EXPECT_EQ(titles, c.titles) << c.param;
        EXPECT_EQ(numbers, c.numbers) << c.param;
    }
}

TEST(RealReportRules, ValuesSortByTheirDefinitionsType) {
    struct Case {
        const char* text;
        const char* type;
        vorn::VariableData expected;
    };
    // Text that is no number sorts as 0 under "double" and is not refused, so such a row still has
    // a place in the order.
    const Case cases[] = {
        {"3.75", "double", vorn::VariableData(3.75)},
        {"3.75", "int32", vorn::VariableData(3)},  // a fraction under int32 sorts by its integer
        {"-12", "int32", vorn::VariableData(-12)},
        {"3.75", "text", vorn::VariableData("3.75")},
        {"abc", "double", vorn::VariableData(0.0)},
    };
    for (const Case& c : cases) {
        const vorn::VariableData value = RealValueSortValue(c.text, c.type);
        // The type is compared as well as the text, because a number and a string can print alike
        // and still sort differently.
        EXPECT_EQ(value.GetType(), c.expected.GetType()) << c.text << " " << c.type;
        EXPECT_EQ(VariableDataToString(value), VariableDataToString(c.expected))
            << c.text << " " << c.type;
    }
}

TEST(RealReportRules, ProgressMovesInFiftyStepsBelowNinetyNine) {
    // Covers the empty pass, passes with fewer monitors than steps, the edges at 49 and 50, and
    // one with far more monitors than steps.
    for (int count : {0, 1, 10, 49, 50, 100, 777, 100000}) {
        std::vector<int> percents;
        for (int n = 1; n <= count; ++n) {
            int percent = 0;
            // The return value tells whether the bar moves at monitor n; the percentage is used in
            // that case alone.
            if (RealProgressDue(n, count, percent)) percents.push_back(percent);
        }
        // Steps of 2 below 99 run 2, 4, up to 98, which makes 49 at most.
        EXPECT_LE(percents.size(), 49u) << count;
        for (std::size_t i = 0; i < percents.size(); ++i) {
            // The i-th report must be exactly 2 * (i + 1), so no step is skipped, repeated or sent
            // out of order, even when one monitor is worth more than 2 percent.
            EXPECT_EQ(percents[i], static_cast<int>(i + 1) * 2) << count;
            EXPECT_LT(percents[i], 99) << count;
        }
        // From 49 monitors on, the bar walks nearly all the way.
        if (count >= 49) {
            EXPECT_GE(percents.size(), 24u) << count;
        }
    }
}

// ---- Collection and rows over the document ----

class RealReportRowsTest : public RealReportTest {};

// Selects the Latency of "ping" under the given nodes, by default the branch office. A test that
// wants a column for each output sets showAllParam itself.
RealTypeSelection PingSelection(std::list<std::string> scope = {"1.SG.1"}) {
    RealTypeSelection selection;
    selection.pluginName = "ping";
    selection.param = "Latency";
    selection.scope = std::move(scope);
    return selection;
}

std::vector<std::string> Ids(const std::vector<TreeData*>& nodes) {
    std::vector<std::string> ids;
    for (TreeData* node : nodes) ids.push_back(node->GetId().GetString());
    // The tests do not depend on the order of collecting. The sort is by byte, so an expected list
    // has ids with "SD" before "SG" before "SubMonitor".
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(RealReportRowsTest, CollectsScopedMonitorsOfThePluginAndItsSubPlugins) {
    FillMonitors();
    CHqDataDocoment& document = controls_test::ObjectDocument::Document();
    // The snmp ping belongs here because the template names "ping" as what its plug-in is a
    // sub-plug-in of. The cpu load is left out for its plug-in, the web ping for its place under
    // 1.SG.3.
    const std::vector<std::string> branch{"1.SG.1.SD.2.SubMonitor.1",
                                          "1.SG.1.SG.2.SD.1.SubMonitor.1",
                                          "1.SG.1.SG.2.SD.1.SubMonitor.2", "1.SG.1.SubMonitor.9"};
    EXPECT_EQ(Ids(CollectRealMonitors(document, host_.treeFile, PingSelection())), branch);
    EXPECT_EQ(Ids(CollectRealMonitors(document, host_.treeFile, PingSelection({"1.SG.3"}))),
              std::vector<std::string>{"1.SG.3.SD.1.SubMonitor.1"});
    // An empty scope selects nothing; it does not mean the whole tree.
    EXPECT_TRUE(CollectRealMonitors(document, host_.treeFile, PingSelection({})).empty());
    // The plug-in name compares with case: "Ping" is not "ping".
    RealTypeSelection other = PingSelection();
    other.pluginName = "Ping";
    EXPECT_TRUE(CollectRealMonitors(document, host_.treeFile, other).empty());
    // Without a PluginData key nothing is collected.
    void* none = reinterpret_cast<void*>(-1);
    EXPECT_TRUE(CollectRealMonitors(document, none, PingSelection()).empty());
}

TEST_F(RealReportRowsTest, RowsShowPathDeviceStateAndValues) {
    FillMonitors();
    CHqDataDocoment& document = controls_test::ObjectDocument::Document();
    // The columns ask for values 1, 3 and 7. The monitor holds "1", "40.25", "12", "slow", so
    // index 1 gives "40.25", index 3 gives "slow", and 7 lies past the end and gives an empty
    // cell.
    const std::vector<RealValueColumn> columns{
        {"a", 1, "double"}, {"b", 3, "text"}, {"c", 7, "text"}};
    int fetched = 0;
    auto fetch = [&](CCommObj&) { ++fetched; };
    RealRowCells cells;
    ASSERT_TRUE(
        BuildRealRow(document, Node("1.SG.1.SG.2.SD.1.SubMonitor.2"), columns, fetch, cells));
    // The path joins the groups from the top down to the one that holds the device; the device's
    // own name goes into a separate cell.
    EXPECT_EQ(cells.groupPath, "Headquarters;Branch office;Floor 2");
    EXPECT_EQ(cells.device, "core-router");
    EXPECT_EQ(cells.name, "snmp ping");
    EXPECT_EQ(cells.displayState, 3);
    EXPECT_TRUE(cells.latestSet);
    EXPECT_EQ(cells.values, (std::vector<std::string>{"40.25", "slow", ""}));
    // The monitor already holds values, so there was nothing to fetch.
    EXPECT_EQ(fetched, 0);
    // A monitor straight under a group has no device: no path and no device name.
    ASSERT_TRUE(BuildRealRow(document, Node("1.SG.1.SubMonitor.9"), columns, fetch, cells));
    // The same cells object is used again, so these empty texts also show that nothing of the
    // previous row is left in it.
    EXPECT_EQ(cells.groupPath, "");
    EXPECT_EQ(cells.device, "");
    EXPECT_EQ(cells.displayState, 5);
    // A pass's device cache gives each monitor its own device's path.
    RealDeviceCache cache;
    for (const auto& [id, path, device] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"1.SG.1.SG.2.SD.1.SubMonitor.1", "Headquarters;Branch office;Floor 2", "core-router"},
             {"1.SG.1.SG.2.SD.1.SubMonitor.2", "Headquarters;Branch office;Floor 2", "core-router"},
             {"1.SG.1.SD.2.SubMonitor.1", "Headquarters;Branch office", "mail-server"},
             {"1.SG.1.SubMonitor.9", "", ""}}) {
        // The first two monitors share a device, the third has another and the last has none, so a
        // cached path that leaked into the next row would show up here.
        ASSERT_TRUE(BuildRealRow(document, Node(id), columns, fetch, cells, &cache));
        EXPECT_EQ(cells.groupPath, path) << id;
        EXPECT_EQ(cells.device, device) << id;
    }
    // A monitor whose latest value is a data line shows its pieces, labelled.
    SetValues("1.SG.1.SD.2.SubMonitor.1",
              {"1", "", "<$Float$><$Unit$>ms:Round trip=0.8<$data_line$><$Int$>:Hops=3"});
    ASSERT_TRUE(BuildRealRow(document, Node("1.SG.1.SD.2.SubMonitor.1"), columns, fetch, cells));
    // SetValues puts the state in front, so the data line is value 3 and fills the second column.
    // The piece with a unit shows it in parentheses, the one without a unit does not, and a comma
    // joins them.
    EXPECT_EQ(cells.values, (std::vector<std::string>{"1", "Round trip(ms)=0.8,Hops=3", ""}));
    // No object: the row is left as it is.
    TreeData orphan;
    orphan.SetId("1.SG.9.SD.9.SubMonitor.9");
    // The document has no object for this id, so false tells the caller that there is nothing to
    // show.
    EXPECT_FALSE(BuildRealRow(document, &orphan, columns, fetch, cells));
}

TEST_F(RealReportRowsTest, DisplayStateComesFromRollupAndIsStoredInTheNode) {
    FillMonitors();
    CHqDataDocoment& document = controls_test::ObjectDocument::Document();
    const char* id = "1.SG.1.SD.2.SubMonitor.1";
    struct Case {
        int raw;
        int shown;
    };
    // 0, 1, 2, 3 and 5 pass through unchanged, while 4 and 9 are shown as 0.
    for (const Case& c :
         {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{5, 5}, Case{9, 0}}) {
        Object(id)->m_nState = c.raw;
        // No case expects 77, so the check on the node below fails if the state is not written,
        // also where the expected state is 0.
        Node(id)->m_nState = 77;
        RealRowCells cells;
        // No fetch function is given. The monitor holds values, so none is called.
        ASSERT_TRUE(BuildRealRow(document, Node(id), {}, nullptr, cells));
        EXPECT_EQ(cells.displayState, c.shown) << c.raw;
        EXPECT_EQ(Node(id)->m_nState.load(), c.shown) << c.raw;
    }
}

TEST_F(RealReportRowsTest, OnlyAMonitorWithoutValuesIsFetched) {
    FillMonitors();
    CHqDataDocoment& document = controls_test::ObjectDocument::Document();
    std::vector<std::string> fetched;
    // Puts a state and one value into the object, in the layout that SetValues uses, so that the
    // next build finds something held.
    auto fetch = [&](CCommObj& object) {
        fetched.push_back(object.m_strId.GetString());
        object.Parts().m_values.push_back("1");
        object.Parts().m_values.push_back("99");
    };
    // An empty list leaves out the state as well, so the monitor holds no entry at all. That is
    // the condition for a fetch.
    SetValues("1.SG.1.SD.2.SubMonitor.1", {});
    // A monitor whose parent has no object is filled from what it holds: never fetched.
    SetValues("1.SG.1.SG.2.SD.1.SubMonitor.1", {});
    // Removes the object of the device but not its tree node, so the monitor below can still be
    // found and its row still gets built.
    ASSERT_TRUE(document.RemoveCommObj("1.SG.1.SG.2.SD.1"));
    RealRowCells cells;
    const std::vector<RealValueColumn> columns{{"a", 1, "double"}};
    for (const char* id :
         {"1.SG.1.SD.2.SubMonitor.1", "1.SG.1.SG.2.SD.1.SubMonitor.1", "1.SG.1.SubMonitor.9"})
        ASSERT_TRUE(BuildRealRow(document, Node(id), columns, fetch, cells));
    // Of the three monitors, one has lost its parent's object and one still holds values, which
    // leaves the mail ping.
    EXPECT_EQ(fetched, std::vector<std::string>{"1.SG.1.SD.2.SubMonitor.1"});
    // The values from the first fetch are held now, so the second build reads "99" and does not
    // fetch again.
    ASSERT_TRUE(BuildRealRow(document, Node("1.SG.1.SD.2.SubMonitor.1"), columns, fetch, cells));
    EXPECT_EQ(cells.values, std::vector<std::string>{"99"});
    EXPECT_EQ(fetched.size(), 1u);
}

TEST(RealReportRules, GroupPathRunsFromTheTopGroup) {
    // The nodes are linked upwards only. The path is found by following m_pParent, so no list of
    // children is needed.
    TreeData top, group, sub;
    top.m_nType = TreeData::kKindTopGroup;
    top.SetName(std::string("HQ"));
    group.m_nType = TreeData::kKindGroup;
    group.SetName(std::string("East"));
    group.m_pParent = &top;
    sub.m_nType = TreeData::kKindGroup;
    sub.SetName(std::string("Rack 4"));
    sub.m_pParent = &group;
    // Null gives an empty path, and the top group is a path of its own.
    EXPECT_EQ(RealGroupPath(nullptr), "");
    EXPECT_EQ(RealGroupPath(&top), "HQ");
    EXPECT_EQ(RealGroupPath(&sub), "HQ;East;Rack 4");
    // A group cut off from the tree is its own path.
    group.m_pParent = nullptr;
    EXPECT_EQ(RealGroupPath(&sub), "East;Rack 4");
}

// ---- The window ----

class RealReportViewTest : public RealReportTest {
protected:
    // Builds the view as the page with several reports does, below a strip of 30 pixels. Pass
    // false to get a window that exists but is not shown.
    std::unique_ptr<CHqRealReportView> MakeView(bool visible = true) {
        auto view = std::make_unique<CHqRealReportView>();
        // Counts the calls and supplies no values, so a test can prove that a fill needed no
        // fetch.
        view->Hooks().fetch = [this](CCommObj&) { ++fetches_; };
        view->Hooks().progress = [this](std::string_view text, LPARAM step) {
            progress_.emplace_back(std::string(text), step);
        };
        view->Hooks().notice = [this](const std::string& text) { notices_.push_back(text); };
        view->Hooks().exportExcel = [this](const std::string& title, CDSListCtrl& list) {
            excel_.push_back(title + ":" + std::to_string(list.GetItemCount()));
        };
        EXPECT_TRUE(view->Create(nullptr, "real",
                                 WS_CHILD | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0),
                                 CRect(0, 30, ScreenWidth(), ScreenHeight()), &parent, 2000));
        // The list is a child of the view, so it is created in a second step, once the view's
        // window exists.
        EXPECT_TRUE(view->CreateList(1500));
        Pump();
        return view;
    }
    // Reads the titles back from the list control, so the tests see what is displayed and not what
    // the view meant to set.
    std::vector<std::string> Headers(CHqRealReportView& view) {
        std::vector<std::string> out;
        for (int c = 0; c < view.List().GetColumnCount(); ++c) {
            LVCOLUMNA column{};
            char text[128] = {};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            // The size in bytes equals the number of characters here, as the text is char. It
            // bounds what the control may write into the buffer.
            column.cchTextMax = sizeof text;
            view.List().GetColumn(c, column);
            out.push_back(text);
        }
        return out;
    }
    // Finds the row by the node's address, which stays right after a sort has moved the rows.
    int RowOf(CHqRealReportView& view, const char* id) {
        return view.List().FindItemByData(reinterpret_cast<LPARAM>(Node(id)));
    }
    std::string Cell(CHqRealReportView& view, const char* id, int column) {
        return view.List().GetItemText(RowOf(view, id), column).GetString();
    }

    int fetches_ = 0;
    std::vector<std::pair<std::string, LPARAM>> progress_;
    std::vector<std::string> notices_;
    std::vector<std::string> excel_;
};

TEST_F(RealReportViewTest, AllValuesGetAColumnEachAndRowsFillThem) {
    FillMonitors();
    auto view = MakeView();
    RealTypeSelection selection = PingSelection();
    // Five fixed columns and one for each of the three outputs of "ping" make eight.
    selection.showAllParam = true;
    view->SetSelection(selection);
    EXPECT_EQ(Headers(*view), (std::vector<std::string>{Text(33437), Text(33274), Text(34518),
                                                        Text(34919), Text(34372), "Round trip(ms)",
                                                        "Packet loss(%)", "Status"}));
    ASSERT_EQ(view->List().GetItemCount(), 4);
    const char* snmp = "1.SG.1.SG.2.SD.1.SubMonitor.2";
    EXPECT_EQ(Cell(*view, snmp, 0), "Headquarters;Branch office;Floor 2");
    EXPECT_EQ(Cell(*view, snmp, 1), "core-router");
    EXPECT_EQ(Cell(*view, snmp, 2), "snmp ping");
    // The state column has no text; the state is shown by the image that is checked further down.
    EXPECT_EQ(Cell(*view, snmp, 3), "");
    // The time is the last check that Monitor() stored. The pattern comes from the text table, so
    // the expected text follows the language in use.
    EXPECT_EQ(Cell(*view, snmp, 4),
              vorn::TimeFace(2026, 12, 19, 8, 30, 0).FormatPattern(Text(185)));
    EXPECT_EQ(Cell(*view, snmp, 5), "40.25");
    EXPECT_EQ(Cell(*view, snmp, 6), "12");
    EXPECT_EQ(Cell(*view, snmp, 7), "slow");
    // The pointer is checked before use, because the lines below read the cell's fields.
    DSListItemData* state = view->List().GetCell(RowOf(*view, snmp), 3);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->m_bImageShown, 1);
    // The image number is the display state itself. The key names the dot's colour: state 3 is red
    // here, and the loose ping with state 5 is gray.
    EXPECT_EQ(state->m_nImage, 3);
    EXPECT_EQ(state->m_strImageKey, "DOT_S_RED");
    EXPECT_EQ(view->List().GetCell(RowOf(*view, "1.SG.1.SubMonitor.9"), 3)->m_strImageKey,
              "DOT_S_GRAY");
    EXPECT_EQ(Cell(*view, "1.SG.1.SubMonitor.9", 0), "");
    EXPECT_EQ(Cell(*view, "1.SG.1.SubMonitor.9", 1), "");
    EXPECT_EQ(fetches_, 0);
}

TEST_F(RealReportViewTest, AParamMatchingNothingLeavesFiveColumnsAndNoValues) {
    FillMonitors();
    auto view = MakeView();
    RealTypeSelection selection = PingSelection();
    selection.param = "Jitter";
    view->SetSelection(selection);
    // The param decides the value columns and nothing else; the rows depend on plug-in and scope,
    // so the four monitors stay.
    EXPECT_EQ(view->List().GetColumnCount(), 5);
    EXPECT_EQ(view->List().GetItemCount(), 4);
    EXPECT_TRUE(view->ValueColumns().empty());
}

TEST_F(RealReportViewTest, Int32ValuesSortByTheirIntegerPart) {
    FillMonitors();
    // Loss is the second value, so these rows show 3.9, 3.2 and 10. The snmp ping keeps the 12
    // that FillMonitors gave it.
    SetValues("1.SG.1.SD.2.SubMonitor.1", {"7", "3.9", "ok"});
    SetValues("1.SG.1.SG.2.SD.1.SubMonitor.1", {"7", "3.2", "ok"});
    SetValues("1.SG.1.SubMonitor.9", {"7", "10", "ok"});
    auto view = MakeView();
    RealTypeSelection selection = PingSelection();
    selection.param = "Loss";
    view->SetSelection(selection);
    // Column 5 is the single value column, after the five fixed ones; FALSE gives the ascending
    // order that is checked below.
    view->List().SortByColumn(5, FALSE);
    std::vector<std::string> order;
    for (int row = 0; row < view->List().GetItemCount(); ++row)
        order.push_back(view->List().GetItemText(row, 5).GetString());
    // 3.9 and 3.2 both sort as 3, before 10 and 12 (a text sort would put "10" first).
    ASSERT_EQ(order.size(), 4u);
    // The first two rows are not compared, since 3.9 and 3.2 tie at 3 and either may come first.
    EXPECT_EQ(order[2], "10");
    EXPECT_EQ(order[3], "12");
}

TEST_F(RealReportViewTest, ProgressStartsAndEndsWithTheThreadsTexts) {
    FillMonitors();
    auto view = MakeView();
    view->SetSelection(PingSelection());
    // Makes sure that the first and the last entry exist and are different ones before they are
    // read.
    ASSERT_GE(progress_.size(), 2u);
    // The view fills its list on the calling thread, so the id in its progress texts is that of
    // the test.
    const auto thread = static_cast<std::int64_t>(GetCurrentThreadId());
    EXPECT_EQ(progress_.front(),
              std::make_pair(FormatProgressText(Text(34313), thread), LPARAM(1)));
    EXPECT_EQ(progress_.back(),
              std::make_pair(FormatProgressText(Text(33568), thread), LPARAM(100)));
    // Looks at the entries between the first and the last. Writing i + 1 < size avoids subtracting
    // from an unsigned size.
    for (std::size_t i = 1; i + 1 < progress_.size(); ++i)
        EXPECT_EQ(progress_[i].first, std::to_string(thread));
}

TEST_F(RealReportViewTest, TimerRefreshesOnlyWhileVisible) {
    FillMonitors();
    auto view = MakeView(false);
    // The refresh timer runs from creation on, even for a hidden view; visibility is looked at
    // when it fires.
    EXPECT_TRUE(view->IsTimerRunning());
    view->SetSelection(PingSelection());
    const char* id = "1.SG.1.SD.2.SubMonitor.1";
    // Binding a selection fills the rows of a hidden view too, so it is the later refresh alone
    // that is held back.
    EXPECT_EQ(Cell(*view, id, 5), "7");
    SetValues(id, {"8.5", "0", "ok"});
    // The timer message is sent by hand, so the test does not wait for real time to pass.
    view->SendMessage(WM_TIMER, CHqRealReportView::kRefreshTimer, 0);
    EXPECT_EQ(Cell(*view, id, 5), "7");
    view->ShowWindow(SW_SHOW);
    Pump();
    view->SendMessage(WM_TIMER, CHqRealReportView::kRefreshTimer, 0);
    EXPECT_EQ(Cell(*view, id, 5), "8.5");
    // A refresh keeps the monitor set: a new matching monitor shows only after a rebuild.
    EXPECT_EQ(view->List().GetItemCount(), 4);
    // Destroying the window must stop the timer as well.
    view->DestroyWindow();
    EXPECT_FALSE(view->IsTimerRunning());
}

TEST_F(RealReportViewTest, AViewBoundWhileTheTemplatesLoadFillsWhenTheyHaveLoaded) {
    FillMonitors();
    // A plug-in only this test reads, so that no earlier read of its outputs is kept.
    Monitor("1.SG.1.SD.2.SubMonitor.1", "linkping", {"7", "0"});
    Monitor("1.SG.1.SubMonitor.9", "linkping", {"1.5", "2"});
    // The local template copy is still empty: no plug-in data yet.
    LocalTree empty;
    // The file opens but holds no data for any plug-in, which is not the same as having no file at
    // all.
    host_.treeFile = empty.File();
    // The hook below reads this by reference, so clearing it later is what ends the load for the
    // view. It is declared before the view and so outlives it.
    bool loading = true;
    auto view = MakeView();
    // Set before the selection is bound, because binding is when the view decides whether to wait.
    view->Hooks().templatesLoading = [&] { return loading; };
    RealTypeSelection selection = PingSelection();
    selection.pluginName = "linkping";
    selection.showAllParam = true;
    view->SetSelection(selection);
    // The fixed columns are there already. The value columns and the rows need plug-in data, so
    // they are left to the wait timer.
    EXPECT_EQ(view->List().GetColumnCount(), 5);
    EXPECT_EQ(view->List().GetItemCount(), 0);
    EXPECT_TRUE(view->IsWaitingForTemplates());
    // The copy filled, the load not over yet: the timer waits on.
    tree_->Put("PluginData", "linkping", {{"zqlabel", "Link ping"}});
    tree_->Put("PluginData", "linkping\\Output\\Latency",
               {{"zqlabel", "Round trip"}, {"zqdatatype", "double"}, {"zqunit", "ms"}});
    // The data went into the fixture's own tree, so the host has to be pointed back to that file
    // before the view can read it.
    host_.treeFile = tree_->File();
    view->SendMessage(WM_TIMER, CHqRealReportView::kTemplateWaitTimer, 0);
    EXPECT_EQ(view->List().GetItemCount(), 0);
    EXPECT_TRUE(view->IsWaitingForTemplates());
    // The load over: columns and rows are built once, and the wait ends.
    loading = false;
    view->SendMessage(WM_TIMER, CHqRealReportView::kTemplateWaitTimer, 0);
    EXPECT_FALSE(view->IsWaitingForTemplates());
    // The plug-in has a single output, so even show-all adds one column to the five. The second
    // value of each monitor has no output and gets no column.
    EXPECT_EQ(Headers(*view),
              (std::vector<std::string>{Text(33437), Text(33274), Text(34518), Text(34919),
                                        Text(34372), "Round trip(ms)"}));
    ASSERT_EQ(view->List().GetItemCount(), 2);
    EXPECT_EQ(Cell(*view, "1.SG.1.SD.2.SubMonitor.1", 5), "7");
    EXPECT_EQ(Cell(*view, "1.SG.1.SubMonitor.9", 5), "1.5");
    // The refresh timer is separate from the wait timer and goes on after the wait has ended.
    EXPECT_TRUE(view->IsTimerRunning());
    // A later tick changes nothing.
    view->SendMessage(WM_TIMER, CHqRealReportView::kTemplateWaitTimer, 0);
    EXPECT_EQ(view->List().GetColumnCount(), 6);
    EXPECT_EQ(view->List().GetItemCount(), 2);
    // Bound after the load: no wait at all.
    auto later = MakeView();
    later->Hooks().templatesLoading = [&] { return loading; };
    later->SetSelection(selection);
    EXPECT_FALSE(later->IsWaitingForTemplates());
    EXPECT_EQ(later->List().GetItemCount(), 2);
    later->DestroyWindow();
    view->DestroyWindow();
}

TEST_F(RealReportViewTest, ResetAndRebindShowsTheEditedType) {
    FillMonitors();
    auto view = MakeView();
    view->SetSelection(PingSelection());
    EXPECT_EQ(view->List().GetColumnCount(), 6);
    // Takes away the columns along with the rows, so the next selection starts from an empty list
    // and does not add to the old columns.
    view->ResetList();
    EXPECT_EQ(view->List().GetColumnCount(), 0);
    EXPECT_EQ(view->List().GetItemCount(), 0);
    RealTypeSelection edited = PingSelection({"1.SG.3"});
    edited.showAllParam = true;
    view->SetSelection(edited);
    // Show-all gives 5 + 3 columns, and 1.SG.3 holds one ping monitor.
    EXPECT_EQ(view->List().GetColumnCount(), 8);
    EXPECT_EQ(view->List().GetItemCount(), 1);
    // Another inclusion kind keeps the monitors the view had.
    view->ResetList();
    RealTypeSelection kept = PingSelection();
    // With this kind the view does not collect again. The scope given here would find four
    // monitors, yet the one from the previous selection stays.
    kept.includeType = 1;
    view->SetSelection(kept);
    EXPECT_EQ(view->List().GetItemCount(), 1);
}

TEST_F(RealReportViewTest, ExportsRefuseAnEmptyListAndWriteANewFile) {
    FillMonitors();
    auto view = MakeView();
    // No node has this id, so the scope matches nothing and the list stays empty.
    RealTypeSelection nothing = PingSelection({"1.SG.77"});
    view->SetSelection(nothing);
    view->ExportToExcel();
    view->ExportToText();
    // Each export has its own text for an empty list, given in the order of the two calls, and
    // neither goes on to write.
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(34557), Text(34506)}));
    EXPECT_TRUE(excel_.empty());
    notices_.clear();

    view->ResetList();
    view->SetSelection(PingSelection());
    tarvex_test::TempFolder folder("tarvex-real-export");
    const std::string path = folder.File("report.txt");
    std::string proposed;
    TextFileExportHooks hooks;
    hooks.chooseFile = [&](const std::string& name, std::string& out) {
        proposed = name;
        out = path;
        return true;
    };
    hooks.notice = [this](const std::string& text) { notices_.push_back(text); };
    // These hooks are shared state outside the view, so the former ones are kept and put back at
    // the end. The lambdas refer to locals of this test and must not remain set after it.
    const TextFileExportHooks before = SetTextFileExportHooks(hooks);
    // Without this check, a file that was there before could pass for the result of the export.
    ASSERT_FALSE(std::filesystem::exists(path));
    view->ExportToText();
    EXPECT_EQ(proposed, ProposedTextFileName(Text(34465)));
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Looks for a name and a value inside the text, so the test does not tie down separators or
    // column layout.
    EXPECT_NE(text.str().find("snmp ping"), std::string::npos);
    EXPECT_NE(text.str().find("40.25"), std::string::npos);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(33265)});
    // A file that cannot be written shows nothing.
    notices_.clear();
    hooks.chooseFile = [&](const std::string&, std::string& out) {
        // The folder in this path does not exist, so the file cannot be created although a name
        // was chosen.
        out = folder.File("missing/folder/report.txt");
        return true;
    };
    SetTextFileExportHooks(hooks);
    view->ExportToText();
    EXPECT_TRUE(notices_.empty());
    SetTextFileExportHooks(before);
    view->ExportToExcel();
    // The failed text export leaves the list as it was: all four rows are still there to export.
    EXPECT_EQ(excel_, std::vector<std::string>{Text(34465) + ":4"});
}

}  // namespace
}  // namespace real_report_test

namespace real_report_test {
namespace {

TEST_F(RealReportViewTest, ScreenshotsInEnglishAndChinese) {
    for (LCID language : {LCID(1033), LCID(2052)}) {
        UseLanguage(language);
        // Builds the objects again for each language, so the values changed below do not carry
        // over from one pass to the next.
        FillMonitors();
        // The web ping's status is a data line: the cell reads its labelled pieces.
        SetValues("1.SG.3.SD.1.SubMonitor.1",
                  {"2", "0", "<$Float$><$Unit$>ms:Round trip=2<$data_line$><$Int$>:Hops=4"});
        auto view = MakeView();
        RealTypeSelection selection = PingSelection({"1.SG.1", "1.SG.3"});
        selection.showAllParam = true;
        view->SetSelection(selection);
        // Four monitors from the branch office and one from the head office.
        EXPECT_EQ(view->List().GetItemCount(), 5);
        PageShot(language == 1033 ? "real_report_view_en" : "real_report_view_zh");
        // The window goes before the next pass creates its own with the same id under the same
        // parent.
        view->DestroyWindow();
    }
}

}  // namespace
}  // namespace real_report_test
