// The ESX host total report panel on the headless screen: two sample hosts in the document,
// their monitors' values from a table, the tree pane a recording window at code 6. A host loads
// on the loader and its machines' items reach the grid one by one; the same host again loads
// nothing, a refresh or a node event reloads it (a burst once); a host switch or the panel's
// end during a load are safe. Screenshots in <build>/artefacts/console/reportpages/.
#include "console/reportpages/total/hq_esx_total_report_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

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
#include "platform/image_codecs.h"
#include "report_value_table.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace esx_panel_view_test {

using namespace std::chrono_literals;

// The host nearly all tests load: eight monitors, three of them virtual machines. The two devices
// below are its counterparts, an ESX host with a single machine and a plain server that the panel
// does not load.
constexpr const char* kHost = "1.SG.1.SD.50";
constexpr const char* kOther = "1.SG.1.SD.51";
constexpr const char* kServer = "1.SG.1.SD.52";

// Joins a device id and a monitor key into the monitor's id, so Of(kHost, "Vm_1") gives
// "1.SG.1.SD.50.SubMonitor.Vm_1". The document, the plugin properties and the value table are all
// keyed by this string, so a key spelt differently in one of them leaves that monitor without its
// values.
std::string Of(const char* device, const char* key) {
    return std::string(device) + ".SubMonitor." + key;
}

// SetUp builds the document, the value table and the panel object, but no panel window; a test
// calls MakePanel for its size and then Show to start a load. Loads run beside the test's thread,
// so a test calls Loaded or PumpUntil before it looks at the grid. The table stays reachable
// through table_, where tests slow the reads down and count the device fetches.
class EsxPanelTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_EQ(RegisterCommandBars(), 1);
        NodeRights r;
        r.operateGroup = r.operateObject = r.viewGroup =
            r.viewObject = [](const std::string&) { return true; };
        // The rights are state outside the fixture, granted here for every id and replaced by an
        // empty set in TearDown, so they do not reach the next test.
        SetNodeRights(std::move(r));
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        // Each entry is an id, a kind (3 group, 2 device, 1 monitor), a name and a state, where 3
        // is the error state. The leading letters a to h fix the order of the host's children, and
        // with it the order of the grid's items. The c_str() pointers come from temporaries that
        // live only until this Fill statement ends.
        objects_->Fill({{"1.SG.1", 3, "Data centre", 1},
                        {kHost, 2, "esx-01", 3},
                        {Of(kHost, "Ping_1").c_str(), 1, "a Ping", 1},
                        {Of(kHost, "Cpu_1").c_str(), 1, "b host CPU", 1},
                        {Of(kHost, "Mem_1").c_str(), 1, "c host memory", 2},
                        {Of(kHost, "Net_1").c_str(), 1, "d host network", 1},
                        {Of(kHost, "Disk_1").c_str(), 1, "e host disks", 1},
                        {Of(kHost, "Vm_1").c_str(), 1, "f vm web", 1},
                        {Of(kHost, "Vm_2").c_str(), 1, "g vm build", 2},
                        {Of(kHost, "Vm_3").c_str(), 1, "h vm archive", 3},
                        {kOther, 2, "esx-02", 1},
                        {Of(kOther, "Vm_1").c_str(), 1, "vm alone", 1},
                        {kServer, 2, "file-server", 1},
                        {Of(kServer, "Ping_1").c_str(), 1, "Ping", 1}});
        Property(kHost, "zqdevicetype", "VirtualMachine\\VMware\\ESX\\6.7");
        Property(kHost, "_target_ip", "10.20.0.5");
        // This host gets no _target_ip and its one monitor is no ping, so after a switch from
        // kHost an address or response time still on the panel can only be a leftover.
        Property(kOther, "zqdevicetype", "VirtualMachine\\VMware\\ESX\\7.0");
        Property(kServer, "zqdevicetype", "Server\\Windows\\Windows 2019");
        const struct {
            const char* device;
            const char* key;
            const char* plugin;
        } plugins[] = {{kHost, "Ping_1", "Ping"},
                       {kHost, "Cpu_1", "VMwareEsxHostCPU"},
                       {kHost, "Mem_1", "VMwareEsxHostMemory"},
                       {kHost, "Net_1", "VMwareEsxHostNet"},
                       {kHost, "Disk_1", "VMwareEsxHostDisk"},
                       {kHost, "Vm_1", "VMwareEsxVirtualMachine"},
                       {kHost, "Vm_2", "VMwareEsxVirtualMachine"},
                       {kHost, "Vm_3", "VMwareEsxVirtualMachine"},
                       {kOther, "Vm_1", "VMwareEsxVirtualMachine"},
                       {kServer, "Ping_1", "Ping"}};
        // The plugin name ties a monitor to its field list: t.fields below is keyed by the same
        // names, so a monitor whose name has no list there has no fields to show.
        for (const auto& p : plugins) Property(Of(p.device, p.key), "zqpluginname", p.plugin);
        table_ = std::make_shared<report_test::ValueTable>();
        auto& t = *table_;
        // Each field is its key, its label and its unit. Values are set per monitor under the same
        // key, so the keys here and in the t.Set calls have to match.
        t.fields["Ping"] = {{"responsetime", "Response time", "ms"},
                            {"successrate", "Success rate", "%"}};
        t.fields["VMwareEsxHostCPU"] = {{"cpu.usage.Average", "CPU usage", "%"}};
        t.fields["VMwareEsxHostMemory"] = {{"mem.usage.Average", "Usage", "%"},
                                           {"activeMemory", "Active", "GB"},
                                           {"totalMemory", "Total", "GB"}};
        t.fields["VMwareEsxHostNet"] = {{"net.received.Average", "In", "KB/s"},
                                        {"net.transmitted.Average", "Out", "KB/s"}};
        t.fields["VMwareEsxHostDisk"] = {{"disk.read.Average", "Read", "KB/s"},
                                         {"disk.count", "Disks", ""}};
        t.fields["VMwareEsxVirtualMachine"] = {{"powerStatus", "Power", ""},
                                               {"cpu.usage.Average", "CPU", "%"},
                                               {"mem.usage.Average", "Memory", "%"},
                                               {"disk.usage.Average", "Disk", "KB/s"},
                                               {"net.usage.Average", "Network", "KB/s"}};
        t.Set(Of(kHost, "Ping_1"), "responsetime", "3");
        t.Set(Of(kHost, "Ping_1"), "successrate", "100");
        t.Set(Of(kHost, "Cpu_1"), "cpu.usage.Average", "41");
        t.Set(Of(kHost, "Mem_1"), "mem.usage.Average", "85");
        t.Set(Of(kHost, "Mem_1"), "activeMemory", "22");
        t.Set(Of(kHost, "Mem_1"), "totalMemory", "64");
        // The first list holds the upper level and the second the lower one: 90 and 80 come back
        // as m_nHighThreshold and m_nLowThreshold of the summary's memory cell. The host's 85 lies
        // between the two.
        t.thresholds[Of(kHost, "Mem_1")] = {{{"mem.usage.Average", "90"}},
                                            {{"mem.usage.Average", "80"}}};
        t.Set(Of(kHost, "Net_1"), "net.received.Average", "1200");
        t.Set(Of(kHost, "Net_1"), "net.transmitted.Average", "800");
        t.Set(Of(kHost, "Disk_1"), "disk.read.Average", "340");
        t.Set(Of(kHost, "Disk_1"), "disk.count", "4");
        const char* powers[] = {"PowerOn", "Suspended", "PowerOff"};
        // Gives the machines different values so that a mixed-up row shows: processor 20, 50 and
        // 80, memory 79, 85 and 91, with the power states on, suspended and off in the same order.
        for (int i = 0; i < 3; ++i) {
            const std::string vm = Of(kHost, ("Vm_" + std::to_string(i + 1)).c_str());
            t.Set(vm, "powerStatus", powers[i]);
            t.Set(vm, "cpu.usage.Average", std::to_string(20 + 30 * i));
            t.Set(vm, "mem.usage.Average", std::to_string(79 + 6 * i));
            t.Set(vm, "disk.usage.Average", "12");
            t.Set(vm, "net.usage.Average", "7");
        }
        // Of the three machines only the third gets levels; with 79 + 6 * 2 = 91 its memory is
        // above the upper level of 90.
        t.thresholds[Of(kHost, "Vm_3")] = {{{"mem.usage.Average", "90"}},
                                           {{"mem.usage.Average", "80"}}};
        t.Set(Of(kOther, "Vm_1"), "powerStatus", "PowerOn");
        ASSERT_TRUE(tree_.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        // Code 6 is the tree pane's place in the view window table. A recording window stands
        // there, so messages the panel sends to the tree find a receiver without a real tree.
        RegisterViewWindow(6, tree_.m_hWnd);
        panel_ = std::make_unique<HqESXTotalReportView>();
        // The source and the hook are set before a window exists, so the first load already reads
        // from the table. The fixture keeps its own shared pointer to change the table between
        // loads.
        panel_->Family().SetSource(table_);
        panel_->Hooks().disableForATime = [](TreeData*) { return false; };
        SetCurrentNode(Node(kHost));
    }
    void TearDown() override {
        // The panel goes first because its loader may still be reading monitors of the document
        // and values of the table. The current node is cleared before objects_ is released, since
        // that node belongs to the document.
        panel_.reset();
        if (tree_.m_hWnd != nullptr) tree_.DestroyWindow();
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
    // Sets one property on an object that must already be in the document. An ASSERT in a helper
    // leaves only the helper: with an unknown id the property is skipped and the failure recorded,
    // but SetUp runs on.
    static void Property(const std::string& id, const char* name, const char* value) {
        CCommObj* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", name, false, PropertyValue(value));
    }
    void MakePanel(int width, int height) {
        ASSERT_TRUE(panel_->Create(nullptr, "esx", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   CRect(0, 0, width, height), &parent, 0xE900));
        // The code can be registered only after Create, when the panel has a window handle.
        // Messages that creation left in the queue are then run, so a test starts with a settled
        // panel.
        RegisterViewWindow(HqESXTotalReportView::kWindowCode, panel_->m_hWnd);
        display->PumpUntilIdle();
    }
    // Runs the messages until `done` holds (bounded); whether it holds.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // WaitMessage sleeps until a message arrives. The 10 ms timer makes sure one does, so
        // `done` and the deadline are checked again even when the loader sends nothing.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, nullptr);
        display->PumpUntilIdle();
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            ::WaitMessage();
            display->PumpUntilIdle();
        }
        ::KillTimer(nullptr, timer);
        // Asks once more after the loop, so a condition met during the last pump still counts.
        // `done` therefore runs at least twice and has to bear repeated calls.
        return done();
    }
    // Waits for the end of a load, a reload that follows it included. With no load running it
    // returns true after one pump, which is why tests also call it after actions that must load
    // nothing.
    bool Loaded() {
        return PumpUntil([this] { return !panel_->Family().Loading(); });
    }
    // The message carries no node, so the current node has to be set before it is sent.
    // SendMessage returns once the panel has handled it; the load it may start goes on afterwards.
    void Show(const char* device) {
        SetCurrentNode(Node(device));
        panel_->SendMessage(2039, 0, 0);
    }
    const std::vector<std::unique_ptr<GridGroup>>& Items() { return panel_->Grid().Groups(); }
    // Does not check its indexes, so callers first assert the number of items. Cell 0 holds the
    // icon, cell 1 a machine's power state or the summary's counts, cell 3 the memory.
    const GridCellData* Cell(size_t item, size_t cell) {
        return Items()[item]->m_cells[cell].get();
    }
    // Reads the number behind the gauge from the chart's model, not from the drawn picture, so
    // font and size have no effect on it.
    double HealthGauge() {
        return chart::ChartModelOf(panel_->Family().HealthGauge().m_hWnd)->SeriesAt(0)->gauge.value;
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    std::shared_ptr<report_test::ValueTable> table_;
    std::unique_ptr<HqESXTotalReportView> panel_;
    controls_test::RecordingParent tree_;
};

TEST_F(EsxPanelTest, AHostShowsItsMachinesAndItsSummary) {
    MakePanel(1900, 1060);
    Show(kHost);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(panel_->Family().DeviceName(), "esx-01");
    EXPECT_EQ(panel_->Family().TargetIp(), "10.20.0.5");
    EXPECT_EQ(panel_->Family().ResponseTime(), 3.0);
    EXPECT_EQ(panel_->Family().SuccessRate(), 100.0);
    // Eight children, one in error: 100 - 100 / 8.
    EXPECT_EQ(panel_->Family().Health(), 88);
    // The gauge holds the same whole number as Health(), not the unrounded 87.5 that one error
    // among eight children gives. The two monitors in state 2 do not lower it.
    EXPECT_EQ(HealthGauge(), 88.0);
    // Three machines and one summary. The ping, processor, memory, network and disk monitors get
    // no items of their own; their values go into the summary, which stands last under the host's
    // name.
    ASSERT_EQ(Items().size(), 4u);
    const char* titles[] = {"f vm web", "g vm build", "h vm archive", "esx-01"};
    // The first three icons follow the power states on, suspended and off; the last follows the
    // host's own state, which is 3 in the document.
    const char* icons[] = {"VMware_B_START", "VMware_B_SUSPEND", "VMware_B_STOP", "SERVER_B_RED"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Items()[i]->m_header.m_strTitle, titles[i]);
        EXPECT_FALSE(Items()[i]->m_header.m_strImageKey.empty());
        EXPECT_EQ(Cell(i, 0)->m_strImageKey, icons[i]);
    }
    EXPECT_EQ(Cell(0, 1)->m_clrText, esx_report::kGreen);
    EXPECT_EQ(Cell(2, 1)->m_clrText, esx_report::kRed);
    // The machine in error carries its memory levels; its 91% is past the error level.
    EXPECT_EQ(Cell(2, 3)->m_strValue, "Memory 91(%)  ");
    EXPECT_EQ(Cell(2, 3)->m_nLowThreshold, 80);
    EXPECT_EQ(Cell(2, 3)->m_nHighThreshold, 90);
    // The summary: one of each state over three segments of one.
    const GridCellData* counts = Cell(3, 1);
    EXPECT_TRUE(counts->m_bBar);
    EXPECT_EQ(counts->m_nTotal, 3);
    ASSERT_EQ(counts->m_segments.size(), 3u);
    // With one machine in each state the three segments add up to the total of 3.
    for (const auto& segment : counts->m_segments) EXPECT_EQ(segment.first, 1);
    EXPECT_EQ(panel_->MachinesInAll(), 3);
    EXPECT_EQ(panel_->MachinesPoweredOn(), 1);
    // Searches for the value instead of comparing the whole text, because the cell may say more
    // than the percentage. The 85 is the mem.usage.Average of Mem_1.
    EXPECT_NE(Cell(3, 3)->m_strValue.find("85%"), std::string::npos) << Cell(3, 3)->m_strValue;
    EXPECT_EQ(Cell(3, 3)->m_nLowThreshold, 80);
    EXPECT_EQ(Cell(3, 3)->m_nHighThreshold, 90);
    PanelShot("esx-panel-en");
    UseLanguage(2052);
    // The refresh after the language change loads again, so the second picture shows a grid built
    // under the new language.
    panel_->SendMessage(WM_COMMAND, 309, 0);
    ASSERT_TRUE(Loaded());
    PanelShot("esx-panel-zh");
}

TEST_F(EsxPanelTest, TheSameHostAgainLoadsNothingARefreshOrAnEventReloads) {
    MakePanel(1200, 800);
    Show(kHost);
    ASSERT_TRUE(Loaded());
    // One fetch per load of a device makes this counter the measure for the whole test: 1 after
    // the first load, still 1 for the same host, 2 after the refresh.
    EXPECT_EQ(table_->deviceFetches, 1);
    Show(kHost);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(table_->deviceFetches, 1) << "the same host again";
    panel_->SendMessage(WM_COMMAND, 309, 0);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(table_->deviceFetches, 2);
    EXPECT_EQ(Items().size(), 4u) << "the grid is built anew, not added to";
    // A burst of node events about the host's monitors during a load: one reload after it.
    table_->delay = 2ms;
    panel_->SendMessage(WM_COMMAND, 309, 0);
    for (int i = 0; i < 5; ++i)
        panel_->SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Of(kHost, "Vm_2"))));
    ASSERT_TRUE(Loaded());
    // Two fetches so far, one for the refresh and one for the five events together make 4. Were
    // each event to reload on its own, the counter would stand at 8.
    EXPECT_EQ(table_->deviceFetches, 4);
    // An event about another device's monitor reloads nothing.
    panel_->SendMessage(2182, 0, reinterpret_cast<LPARAM>(Node(Of(kOther, "Vm_1"))));
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(table_->deviceFetches, 4);
    // Hidden, the refresh is not the panel's.
    panel_->ShowWindow(SW_HIDE);
    panel_->SendMessage(WM_COMMAND, 309, 0);
    ASSERT_TRUE(Loaded());
    // The hidden panel still gets the command, as it is sent straight to its window, but starts no
    // load, so the counter stays at 4.
    EXPECT_EQ(table_->deviceFetches, 4);
}

TEST_F(EsxPanelTest, AHostChosenDuringALoadIsShownAfterIt) {
    MakePanel(1200, 800);
    // Makes the first load slow enough to be still running when the second host is chosen.
    table_->delay = 20ms;
    Show(kHost);
    ASSERT_TRUE(panel_->Family().Loading());
    Show(kOther);
    // The chosen device changes at once, while the name belongs to the loaded data and changes
    // only with the next load. Between the two, Device() and DeviceName() speak of different
    // hosts.
    EXPECT_EQ(panel_->Family().Device(), Object(kOther));
    EXPECT_EQ(panel_->Family().DeviceName(), "esx-01") << "the running load keeps its host";
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(panel_->Family().DeviceName(), "esx-02");
    // The host's one machine and the summary; the first host would have left four items.
    ASSERT_EQ(Items().size(), 2u);
    EXPECT_EQ(Items()[0]->m_header.m_strTitle, "vm alone");
    // The former host's values do not stay with the new one.
    EXPECT_EQ(panel_->Family().ResponseTime(), 0.0);
    EXPECT_EQ(panel_->HostValues().cpuText, "");
    EXPECT_EQ(panel_->Family().TargetIp(), "");
    EXPECT_EQ(panel_->Family().InfoRows(), 3) << "no target IP: three rows";
    PanelShot("esx-panel-no-target-ip");
}

TEST_F(EsxPanelTest, ThePanelDestroyedDuringALoadStopsItsLoader) {
    MakePanel(1200, 800);
    table_->delay = 30ms;
    Show(kHost);
    ASSERT_TRUE(panel_->Family().Loading());
    const auto before = std::chrono::steady_clock::now();
    panel_.reset();
    // Destroying the panel waits for its loader, so the time reset() takes is the time the loader
    // needs to stop. It has to stay below the panel's own bound although the reads are delayed.
    EXPECT_LT(std::chrono::steady_clock::now() - before, PanelLoader::kStopBound);
    display->PumpUntilIdle();  // a message still on its way finds no panel
}

// The boxes of reads that failed on the loader (a log database server that cannot be opened)
// are shown by the panel on its own thread, each read's once, none from the worker.
TEST_F(EsxPanelTest, AFailedReadsBoxIsShownOnThePanelsThread) {
    // Stands in for the data host and notes each box with the thread that asked for it. The lock
    // is needed because a box wrongly shown from the loader would come in on another thread.
    struct Boxes : controls_test::TextHost {
        std::mutex lock;
        std::vector<std::pair<std::string, std::thread::id>> shown;
        int MessageBox(const std::string& text, unsigned) override {
            std::lock_guard<std::mutex> hold(lock);
            shown.emplace_back(text, std::this_thread::get_id());
            // 1 is IDOK, the answer of an operator who closes the box, so nothing waits for input.
            return 1;
        }
    } boxes;
    boxes.texts.UseTextModule(LoadLibraryA("Textpack.dll"));
    SetDataHost(&boxes);
    MakePanel(1200, 800);
    table_->noticeEach = "handle is null";
    Show(kHost);
    // The result is kept and asserted only after the former host is back. `boxes` is a local, and
    // an ASSERT failing here would leave the test with the data host pointing at a destroyed
    // object.
    const bool loaded = Loaded();
    SetDataHost(&host_);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(boxes.shown.empty());
    for (const auto& [text, thread] : boxes.shown) {
        EXPECT_EQ(text, "handle is null");
        EXPECT_EQ(thread, std::this_thread::get_id()) << "a box shown from the loader";
    }
    EXPECT_TRUE(table_->TakeNotices().empty()) << "a box left unshown";
}

TEST_F(EsxPanelTest, TheGridFillsItemByItem) {
    MakePanel(1900, 1060);
    // The second machine's values are read only once the grid shows an item (or after 10 s):
    // a loader that hands items over one by one passes however slow the machine is, one that
    // hands them over at the end still shows them all at once.
    std::atomic<bool> shown{false};
    std::string firstMachine;
    // Runs on the loader before a value is read. Monitors other than machines pass at once, and so
    // does the machine that comes first; a later one waits until the test has seen an item in the
    // grid.
    table_->beforeValue = [&](CCommObj& monitor) {
        const std::string id = monitor.m_strId.GetString();
        if (id.find("Vm_") == std::string::npos) return;
        if (firstMachine.empty()) firstMachine = id;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (id != firstMachine && !shown && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
    };
    Show(kHost);
    size_t seen = 0;
    std::vector<size_t> counts;
    // The size is noted before Loading() is asked, so the last growth is not missed when the load
    // has just ended. Setting `shown` at the first item releases the waiting loader.
    ASSERT_TRUE(PumpUntil([&] {
        if (Items().size() != seen) {
            seen = Items().size();
            shown = true;
            counts.push_back(seen);
            if (seen == 2) PanelShot("esx-panel-filling");
        }
        return !panel_->Family().Loading();
    }));
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 4u);
    // A loader that hands over everything at its end gives the single count 4 and fails here;
    // items arriving singly give a growing list that ends in 4.
    EXPECT_GT(counts.size(), 1u) << "items reach the grid one by one";
}

TEST_F(EsxPanelTest, ServersAndNetworkDevicesAreNotLoadedADisabledHostShowsZero) {
    MakePanel(1200, 800);
    Show(kServer);
    ASSERT_TRUE(Loaded());
    // The server's type does not name an ESX host, so no fetch starts and the panel has no device,
    // although the node was the current one.
    EXPECT_EQ(table_->deviceFetches, 0);
    EXPECT_EQ(panel_->Family().Device(), nullptr);
    // Set on the object before Show, so the load finds the host already disabled. Its monitors
    // keep their values, and the gauges must show zero all the same.
    Object(kHost)->m_nDisabled = 1;
    Show(kHost);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(HealthGauge(), 0.0);
    EXPECT_EQ(chart::ChartModelOf(panel_->Family().NumericGauge().m_hWnd)->SeriesAt(0)->gauge.text,
              " 0");
}

TEST_F(EsxPanelTest, ThePictureLeavesOutTheBarsWidth) {
    MakePanel(800, 600);
    Show(kHost);
    ASSERT_TRUE(Loaded());
    tarvex_test::TempFolder folder;
    const std::string path = folder.Path() + "/esx.png";
    ASSERT_TRUE(panel_->WritePicture(path));
    tarvex::DecodedImage picture;
    ASSERT_EQ(tarvex::LoadImageFile(path, &picture), tarvex::ImageError::None);
    // The window is 800 wide and the picture 783: the 17 pixels of the scroll bar are left out,
    // the height is kept in full.
    EXPECT_EQ(picture.width, 783);
    EXPECT_EQ(picture.height, 600);
    // Through the command: the save dialog's path; cancelled, nothing is written.
    const std::string chosen = folder.Path() + "/chosen.jpg";
    bool answer = false;
    // Fills in the path even when it answers false, so the first command shows that the answer
    // decides and not a filled path. `answer` is captured by reference and can change between the
    // two commands.
    panel_->Hooks().choosePicture = [&](std::string* out) {
        *out = chosen;
        return answer;
    };
    panel_->SendMessage(WM_COMMAND, 584, 0);
    EXPECT_FALSE(std::filesystem::exists(chosen));
    answer = true;
    panel_->SendMessage(WM_COMMAND, 584, 0);
    EXPECT_TRUE(std::filesystem::exists(chosen));
}

TEST_F(EsxPanelTest, TheAreaRegistersThePanelForItsTab) {
    // The registry is shared by the whole process. It is emptied before, so the panel can only
    // come from RegisterReportPages, and again afterwards for the tests that follow.
    ClearTabWindowRegistry();
    RegisterReportPages();
    std::unique_ptr<CWnd> made = MakeTabWindow(HqESXTotalReportView::kWindowCode);
    // MakeTabWindow returns the base type; the cast proves that the code leads to this panel and
    // not to some other window.
    EXPECT_NE(dynamic_cast<HqESXTotalReportView*>(made.get()), nullptr);
    ClearTabWindowRegistry();
}

}  // namespace esx_panel_view_test
