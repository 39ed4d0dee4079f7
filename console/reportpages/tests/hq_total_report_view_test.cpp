// The server total report panel on the headless screen: a sample server in the document, its
// records from a table, the tree pane a recording window at code 6. The node message fills
// every block, node events refill only theirs, the tool bar follows the device's marks, the
// commands reach the tree pane, the panel scrolls and exports its whole content. Screenshots in
// <build>/artefacts/console/reportpages/ (English and Chinese).
#include "console/reportpages/total/hq_total_report_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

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
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace server_panel_view_test {

// The group id "1.SG.1" is a prefix of this id, and the server's monitors in turn extend it, so
// the ids alone tell which device a monitor belongs to.
constexpr const char* kServer = "1.SG.1.SD.2";

// Sub("CPU_") gives "1.SG.1.SD.2.SubMonitor.CPU_", the form used both in the document and as the
// key of the record table.
std::string Sub(const std::string& key) { return std::string(kServer) + ".SubMonitor." + key; }

// Records by monitor id: none for an id it does not hold (the read fails), an empty list for a
// monitor without a record. Counts the reads of each id.
class TableSource : public ServerRecordSource {
public:
    std::map<std::string, RecordRows> records;
    // An entry appears with the first read of an id, so after a clear() the map holds exactly the
    // ids read since then, and count() tells whether an id was read at all.
    std::map<std::string, int> reads;
    // An entry is used up one read at a time: with 1 the next read fails and the one after it
    // returns the record again, which is how a server that answers late is played.
    std::map<std::string, int> failures;  // reads still to fail, by monitor id
    bool openFails = false;
    bool OpenForDevice(CCommObj&) override { return !openFails; }
    bool ReadNewestRecord(const std::string& id, RecordRows* out) override {
        // Counted before any failure is decided, so failed reads count too; the retry test
        // measures its rereads by this.
        ++reads[id];
        out->clear();
        if (failures[id] > 0) {
            --failures[id];
            return false;
        }
        auto found = records.find(id);
        if (found == records.end()) return false;
        *out = found->second;
        return true;
    }
};

RecordRows One(RecordRow row) { return RecordRows{std::move(row)}; }

// Shared setup for the panel tests. The tests change source_, answer_, monitorWay_ or the marks of
// the document's objects and then send the panel its messages, reading the result from the panel's
// getters, from the chart models or from what tree_ recorded.
class ServerPanelTest : public controls_test::ControlsTest {
protected:
    // Wide and high enough for the largest panel made here, 1900 by 1060.
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    // The document is filled before the properties are set, since Property looks its object up
    // there, and the current node comes last because it points into that document.
    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_EQ(RegisterCommandBars(), 1);
        UseRights(true);
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        // The last number is the state the health is worked out from: the four monitors with 3
        // count as in error, the two disks with 5 as disabled. Changing one of them changes the
        // expected 60. The c_str() pointers last only until this statement ends.
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {kServer, 2, "mail-server", 3},
                        {"1.SG.1.SD.3", 2, "other-server", 1},
                        {"1.SG.1.SD.3.SubMonitor.CPU_", 1, "other cpu", 1},
                        {Sub("Ping_").c_str(), 1, "Ping", 1},
                        {Sub("CPU_").c_str(), 1, "CPU", 3},
                        {Sub("WMICPU_").c_str(), 1, "WMI CPU", 3},
                        {Sub("PhysicalMemory_").c_str(), 1, "Physical memory", 3},
                        {Sub("MemoryInfo_").c_str(), 1, "Memory", 3},
                        {Sub("DiskInfo_1").c_str(), 1, "Disk C", 2},
                        {Sub("DiskInfo_2").c_str(), 1, "Disk D", 5},
                        {Sub("DiskInfo_3").c_str(), 1, "Disk E", 5},
                        {Sub("Interface_1").c_str(), 1, "eth0", 1},
                        {Sub("Interface_2").c_str(), 1, "eth1", 1},
                        {Sub("Interface_3").c_str(), 1, "eth2", 1},
                        {Sub("Interface_4").c_str(), 1, "eth3", 1}});
        Property(kServer, "zqdevicetype", "Server\\Windows\\Windows 2019");
        Property(kServer, "_target_ip", "192.168.10.20");
        // The disks take their labels from two different properties, _disk_Label here and
        // _diskindex_Label on the other two, so both ways of finding a label are covered.
        Property(Sub("DiskInfo_1"), "_disk_Label", "C:");
        Property(Sub("DiskInfo_2"), "_diskindex_Label", "ABCDEFGHIJKLMNOP");
        Property(Sub("DiskInfo_3"), "_diskindex_Label", "ABCDEFGHIJ");
        for (int i = 1; i <= 4; ++i)
            Property(Sub("Interface_" + std::to_string(i)), "zqpluginname", "networkinterface");
        // Kept as a plain pointer so that the tests can change records after the panel has taken
        // ownership; it is good only as long as the panel holds this source.
        source_ = new TableSource;
        auto& r = source_->records;
        r[Sub("Ping_")] = One({{"responsetime", vorn::VariableData(2.5)},
                               {"successrate", vorn::VariableData(100.0)}});
        r[Sub("CPU_")] = One({{"usage", vorn::VariableData(35.5)}});
        // Differs from the 35.5 of CPU_ on purpose: a gauge at 99 would show that the wrong
        // monitor was preferred.
        r[Sub("WMICPU_")] = One({{"usage", vorn::VariableData(99.0)}});
        r[Sub("PhysicalMemory_")] = One({{"usage", vorn::VariableData(61.25)}});
        // This record has no usage field, so the memory gauge can get its value only through
        // usedpercent.
        r[Sub("MemoryInfo_")] = One({{"usedpercent", vorn::VariableData(42.0)}});
        r[Sub("DiskInfo_1")] = One({{"usage", vorn::VariableData(70.0)}});
        r[Sub("DiskInfo_2")] = RecordRows{};  // no record: the later disk still shows
        r[Sub("DiskInfo_3")] = One({{"usage", vorn::VariableData(20.0)}});
        // The three interfaces with data name their fields differently (recivetraffic, Inbkts,
        // rxkillobytes and so on), so the list must know all these spellings to fill its rows.
        r[Sub("Interface_1")] = One({{"recivetraffic", vorn::VariableData(1200.5)},
                                     {"sendtraffic", vorn::VariableData(800.0)},
                                     {"InPks", vorn::VariableData(15)}});
        r[Sub("Interface_2")] = RecordRows{};  // no record: later interfaces still show
        r[Sub("Interface_3")] = One({{"Inbkts", vorn::VariableData(5.0)}});
        r[Sub("Interface_4")] = One({{"rxkillobytes", vorn::VariableData(7.0)},
                                     {"txkillobytes", vorn::VariableData(3.0)},
                                     {"rxpackages", vorn::VariableData(9)},
                                     {"txpackages", vorn::VariableData(4)}});
        ASSERT_TRUE(tree_.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        RegisterViewWindow(6, tree_.m_hWnd);
        panel_.SetRecordSource(std::unique_ptr<ServerRecordSource>(source_));
        // The hooks answer at once where a user would have to, so no test waits for input. They
        // read answer_ and monitorWay_ when called, so a test may change these after SetUp.
        panel_.Hooks().askYesNo = [this](const std::string&, const std::string&) {
            return answer_;
        };
        panel_.Hooks().monitorWays = [this](const std::vector<CCommObj*>& objects,
                                            std::vector<int>* ways) {
            // One way for each object, in a list as long as the one passed in, so a single
            // monitorWay_ decides for all monitors.
            ways->assign(objects.size(), monitorWay_);
            return true;
        };
        panel_.Hooks().disableForATime = [](TreeData*) { return false; };
        SetCurrentNode(Node(kServer));
    }
    // The windows go first, while the current node and the document still exist; the document goes
    // last because the node pointers lead into it. The rights, command bars and event bus are put
    // back so that the next test starts afresh.
    void TearDown() override {
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        if (tree_.m_hWnd != nullptr) tree_.DestroyWindow();
        SetCurrentNode(nullptr);
        ControlsTest::TearDown();
        SetNodeRights({});
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
    }
    // Viewing is always allowed, so the tests vary only the right to operate. The lambda copies
    // operate because it is called after this function has returned.
    void UseRights(bool operate) {
        NodeRights r;
        r.operateGroup = r.operateObject = [operate](const std::string&) { return operate; };
        r.viewGroup = r.viewObject = [](const std::string&) { return true; };
        SetNodeRights(std::move(r));
    }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        // Starts as null so that an id which is not found can be told apart in Property.
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }
    static void Property(const std::string& id, const char* name, const char* value) {
        CCommObj* object = Object(id);
        // A fatal assertion leaves only this helper: the test is marked as failed, but its caller
        // goes on with the next statement.
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", name, false, PropertyValue(value));
    }
    void MakePanel(int width, int height) {
        ASSERT_TRUE(panel_.Create(nullptr, "server", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, width, height), &parent, 0xE900));
        // Has to follow Create, since the window handle does not exist before it.
        RegisterViewWindow(CHqTotalReportView::kWindowCode, panel_.m_hWnd);
        display->PumpUntilIdle();
    }
    void Show() {
        // Both parameters are zero, so the message names no node: the panel shows whatever
        // SetCurrentNode set last. The pump afterwards lets posted messages and painting finish
        // before a test looks at the result.
        panel_.SendMessage(2039, 0, 0);
        display->PumpUntilIdle();
    }
    // The chart's model is found through its window handle, so MakePanel must have run before this
    // or Gauge is called.
    chart::ChartModel& Model(UINT id) { return *chart::ChartModelOf(panel_.Chart(id).m_hWnd); }
    double Gauge(UINT id) { return Model(id).SeriesAt(0)->gauge.value; }
    // Pumps first because the panel posts to the tree pane. Nothing is removed by reading: the
    // result holds every such message since the start or the last tree_.seen.clear(), so counts
    // grow within a test.
    std::vector<controls_test::Seen> ToTree(UINT message) {
        display->PumpUntilIdle();
        return tree_.Of(message);
    }
    static bool Hidden(int position) {
        DSMenuItem* item = FindCommandBarItem("TOOL_TOTAL_REPORT", position);
        // The 0x10 bit of the state marks a hidden item. A position without an item gives false as
        // well, so only a true result also proves that the item exists.
        return item != nullptr && (item->nState & 0x10) != 0;
    }
    std::string Row(int row, int column) {
        return panel_.InterfaceList().GetItemText(row, column).GetString();
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    TableSource* source_ = nullptr;  // owned by the panel
    CHqTotalReportView panel_;
    controls_test::RecordingParent tree_;
    bool answer_ = false;
    int monitorWay_ = 1;
};

TEST_F(ServerPanelTest, TheNodeMessageFillsEveryBlock) {
    MakePanel(1900, 1060);
    Show();
    EXPECT_TRUE(panel_.CpuLoaded());
    EXPECT_EQ(panel_.CpuUsage(), 35.5) << "CPU_ before WMICPU_";
    EXPECT_EQ(Gauge(CHqTotalReportView::kCpuId), 35.5);
    EXPECT_EQ(panel_.PhysicalMemoryUsage(), 61.25);
    EXPECT_EQ(panel_.MemoryUsage(), 42.0) << "usedpercent when usage is missing";
    EXPECT_TRUE(panel_.PingLoaded());
    EXPECT_EQ(panel_.ResponseTime(), 2.5);
    // 12 children: 2 disabled, 4 in error: 100 - 4 x 100 / 10.
    EXPECT_EQ(panel_.Health(), 60);
    EXPECT_EQ(Gauge(CHqTotalReportView::kHealthId), 60);
    // The text carries a leading space before the two digits, while the gauge value itself is the
    // plain number 60.
    EXPECT_EQ(Model(CHqTotalReportView::kNumericId).SeriesAt(0)->gauge.text, " 60");
    // Disks: the one without a record hides neither the later one nor the labels' rules.
    EXPECT_EQ(panel_.DiskLabels(), (std::vector<std::string>{"C:", "ABCDEFGHIJ"}));
    EXPECT_EQ(panel_.DiskUsages(), (std::vector<double>{70.0, 20.0}));
    const chart::ChartSeries& bars = *Model(CHqTotalReportView::kDisksId).SeriesAt(0);
    ASSERT_EQ(bars.points.size(), 2u);
    EXPECT_EQ(bars.points[1].label, "ABCDEFGHIJ");
    EXPECT_EQ(bars.points[0].colour, CHqTotalReportView::kDiskColour);
    // With a fixed scale up to 100 the bars read as percentages; an automatic one would stretch 70
    // and 20 to fit the values.
    EXPECT_FALSE(Model(CHqTotalReportView::kDisksId).valueAxis.automatic);
    EXPECT_EQ(Model(CHqTotalReportView::kDisksId).valueAxis.maximum, 100.0);
    // Interfaces: three with records, three rows each, in the children's order.
    ASSERT_EQ(panel_.InterfaceList().GetItemCount(), 9);
    EXPECT_TRUE(panel_.InterfacesListed());
    EXPECT_EQ(Row(0, 0), "eth0");
    EXPECT_EQ(Row(1, 1), "1200.50");
    EXPECT_EQ(Row(1, 3), "15.00");
    EXPECT_EQ(Row(2, 1), "800.00");
    // A missing packet field leaves the cell empty, whereas a missing traffic field shows as 0.00
    // three rows further down.
    EXPECT_EQ(Row(2, 3), "") << "no sent packets field";
    EXPECT_EQ(Row(3, 0), "eth2");
    EXPECT_EQ(Row(4, 1), "5.00");
    EXPECT_EQ(Row(5, 1), "0.00") << "a missing sent field";
    EXPECT_EQ(Row(6, 0), "eth3");
    // Row 8 is 3 x 2 + 2, the sent row of eth3, and its 4 comes from txpackages.
    EXPECT_EQ(Row(8, 3), "4.00");
    PanelShot("server-panel-en");
    UseLanguage(2052);
    // The node message is sent again so that the blocks are filled once more under the new
    // language before the picture is taken.
    Show();
    PanelShot("server-panel-zh");
}

// Blocks a node message left without data (a server too slow to answer, say) are read again by
// the panel's timer, only they, a bounded number of times; a complete panel arms nothing.
TEST_F(ServerPanelTest, BlocksLeftWithoutDataAreReadAgainLater) {
    MakePanel(1900, 1060);
    auto retry = [this] {
        // The timer message is sent by hand, so the test neither waits for the real interval nor
        // depends on it.
        panel_.SendMessage(WM_TIMER, CHqTotalReportView::kRetryTimer, 0);
        display->PumpUntilIdle();
    };
    Show();
    EXPECT_FALSE(panel_.RetryArmed()) << "every block has its data";
    // One failure for each disk is used up by the next Show, so the first reread already succeeds.
    for (const char* disk : {"DiskInfo_1", "DiskInfo_2", "DiskInfo_3"})
        source_->failures[Sub(disk)] = 1;
    Show();
    EXPECT_FALSE(panel_.DisksLoaded());
    ASSERT_TRUE(panel_.RetryArmed());
    const int cpuReads = source_->reads[Sub("CPU_")];
    retry();
    EXPECT_TRUE(panel_.DisksLoaded());
    EXPECT_EQ(panel_.DiskLabels(), (std::vector<std::string>{"C:", "ABCDEFGHIJ"}));
    EXPECT_EQ(source_->reads[Sub("CPU_")], cpuReads) << "a loaded block is not read again";
    EXPECT_FALSE(panel_.RetryArmed());
    // Disks that never come: three rereads, then none.
    for (const char* disk : {"DiskInfo_1", "DiskInfo_2", "DiskInfo_3"})
        source_->failures[Sub(disk)] = 100;
    // A new node message starts a new round of rereads. The 100 failures outlast all the reads of
    // this test, so the disks stay without data to its end.
    Show();
    const int diskReads = source_->reads[Sub("DiskInfo_1")];
    // Fires twice more than allowed: the count of reads must stop at kRetries even though the
    // timer message still comes.
    for (int i = 0; i < CHqTotalReportView::kRetries + 2; ++i) retry();
    EXPECT_EQ(source_->reads[Sub("DiskInfo_1")] - diskReads, CHqTotalReportView::kRetries);
    EXPECT_FALSE(panel_.RetryArmed());
    // Hidden: the reread reads nothing.
    Show();
    ASSERT_TRUE(panel_.RetryArmed());
    panel_.ShowWindow(SW_HIDE);
    const int hiddenReads = source_->reads[Sub("DiskInfo_1")];
    retry();
    EXPECT_EQ(source_->reads[Sub("DiskInfo_1")], hiddenReads);
}

TEST_F(ServerPanelTest, ADisabledServerShowsHealthZeroAndTheToolBarFollows) {
    MakePanel(1200, 800);
    Show();
    EXPECT_FALSE(Hidden(7));
    EXPECT_TRUE(Hidden(6)) << "an enabled device hides enable";
    Object(kServer)->m_nDisabled = 1;
    // The event carries the device's own node. The tool bar must follow it at once, without
    // waiting for another node message.
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(kServer)));
    EXPECT_TRUE(Hidden(7) && Hidden(8) && Hidden(11));
    EXPECT_FALSE(Hidden(6));
    Show();
    // The children have not changed and would still give 60; the mark on the server itself takes
    // the health to zero.
    EXPECT_EQ(Gauge(CHqTotalReportView::kHealthId), 0.0);
    PanelShot("server-panel-disabled");
    // Disabled for a time only: disable and its timed form hidden, test shown.
    Object(kServer)->m_nDisabled = 0;
    Object(kServer)->m_nTimedDisable = 1;
    // This time the event names a monitor of the server, yet the items follow the marks of the
    // device.
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Sub("CPU_"))));
    EXPECT_TRUE(Hidden(7) && Hidden(8));
    EXPECT_FALSE(Hidden(11) || Hidden(6));
    // A user who may not operate the device: every item stays visible on the node message.
    UseRights(false);
    Show();
    for (int position : {6, 7, 8, 11}) EXPECT_FALSE(Hidden(position)) << position;
}

TEST_F(ServerPanelTest, NodeEventsReadOnlyTheirBlocks) {
    MakePanel(1200, 800);
    Show();
    source_->reads.clear();
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Sub("CPU_"))));
    // Comparing the whole map proves both that the two monitors were read exactly once and that
    // nothing else was read. WMICPU_ is not among them because CPU_ had a record.
    EXPECT_EQ(source_->reads, (std::map<std::string, int>{{Sub("CPU_"), 1}, {Sub("Ping_"), 1}}));
    // A monitor of another device: nothing read.
    source_->reads.clear();
    // For a foreign monitor the result differs by message: 2048 returns 1 and 2182 returns 0. In
    // both cases the record source must not be touched.
    EXPECT_EQ(
        panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node("1.SG.1.SD.3.SubMonitor.CPU_"))),
        1);
    EXPECT_EQ(
        panel_.SendMessage(2182, 0, reinterpret_cast<LPARAM>(Node("1.SG.1.SD.3.SubMonitor.CPU_"))),
        0);
    EXPECT_TRUE(source_->reads.empty());
    // An event without a node has to be answered, not followed as a pointer.
    EXPECT_EQ(panel_.SendMessage(2179, 0, 0), 0);
    // The CPU monitor deleted: its gauge falls back to no data.
    source_->records.erase(Sub("CPU_"));
    source_->records.erase(Sub("WMICPU_"));
    panel_.SendMessage(2179, 0, reinterpret_cast<LPARAM>(Node(Sub("CPU_"))));
    EXPECT_FALSE(panel_.CpuLoaded());
    // Without data the gauge stands at 100, the same as a full load, so CpuLoaded is what tells
    // the two apart.
    EXPECT_EQ(Gauge(CHqTotalReportView::kCpuId), 100.0);
    // A disk changed: the disks and the health, nothing else.
    source_->reads.clear();
    panel_.SendMessage(2182, 0, reinterpret_cast<LPARAM>(Node(Sub("DiskInfo_3"))));
    // count() on a map is 0 or 1, so this says that the disk was read, not how often.
    EXPECT_EQ(source_->reads.count(Sub("DiskInfo_3")), 1u);
    EXPECT_EQ(source_->reads.count(Sub("MemoryInfo_")), 0u);
    // An interface added re-reads the list and lays the panel out again.
    source_->records.erase(Sub("Interface_4"));
    panel_.SendMessage(2177, 0, reinterpret_cast<LPARAM>(Node(Sub("Interface_4"))));
    // Nine rows less the three of eth3. The count can drop only if the event made the panel read
    // the interfaces again.
    EXPECT_EQ(panel_.InterfaceList().GetItemCount(), 6);
}

TEST_F(ServerPanelTest, TheAgentsMemoryMonitorsDeletedRefreshTheirGauges) {
    // Without this reset make_unique would build the new document while the old one still existed,
    // and the old one would be torn down after it.
    objects_.reset();
    objects_ = std::make_unique<controls_test::ObjectDocument>();
    objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                    {kServer, 2, "agent-host", 1},
                    {Sub("AgentLinuxMem_").c_str(), 1, "mem", 1},
                    {Sub("AgentLinuxSwap_").c_str(), 1, "swap", 1}});
    // The node set in SetUp belonged to the document just dropped, so it has to be looked up again
    // in the new one.
    SetCurrentNode(Node(kServer));
    source_->records[Sub("AgentLinuxMem_")] = One({{"usage", vorn::VariableData(30.0)}});
    source_->records[Sub("AgentLinuxSwap_")] = One({{"usage", vorn::VariableData(10.0)}});
    MakePanel(1200, 800);
    Show();
    // The table still holds 61.25 for PhysicalMemory_, but this server has no such monitor, so the
    // value must come from the agent's one.
    EXPECT_EQ(panel_.PhysicalMemoryUsage(), 30.0);
    EXPECT_EQ(panel_.MemoryUsage(), 10.0);
    source_->records.erase(Sub("AgentLinuxMem_"));
    source_->records.erase(Sub("AgentLinuxSwap_"));
    for (const char* key : {"AgentLinuxMem_", "AgentLinuxSwap_"})
        panel_.SendMessage(2179, 0, reinterpret_cast<LPARAM>(Node(Sub(key))));
    EXPECT_EQ(Gauge(CHqTotalReportView::kPhysicalMemoryId), 100.0);
    EXPECT_EQ(Gauge(CHqTotalReportView::kMemoryId), 100.0);
    EXPECT_FALSE(panel_.PhysicalMemoryLoaded() || panel_.MemoryLoaded());
}

TEST_F(ServerPanelTest, ASmallPanelScrollsWithBarsAndWheel) {
    MakePanel(600, 400);
    // Only Interface_2 is left with an entry, and that one is empty, so there is no interface to
    // list.
    source_->records.erase(Sub("Interface_1"));
    source_->records.erase(Sub("Interface_3"));
    source_->records.erase(Sub("Interface_4"));
    Show();
    EXPECT_TRUE(panel_.VerticalBarShown());
    EXPECT_TRUE(panel_.HorizontalBarShown());
    EXPECT_EQ(panel_.ContentHeight(), 542);
    CRect list;
    panel_.InterfaceList().GetWindowRect(&list);
    EXPECT_EQ(list.Width(), 0) << "no interfaces: the list has no size";
    EXPECT_EQ(list.Height(), 0);
    // The wheel distance is the signed high word of the parameter; the cast to WORD keeps the
    // minus sign from spilling over. One notch of -120 moves the content up by 24.
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(panel_.VerticalOffset(), -24);
    CRect cpu;
    panel_.Chart(CHqTotalReportView::kCpuId).GetWindowRect(&cpu);
    // LayoutChildren works in the panel's client coordinates, while GetWindowRect gives screen
    // coordinates.
    panel_.ScreenToClient(&cpu);
    const server_panel::ChildRects expected =
        server_panel::LayoutChildren(panel_.CurrentGeometry());
    // The child window really has moved: its place matches the layout for the scrolled geometry,
    // not just the stored offset.
    EXPECT_EQ(cpu.top, expected.cpu.top);
    // Far more pages than the content has, so the offset must stop at 400 - 542 = -142, where the
    // content's end meets the panel's lower edge. Offsets are zero or negative.
    for (int i = 0; i < 20; ++i) panel_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(panel_.VerticalOffset(), 400 - 542) << "clamped at the end";
    panel_.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), 0);
    EXPECT_EQ(panel_.HorizontalOffset(), 600 - 688);
    display->PumpUntilIdle();
    PanelShot("server-panel-800-scrolled");
    panel_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    EXPECT_EQ(panel_.VerticalOffset(), 0);
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(panel_.VerticalOffset(), 0) << "clamped at the top";
    // Scrolls away from the top first, since otherwise the check after Show would pass without any
    // reset.
    panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    Show();
    EXPECT_EQ(panel_.VerticalOffset(), 0) << "the node message starts at the top";
    EXPECT_EQ(panel_.HorizontalOffset(), 0);
}

TEST_F(ServerPanelTest, CommandsReachTheTreePaneOnlyFromTheShownPanel) {
    MakePanel(1200, 800);
    Show();
    // Hidden: ignored.
    panel_.ShowWindow(SW_HIDE);
    EXPECT_FALSE(panel_.SendMessage(WM_COMMAND, 289, 0));
    EXPECT_TRUE(ToTree(2176).empty());
    panel_.ShowWindow(SW_SHOW);
    panel_.SendMessage(WM_COMMAND, 289, 0);
    EXPECT_EQ(ToTree(2176).size(), 1u);
    // 259 with every monitor passive: an empty list is posted.
    monitorWay_ = 2;
    panel_.SendMessage(WM_COMMAND, 259, 0);
    auto tests = ToTree(2184);
    ASSERT_EQ(tests.size(), 1u);
    // The list travels as a bare pointer in lParam and the receiver has to free it; the recording
    // window does not, so the test takes it over here.
    std::unique_ptr<std::list<TreeData*>> list(
        reinterpret_cast<std::list<TreeData*>*>(tests[0].lParam));
    EXPECT_TRUE(list->empty());
    // 264 answered No: nothing.
    tree_.seen.clear();
    answer_ = false;
    panel_.SendMessage(WM_COMMAND, 264, 0);
    EXPECT_TRUE(ToTree(2185).empty());
    // 267 answered No still tests, reports the node changed and refreshes.
    monitorWay_ = 1;
    // Two different marks, m_nDisabled and m_nDeviceDisabled, both keep a monitor out of the test:
    // 12 children less 2 leaves 10.
    Object(Sub("DiskInfo_2"))->m_nDisabled = 1;
    Object(Sub("DiskInfo_3"))->m_nDeviceDisabled = 1;
    source_->reads.clear();
    panel_.SendMessage(WM_COMMAND, 267, 0);
    EXPECT_TRUE(ToTree(2185).empty());
    tests = ToTree(2184);
    ASSERT_EQ(tests.size(), 1u);
    list.reset(reinterpret_cast<std::list<TreeData*>*>(tests[0].lParam));
    EXPECT_EQ(list->size(), 10u) << "the two disabled children are not tested";
    EXPECT_EQ(ToTree(2182).size(), 1u);
    EXPECT_FALSE(source_->reads.empty()) << "refreshed";
    // 294 for a user who may not operate: read-only.
    UseRights(false);
    panel_.SendMessage(WM_COMMAND, 294, 0);
    ASSERT_EQ(ToTree(2180).size(), 1u);
    // The read-only form is told to the tree pane by a wParam of 1.
    EXPECT_EQ(ToTree(2180)[0].wParam, 1u);
    // 596 cancelled: nothing.
    panel_.SendMessage(WM_COMMAND, 596, 0);
    EXPECT_TRUE(ToTree(2236).empty());
}

TEST_F(ServerPanelTest, ADoubleClickOnAGaugeSelectsItsMonitor) {
    MakePanel(1200, 800);
    Show();
    CRect cpu;
    panel_.Chart(CHqTotalReportView::kCpuId).GetWindowRect(&cpu);
    // OnDoubleClick takes screen coordinates, so the rectangle is used as GetWindowRect gives it.
    panel_.OnDoubleClick(cpu.CenterPoint());
    auto selected = ToTree(CHqTotalReportView::kSelectNode);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(reinterpret_cast<TreeData*>(selected[0].lParam), Node(Sub("CPU_")));
    // Through the message path: a double click on a child reaches the panel first.
    MSG msg{};
    msg.hwnd = panel_.Chart(CHqTotalReportView::kMemoryId).m_hWnd;
    msg.message = WM_LBUTTONDBLCLK;
    // Here the point is relative to the chart that was clicked, as in a real mouse message, and
    // the panel has to convert it itself.
    msg.lParam = MAKELPARAM(20, 20);
    // True means the message is used up and is not passed on to the chart.
    EXPECT_TRUE(panel_.PreTranslateMessage(&msg));
    selected = ToTree(CHqTotalReportView::kSelectNode);
    // The first selection is still recorded, so the second one is at index 1.
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(reinterpret_cast<TreeData*>(selected[1].lParam), Node(Sub("MemoryInfo_")));
    // Beside every gauge: nothing.
    panel_.OnDoubleClick(POINT{2, 2});
    EXPECT_EQ(ToTree(CHqTotalReportView::kSelectNode).size(), 2u);
}

TEST_F(ServerPanelTest, TheExportHoldsTheWholeContentWhateverCoversThePanel) {
    MakePanel(700, 900);
    Show();
    const int rows = panel_.InterfaceList().GetItemCount();
    ASSERT_EQ(rows, 9);
    const int rowHeight = panel_.InterfaceList().GetRowHeight();
    tarvex_test::TempFolder folder;
    const std::string first = folder.Path() + "/panel.png";
    ASSERT_TRUE(panel_.WritePicture(first));
    tarvex::DecodedImage alone;
    ASSERT_EQ(tarvex::LoadImageFile(first, &alone), tarvex::ImageError::None);
    EXPECT_EQ(alone.width, 683);
    // The fixed parts make 873 + 24 = 897, so with nine rows the picture is higher than the
    // panel's 900. At a row height of 20 it would be 873 + 180 + 24 = 1077, and the part below the
    // visible page has to be drawn too.
    EXPECT_EQ(alone.height, 873 + rows * rowHeight + 24);
    EXPECT_EQ(panel_.VerticalOffset(), 0) << "the offset comes back";
    // A window over the panel changes nothing of the picture.
    CWnd cover;
    ASSERT_TRUE(cover.CreateEx(0, nullptr, "cover", WS_POPUP | WS_VISIBLE, 100, 100, 400, 400,
                               nullptr, nullptr));
    display->PumpUntilIdle();
    const std::string second = folder.Path() + "/covered.png";
    ASSERT_TRUE(panel_.WritePicture(second));
    tarvex::DecodedImage covered;
    ASSERT_EQ(tarvex::LoadImageFile(second, &covered), tarvex::ImageError::None);
    // Equal pixels mean that the picture is drawn from the panel itself and not copied from the
    // screen, where the cover would appear in it.
    EXPECT_EQ(covered.pixels, alone.pixels);
    cover.DestroyWindow();
    // The last rows are the list's end: its last row shows below the rows above it.
    std::uint32_t* bits = nullptr;
    HBITMAP screen = tarvex::gfx::CreateDib32(700, 900, &bits, true);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, screen);
    // Only the client area is drawn, so its first pixel matches the first pixel of the exported
    // picture.
    ASSERT_TRUE(PrintWindow(panel_.m_hWnd, dc, PW_CLIENTONLY));
    // A grid of 25 x 13 points is enough to find a shifted or missing block. The two pictures have
    // different row lengths, 683 and 700, so each is indexed by its own. The alpha byte is set on
    // both sides because only the colours are compared.
    for (int y = 0; y < 900; y += 37)
        for (int x = 0; x < 683; x += 53)
            ASSERT_EQ(alone.pixels[static_cast<size_t>(y) * 683 + x] | 0xFF000000u,
                      bits[static_cast<size_t>(y) * 700 + x] | 0xFF000000u)
                << x << "," << y << ": the first page is the panel as it shows";
    // The bitmap must be out of the device context before it is deleted, and bits may not be read
    // after that.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(screen);
    // Cancelled: nothing written.
    panel_.Hooks().choosePicture = [](std::string*) { return false; };
    panel_.SendMessage(WM_COMMAND, 584, 0);
    // Exactly panel.png and covered.png from the two exports above; a third entry would mean that
    // the cancelled export wrote something.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST_F(ServerPanelTest, TheAreaRegistersThePanelForItsTab) {
    // Cleared beforehand so that the window can come only from RegisterReportPages, and cleared
    // again at the end so that other tests do not find its entries.
    ClearTabWindowRegistry();
    RegisterReportPages();
    std::unique_ptr<CWnd> made = MakeTabWindow(CHqTotalReportView::kWindowCode);
    // The cast checks the real type of the window made, since a pointer to some other tab's window
    // would not be null either.
    EXPECT_NE(dynamic_cast<CHqTotalReportView*>(made.get()), nullptr);
    ClearTabWindowRegistry();
}

}  // namespace server_panel_view_test
