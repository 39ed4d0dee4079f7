// The network-device total report panel on the headless screen: a switch and a router in the
// document, their records from a table, the interface fields from a value table. The node
// message reads every block, each device starts without the former one's values, a monitor
// without a record never ends a walk, interface rows take their values by position, and a
// failed open shows no data. Screenshots in <build>/artefacts/console/reportpages/.
#include "console/reportpages/total/hq_net_device_total_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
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

namespace net_device_view_test {

constexpr const char* kSwitch = "1.SG.1.SD.4";
constexpr const char* kRouter = "1.SG.1.SD.5";

std::string Sub(const char* device, const char* key) {
    return std::string(device) + ".SubMonitor." + key;
}

// Records by monitor id. `noRecordRead` is how a monitor without a record answers: true with no
// rows (the web service's road) or false (Datalane's).
class RecordTable : public ServerRecordSource {
public:
    std::map<std::string, RecordRows> records;
    std::map<std::string, int> reads;
    std::map<std::string, int> failures;  // reads still to fail, by monitor id
    int opens = 0;
    bool openFails = false;
    bool noRecordRead = true;
    bool OpenForDevice(CCommObj&) override {
        ++opens;
        return !openFails;
    }
    bool ReadNewestRecord(const std::string& id, RecordRows* out) override {
        ++reads[id];
        out->clear();
        if (failures[id] > 0) {
            --failures[id];
            return false;
        }
        auto found = records.find(id);
        if (found == records.end()) return false;
        *out = found->second;
        return !out->empty() || noRecordRead;
    }
};

class NetDevicePanelTest : public controls_test::ControlsTest {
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
        SetNodeRights(std::move(r));
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Head office", 1},
                        {kSwitch, 2, "core-switch", 2},
                        {Sub(kSwitch, "Ping_1").c_str(), 1, "Ping", 1},
                        {Sub(kSwitch, "Top5CPU_1").c_str(), 1, "a top five", 1},
                        {Sub(kSwitch, "CPU_1").c_str(), 1, "b CPU", 1},
                        {Sub(kSwitch, "CPU_2").c_str(), 1, "c CPU", 1},
                        {Sub(kSwitch, "Mem_1").c_str(), 1, "d Mem", 1},
                        {Sub(kSwitch, "LastStringTime_1").c_str(), 1, "e last change", 1},
                        {Sub(kSwitch, "Interface_1").c_str(), 1, "f Gi0/1", 1},
                        {Sub(kSwitch, "Interface_2").c_str(), 1, "g Gi0/2", 5},
                        {Sub(kSwitch, "Interface_3").c_str(), 1, "h Gi0/3", 2},
                        {Sub(kSwitch, "Interface_4").c_str(), 1, "i Gi0/4", 1},
                        {kRouter, 2, "edge-router", 1},
                        {Sub(kRouter, "CPU_1").c_str(), 1, "CPU", 1}});
        Property(kSwitch, "zqdevicetype", "Network\\Switch\\Generic");
        Property(kSwitch, "_target_ip", "10.0.0.4");
        Property(kRouter, "zqdevicetype", "Network\\Router\\Generic");
        for (int i = 1; i <= 4; ++i)
            Property(Sub(kSwitch, ("Interface_" + std::to_string(i)).c_str()), "zqpluginname",
                     "networkinterface");
        // Latest values: position 0 is the monitor's own state, the fields follow from 1.
        auto values = [](const std::string& id, std::vector<const char*> list) {
            for (const char* v : list)
                Object(id)->Parts().m_values.push_back(vorn::VariableData(v));
        };
        values(Sub(kSwitch, "Interface_1"), {"1", "up", "17", "42"});
        values(Sub(kSwitch, "Interface_2"), {"5", "down", "0", "0"});
        values(Sub(kSwitch, "Interface_4"), {"1", "up", "3", "9"});  // Interface_3 has none
        fields_ = std::make_shared<report_test::ValueTable>();
        fields_->fields["networkinterface"] = {
            {"interfacestate", "State", ""}, {"ucastpks", "Unicast", ""}, {"inbanduse", "In", "%"}};
        vendors_[kSwitch] = "ABCDEFGHIJKLMNOPQRS";
        source_ = new RecordTable;
        auto& t = source_->records;
        t[Sub(kSwitch, "Ping_1")] = {
            {{"responsetime", vorn::VariableData(1.5)}, {"successrate", vorn::VariableData(99.0)}}};
        t[Sub(kSwitch, "Top5CPU_1")] = {{{"usage", vorn::VariableData(99.0)}}};
        t[Sub(kSwitch, "CPU_1")] = RecordRows{};  // no record
        t[Sub(kSwitch, "CPU_2")] = {{{"cpuusage", vorn::VariableData(23.5)}}};
        t[Sub(kSwitch, "Mem_1")] = {{{"memrealrate", vorn::VariableData(37.9)}}};
        t[Sub(kSwitch, "LastStringTime_1")] = {{{"lasttime", vorn::VariableData("3 days")}}};
        t[Sub(kRouter, "CPU_1")] = {{{"usage", vorn::VariableData(5.0)}}};
        ASSERT_TRUE(tree_.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        RegisterViewWindow(6, tree_.m_hWnd);
        panel_.SetRecordSource(std::unique_ptr<ServerRecordSource>(source_));
        panel_.SetValueSource(fields_);
        panel_.templateProperty = [this](CCommObj& device, const std::string& path) {
            if (path == "Auto\\BaseInfo\\sysObjectID") return std::string("1.3.6.1.4.1.9.1.1");
            return vendors_[device.m_strId.GetString()];
        };
        SetCurrentNode(Node(kSwitch));
    }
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
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }
    static void Property(const std::string& id, const char* name, const char* value) {
        CCommObj* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", name, false, PropertyValue(value));
    }
    void MakePanel(int width, int height) {
        ASSERT_TRUE(panel_.Create(nullptr, "network", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, width, height), &parent, 0xE900));
        RegisterViewWindow(HqNetDeviceTotalReport::kWindowCode, panel_.m_hWnd);
        display->PumpUntilIdle();
    }
    void Show(const char* device) {
        SetCurrentNode(Node(device));
        panel_.SendMessage(2039, 0, 0);
        display->PumpUntilIdle();
    }
    std::string Cell(int row, int column) {
        return panel_.InterfaceList().GetItemText(row, column).GetString();
    }
    double Gauge(CTChart& chart) {
        return chart::ChartModelOf(chart.m_hWnd)->SeriesAt(0)->gauge.value;
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<controls_test::ObjectDocument> objects_;
    std::shared_ptr<report_test::ValueTable> fields_;
    std::map<std::string, std::string> vendors_;
    RecordTable* source_ = nullptr;  // owned by the panel
    HqNetDeviceTotalReport panel_;
    controls_test::RecordingParent tree_;
};

TEST_F(NetDevicePanelTest, TheNodeMessageReadsEveryBlock) {
    MakePanel(1900, 1060);
    Show(kSwitch);
    EXPECT_EQ(panel_.DeviceName(), "core-switch");
    EXPECT_EQ(panel_.TargetIp(), "10.0.0.4");
    EXPECT_EQ(panel_.Vendor(), "ABCDEFGHIJKLMNO...");
    EXPECT_EQ(panel_.ObjectId(), "1.3.6.1.4.1.9.1.1");
    // The first CPU monitor has no record: the second one's reading shows; Top5 is never read.
    EXPECT_TRUE(panel_.CpuFound());
    EXPECT_EQ(panel_.CpuUsage(), 23.5);
    EXPECT_EQ(panel_.CpuMonitorId(), Sub(kSwitch, "CPU_2"));
    EXPECT_EQ(source_->reads[Sub(kSwitch, "Top5CPU_1")], 0);
    EXPECT_EQ(Gauge(panel_.CpuGauge()), 23.5);
    EXPECT_EQ(panel_.MemoryUsage(), 37);
    EXPECT_EQ(Gauge(panel_.MemoryGauge()), 37.0);
    EXPECT_EQ(panel_.MemoryMonitorId(), Sub(kSwitch, "Mem_1"));
    EXPECT_EQ(panel_.LastChange(), "3 days");
    EXPECT_EQ(panel_.ResponseTime(), 1.5);
    EXPECT_EQ(panel_.SuccessRate(), 99.0);
    // Four interface rows: Gi0/2 disabled (name only), Gi0/3 without values (name only) and
    // Gi0/4 after it still filled; columns 1 and 5 from positions 1 and 3.
    ASSERT_EQ(panel_.InterfaceList().GetItemCount(), 4);
    EXPECT_EQ(Cell(0, 0), "f Gi0/1");
    EXPECT_EQ(Cell(0, 1), "up");
    EXPECT_EQ(Cell(0, 5), "42");
    EXPECT_EQ(Cell(0, 2), "");
    EXPECT_EQ(Cell(1, 0), "g Gi0/2");
    EXPECT_EQ(Cell(1, 1), "") << "a disabled interface shows its name only";
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(Cell(3, 0), "i Gi0/4");
    EXPECT_EQ(Cell(3, 5), "9");
    PanelShot("network-panel-en");
    UseLanguage(2052);
    Show(kSwitch);
    PanelShot("network-panel-zh");
}

// The interface values come with the device's dynamic data: a switch shown before any other page
// fetched it has interfaces without values, so the panel fetches the device's data first; a
// device whose interfaces all hold values is not fetched again, a refresh always is.
TEST_F(NetDevicePanelTest, InterfacesWithoutValuesFetchTheDevicesDataAndRefreshFetchesAgain) {
    MakePanel(1200, 800);
    std::vector<std::string> fetched;
    fields_->onDeviceFetch = [&fetched](const std::string& id) {
        fetched.push_back(id);
        CCommObj* monitor = Object(Sub(kSwitch, "Interface_3"));
        if (monitor->Parts().m_values.empty())
            for (const char* v : {"2", "down", "0", "5"})
                monitor->Parts().m_values.push_back(vorn::VariableData(v));
    };
    Show(kSwitch);
    ASSERT_EQ(fetched, std::vector<std::string>{kSwitch});
    ASSERT_EQ(panel_.InterfaceList().GetItemCount(), 4);
    EXPECT_EQ(Cell(2, 1), "down") << "filled from the fetched values";
    EXPECT_EQ(Cell(2, 5), "5");
    EXPECT_EQ(Cell(1, 1), "") << "a disabled interface still shows its name only";

    Show(kSwitch);
    EXPECT_EQ(fields_->deviceFetches, 1) << "every interface holds values now";
    panel_.SendMessage(WM_COMMAND, 309, 0);
    display->PumpUntilIdle();
    EXPECT_EQ(fields_->deviceFetches, 2) << "the refresh reads the server again";
    EXPECT_EQ(Cell(3, 5), "9");

    // A device without interface monitors asks nothing on its node message.
    Show(kRouter);
    EXPECT_EQ(fields_->deviceFetches, 2);
}

TEST_F(NetDevicePanelTest, AMonitorWithoutRecordNeverEndsTheWalkOnEitherRoad) {
    MakePanel(1200, 800);
    for (bool http : {true, false}) {
        source_->noRecordRead = http;
        Show(kSwitch);
        EXPECT_EQ(panel_.CpuUsage(), 23.5) << (http ? "web service" : "Datalane");
        EXPECT_EQ(panel_.CpuMonitorId(), Sub(kSwitch, "CPU_2"));
    }
    // A first CPU monitor with a record but neither field: 0, no later monitor tried.
    source_->records[Sub(kSwitch, "CPU_1")] = {{{"load", vorn::VariableData(7.0)}}};
    const int before = source_->reads[Sub(kSwitch, "CPU_2")];
    Show(kSwitch);
    EXPECT_FALSE(panel_.CpuFound());
    EXPECT_EQ(panel_.CpuUsage(), 0.0);
    EXPECT_EQ(source_->reads[Sub(kSwitch, "CPU_2")], before);
}

TEST_F(NetDevicePanelTest, ADeviceSwitchLeavesNothingOfTheFormerDevice) {
    MakePanel(1200, 800);
    Show(kSwitch);
    ASSERT_EQ(panel_.ResponseTime(), 1.5);
    Show(kRouter);
    EXPECT_EQ(panel_.DeviceName(), "edge-router");
    EXPECT_EQ(panel_.ResponseTime(), 0.0) << "the router has no Ping monitor";
    EXPECT_EQ(panel_.SuccessRate(), 0.0);
    EXPECT_EQ(panel_.LastChange(), "");
    EXPECT_EQ(panel_.MemoryMonitorId(), "") << "a double click must not open the switch's monitor";
    EXPECT_EQ(panel_.CpuUsage(), 5.0);
    EXPECT_EQ(panel_.InterfaceList().GetItemCount(), 0);
    // A double click on the memory gauge opens nothing; on the CPU gauge the router's CPU.
    CRect gauge;
    panel_.MemoryGauge().GetWindowRect(&gauge);
    panel_.OpenGaugeMonitor(gauge.CenterPoint());
    panel_.CpuGauge().GetWindowRect(&gauge);
    panel_.OpenGaugeMonitor(gauge.CenterPoint());
    display->PumpUntilIdle();
    const auto selected = tree_.Of(HqNetDeviceTotalReport::kSelectNode);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(reinterpret_cast<TreeData*>(selected[0].lParam), Node(Sub(kRouter, "CPU_1")));
}

TEST_F(NetDevicePanelTest, AFailedOpenShowsNoData) {
    MakePanel(1200, 800);
    Show(kSwitch);
    source_->openFails = true;
    Show(kRouter);
    EXPECT_EQ(panel_.DeviceName(), "edge-router");
    EXPECT_EQ(panel_.CpuUsage(), 0.0);
    EXPECT_EQ(panel_.MemoryUsage(), 0);
    EXPECT_EQ(panel_.ResponseTime(), 0.0);
    EXPECT_EQ(panel_.InterfaceList().GetItemCount(), 0) << "not the switch's interfaces";
    EXPECT_EQ(Gauge(panel_.CpuGauge()), 0.0);
    PanelShot("network-panel-failed-open");
}

// A reading that came back incomplete (a server too slow to answer, say) is read again by the
// panel's timer while the same device is shown, a bounded number of times per device shown.
TEST_F(NetDevicePanelTest, AnIncompleteReadingIsReadAgainLater) {
    MakePanel(1200, 800);
    const std::string cpu = Sub(kSwitch, "CPU_2");
    auto retry = [this] {
        panel_.SendMessage(WM_TIMER, HqNetDeviceTotalReport::kRetryTimer, 0);
        display->PumpUntilIdle();
    };
    source_->failures[cpu] = 1;
    Show(kSwitch);
    EXPECT_FALSE(panel_.CpuFound());
    EXPECT_TRUE(panel_.ReadingIncomplete());
    EXPECT_TRUE(panel_.RetryArmed());
    retry();
    EXPECT_TRUE(panel_.CpuFound());
    EXPECT_DOUBLE_EQ(panel_.CpuUsage(), 23.5);
    EXPECT_EQ(panel_.MemoryUsage(), 37);
    EXPECT_FALSE(panel_.ReadingIncomplete());
    EXPECT_FALSE(panel_.RetryArmed()) << "a complete reading leaves no reread";

    // The timer itself: the reread comes by its tick.
    source_->failures[cpu] = 1;
    Show(kSwitch);
    ASSERT_FALSE(panel_.CpuFound());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!panel_.CpuFound() && std::chrono::steady_clock::now() < deadline) {
        display->PumpUntilIdle();
        std::this_thread::yield();
    }
    EXPECT_TRUE(panel_.CpuFound()) << "no reread by the timer";

    // Records that cannot be opened: read again kRetries times, then left as they are.
    source_->openFails = true;
    const int opens = source_->opens;
    Show(kSwitch);
    for (int i = 0; i < HqNetDeviceTotalReport::kRetries + 2; ++i) retry();
    EXPECT_EQ(source_->opens - opens, 1 + HqNetDeviceTotalReport::kRetries);
    EXPECT_FALSE(panel_.RetryArmed());
    EXPECT_EQ(panel_.RetriesLeft(), 0);
    // The next node message starts the count again.
    Show(kSwitch);
    EXPECT_TRUE(panel_.RetryArmed());
    EXPECT_EQ(panel_.RetriesLeft(), HqNetDeviceTotalReport::kRetries);
    source_->openFails = false;

    // A reread armed for one device is not run for the next one, nor while the panel is hidden.
    source_->failures[cpu] = 1;
    Show(kSwitch);
    ASSERT_TRUE(panel_.RetryArmed());
    Show(kRouter);
    EXPECT_FALSE(panel_.RetryArmed());
    const int routerReads = source_->reads[Sub(kRouter, "CPU_1")];
    retry();
    EXPECT_EQ(source_->reads[Sub(kRouter, "CPU_1")], routerReads);
    source_->failures[cpu] = 1;
    Show(kSwitch);
    ASSERT_TRUE(panel_.RetryArmed());
    panel_.ShowWindow(SW_HIDE);
    const int cpuReads = source_->reads[cpu];
    retry();
    EXPECT_EQ(source_->reads[cpu], cpuReads) << "hidden: nothing read";
}

TEST_F(NetDevicePanelTest, NodeEventsReadTheBlocksAgainOnlyForTheShownDevice) {
    MakePanel(1200, 800);
    Show(kSwitch);
    const std::string ping = Sub(kSwitch, "Ping_1");
    const int reads = source_->reads[ping];
    source_->records[ping] = {{{"responsetime", vorn::VariableData(8.0)}}};
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Sub(kSwitch, "CPU_2"))));
    EXPECT_EQ(source_->reads[ping], reads + 1);
    EXPECT_EQ(panel_.ResponseTime(), 8.0);
    EXPECT_EQ(panel_.SuccessRate(), 99.0) << "a missing field keeps its value within a device";
    panel_.SendMessage(2182, 0, reinterpret_cast<LPARAM>(Node(Sub(kRouter, "CPU_1"))));
    EXPECT_EQ(source_->reads[ping], reads + 1);
    panel_.ShowWindow(SW_HIDE);
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Sub(kSwitch, "CPU_2"))));
    EXPECT_EQ(source_->reads[ping], reads + 1) << "hidden: nothing";
}

TEST_F(NetDevicePanelTest, ChildrenSitWhereTheLayoutSaysAndThePictureIsNarrower) {
    MakePanel(1000, 800);
    Show(kSwitch);
    CRect cpu, memory, list;
    panel_.CpuGauge().GetWindowRect(&cpu);
    panel_.MemoryGauge().GetWindowRect(&memory);
    panel_.InterfaceList().GetWindowRect(&list);
    panel_.ScreenToClient(&cpu);
    panel_.ScreenToClient(&memory);
    panel_.ScreenToClient(&list);
    EXPECT_EQ(cpu.left, 503);
    EXPECT_EQ(cpu.Width(), 243);
    EXPECT_EQ(memory.left, 754);
    EXPECT_EQ(list.top, 315);
    tarvex_test::TempFolder folder;
    const std::string path = folder.Path() + "/network.png";
    ASSERT_TRUE(panel_.WritePicture(path));
    tarvex::DecodedImage picture;
    ASSERT_EQ(tarvex::LoadImageFile(path, &picture), tarvex::ImageError::None);
    EXPECT_EQ(picture.width, 983);
}

TEST_F(NetDevicePanelTest, TheAreaRegistersThePanelForItsTab) {
    ClearTabWindowRegistry();
    RegisterReportPages();
    std::unique_ptr<CWnd> made = MakeTabWindow(HqNetDeviceTotalReport::kWindowCode);
    EXPECT_NE(dynamic_cast<HqNetDeviceTotalReport*>(made.get()), nullptr);
    ClearTabWindowRegistry();
}

}  // namespace net_device_view_test
