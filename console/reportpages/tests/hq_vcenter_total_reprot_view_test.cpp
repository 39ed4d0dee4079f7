// The vCenter total report panel and its tiles: on the headless screen a vCenter with
// virtual-machine, host and data-store monitors, two Ping monitors and a foreign plug-in; the
// tile builders apart with a table of values. Screenshots in
// <build>/artefacts/console/reportpages/.
#include "console/reportpages/total/hq_vcenter_total_reprot_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "chart/chart.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/tab_window_table.h"
#include "console/reportpages/register.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "report_value_table.h"
#include "testing/test_paths.h"

namespace vcenter_panel_view_test {

using namespace std::chrono_literals;
using namespace vcenter_report;

constexpr const char* kCenter = "1.SG.1.SD.70";
constexpr const char* kPingOnly = "1.SG.1.SD.71";

// Joins a device id and a key to a monitor id: Mon(kCenter, "Vm_1") gives
// "1.SG.1.SD.70.SubMonitor.Vm_1". Property() looks objects up by exactly this text, so rows,
// plug-in names, values and thresholds must all build their ids here.
std::string Mon(const char* device, const char* key) {
    return std::string(device) + ".SubMonitor." + key;
}

TEST(VCenterTilesTest, ProgressOfTheWalkAndThePasses) {
    // Three children, all monitors: 16, 33, 50.
    EXPECT_EQ(WalkProgress(1, 3), 16);
    // The walk over the children fills the first half of the bar, cut to whole numbers: 2 of 3 is
    // 2 * 50 / 3 = 33.
    EXPECT_EQ(WalkProgress(2, 3), 33);
    EXPECT_EQ(WalkProgress(3, 3), 50);
    // A device without children has a total of 0; the result must be 0 and not a division by zero.
    EXPECT_EQ(WalkProgress(0, 0), 0);
    // One machine group, no host group, one data-store group: 75, then 100.
    EXPECT_EQ(PassProgress(0, 1, 2), 75);
    EXPECT_EQ(PassProgress(1, 1, 2), 100);
    // Three groups: 66, 83, 100.
    EXPECT_EQ(PassProgress(0, 1, 3), 66);
    // The passes share the second half equally, again cut: with three groups the second pass ends
    // at 50 + 2 * 50 / 3 = 83.
    EXPECT_EQ(PassProgress(1, 1, 3), 83);
    EXPECT_EQ(PassProgress(2, 1, 3), 100);
}

TEST(VCenterTilesTest, DataStoreIconsByState) {
    // States 0 and 4 share the white icon, so only 1, 2, 3 and 5 have a picture of their own.
    const struct {
        int state;
        const char* key;
    } cases[] = {{1, "DATABASE_B_GREEN"}, {2, "DATABASE_B_YELLOW"}, {3, "DATABASE_B_RED"},
                 {5, "DATABASE_B_GRAY"},  {0, "DATABASE_B_WHITE"},  {4, "DATABASE_B_WHITE"}};
    for (const auto& c : cases) EXPECT_EQ(DataStoreIconKey(c.state), c.key);
}

// Builds an object document, a table of values and a panel that reads both. A test makes the
// window with MakePanel(), picks a device with Show() and waits in Loaded(); only then are the
// tiles and Ping values complete enough to compare.
class VCenterPanelTest : public controls_test::ControlsTest {
protected:
    // The screen must be larger than the biggest panel made here, 1900 x 1060, or the screenshots
    // would lose its edges.
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        // A failed ASSERT in SetUp skips the test body but still runs TearDown, which therefore
        // has to cope with a panel and a document that were never made.
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_EQ(RegisterCommandBars(), 1);
        NodeRights r;
        // One predicate that grants every id goes to all four rights, so that no result below
        // depends on a missing right.
        r.operateGroup = r.operateObject = r.viewGroup =
            r.viewObject = [](const std::string&) { return true; };
        SetNodeRights(std::move(r));
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        // Each row holds id, kind, name and state; the kinds are 3 for the group, 2 for a device
        // and 1 for a monitor. The pointers from Mon(...).c_str() belong to temporaries that live
        // only until this statement ends. The monitor states matter later: Host_1 in 3 gives a red
        // icon, Store_1 in 2 a yellow one.
        objects_->Fill({{"1.SG.1", 3, "Virtualisation", 1},
                        {kCenter, 2, "vcenter-01", 1},
                        {Mon(kCenter, "Ping_1").c_str(), 1, "a Ping", 1},
                        {Mon(kCenter, "Vm_1").c_str(), 1, "b vm web", 2},
                        {Mon(kCenter, "Vm_2").c_str(), 1, "c vm build", 1},
                        {Mon(kCenter, "Host_1").c_str(), 1, "d host one", 3},
                        {Mon(kCenter, "Store_1").c_str(), 1, "e store one", 2},
                        {Mon(kCenter, "Esx_1").c_str(), 1, "f foreign", 1},
                        {Mon(kCenter, "Ping_2").c_str(), 1, "g Ping again", 1},
                        {kPingOnly, 2, "vcenter-02", 1},
                        {Mon(kPingOnly, "Ping_1").c_str(), 1, "Ping", 1}});
        Property(kCenter, "zqdevicetype", "VirtualMachine\\VMware\\vCenter\\7.0");
        Property(kPingOnly, "zqdevicetype", "VirtualMachine\\VMware\\vCenter\\6.7");
        const struct {
            const char* device;
            const char* key;
            const char* plugin;
        } plugins[] = {{kCenter, "Ping_1", "Ping"},
                       {kCenter, "Vm_1", kMachinePlugin},
                       {kCenter, "Vm_2", kMachinePlugin},
                       {kCenter, "Host_1", kHostPlugin},
                       {kCenter, "Store_1", kDataStorePlugin},
                       {kCenter, "Esx_1", "VMwareEsxVirtualMachine"},
                       {kCenter, "Ping_2", "Ping"},
                       {kPingOnly, "Ping_1", "Ping"}};
        // The plug-in name decides what a monitor becomes in the panel: one of the three plug-in
        // constants gives a tile, "Ping" feeds the response time and success rate, and another
        // name gives nothing.
        for (const auto& p : plugins) Property(Mon(p.device, p.key), "zqpluginname", p.plugin);
        table_ = std::make_shared<report_test::ValueTable>();
        auto& t = *table_;
        // A field is its name, its label and its unit. The unit ends up in brackets after the
        // value, and an empty one leaves the brackets out.
        t.fields["Ping"] = {{"responsetime", "Time", "ms"}, {"successrate", "Rate", "%"}};
        t.fields[kMachinePlugin] = {{"powerStatus", "Power", ""}, {"guest.ipAddress", "IP", ""},
                                    {"config.cpus", "CPUs", ""},  {"cpu.usage", "CPU", "%"},
                                    {"cpu.ready", "Ready", "ms"}, {"mem.usage", "Memory", "%"}};
        t.fields[kHostPlugin] = {{"cpu.usage", "CPU", "%"}, {"net.usage", "Network", "KB/s"}};
        t.fields[kDataStorePlugin] = {{"usage", "Usage", "%"},
                                      {"summary.capacity", "Capacity", "GB"},
                                      {"summary.freeSpace", "Free", ""}};
        // The two Ping monitors differ in both values (4 and 90 against 7 and 100), so a test can
        // tell which of them is shown.
        t.Set(Mon(kCenter, "Ping_1"), "responsetime", "4");
        t.Set(Mon(kCenter, "Ping_1"), "successrate", "90");
        t.Set(Mon(kCenter, "Ping_2"), "responsetime", "7");
        t.Set(Mon(kCenter, "Ping_2"), "successrate", "100");
        // The second vCenter gets no success rate on purpose: a rate kept from the first one would
        // show up as 100 instead of 0.
        t.Set(Mon(kPingOnly, "Ping_1"), "responsetime", "2");
        t.Set(Mon(kCenter, "Vm_1"), "powerStatus", "Suspended");
        t.Set(Mon(kCenter, "Vm_1"), "guest.ipAddress", "10.9.0.11");
        t.Set(Mon(kCenter, "Vm_1"), "config.cpus", "4");
        t.Set(Mon(kCenter, "Vm_1"), "cpu.usage", "85");
        t.Set(Mon(kCenter, "Vm_1"), "cpu.ready", "12");
        t.Set(Mon(kCenter, "Vm_1"), "mem.usage", "40");
        // The first list becomes the upper bound of a line and the second the lower: 90 and 80 for
        // the CPU usage of Vm_1.
        t.thresholds[Mon(kCenter, "Vm_1")] = {{{"cpu.usage", "90"}}, {{"cpu.usage", "80"}}};
        t.Set(Mon(kCenter, "Vm_2"), "powerStatus", "PowerOn");
        t.Set(Mon(kCenter, "Host_1"), "cpu.usage", "55");
        t.Set(Mon(kCenter, "Store_1"), "usage", "91");
        t.Set(Mon(kCenter, "Store_1"), "summary.capacity", "500");
        t.Set(Mon(kCenter, "Store_1"), "summary.freeSpace", "45");
        t.thresholds[Mon(kCenter, "Store_1")] = {{{"usage", "90"}}, {{"usage", "75"}}};
        panel_ = std::make_unique<HqVCenterTotalReprotView>();
        // The source has to be in place before the first Show(), which starts a load. Panel and
        // fixture share the table, so a test can set its delay or read its counters while the
        // panel uses it.
        panel_->Family().SetSource(table_);
        SetCurrentNode(Node(kCenter));
    }
    void TearDown() override {
        // The panel goes first, while the parent window, the current node and the document still
        // exist. The document goes last, after the current node, which points into it, has been
        // cleared.
        panel_.reset();
        SetCurrentNode(nullptr);
        ControlsTest::TearDown();
        SetNodeRights({});
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
    }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }
    static void Property(const std::string& id, const char* name, const char* value) {
        CCommObj* object = Object(id);
        // ASSERT leaves only this helper, not its caller: SetUp goes on with the next property,
        // but the fatal failure recorded here keeps the test body from running.
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", name, false, PropertyValue(value));
    }
    void MakePanel(int width, int height) {
        ASSERT_TRUE(panel_->Create(nullptr, "vcenter", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(0, 0, width, height), &parent, 0xE900));
        display->PumpUntilIdle();
    }
    // Pumps messages until the family stops loading or 30 seconds have passed. It also returns
    // true at once when no load was started, so call it after the message that starts one.
    bool Loaded() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // WaitMessage() blocks until a message arrives. This timer supplies one about every 10 ms,
        // so the loop gets to check its deadline even if the loader sends nothing.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
        display->PumpUntilIdle();
        while (panel_->Family().Loading() && std::chrono::steady_clock::now() < deadline) {
            ::WaitMessage();
            display->PumpUntilIdle();
        }
        ::KillTimer(nullptr, timer);
        return !panel_->Family().Loading();
    }
    void Show(const char* device) {
        // The message carries no device, both its parameters being 0, so the current node must be
        // set before it is sent.
        SetCurrentNode(Node(device));
        panel_->SendMessage(2039, 0, 0);
    }
    const std::vector<std::unique_ptr<VMwareTile>>& Tiles() { return panel_->Grid().Tiles(); }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    std::shared_ptr<report_test::ValueTable> table_;
    std::unique_ptr<HqVCenterTotalReprotView> panel_;
};

TEST_F(VCenterPanelTest, TilesForMachinesHostsAndDataStoresOnTheirRows) {
    MakePanel(1900, 1060);
    Show(kCenter);
    ASSERT_TRUE(Loaded());
    // Two Ping monitors: the one walked last shows.
    EXPECT_EQ(panel_->Family().ResponseTime(), 7.0);
    EXPECT_EQ(panel_->Family().SuccessRate(), 100.0);
    // The foreign plug-in's monitor gets no tile.
    ASSERT_EQ(Tiles().size(), 4u);
    const char* captions[] = {"b vm web", "c vm build", "d host one", "e store one"};
    // The data store's icon goes by its monitor's state 2, yellow, although its usage of 91 lies
    // above the upper bound of 90.
    const char* icons[] = {"VMware_B_SUSPEND", "VMware_B_START", "SERVER_B_RED",
                           "DATABASE_B_YELLOW"};
    const int rows[] = {7, 7, 9, 7};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Tiles()[i]->m_strCaption, captions[i]);
        EXPECT_EQ(Tiles()[i]->m_strImageKey, icons[i]);
        EXPECT_EQ(Tiles()[i]->m_nGroupKey, rows[i]);
        EXPECT_EQ(Tiles()[i]->m_lines.front()->m_nKind, GridCellData::kTitleLine);
    }
    // The suspended machine: its power in yellow, its guest, configuration and CPU lines; both
    // CPU fields joined, the bounds from its warning state.
    const auto& vm = Tiles()[0]->m_lines;
    ASSERT_EQ(vm.size(), 8u);
    EXPECT_EQ(vm[1]->m_strValue, "Suspended");
    EXPECT_EQ(vm[1]->m_clrText, esx_report::kYellow);
    EXPECT_EQ(vm[2]->m_strLabel, "IP");
    EXPECT_EQ(vm[2]->m_strValue, "10.9.0.11 ");
    EXPECT_EQ(vm[3]->m_strValue, "4 ");
    // Each measured field adds label, value, unit in brackets and two blanks; the property lines
    // above end in a single blank.
    EXPECT_EQ(vm[4]->m_strValue, "CPU 85(%)  Ready 12(ms)  ");
    EXPECT_EQ(vm[4]->m_nLowThreshold, 80);
    EXPECT_EQ(vm[4]->m_nHighThreshold, 90);
    EXPECT_GT(table_->loginValues.load(), 0) << "machine lines come from the login's server";
    // The data store's usage takes its monitor's bounds.
    const auto& store = Tiles()[3]->m_lines;
    ASSERT_EQ(store.size(), 4u);
    EXPECT_EQ(store[1]->m_strValue, "91(%)  ");
    EXPECT_EQ(store[1]->m_nLowThreshold, 75);
    EXPECT_EQ(store[1]->m_nHighThreshold, 90);
    EXPECT_EQ(store[2]->m_strValue, "500(GB)  ");
    EXPECT_EQ(store[3]->m_strValue, "45  ") << "a value without unit, two blanks";
    PanelShot("vcenter-panel-en");
    // A click on the first tile opens its lines.
    const CRect tile = Tiles()[0]->m_rcTile;
    ClickAt(panel_->Grid().m_hWnd, tile.left + 20, tile.top + 20);
    EXPECT_EQ(Tiles()[0]->m_nState, VMwareTile::kExpanded);
    PanelShot("vcenter-panel-tile-open");
    UseLanguage(2052);
    panel_->SendMessage(WM_COMMAND, 309, 0);
    ASSERT_TRUE(Loaded());
    PanelShot("vcenter-panel-zh");
}

TEST_F(VCenterPanelTest, APingOnlyVCenterShowsNoTilesAndItsPing) {
    MakePanel(1200, 800);
    // The first vCenter is loaded only to leave 7 and 100 behind, which the second must not show.
    Show(kCenter);
    ASSERT_TRUE(Loaded());
    Show(kPingOnly);
    ASSERT_TRUE(Loaded());
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(panel_->Family().ResponseTime(), 2.0);
    EXPECT_EQ(panel_->Family().SuccessRate(), 0.0) << "not the former vCenter's";
    // The same vCenter again loads nothing; a node event reloads it.
    const int fetches = table_->deviceFetches;
    Show(kPingOnly);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(table_->deviceFetches, fetches);
    // The event names a monitor of the shown vCenter, not the vCenter itself, and must still cause
    // exactly one more fetch.
    panel_->SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Mon(kPingOnly, "Ping_1"))));
    display->PumpUntilIdle();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(table_->deviceFetches, fetches + 1);
}

TEST_F(VCenterPanelTest, ThePanelDestroyedDuringALoadStopsItsLoader) {
    MakePanel(1200, 800);
    // Slows the table down, so the load is still running when the panel is destroyed. It must be
    // set before Show() starts the loader.
    table_->delay = 30ms;
    Show(kCenter);
    ASSERT_TRUE(panel_->Family().Loading());
    const auto before = std::chrono::steady_clock::now();
    panel_.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, PanelLoader::kStopBound);
    // Handles whatever messages are still queued once the panel is gone; none of them may reach
    // the deleted object.
    display->PumpUntilIdle();
}

TEST_F(VCenterPanelTest, TheAreaRegistersThePanelForItsTab) {
    ClearTabWindowRegistry();
    RegisterReportPages();
    std::unique_ptr<CWnd> made = MakeTabWindow(HqVCenterTotalReprotView::kWindowCode);
    // The cast also gives null when MakeTabWindow() returned nothing, so this covers an
    // unregistered code as well as a wrong class.
    EXPECT_NE(dynamic_cast<HqVCenterTotalReprotView*>(made.get()), nullptr);
    ClearTabWindowRegistry();
}

}  // namespace vcenter_panel_view_test
