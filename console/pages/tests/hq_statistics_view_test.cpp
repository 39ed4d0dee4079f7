// The device-state statistics tab: its counting rules, wording and geometry by tables, then the
// window on the headless screen (refresh timer, rows and bars, the pie, the tree's notices,
// opening rows, exports, the type choice) with screenshots in English and Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "chart/chart.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/type_filter_request.h"
#include "console/controls/list_export.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/frame/t_chart.h"
#include "console/pages/report/device_state_counts.h"
#include "console/pages/report/hq_statistics_view.h"
#include "console/pages/report/statistics_geometry.h"
#include "group_tree_receiver.h"
#include "node_pages_fixture.h"
#include "platform/codepage.h"
#include "platform/control_factory.h"
#include "testing/temp_folder.h"

namespace hq_statistics_view_test {

using group_pages_test::GroupTreeReceiver;
using node_pages_test::NodePagesTest;

// ---- Rules without a window ----

// A small tree of its own: a group with a device of six monitors (every state class and two
// plug-in types) and an empty device.
struct CountTree {
    // The nodes point at one another and `plugins` is keyed by their addresses, so a CountTree
    // must stay where it was built and not be copied.
    TreeData group, device, empty;
    TreeData monitors[6];
    std::map<const TreeData*, std::string> plugins;

    CountTree() {
        group.m_nType = TreeData::kKindGroup;
        device.m_nType = empty.m_nType = TreeData::kKindDevice;
        Link(&device, &group);
        Link(&empty, &group);
        // State 1 is normal, 2 warning, 3 fault, and both 5 and 0 count as other. Even indexes
        // become Ping (states 1, 3, 0) and odd ones Cpu (2, 5). The last monitor, in state 1, gets
        // no plug-in name, so it counts only when no types are chosen.
        static const int kStates[6] = {1, 2, 3, 5, 0, 1};
        for (int i = 0; i < 6; ++i) {
            monitors[i].m_nType = TreeData::kKindMonitor;
            monitors[i].m_nState = kStates[i];
            Link(&monitors[i], &device);
            if (i != 5) plugins[&monitors[i]] = i % 2 == 0 ? "Ping" : "Cpu";
        }
    }
    // Sets both directions of the link: the child's parent pointer here, the parent's list of
    // children through AddChild.
    static void Link(TreeData* child, TreeData* parent) {
        child->m_pParent = parent;
        TreeData::AddChild(child, parent);
    }
    // The returned function holds a pointer to this tree, so the tree must outlive it. For a
    // monitor without a plug-in name it returns false and leaves *name as it was.
    PluginNameLookup Lookup() {
        return [this](const TreeData* monitor, std::string* name) {
            auto it = plugins.find(monitor);
            if (it == plugins.end()) return false;
            *name = it->second;
            return true;
        };
    }
};

TEST(DeviceStateCountsTest, MonitorsCountByStateClassAndChosenType) {
    CountTree tree;
    struct Case {
        std::vector<std::string> types;
        DeviceStateCounts expected;  // total, normal, warning, fault, other
    };
    // An empty choice means no restriction, so all six monitors count, including the one without a
    // plug-in name. Once types are chosen that one drops out: Ping and Cpu together give 3 + 2 =
    // 5. A type that no monitor has gives zeros.
    const Case cases[] = {
        {{}, {6, 2, 1, 1, 2}},
        {{"Ping"}, {3, 1, 0, 1, 1}},         // states 1, 3, 0
        {{"Cpu"}, {2, 0, 1, 0, 1}},          // states 2, 5
        {{"Ping", "Cpu"}, {5, 1, 1, 1, 2}},  // the monitor without a plug-in name is left out
        {{"Sql"}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        StatisticsTypeChoice choice;
        choice.Choose(c.types, false, {});
        DeviceStateCounts counts;
        CountStates(&tree.group, choice, tree.Lookup(), counts);
        EXPECT_EQ(counts, c.expected) << c.types.size();
        DeviceStateCounts empty;
        CountStates(&tree.empty, choice, tree.Lookup(), empty);
        EXPECT_EQ(empty, DeviceStateCounts{});
    }
    // A monitor itself counts as one; a null node as nothing.
    DeviceStateCounts one;
    CountStates(&tree.monitors[2], StatisticsTypeChoice{}, tree.Lookup(), one);
    EXPECT_EQ(one, (DeviceStateCounts{1, 0, 0, 1, 0}));
    // `one` is reused on purpose: its total of 1 from the call before shows that a null node
    // neither adds to the counts nor clears them.
    CountStates(nullptr, StatisticsTypeChoice{}, tree.Lookup(), one);
    EXPECT_EQ(one.total, 1);
}

TEST(DeviceStateCountsTest, PcSubnetWordingFollowsTheTypeOrAFreshVADariChoice) {
    StatisticsTypeChoice none, vadari, twoTypes;
    vadari.Choose({"VADari"}, false, {});
    twoTypes.Choose({"VADari", "Ping"}, false, {});
    struct Case {
        const char* type;
        StatisticsTypeChoice* choice;
        bool justChosen;
        bool expected;
    };
    // A type path qualifies when it is the subnet type itself or lies beneath it; the parent
    // "Others\\_PC" is not enough. For other devices the wording needs VADari as the sole chosen
    // type, and only while the choice is fresh: the same choice gives true with justChosen set and
    // false without it.
    const Case cases[] = {
        {"Others\\_PC\\_SubNet", &none, false, true},
        {"Others\\_PC\\_SubNet\\Office", &none, false, true},
        {"Others\\_PC", &none, false, false},
        {"Server\\Windows", &vadari, true, true},
        {"Server\\Windows", &vadari, false, false},
        {"Server\\Windows", &twoTypes, true, false},
        {"", &none, true, false},
    };
    for (const Case& c : cases) {
        // The cases share the choice objects through pointers, so the flag is set anew each time;
        // otherwise a case would inherit the value of an earlier one.
        c.choice->justChosen = c.justChosen;
        EXPECT_EQ(UsesPcSubnetWording(c.type, *c.choice), c.expected) << c.type;
    }
}

TEST(DeviceStateCountsTest, TheTypesLineListsAtMostFiveLabels) {
    auto labels = [](const std::string& name) { return name == "Nolabel" ? "" : "L" + name; };
    struct Case {
        std::vector<std::string> names;
        bool all;
        const char* expected;
    };
    // The "all" flag wins over the names. A name without a label repeats the previous label, and
    // as the first name it leaves an empty piece, hence ",LB". Five names are listed in full; only
    // the sixth brings the dots.
    const Case cases[] = {
        {{}, false, "Types: none"},
        {{"A", "B"}, true, "Types: every"},
        {{"A"}, false, "Types: LA"},
        {{"A", "Nolabel", "C"}, false, "Types: LA,LA,LC"},  // no label: the one before it
        {{"Nolabel", "B"}, false, "Types: ,LB"},
        {{"A", "B", "C", "D", "E"}, false, "Types: LA,LB,LC,LD,LE"},
        {{"A", "B", "C", "D", "E", "F"}, false, "Types: LA,LB,LC,LD,LE,..."},
    };
    for (const Case& c : cases) {
        StatisticsTypeChoice choice;
        choice.Choose(c.names, c.all, labels);
        EXPECT_EQ(TypesLineText(choice, "Types: ", "none", "every"), c.expected);
    }
}

TEST(DeviceStateCountsTest, SubnetWordsAreHandedOutInTheProcessCodePage) {
    const std::string utf8Fault = "\xe9\x9d\x9e\xe6\xb3\x95";
    EXPECT_EQ(PcSubnetWordsInCodePage().fault, utf8Fault);
    // The code page belongs to the whole process, so it is set back to UTF-8 below, before later
    // tests read text. Failing here ends the test, as the GBK bytes expected next would mean
    // nothing under another code page.
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    const PcSubnetWords gbk = PcSubnetWordsInCodePage();
    EXPECT_EQ(gbk.fault, "\xb7\xc7\xb7\xa8");  // 非法 in GBK
    // The word for the column header has a space between its two characters, while the one in the
    // summary has none. The window test further down relies on the same difference.
    EXPECT_EQ(tarvex::to_utf8(gbk.onlineHeader), "\xe5\x9c\xa8 \xe7\xba\xbf");
    // The text and both words must be in the same code page for the bytes to match, so the sample
    // line is converted from UTF-8 first.
    EXPECT_EQ(ReplaceFirst(tarvex::from_utf8("\xe6\x95\x85\xe9\x9a\x9c: 3"),
                           PlainSummaryWords().fault, gbk.fault),
              "\xb7\xc7\xb7\xa8: 3");
    tarvex::set_ansi_code_page(CP_UTF8);
    // An empty search text changes nothing, where a plain find would match at position 0 and
    // insert the replacement there.
    EXPECT_EQ(ReplaceFirst("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceFirst("abcb", "b", "x"), "axcb");
}

// RECT has no equality operator; a tuple can be compared, and gtest prints its four numbers when a
// check fails.
std::tuple<LONG, LONG, LONG, LONG> Edges(const RECT& r) {
    return std::make_tuple(r.left, r.top, r.right, r.bottom);
}

TEST(StatisticsGeometryTest, SmallClientsKeepTheMinimumDrawingSize) {
    struct Case {
        RECT client;
        // The chart and the panel use the enlarged size, but the list follows the real client. For
        // 600 x 400 the band is 545 x 0.35 = 190 in whole pixels, so the panel ends at 3 + 190 =
        // 193 and the list starts 3 below, at 196. The list then ends at 597 and 397, 3 pixels
        // inside the real client, while the chart runs on to 684.
        RECT chart, list, panel;
    };
    // W = max(width, 688), H = max(height, 554); band = (H - 9) * 0.35; c = 3 + (W - 9) / 2.
    const Case cases[] = {
        {{0, 0, 600, 400}, {345, 3, 684, 193}, {3, 196, 597, 397}, {3, 3, 342, 193}},
        {{0, 0, 688, 554}, {345, 3, 684, 193}, {3, 196, 685, 551}, {3, 3, 342, 193}},
        {{0, 0, 1280, 800}, {641, 3, 1276, 279}, {3, 282, 1277, 797}, {3, 3, 638, 279}},
    };
    for (const Case& c : cases) {
        const StatisticsGeometry g = ComputeStatisticsGeometry(c.client);
        EXPECT_EQ(Edges(g.chart), Edges(c.chart)) << c.client.right;
        EXPECT_EQ(Edges(g.list), Edges(c.list)) << c.client.right;
        EXPECT_EQ(Edges(g.panel), Edges(c.panel)) << c.client.right;
    }
    const StatisticsGeometry g = ComputeStatisticsGeometry(RECT{0, 0, 600, 400});
    // P = 190, Q = 339: lines 0.14 P apart from 0.12 P, 0.85 Q wide; squares left of lines 2-5.
    EXPECT_EQ(Edges(g.lines[0]), Edges(RECT{39, 25, 328, 48}));
    // The sixth line starts at 3 + 190 x (0.12 + 5 x 0.14) = 158.8, cut to 158.
    EXPECT_EQ(g.lines[5].top, 158);
    EXPECT_EQ(Edges(g.squares[0]), Edges(RECT{22, 59, 32, 68}));  // 0.05 P square
    // Four squares stand beside the second to fifth lines, so the last is three steps of 26.6
    // below the first: 79.8, cut to 79.
    EXPECT_EQ(g.squares[3].top, g.squares[0].top + 79);

    // Columns: w = W - 6 while the rows fit, W - 23 once they do not.
    const auto fit = StatisticsColumnWidths(RECT{0, 0, 1280, 800}, 517, 10, 20);
    EXPECT_EQ(fit[0], 254);  // 1274 x 0.2
    EXPECT_EQ(fit[1], 101);  // 1274 x 0.08
    EXPECT_EQ(fit[9], 213);  // 1274 x 0.16 + 10
    // Thirty rows of 20 pixels need 600, more than the 517 available, so the columns share 1257
    // pixels instead of 1274. Ten rows need just 200 and keep the full width.
    const auto over = StatisticsColumnWidths(RECT{0, 0, 1280, 800}, 517, 30, 20);
    EXPECT_EQ(over[0], 251);  // 1257 x 0.2
    // A client narrower than the minimum gets columns as for a width of 688, so they can be wider
    // than the list itself.
    const auto small = StatisticsColumnWidths(RECT{0, 0, 300, 200}, 100, 0, 20);
    EXPECT_EQ(small[0], 136);  // (688 - 6) x 0.2
}

// ---- The window ----

// The monitor page: hears 2038 without a value.
class MonitorPageReceiver : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> heard;
    int CountOf(UINT message) const {
        int n = 0;
        for (const auto& h : heard) n += h.first == message ? 1 : 0;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Keeps only messages from WM_USER upwards, which leaves out the system's own creation,
        // size and paint messages. Everything is still passed on to the base class.
        if (message >= WM_USER) heard.emplace_back(message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Runs the statistics view between three plain windows that stand for the tree, the device page
// and the monitor page. The view finds them by the registered codes 6, 19 and 20, and what it
// sends is read back from their `heard` lists. Its notices, log-server lookups and type dialog are
// caught by hooks that write into the fixture's vectors.
class StatisticsViewTest : public NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        // The receivers are of two classes, so the list names CWnd* explicitly; its type could not
        // be deduced from the mixed pointers.
        for (CWnd* receiver : std::initializer_list<CWnd*>{&tree_, &devicePage_, &monitorPage_})
            ASSERT_TRUE(
                receiver->CreateEx(0, nullptr, "receiver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        RegisterViewWindow(6, tree_.m_hWnd);
        RegisterViewWindow(19, devicePage_.m_hWnd);
        RegisterViewWindow(20, monitorPage_.m_hWnd);
    }
    void TearDown() override {
        // The view goes first, while the windows it may send to still exist. The codes are
        // unregistered before those windows are destroyed, so that no code is left naming a dead
        // window. The dialog, the export hooks and the WAN flag outlive the fixture and are put
        // back for the next test.
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_.reset();
        for (int code : {6, 19, 20}) RegisterViewWindow(code, nullptr);
        tree_.DestroyWindow();
        devicePage_.DestroyWindow();
        monitorPage_.DestroyWindow();
        RegisterDialog<TypeFilterRequest>({});
        SetTextFileExportHooks({});
        CHqBaseApp::GetInstance()->m_bWan = 0;
        NodePagesTest::TearDown();
    }

    // A group with three devices: one of seven monitors in every state (two plug-in types), a
    // PC subnet with two, and one without monitors.
    void FillStatisticsTree() {
        // Expected counts follow from the last number of each row, the state. mail-server has 2
        // fault, 1 warning, 2 normal and 2 other, 7 in all; office-subnet adds 1 normal and 1
        // warning; spare adds nothing. The group therefore counts 9: 2 fault, 2 warning, 3 normal,
        // 2 other.
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {"1.SG.1.SD.1", 2, "mail-server", 3},
                        {"1.SG.1.SD.1.SubMonitor.1", 1, "ping", 1},
                        {"1.SG.1.SD.1.SubMonitor.2", 1, "cpu", 1},
                        {"1.SG.1.SD.1.SubMonitor.3", 1, "disk", 2},
                        {"1.SG.1.SD.1.SubMonitor.4", 1, "memory", 3},
                        {"1.SG.1.SD.1.SubMonitor.5", 1, "smtp", 3},
                        {"1.SG.1.SD.1.SubMonitor.6", 1, "pop3", 5},
                        {"1.SG.1.SD.1.SubMonitor.7", 1, "imap", 0},
                        {"1.SG.1.SD.2", 2, "office-subnet", 1},
                        {"1.SG.1.SD.2.SubMonitor.1", 1, "hosts", 1},
                        {"1.SG.1.SD.2.SubMonitor.2", 1, "scan", 2},
                        {"1.SG.1.SD.3", 2, "spare", 0}});
        // The device type decides the wording: only the second device lies under the PC subnet
        // type, so only it should get the subnet words.
        SetDevice("1.SG.1.SD.1", "Server\\Windows", "");
        SetDevice("1.SG.1.SD.2", "Others\\_PC\\_SubNet", "");
        SetDevice("1.SG.1.SD.3", "Server\\Linux", "");
        for (int m = 1; m <= 7; ++m)
            Object("1.SG.1.SD.1.SubMonitor." + std::to_string(m))
                ->SetProp("", "zqpluginname", false, PropertyValue(m % 2 ? "Ping" : "Cpu"));
    }
    // The first call creates the view and sets its hooks; later calls reuse it, so a test can
    // switch nodes on one window and see what is left over from the last one. The current node is
    // set before the message, because the message does not carry it.
    CHqStatisticsView& Show(const char* id, UINT message = CHqStatisticsView::kShowDevice) {
        if (!view_) {
            view_ = std::make_unique<CHqStatisticsView>();
            EXPECT_TRUE(view_->Create(&parent, 0xE902));
            view_->MoveWindow(0, 0, ScreenWidth(), ScreenHeight(), TRUE);
            view_->ShowWindow(SW_SHOW);
            view_->Hooks().notice = [this](const std::string& text) { notices_.push_back(text); };
            view_->Hooks().refreshSeconds = [this] { return refreshSeconds_; };
            view_->Hooks().pluginLabel = [](const std::string& type) { return "Label " + type; };
            view_->Hooks().startLogServerLookup = [this](const std::string& id) {
                lookups_.push_back(id);
            };
        }
        SetCurrentNode(Node(id));
        view_->SendMessage(message, 0, 0);
        Pump();
        return *view_;
    }
    // Starts at row 1 because row 0 holds the captions. Rows are matched by the node pointer in
    // their data and not by text, so a renamed node is still found. Returns -1 if the node has no
    // row.
    int RowOf(const char* id) {
        CDSStatisticList& list = view_->List();
        for (int row = 1; row < list.GetItemCount(); ++row)
            if (reinterpret_cast<TreeData*>(list.GetRowData(row)) == Node(id)) return row;
        return -1;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < kStatisticsColumns; ++c)
            cells.push_back(view_->List().GetItemText(row, c));
        return cells;
    }
    // Sends the notification the list would send for a double click, which lets a test name rows
    // that no mouse could hit, such as 99 or -1.
    void DoubleClickRow(int row) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = view_->List().m_hWnd;
        record.hdr.idFrom = CHqStatisticsView::kListId;
        record.hdr.code = NM_DBLCLK;
        record.iItem = row;
        view_->SendMessage(WM_NOTIFY, CHqStatisticsView::kListId,
                           reinterpret_cast<LPARAM>(&record));
        Pump();
    }
    // Returns the chart's live model, so a reference taken once also shows what later calls to
    // Show draw. The static fallback lets a test fail with a message instead of following a null
    // pointer.
    chart::ChartModel& ChartModel() {
        chart::ChartModel* model = chart::ChartModelOf(view_->Chart().m_hWnd);
        EXPECT_NE(model, nullptr);
        static chart::ChartModel none;
        return model != nullptr ? *model : none;
    }
    // Installs a dialog that answers at once with the given names. It stays registered after the
    // call, until another one or an empty one replaces it, so the names are captured by value.
    void ChooseTypes(std::vector<std::string> names, int all = 0) {
        RegisterDialog<TypeFilterRequest>(
            [names, all, this](HWND, TypeFilterRequest& request) -> INT_PTR {
                // Must be read before the next line overwrites it: on entry the request holds the
                // names of the choice in force.
                offered_ = request.names;
                request.names = names;
                request.allTypes = all;
                return IDOK;
            });
        view_->SendMessage(WM_COMMAND, CHqStatisticsView::kCommandChooseTypes, 0);
        Pump();
    }

    GroupTreeReceiver tree_, devicePage_;
    MonitorPageReceiver monitorPage_;
    std::unique_ptr<CHqStatisticsView> view_;
    std::vector<std::string> notices_, lookups_, offered_;
    int refreshSeconds_ = 120;
};

TEST_F(StatisticsViewTest, ADevicePageRefreshesOnItsTimerAndAGroupPageDoesNot) {
    FillStatisticsTree();
    CHqStatisticsView& view = Show("1.SG.1", CHqStatisticsView::kShowGroup);
    EXPECT_FALSE(view.TimerRunning());
    Show("1.SG.1.SD.1");
    EXPECT_TRUE(view.TimerRunning());
    // The timer's refresh rereads the node: a monitor gone red shows in the counts.
    Node("1.SG.1.SD.1.SubMonitor.1")->m_nState = 3;
    // The tick is sent by hand, so the test need not wait the 120 seconds that the hook reports.
    view.SendMessage(WM_TIMER, CHqStatisticsView::kRefreshTimer, 0);
    Pump();
    // Column 1 counts faults. A monitor's row counts the monitor itself, so the new state 3 makes
    // it 1.
    EXPECT_EQ(view.List().GetItemText(RowOf("1.SG.1.SD.1.SubMonitor.1"), 1), "1");
    EXPECT_TRUE(view.TimerRunning());
    view.SendMessage(CHqStatisticsView::kLeavePage, 0, 0);
    EXPECT_FALSE(view.TimerRunning());
}

TEST_F(StatisticsViewTest, RowsCountEachChildAndAnEmptyOneShowsZeros) {
    FillStatisticsTree();
    CHqStatisticsView& view = Show("1.SG.1", CHqStatisticsView::kShowGroup);
    CDSStatisticList& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 4);  // the caption row and three devices
    // After the name, each state class takes two columns, the count and its share, in the order
    // fault, warning, normal, other; the total comes last. For mail-server 2 of 7 is 28.57 and 1
    // of 7 is 14.29. A device without monitors shows a plain "0" for its shares, with no decimals.
    EXPECT_EQ(list.GetItemText(0, 1), Text(33555));
    EXPECT_EQ(list.GetItemText(0, 2), Text(32983));
    // mail-server: 2 fault, 1 warning, 2 normal, 2 other of 7.
    EXPECT_EQ(Row(RowOf("1.SG.1.SD.1")),
              (std::vector<std::string>{"mail-server", "2", "28.57", "1", "14.29", "2", "28.57",
                                        "2", "28.57", "7"}));
    const DSListCell* share = list.GetCell(RowOf("1.SG.1.SD.1"), 2);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(Row(RowOf("1.SG.1.SD.3")),
              (std::vector<std::string>{"spare", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // The summary counts the whole group.
    const std::vector<std::string> lines = view.SummaryLines();
    // The lines are the total, fault, warning, normal, other and the chosen types. Other tests
    // index them by these positions.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[0].find("9"), std::string::npos);
    EXPECT_NE(lines[1].find("2"), std::string::npos);
    EXPECT_NE(lines[1].find("22"), std::string::npos);  // 2 x 100 / 9, whole
    EXPECT_EQ(lines[5], Text(61340) + Text(61344));
}

TEST_F(StatisticsViewTest, ThePieShowsTheNonZeroClassesInItsOrder) {
    FillStatisticsTree();
    CHqStatisticsView& view = Show("1.SG.1.SD.2");  // 1 normal, 1 warning
    (void)view;
    chart::ChartModel& model = ChartModel();
    ASSERT_EQ(model.SeriesCount(), 1);
    const chart::ChartSeries& pie = *model.SeriesAt(0);
    EXPECT_EQ(pie.kind, chart::kSeriesPie);
    // Five classes of number are kept but only classes with monitors become slices, so fault and
    // other are missing here.
    ASSERT_EQ(pie.points.size(), 2u);
    EXPECT_EQ(pie.points[0].label, Text(33279));
    EXPECT_EQ(pie.points[0].colour, 0x00FFFFu);
    EXPECT_EQ(pie.points[1].label, Text(34193));
    EXPECT_EQ(pie.points[1].colour, 0x9AFA00u);
    EXPECT_FALSE(model.legendVisible);
    EXPECT_EQ(model.look.at("series.14.307"), "50");
    EXPECT_EQ(model.look.at("1.30"), "0");
    // The group: every class, fault first, normal last.
    Show("1.SG.1", CHqStatisticsView::kShowGroup);
    // Still one series: showing another node replaces the pie instead of adding a second one.
    ASSERT_EQ(model.SeriesCount(), 1);
    // The pie puts other before normal, whereas the table columns and the summary lines put normal
    // first.
    const std::vector<std::pair<std::string, double>> expected = {
        {Text(33653), 2}, {Text(33279), 2}, {Text(33758), 2}, {Text(34193), 3}};
    ASSERT_EQ(model.SeriesAt(0)->points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(model.SeriesAt(0)->points[i].label, expected[i].first);
        EXPECT_EQ(model.SeriesAt(0)->points[i].y, expected[i].second);
    }
}

TEST_F(StatisticsViewTest, APcSubnetUsesItsWordsInTheSummaryAndTheHeaders) {
    FillStatisticsTree();
    // The language is set before the view is created, so that the summary and the headers are
    // built from the Chinese texts the checks below look for.
    UseLanguage(2052);
    CHqStatisticsView& view = Show("1.SG.1.SD.2");
    ASSERT_TRUE(view.PcSubnetWording());
    const std::vector<std::string> lines = view.SummaryLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[1].find("\xe9\x9d\x9e\xe6\xb3\x95"), std::string::npos);  // 非法
    EXPECT_EQ(lines[1].find("\xe6\x95\x85\xe9\x9a\x9c"), std::string::npos);  // no 故障
    EXPECT_NE(lines[3].find("\xe5\x9c\xa8\xe7\xba\xbf"), std::string::npos);  // 在线
    EXPECT_NE(lines[4].find("\xe7\xa6\xbb\xe7\xba\xbf"), std::string::npos);  // 离线
    LVCOLUMNA column{};
    char title[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = sizeof title;
    // Column 5 is the count of normal monitors, which takes the subnet word with the space. Column
    // 3, the warnings, has no word of its own and keeps its usual text.
    ASSERT_TRUE(view.List().GetColumn(5, column));
    EXPECT_STREQ(title, "\xe5\x9c\xa8 \xe7\xba\xbf");
    ASSERT_TRUE(view.List().GetColumn(3, column));
    EXPECT_EQ(std::string(title), Text(33428));
    // Another device keeps the plain words.
    Show("1.SG.1.SD.1");
    // The wording must not stick to the view: the next device, of a plain type, gets the ordinary
    // fault word back.
    EXPECT_FALSE(view.PcSubnetWording());
    EXPECT_NE(view.SummaryLines()[1].find("\xe6\x95\x85\xe9\x9a\x9c"), std::string::npos);
}

TEST_F(StatisticsViewTest, ChosenTypesRestrictTheCountsAndSixListFive) {
    FillStatisticsTree();
    CHqStatisticsView& view = Show("1.SG.1.SD.1");
    ChooseTypes({"Ping"});
    EXPECT_TRUE(offered_.empty());
    // Ping: monitors 1, 3, 5, 7 (normal, warning, fault, other).
    EXPECT_EQ(Row(RowOf("1.SG.1.SD.1.SubMonitor.1"))[9], "1");
    // A monitor of another type keeps its row but counts as nothing, so its total is 0.
    EXPECT_EQ(Row(RowOf("1.SG.1.SD.1.SubMonitor.2"))[9], "0");
    EXPECT_EQ(view.SummaryLines()[5], Text(61340) + "Label Ping");
    // The mark for a fresh choice is already used up once the refresh after the dialog is done.
    EXPECT_FALSE(view.Choice().justChosen);
    ChooseTypes({"A", "B", "C", "D", "E", "F"});
    // The dialog opens with the previous choice, not with an empty list.
    EXPECT_EQ(offered_, std::vector<std::string>{"Ping"});
    EXPECT_EQ(view.SummaryLines()[5], Text(61340) + "Label A,Label B,Label C,Label D,Label E,...");
    EXPECT_EQ(view.SummaryLines()[0].find("0") != std::string::npos, true);
    // With the "all" flag the line reads "every type", although two names come along; those names
    // are still kept, as the last check shows.
    ChooseTypes({"Ping", "Cpu"}, 1);
    EXPECT_EQ(view.SummaryLines()[5], Text(61340) + Text(61343));
    // Without a dialog registered nothing changes.
    RegisterDialog<TypeFilterRequest>({});
    view.SendMessage(WM_COMMAND, CHqStatisticsView::kCommandChooseTypes, 0);
    EXPECT_EQ(view.Choice().ordered.size(), 2u);
}

TEST_F(StatisticsViewTest, TheTreesNoticesKeepTheRowsInStep) {
    FillStatisticsTree();
    CHqStatisticsView& view = Show("1.SG.1", CHqStatisticsView::kShowGroup);
    CDSStatisticList& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 4);
    // A known id is not added twice; a node of another parent is not this view's.
    EXPECT_EQ(view.SendMessage(CHqStatisticsView::kNodeAdded, 0,
                               reinterpret_cast<LPARAM>(Node("1.SG.1.SD.2"))),
              1);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(view.SendMessage(CHqStatisticsView::kNodeAdded, 0,
                               reinterpret_cast<LPARAM>(Node("1.SG.1.SD.1.SubMonitor.1"))),
              0);
    EXPECT_EQ(list.GetItemCount(), 4);
    // A new child is appended with its counts.
    objects_->Fill({{"1.SG.1.SD.9", 2, "new-host", 1}, {"1.SG.1.SD.9.SubMonitor.1", 1, "ping", 2}});
    TreeData* added = Node("1.SG.1.SD.9");
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->m_pParent, Node("1.SG.1"));
    // The row may already be there as a result of filling the document. The notice is sent only if
    // it is not, and both ways must end with five rows.
    if (list.GetItemCount() == 4) {
        EXPECT_EQ(
            view.SendMessage(CHqStatisticsView::kNodeAdded, 0, reinterpret_cast<LPARAM>(added)), 1);
    }
    ASSERT_EQ(list.GetItemCount(), 5);
    // Column 3 counts warnings, and the new device's single monitor is in state 2.
    EXPECT_EQ(Row(RowOf("1.SG.1.SD.9"))[3], "1");
    // Renamed, then removed.
    added->SetName(CountedText("renamed-host"));
    // Changing the node's name does not by itself reach the list; this notice makes the view read
    // it again.
    view.SendMessage(CHqStatisticsView::kNodeChanged, 0, reinterpret_cast<LPARAM>(added));
    EXPECT_EQ(list.GetItemText(RowOf("1.SG.1.SD.9"), 0), "renamed-host");
    view.SendMessage(CHqStatisticsView::kNodeRemoved, 0, reinterpret_cast<LPARAM>(added));
    EXPECT_EQ(list.GetItemCount(), 4);
    // The document still holds the node here, so its row disappeared because of the notice alone.
    EXPECT_EQ(RowOf("1.SG.1.SD.9"), -1);
}

TEST_F(StatisticsViewTest, OpeningARowAsksTheRightPageAndSelectsItInTheTree) {
    FillStatisticsTree();
    struct Case {
        const char* shown;
        const char* opened;
        bool wan;
        // The tab the device page is asked for depends on the WAN flag: 2 without it, 1 with it.
        int deviceTab;    // -1: the device page hears nothing
        int monitorPage;  // 2038s the monitor page hears
    };
    const Case cases[] = {
        {"1.SG.1", "1.SG.1.SD.1", false, 2, 0},
        {"1.SG.1", "1.SG.1.SD.1", true, 1, 0},
        {"1.SG.1.SD.1", "1.SG.1.SD.1.SubMonitor.2", false, -1, 1},
    };
    for (const Case& c : cases) {
        CHqBaseApp::GetInstance()->m_bWan = c.wan ? 1 : 0;
        tree_.heard.clear();
        devicePage_.heard.clear();
        monitorPage_.heard.clear();
        Show(c.shown,
             c.shown[5] == 0 ? CHqStatisticsView::kShowGroup : CHqStatisticsView::kShowDevice);
        DoubleClickRow(RowOf(c.opened));
        // Stops the test if nothing was heard, because the next line reads the first entry. The
        // check on the device page below does so for the same reason.
        ASSERT_EQ(tree_.CountOf(2058), 1) << c.opened;
        EXPECT_EQ(reinterpret_cast<TreeData*>(tree_.heard[0].lParam), Node(c.opened));
        if (c.deviceTab < 0) {
            EXPECT_EQ(devicePage_.CountOf(2038), 0);
        } else {
            ASSERT_EQ(devicePage_.CountOf(2038), 1);
            EXPECT_EQ(devicePage_.heard[0].value, c.deviceTab) << c.wan;
        }
        EXPECT_EQ(monitorPage_.CountOf(2038), c.monitorPage);
    }
    // The caption row and rows past the end open nothing.
    tree_.heard.clear();
    DoubleClickRow(0);
    DoubleClickRow(99);
    // A list reports -1 when the double click hits no row.
    DoubleClickRow(-1);
    EXPECT_EQ(tree_.CountOf(2058), 0);
}

TEST_F(StatisticsViewTest, ExportsNeedRowsAndWriteANewFile) {
    FillStatisticsTree();
    // This group has no children, so its list has no rows to export and the command should end in
    // a notice.
    objects_->Fill({{"1.SG.7", 3, "Empty/group?", 1}});
    CHqStatisticsView& view = Show("1.SG.7", CHqStatisticsView::kShowGroup);
    std::vector<std::string> exported;
    view.Hooks().exportToExcel = [&](const std::string& title, CDSStatisticList&) {
        exported.push_back(title);
    };
    view.SendMessage(WM_COMMAND, CHqStatisticsView::kCommandExportExcel, 0);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(34557)});
    EXPECT_TRUE(exported.empty());
    Show("1.SG.1", CHqStatisticsView::kShowGroup);
    view.SendMessage(WM_COMMAND, CHqStatisticsView::kCommandExportExcel, 0);
    EXPECT_EQ(exported, std::vector<std::string>{"Branch office" + Text(33427)});

    // The text export proposes the node's name made safe and writes a file that did not exist.
    tarvex_test::TempFolder folder;
    const std::string path = folder.Path() + "/statistics.txt";
    std::string proposed;
    std::vector<std::string> shown;
    TextFileExportHooks hooks;
    // Returning true means that a file was chosen. These hooks refer to the test's local
    // variables, and TearDown removes them before another test can call them.
    hooks.chooseFile = [&](const std::string& name, std::string& chosen) {
        proposed = name;
        chosen = path;
        return true;
    };
    hooks.notice = [&](const std::string& text) { shown.push_back(text); };
    SetTextFileExportHooks(hooks);
    ASSERT_FALSE(std::filesystem::exists(path));
    view.SendMessage(WM_COMMAND, CHqStatisticsView::kCommandExportText, 0);
    EXPECT_EQ(proposed, "Branch office.txt");
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("mail-server"), std::string::npos);
    EXPECT_EQ(shown, std::vector<std::string>{Text(33265)});
    // Hidden, the page ignores its commands; refresh starts the log-server lookup.
    view.SendMessage(WM_COMMAND, CHqStatisticsView::kCommandRefresh, 0);
    EXPECT_EQ(lookups_, std::vector<std::string>{"1.SG.1"});
    // The refresh just above added one lookup; the same command on the hidden page must leave that
    // count unchanged.
    view.ShowWindow(SW_HIDE);
    view.SendMessage(WM_COMMAND, CHqStatisticsView::kCommandRefresh, 0);
    EXPECT_EQ(lookups_.size(), 1u);
}

TEST_F(StatisticsViewTest, TheChartWrapperMakesTheChartControlByNameAndByClassId) {
    // The console's wrapper and the framework's control hosting both reach the one chart class.
    CTChart byName, byClassId;
    ASSERT_TRUE(CreateChartControl(4100, &parent, &byName, CRect(0, 0, 200, 150)));
    CLSID id{};
    ASSERT_TRUE(ClsidFromString(chart::kChartClassId, &id));
    ASSERT_TRUE(
        byClassId.CreateControl(id, nullptr, 0x50000000, CRect(0, 0, 200, 150), &parent, 4101));
    for (CTChart* made : {&byName, &byClassId}) {
        char name[32] = {};
        ::GetClassName(made->m_hWnd, name, sizeof name);
        EXPECT_STREQ(name, kChartWindowClass);
        COleDispatchDriver chart(AfxGetControlDispatch(made->m_hWnd));
        COleVariant index;
        // The call goes through the control's automation interface, while the next line reads the
        // model from the window. One series there shows that both lead to the same chart.
        ASSERT_EQ(chart.InvokeMethod(28, {COleVariant(chart::kSeriesBar)}, &index), S_OK);
        EXPECT_EQ(chart::ChartModelOf(made->m_hWnd)->SeriesCount(), 1);
    }
    byName.DestroyWindow();
    byClassId.DestroyWindow();
}

TEST_F(StatisticsViewTest, ScreenshotsInBothLanguagesAndAtTheMinimumSize) {
    FillStatisticsTree();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // Every text the tab shows exists in both languages.
        for (int id : {32928, 33806, 34460, 33687, 34228, 34831, 33314, 33313, 34229,
                       34594, 33428, 33960, 34227, 32927, 33555, 32983, 33653, 33279,
                       33758, 34193, 34557, 33427, 61340, 61343, 61344})
            EXPECT_FALSE(Text(id).empty()) << id << " " << locale;
        const std::string language = locale == 1033 ? "en" : "zh";
        // The view from the first pass is kept, so the second pass also shows that an existing
        // window takes on the new language.
        CHqStatisticsView& view = Show("1.SG.1", CHqStatisticsView::kShowGroup);
        view.Invalidate();
        PageShot("statistics_group_" + language);
        Show("1.SG.1.SD.2");
        view.Invalidate();
        PageShot("statistics_pc_subnet_" + language);
    }
    // 600 x 400 draws as 688 x 554: the chart keeps its width, the parts past the client clip.
    view_->MoveWindow(0, 0, 600, 400, TRUE);
    // Shrinking the view uncovers part of the parent, which has to be repainted or the picture
    // would keep remains of the larger page.
    parent.Invalidate();
    Pump();
    RECT chartRect{};
    view_->Chart().GetWindowRect(&chartRect);
    // The same numbers as in the geometry table: 684 - 345 = 339 wide and 193 - 3 = 190 high.
    EXPECT_EQ(chartRect.right - chartRect.left, 339);
    EXPECT_EQ(chartRect.bottom - chartRect.top, 190);
    view_->Invalidate();
    PageShot("statistics_600x400");
}

}  // namespace hq_statistics_view_test
