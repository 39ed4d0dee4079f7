// The cluster overview page on a headless screen over an HqU cache of the test's own (no server):
// the diagram's geometry (box places for one, two and three servers, a null record, the lane
// table's height), the first show building once, clicks on boxes and on the lane table with real
// mouse input, the task-server commands and their answers, find selecting the box, refreshes
// (the timer, a tick while hidden) and a reload that drops a server while the panel and a box
// still name it (ASan sees any stale record), and pictures (<build>/artefacts/console/
// administration/cluster_page_*).
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/administration/nimbus_center_view.h"
#include "console/administration/nimbus_diagram.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/hqu_cluster.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "flowchart/lane_table.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "text_pack_host.h"

namespace nimbus_center_view_test {

using ClusterTextHost = TextPackHost<CDataHost>;

// Only task servers need the flag: an entry whose record is false still becomes a key in the map,
// with a null pointer behind it, while a database server is given by name alone and gets a record
// from LoadCluster.
struct Server {
    std::string name;
    bool record;  // false: a map entry without a record
};

// Fills `data` as a reload does: every record made afresh (the old ones freed).
void LoadCluster(CNimbusData& data, const std::vector<Server>& taskServers,
                 const std::vector<std::string>& dbServers, int generation) {
    // Emptying first drops servers missing from the new lists. A raw pointer to a record kept
    // across this call dangles, so code under test has to look servers up again by name.
    data.Empty();
    for (const Server& s : taskServers) {
        std::unique_ptr<TSInfo> record;
        if (s.record) {
            record = std::make_unique<TSInfo>();
            record->name = s.name;
            record->label = "Hall " + s.name;
            // The generation is written into the address, the number and the time, so a test can
            // tell a record of this load from one of an earlier load under the same name.
            record->address = "10.0.0." + std::to_string(generation);
            record->number1 = 10 * generation;
            record->flag4 = true;
            record->time = 1718000000 + generation;
        }
        // The key is stored even when the record is null. Readers of the map must therefore handle
        // a present key without a record as well as a missing key.
        data.m_taskServers[s.name] = std::move(record);
    }
    for (const std::string& name : dbServers) {
        auto record = std::make_unique<DBSInfo>();
        record->name = name;
        record->flag1 = true;
        record->number1 = generation;
        data.m_dbServers[name] = std::move(record);
    }
    // The overall count includes entries without a record: the fixture's TS1, TS2 and TS3 count as
    // 3 although TS3 is null.
    data.m_overall.number[0] = static_cast<int>(taskServers.size());
}

// The expected lefts follow one rule for each row of servers: step = width / (2 * entries), cut to
// a whole number before it is multiplied. With 999 and three entries the step is 166, so the
// second place is 332 and not 333. Rows sit 140 apart: 14, 154, 294.
TEST(NimbusDiagramTest, BoxesStepByHalfTheWidthOverTheServers) {
    struct Case {
        const char* name;
        std::vector<Server> taskServers;
        std::vector<std::string> dbServers;
        int width;
        std::vector<std::pair<int, int>> places;  // (left, top) of every box, the HqU's first
    };
    // In the last case TS3 takes the second place (332), since TS2 is null, yet the step is still
    // 166 because all three entries are counted. Its two database servers have their own step, 999
    // / 4 = 249.
    const Case cases[] = {
        {"none", {}, {}, 1000, {{390, 14}}},
        {"one", {{"TS1", true}}, {"DB1"}, 1000, {{390, 14}, {500, 154}, {500, 294}}},
        {"two", {{"TS1", true}, {"TS2", true}}, {}, 1000, {{390, 14}, {250, 154}, {500, 154}}},
        // A null record takes no box and no step; the step still counts the entry.
        {"null record",
         {{"TS1", true}, {"TS2", false}, {"TS3", true}},
         {"DB1", "DB2"},
         999,
         {{389, 14}, {166, 154}, {332, 154}, {249, 294}, {498, 294}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNimbusData data;
        LoadCluster(data, c.taskServers, c.dbServers, 1);
        const std::vector<nimbus_diagram::BoxPlace> boxes =
            nimbus_diagram::PlanBoxes(data, c.width);
        // The sizes must match before the loop, which indexes both vectors by the same i; ASSERT
        // leaves the test here instead of reading past the end.
        ASSERT_EQ(boxes.size(), c.places.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].left, c.places[i].first) << i;
            EXPECT_EQ(boxes[i].top, c.places[i].second) << i;
        }
        // The HqU's box comes first even with no servers at all, so boxes[0] exists in each case.
        EXPECT_EQ(boxes[0].tag.kind, NimbusNodeTag::kHqU);
    }
}

TEST(NimbusDiagramTest, HeightsTimersAndCaptions) {
    // The table is at least 420 high. A chart of 420 has a third of exactly 140, which does not
    // exceed the limit; 423 gives 141, and from there the table takes the chart's own height.
    const std::pair<int, int> tables[] = {{0, 420}, {300, 420}, {420, 420}, {423, 423}, {900, 900}};
    for (const auto& [chart, table] : tables) EXPECT_EQ(nimbus_diagram::TableHeight(chart), table);
    // The chart gets six tenths of the body: 610 * 6 / 10 = 366.
    EXPECT_EQ(nimbus_diagram::ChartHeight(610), 366);
    // Seconds become milliseconds, and zero or a negative value gives 0, meaning no timer. The
    // largest int is clamped to 4294967 whole seconds, the most that fit in 32 unsigned bits as
    // milliseconds; a plain multiplication would wrap to 4294966296.
    const std::pair<int, unsigned> periods[] = {
        {-1, 0u}, {0, 0u}, {30, 30000u}, {120, 120000u}, {0x7FFFFFFF, 4294967000u}};
    for (const auto& [seconds, period] : periods)
        EXPECT_EQ(nimbus_diagram::TimerPeriod(seconds), period) << seconds;
    CNimbusData data;
    LoadCluster(data, {{"TS1", true}}, {"DB1"}, 1);
    // The record's name now differs from its map key, which shows that the caption is read from
    // the record while the tag finds it by key.
    data.m_taskServers["TS1"]->name = "TS1-renamed";
    EXPECT_EQ(nimbus_diagram::BoxCaption(&data, {NimbusNodeTag::kHqU, ""}, "10.1.1.1"), "10.1.1.1");
    EXPECT_EQ(nimbus_diagram::BoxCaption(&data, {NimbusNodeTag::kTaskServer, "TS1"}, ""),
              "TS1-renamed");
    EXPECT_EQ(nimbus_diagram::BoxCaption(&data, {NimbusNodeTag::kDBServer, "DB1"}, ""), "DB1");
    // A server gone from the cache keeps its key as the caption; no record is found.
    const NimbusNodeTag gone{NimbusNodeTag::kTaskServer, "TS9"};
    EXPECT_EQ(nimbus_diagram::BoxCaption(&data, gone, ""), "TS9");
    EXPECT_EQ(gone.TaskServer(&data), nullptr);
    EXPECT_EQ(gone.DBServer(&data), nullptr);
    // The key TS1 exists among the task servers, but the tag's kind is the database server's, so
    // the lookup must fail on the kind and not fall through to the other map.
    EXPECT_EQ((NimbusNodeTag{NimbusNodeTag::kDBServer, "TS1"}).TaskServer(&data), nullptr);
}

// Runs the page against hooks instead of a server. The command hooks append to sent_, notices go
// to notices_ and menus to menus_, so a test sets the answer members, acts on the page and
// compares these logs. The hooks capture the fixture, so the page must not outlive it. Tests clear
// a log themselves before the step they check.
class NimbusCenterViewTest : public SkinDialogFixture<::testing::Test> {
protected:
    // The page fills the screen: its body at (1, 30), the chart at the body's corner.
    static constexpr int kWidth = 1000, kHeight = 640;
    // ClickChart adds this offset to turn a point of the chart's document into a screen point; it
    // holds only while the page fills the screen and the chart is not scrolled.
    static constexpr int kChartX = 1, kChartY = 30;
    NimbusCenterViewTest()
        : SkinDialogFixture(kWidth, kHeight, "artefacts/console/administration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        InitViewEventBus();
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        UseLanguage(1033);
        // The cluster is filled before a page exists, because the first show builds the boxes from
        // whatever the cache holds at that moment.
        LoadCluster(*hqu_.m_data, taskServers_, dbServers_, generation_);
        hqu_.m_control->m_strAddress = "10.9.9.9";
        // The result member is read when the command runs, not when the hook is made, so a test
        // can change the outcome after the page has been built.
        commands_.balance = [this](const std::string& address) {
            sent_.push_back("balance " + address);
            return balanceResult_;
        };
        // An empty whereAnswer_ stands for a failed lookup: the hook then returns 0, otherwise 1
        // with the server's name filled in.
        commands_.whereDevice = [this](const std::string& id, std::string& server) {
            sent_.push_back("where " + id);
            server = whereAnswer_;
            return whereAnswer_.empty() ? 0 : 1;
        };
        commands_.start = [this](const std::string& name) {
            sent_.push_back("start " + name);
            return 1;
        };
        commands_.stop = [this](const std::string& name) {
            sent_.push_back("stop " + name);
            return stopResult_;
        };
        // The hook writes into the record it is handed. Finding 777 in the cache afterwards proves
        // that the page passed the cached record itself and not a copy.
        commands_.query = [this](TSInfo& record) {
            sent_.push_back("query " + record.name);
            record.number1 = 777;
            return 1;
        };
        commands_.devices = [this](const std::string& name, std::list<std::string>& ids) {
            sent_.push_back("devices " + name);
            ids = deviceIds_;
            return devicesResult_;
        };
        // Reload uses the server lists as they are at that moment, so a test changes taskServers_
        // first and then refreshes. Each reload frees the old records and raises the generation by
        // one.
        commands_.reload = [this] {
            sent_.push_back("reload");
            LoadCluster(*hqu_.m_data, taskServers_, dbServers_, ++generation_);
        };
    }
    void TearDown() override {
        // The page is destroyed first, while the host, the cluster and the display it works with
        // still exist.
        page_.reset();
        InitViewEventBus();
        SkinDialogFixture::TearDown();
        // The host is a member of this fixture; leaving it installed would keep a pointer to a
        // destroyed object for the next test.
        SetDataHost(nullptr);
    }
    // Call this before Page, which loads the title while it runs. 1033 selects language 1 of the
    // text table, and other locales select 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }

    // A page on the screen whose seams are the test's; shown (2029) when `show`.
    HqNimbusCenterChildView& Page(bool show = true) {
        // Assigning here destroys an earlier page, but only after the new one has been
        // constructed.
        page_ = std::make_unique<CNimbusCenterView>();
        HqNimbusCenterChildView& body = page_->Body();
        // The hooks have to be in place before the show at the end of this function, because the
        // first show already takes the HqU, the server address and the refresh interval.
        body.m_commands = commands_;
        // Counting the calls lets a test prove that the HqU is fetched on the first show and not
        // again on a later one.
        body.m_takeHqU = [this] {
            ++taken_;
            return &hqu_;
        };
        body.m_refreshInterval = [this] { return interval_; };
        // This differs on purpose from the address held by the HqU's control: this one becomes the
        // caption of the HqU's box, the other is what the balance command sends.
        body.m_serverAddress = [] { return std::string("192.168.1.10"); };
        // Type 4 is the notice that asks a question and gets answer_ back; other types are only
        // recorded and answered with 1.
        body.m_notice = [this](const std::string& text, int type) {
            notices_.push_back(text);
            return type == 4 ? answer_ : 1;
        };
        body.m_find = [this] { return found_; };
        // The menu is recorded but nothing is chosen from it, so a test sends the chosen command
        // itself, as Choose does.
        body.m_menu = [this](const std::vector<std::pair<UINT, std::string>>& items, POINT) {
            menus_.push_back(items);
        };
        // Only ids that begin with "1.SD." count as known, so an id such as "9.SD.1" in a server's
        // answer must be left out of the device list.
        body.m_knownObject = [this](const std::string& id) { return id.rfind("1.SD.", 0) == 0; };
        body.m_showDevices = [this](const std::list<std::string>& ids, POINT at) {
            shownDevices_ = ids;
            shownAt_ = at;
        };
        // A fixed cursor, away from the points clicked, shows whether a place came from this hook
        // or from the mouse message.
        body.m_cursor = [] { return POINT{321, 123}; };
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return a reference.
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, kWidth, kHeight), nullptr, 0));
        page_->SetTitleText(Text(33572).c_str());
        // With show false the page has its windows but no HqU and no boxes; this call is what
        // triggers the first build.
        if (show) page_->UpdateToolbarForTab();
        display_->PumpUntilIdle();
        return body;
    }
    flowchart::FlowChart* Model(HqNimbusCenterChildView& body) {
        return flowchart::FlowChartOf(body.ChartWindow().m_hWnd);
    }
    // Boxes of the model by caption: (left, top).
    static std::vector<std::pair<std::string, std::pair<LONG, LONG>>> Places(
        const flowchart::FlowChart& model) {
        std::vector<std::pair<std::string, std::pair<LONG, LONG>>> places;
        // The model's order is kept, so comparisons with this list also check the order: the HqU,
        // then the task servers, then the database servers.
        for (const auto& box : model.Boxes())
            places.push_back({box->text, {box->bounds.left, box->bounds.top}});
        return places;
    }
    // A real click at a document point of the chart (scroll 0, zoom 100).
    void ClickChart(int x, int y, int button) {
        // Button 0 is the left one and 1 the right one. The messages are pumped before returning,
        // so the selection, panel and menu are up to date when the test checks them.
        display_->Click(kChartX + x, kChartY + y, button);
        display_->PumpUntilIdle();
    }
    std::string CurrentCaption(HqNimbusCenterChildView& body) {
        const std::vector<flowchart::Box*> selected = Model(body)->SelectedBoxes();
        // The last selected box counts as the current one; an empty string means that nothing is
        // selected.
        return selected.empty() ? std::string() : selected.back()->text;
    }
    // Opens the task-server menu on the box at (x, y) and chooses `command` from it.
    void Choose(HqNimbusCenterChildView& body, int x, int y, UINT command) {
        // The right click does two things: it makes the box current and offers the menu. The
        // command that follows carries no server, so it acts on the box made current here.
        ClickChart(x, y, 1);
        body.SendMessage(WM_COMMAND, command, 0);
        display_->PumpUntilIdle();
    }

    ClusterTextHost host_;
    CHqUObject hqu_;
    HqNimbusCenterChildView::Commands commands_;
    // TS3 has no record by default, so the pages in these tests show two task-server boxes spaced
    // for three entries.
    std::vector<Server> taskServers_{{"TS1", true}, {"TS2", true}, {"TS3", false}};
    std::vector<std::string> dbServers_{"DB1", "DB2"};
    int generation_ = 1;
    int interval_ = 120;
    int taken_ = 0;
    int balanceResult_ = 0;
    int stopResult_ = 1;
    int devicesResult_ = 1;
    // 6 is the yes to the stop question and 7 the no, as the command cases use them.
    int answer_ = 6;
    std::string whereAnswer_;
    std::list<std::string> deviceIds_;
    // Null stands for a find that the operator cancelled.
    TreeData* found_ = nullptr;
    std::vector<std::string> sent_;
    std::vector<std::string> notices_;
    std::vector<std::vector<std::pair<UINT, std::string>>> menus_;
    std::list<std::string> shownDevices_;
    POINT shownAt_{0, 0};
    std::unique_ptr<CNimbusCenterView> page_;
};

TEST_F(NimbusCenterViewTest, TheFirstShowBuildsTheDiagramOnceAndStartsTheTimer) {
    HqNimbusCenterChildView& body = Page(false);
    ASSERT_NE(Model(body), nullptr);
    // Before the first show: no HqU, no diagram; commands and clicks do nothing.
    EXPECT_EQ(body.HqU(), nullptr);
    EXPECT_TRUE(Model(body)->Boxes().empty());
    // These would reach the reload and balance hooks if a page without an HqU let them through.
    body.SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdRefresh, 0);
    body.SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdBalance, 0);
    EXPECT_TRUE(sent_.empty());
    page_->UpdateToolbarForTab();
    display_->PumpUntilIdle();
    EXPECT_EQ(body.HqU(), &hqu_);
    EXPECT_TRUE(body.TimerRunning());
    // The interval hook gives 120 seconds, which is 120000 milliseconds.
    EXPECT_EQ(body.TimerPeriod(), 120000u);
    // The chart is 999 x 366 (6/10 of the body's 610): W = 999, and a third of 366 is under
    // 140, so the lane table is 420 high.
    flowchart::FlowChart& model = *Model(body);
    ASSERT_EQ(model.tables.size(), 1u);
    EXPECT_EQ(model.tables[0]->Width(), 999);
    EXPECT_EQ(model.tables[0]->Height(), 420);
    EXPECT_EQ(model.tables[0]->captions.at({0, 1}), "TS");
    // The document is taller than the 366 chart window. The lowest boxes end at 294 + 110 = 404,
    // so they fit inside the 420 of the lane table.
    EXPECT_EQ(model.DocExtents().bottom, 420);
    // Worked from a width of 999: three task-server entries give a step of 166 with TS3 left out,
    // and two database servers give a step of 249.
    const std::vector<std::pair<std::string, std::pair<LONG, LONG>>> want = {
        {"192.168.1.10", {389, 14}},
        {"TS1", {166, 154}},
        {"TS2", {332, 154}},
        {"DB1", {249, 294}},
        {"DB2", {498, 294}}};
    EXPECT_EQ(Places(model), want);
    for (const auto& box : model.Boxes()) {
        EXPECT_EQ(box->fillColour, RGB(238, 244, 248));
        EXPECT_EQ(box->settings.Long(5, 0, 0), static_cast<LONG>(RGB(123, 158, 189)));
        EXPECT_EQ(box->Width(), 99);
        EXPECT_EQ(box->Height(), 110);
    }
    // A second show rebuilds nothing, even with a server registered meanwhile.
    taskServers_.push_back({"TS4", true});
    // The cache changes behind the page's back here; the page must neither add a TS4 box nor
    // respace the others on being shown again.
    LoadCluster(*hqu_.m_data, taskServers_, dbServers_, ++generation_);
    page_->UpdateToolbarForTab();
    EXPECT_EQ(taken_, 1);
    EXPECT_EQ(Places(model), want);
    EXPECT_EQ(model.tables.size(), 1u);
}

TEST_F(NimbusCenterViewTest, TheLaneTableTakesTheChartHeightOnceAThirdExceeds140) {
    page_ = std::make_unique<CNimbusCenterView>();
    HqNimbusCenterChildView& body = Page();
    body.MoveWindow(0, 0, 999, 900);  // chart 540: a third is 180
    display_->PumpUntilIdle();
    flowchart::FlowChart& model = *Model(body);
    // 900 * 6 / 10 = 540, whose third is above 140, so the table follows the chart's height. The
    // same model is resized in place, which is why the reference taken before stays usable.
    EXPECT_EQ(model.tables[0]->Height(), 540);
    EXPECT_EQ(model.DocExtents().bottom, 540);
    body.MoveWindow(0, 0, 999, 700);  // chart 420: a third is 140
    display_->PumpUntilIdle();
    // The table also shrinks again: at exactly 140 the minimum of 420 applies, which here equals
    // the chart's height.
    EXPECT_EQ(model.tables[0]->Height(), 420);
    EXPECT_EQ(body.Splitter().m_pFirst, &body.ChartWindow());
    CRect panel;
    body.Panel().GetWindowRect(&panel);
    // The panel gets what the chart leaves of the body, less 3 pixels between them: 277.
    EXPECT_EQ(panel.Height(), 700 - 420 - 3);
}

TEST_F(NimbusCenterViewTest, ClicksShowSelectAndOfferMenus) {
    HqNimbusCenterChildView& body = Page();
    HqTSDetailView& panel = body.Panel();
    struct Case {
        const char* name;
        POINT at;
        int button;
        std::string selected;  // the caption of the box selected after it
        int mode;              // the panel's mode after it (0: unchanged)
        std::string first;     // the panel's first value
        std::vector<UINT> menu;
    };
    // The points lie inside the boxes of the 999 wide layout: TS2 covers 332 to 431 across and 154
    // to 264 down, so (350, 200) hits it. At x = 800 no box is left, since DB2 ends at 597. A
    // right click selects a box too, but only task servers and the lane table offer a menu.
    const Case cases[] = {
        {"left on TS2", {350, 200}, 0, "TS2", HqTSDetailView::kTaskServer, "TS2", {}},
        {"left on DB1", {260, 300}, 0, "DB1", HqTSDetailView::kDBServer, "DB1", {}},
        {"left on the HqU", {400, 50}, 0, "192.168.1.10", HqTSDetailView::kOverall, "", {}},
        {"right on TS1", {180, 170}, 1, "TS1", 0, "", {1, 2, 3, 4}},
        {"right on the HqU", {400, 50}, 1, "192.168.1.10", 0, "", {}},
        {"right on DB2", {510, 300}, 1, "DB2", 0, "", {}},
        {"right on the lane table", {800, 250}, 1, "", 0, "", {273, 309}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a click that offers no menu would be compared with the menu of the case
        // before.
        menus_.clear();
        ClickChart(c.at.x, c.at.y, c.button);
        EXPECT_EQ(CurrentCaption(body), c.selected);
        if (c.mode != 0) {
            EXPECT_EQ(panel.Mode(), c.mode);
            const std::vector<TSDetailRow> rows = panel.CurrentRows();
            ASSERT_FALSE(rows.empty());
            if (!c.first.empty()) {
                EXPECT_EQ(rows[0].value, c.first);
            }
        }
        std::vector<UINT> shown;
        if (!menus_.empty())
            for (const auto& [command, text] : menus_.back()) {
                shown.push_back(command);
                EXPECT_FALSE(text.empty()) << command;
            }
        EXPECT_EQ(shown, c.menu);
    }
    // The menu's place comes from the cursor hook, not from the point clicked in the chart.
    EXPECT_EQ(body.MenuPoint().x, 321);
}

TEST_F(NimbusCenterViewTest, TaskServerCommandsActOnTheCurrentBox) {
    HqNimbusCenterChildView& body = Page();
    const POINT ts1{180, 170};
    struct Case {
        const char* name;
        UINT command;
        int answer, stopResult, devicesResult;
        std::list<std::string> ids;
        std::vector<std::string> sent;
        std::vector<int> notices;
        std::list<std::string> shown;
    };
    // Stop asks first, and only the answer 6 sends it; 7 and -1 both leave the server alone. A
    // successful stop is followed by a second notice, a refused one by none. The device list tells
    // a failed request apart from an answer without known ids, and keeps known ids in the order
    // they came.
    const Case cases[] = {
        {"start", 1, 6, 1, 1, {}, {"start TS1"}, {}, {}},
        {"stop, no", 2, 7, 1, 1, {}, {}, {33915}, {}},
        {"stop, not shown", 2, -1, 1, 1, {}, {}, {33915}, {}},
        {"stop, yes", 2, 6, 1, 1, {}, {"stop TS1"}, {33915, 33155}, {}},
        {"stop, refused", 2, 6, 0, 1, {}, {"stop TS1"}, {33915}, {}},
        {"devices fail", 4, 6, 1, 0, {}, {"devices TS1"}, {33154}, {}},
        {"devices unknown", 4, 6, 1, 1, {"9.SD.1"}, {"devices TS1"}, {33638}, {}},
        {"devices",
         4,
         6,
         1,
         1,
         {"1.SD.2", "9.SD.1", "1.SD.1"},
         {"devices TS1"},
         {},
         {"1.SD.2", "1.SD.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent_.clear();
        notices_.clear();
        shownDevices_.clear();
        answer_ = c.answer;
        stopResult_ = c.stopResult;
        devicesResult_ = c.devicesResult;
        deviceIds_ = c.ids;
        body.m_commands = commands_;
        Choose(body, ts1.x, ts1.y, c.command);
        EXPECT_EQ(sent_, c.sent);
        std::vector<std::string> notices;
        for (int id : c.notices) {
            notices.push_back(Text(id));
            // A text missing from the table would be empty on both sides and still compare equal,
            // so each expected text must have content.
            EXPECT_FALSE(notices.back().empty()) << id;
        }
        EXPECT_EQ(notices_, notices);
        EXPECT_EQ(shownDevices_, c.shown);
    }
    EXPECT_EQ(shownAt_.x, 321);
    // Query refills the record in place and shows it.
    sent_.clear();
    Choose(body, ts1.x, ts1.y, HqNimbusCenterChildView::kCmdQuery);
    EXPECT_EQ(sent_, std::vector<std::string>{"query TS1"});
    // The load had set this number to 10, so 777 can only come from the query.
    EXPECT_EQ(hqu_.m_data->m_taskServers["TS1"]->number1, 777);
    EXPECT_EQ(body.Panel().ShownName(), "TS1");
    // Without a current box, or on a DB server's, the commands send nothing.
    sent_.clear();
    // The right click makes DB1 current, and a start needs a task server's box.
    ClickChart(260, 300, 1);
    body.SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdStart, 0);
    // A click on the lane table clears the selection, so the same command now has no box at all.
    ClickChart(800, 250, 0);
    body.SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdStart, 0);
    EXPECT_TRUE(sent_.empty());
    // Balance: a failure is told, a success is not.
    balanceResult_ = 1008;
    body.m_commands = commands_;
    notices_.clear();
    body.SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdBalance, 0);
    balanceResult_ = 0;
    body.m_commands = commands_;
    // Sent to the outer page this time, which has to pass the command on to its body. The log is
    // not cleared between the two, so it must hold both requests.
    page_->SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdBalance, 0);
    EXPECT_EQ(sent_, (std::vector<std::string>{"balance 10.9.9.9", "balance 10.9.9.9"}));
    EXPECT_EQ(notices_, std::vector<std::string>{Text(34551)});
}

TEST_F(NimbusCenterViewTest, FindShowsAndSelectsTheServerOfTheObject) {
    HqNimbusCenterChildView& body = Page();
    TreeData device;
    device.SetId(IdText("1.SD.3"));
    found_ = &device;
    struct Case {
        const char* name;
        std::string answer;
        std::string selected;
    };
    // TS7 is not in the cache and TS3 has no record: both are answers the page must drop without
    // selecting a box. Ending with TS1 shows that find still works after the misses.
    const Case cases[] = {{"TS2", "TS2", "TS2"},
                          {"no answer", "", ""},
                          {"not in the cache", "TS7", ""},
                          {"no record", "TS3", ""},
                          {"TS1", "TS1", "TS1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickChart(800, 250, 0);  // nothing selected, the panel kept
        whereAnswer_ = c.answer;
        sent_.clear();
        page_->SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdFind, 0);
        EXPECT_EQ(sent_, std::vector<std::string>{"where 1.SD.3"});
        EXPECT_EQ(CurrentCaption(body), c.selected);
        if (!c.selected.empty()) {
            // Checked only for a hit, because after a miss the panel keeps the server shown
            // before.
            EXPECT_EQ(body.Panel().ShownName(), c.selected);
        }
    }
    // A cancelled find asks nothing.
    found_ = nullptr;
    sent_.clear();
    page_->SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdFind, 0);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(NimbusCenterViewTest, ARefreshAfterTheHqUDroppedAServerUsesNoStaleRecord) {
    HqNimbusCenterChildView& body = Page();
    ClickChart(350, 200, 0);  // TS2 in the panel
    ASSERT_EQ(body.Panel().ShownName(), "TS2");
    // The HqU forgot TS2 and renamed TS1's record; every record is made afresh.
    taskServers_ = {{"TS1", true}, {"TS3", false}};
    sent_.clear();
    page_->SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdRefresh, 0);
    // Painting is forced at once, so the panel has to look up TS2 right after its record was
    // freed.
    body.Panel().UpdateWindow();
    display_->PumpUntilIdle();
    EXPECT_EQ(sent_, std::vector<std::string>{"reload"});
    // The panel keeps the server's name and not its record, so a vanished server leaves it without
    // rows.
    EXPECT_TRUE(body.Panel().CurrentRows().empty());
    // The boxes stay as built; TS2's keeps its caption and its commands find no record.
    flowchart::FlowChart& model = *Model(body);
    ASSERT_EQ(model.Boxes().size(), 5u);
    EXPECT_EQ(model.Boxes()[2]->text, "TS2");
    sent_.clear();
    // TS2's box can still be made current, but its tag finds no record in the reloaded cache, so
    // no start is sent.
    Choose(body, 350, 200, HqNimbusCenterChildView::kCmdStart);
    EXPECT_TRUE(sent_.empty());
    // The task-server dialogs reload the shared cache too: the panel finds TS1's new record.
    ClickChart(180, 170, 0);
    // The cache is reloaded without telling the page; the next paint has to pick up the new record
    // by itself.
    LoadCluster(*hqu_.m_data, taskServers_, dbServers_, ++generation_);
    body.Panel().Invalidate();
    body.Panel().UpdateWindow();
    const std::vector<TSDetailRow> rows = body.Panel().CurrentRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].value, "TS1");
    // The generation has gone from 1 to 2 with the refresh and to 3 with the load above, so an
    // address ending in 3 proves that the newest record is shown.
    EXPECT_EQ(rows[11].value, "10.0.0." + std::to_string(generation_));
    EXPECT_TRUE(body.TimerRunning());
}

TEST_F(NimbusCenterViewTest, TicksRefreshWhileShownAndStopTheTimerWhileHidden) {
    HqNimbusCenterChildView& body = Page();
    ASSERT_TRUE(body.TimerRunning());
    sent_.clear();
    // The tick is sent by hand, so the test does not wait out the 120 second period.
    body.SendMessage(WM_TIMER, HqNimbusCenterChildView::kRefreshTimer, 0);
    EXPECT_EQ(sent_, std::vector<std::string>{"reload"});
    EXPECT_TRUE(body.TimerRunning());
    // Another timer's tick stops timer 1 as well.
    body.SendMessage(WM_TIMER, 7, 0);
    EXPECT_FALSE(body.TimerRunning());
    // A refresh command starts the timer again after a foreign tick has stopped it.
    page_->SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdRefresh, 0);
    EXPECT_TRUE(body.TimerRunning());
    page_->ShowWindow(SW_HIDE);
    sent_.clear();
    // A tick that arrives while the page is hidden must not ask for a reload; it only switches the
    // timer off.
    body.SendMessage(WM_TIMER, HqNimbusCenterChildView::kRefreshTimer, 0);
    EXPECT_TRUE(sent_.empty());
    EXPECT_FALSE(body.TimerRunning());
    // It stays off until a refresh command; with no refresh interval none starts.
    page_->ShowWindow(SW_SHOW);
    // The interval is read again on each refresh, and -1 gives the period 0, so the reload runs
    // but no timer is started.
    interval_ = -1;
    page_->SendMessage(WM_COMMAND, HqNimbusCenterChildView::kCmdRefresh, 0);
    EXPECT_EQ(sent_, std::vector<std::string>{"reload"});
    EXPECT_FALSE(body.TimerRunning());
}

TEST_F(NimbusCenterViewTest, OpenedNodesAndTheIconControlsNotifications) {
    HqNimbusCenterChildView& body = Page();
    std::vector<TreeData*> opened;
    body.m_openNode = [&opened](TreeData* node) { opened.push_back(node); };
    TreeData monitor, device, group;
    monitor.m_nType = TreeData::kKindMonitor;
    device.m_nType = TreeData::kKindDevice;
    group.m_nType = TreeData::kKindGroup;
    // Only the monitor and the device are passed on, in the order sent; the group and the null
    // pointer are ignored.
    for (TreeData* node : {&monitor, &group, &device, static_cast<TreeData*>(nullptr)})
        body.SendMessage(HqNimbusCenterChildView::kOpenNodeMessage, reinterpret_cast<WPARAM>(node),
                         0);
    EXPECT_EQ(opened, (std::vector<TreeData*>{&monitor, &device}));

    // The hidden icon control: a click shows its current item's server (named by its label), a
    // right click offers the task-server menu; without a current item nothing happens.
    HqTSDisplayCtrl& icons = body.Icons();
    EXPECT_FALSE(icons.IsWindowVisible());
    // The item is named by its label alone, so the page has to find the server's record by that
    // text.
    icons.AddItem(RECT{0, 0, 60, 60}, "TS2", "", nullptr);
    const auto notify = [&](UINT code) {
        NMTSDISPLAY note{};
        note.hdr.hwndFrom = icons.m_hWnd;
        note.hdr.idFrom = HqNimbusCenterChildView::kIconsId;
        note.hdr.code = code;
        note.pt = POINT{44, 55};
        body.SendMessage(WM_NOTIFY, HqNimbusCenterChildView::kIconsId,
                         reinterpret_cast<LPARAM>(&note));
    };
    menus_.clear();
    // The item exists but none is current yet, so both notifications must be ignored.
    notify(HqTSDisplayCtrl::kClickCode);
    notify(HqTSDisplayCtrl::kRightClickCode);
    EXPECT_TRUE(menus_.empty());
    EXPECT_EQ(body.Panel().ShownName(), "");
    // The control's own clicks (it is never shown, so they come as its messages).
    icons.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    icons.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    ASSERT_EQ(icons.CurrentItem(), 0);
    EXPECT_EQ(body.Panel().ShownName(), "TS2");
    icons.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(12, 14));
    icons.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(12, 14));
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0].size(), 4u);
    // Unlike a menu opened on the chart, this one opens where the click was, converted to screen
    // coordinates, and not at the cursor hook's point.
    POINT screen{12, 14};
    icons.ClientToScreen(&screen);
    EXPECT_EQ(body.MenuPoint().x, screen.x);
    EXPECT_EQ(body.MenuPoint().y, screen.y);
}

TEST_F(NimbusCenterViewTest, ScreenshotsOfThePage) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        // The language is set before the page is made, since the title is loaded as the page is
        // built.
        UseLanguage(locale);
        Page();
        // Selecting TS1 fills the panel, so the picture shows a server's details as well as the
        // diagram.
        ClickChart(180, 170, 0);
        Shot(std::string("cluster_page_") + (locale == 1033 ? "en" : "zh"));
        // The page is destroyed before the next round changes the language underneath it.
        page_.reset();
    }
}

}  // namespace nimbus_center_view_test
