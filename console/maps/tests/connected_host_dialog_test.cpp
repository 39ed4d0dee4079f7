// The connected-hosts window over the sample switch on the headless desktop, with the stand-in
// network-management service having written the switch's tables and streaming its traffic:
// the hosts on their circle, the bridge-port map deleted after the read, the links' traffic
// texts, disabling a host's port, and its pictures in both languages.
#include "console/maps/connected_host_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/maps/chart_helpers.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart_window.h"
#include "left_frame_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/nnm_device_view.h"
#include "standins/nnm_service.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace {

// Sends the time pattern's id to TestDataHost and the other ids to left_test::Text. The
// expectations ask left_test::Text too, so a notice and its expected text come from the same table
// in the same language.
class HostTextHost : public TestDataHost {
public:
    std::string LoadText(int id) override {
        return id == kTextTimePattern ? TestDataHost::LoadText(id)
                                      : left_test::Text(static_cast<unsigned>(id));
    }
};

class ConnectedHostDialogTest : public left_test::LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        SetDataHost(&host_);
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        // The process id and the test's name keep runs side by side out of each other's data;
        // clearing the folder first removes what an earlier process with the same id may have
        // left.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-connected-hosts-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        standins::NnmServiceOptions nnm;
        nnm.data_port = data_->port();
        // Short intervals keep the waiting low: at 40 ms a round, the ten seconds LinkTexts allows
        // leave room for some 250 rounds of the stream.
        nnm.poll_ms = 20;
        nnm.stream_ms = 40;
        service_ = std::make_unique<standins::NnmService>(nnm);
        ASSERT_TRUE(service_->Start(&error)) << error;
        // What the service stores for the connected hosts of the switch.
        standins::NnmDeviceView view;
        ASSERT_TRUE(standins::LoadNnmDeviceView("127.0.0.1", "1.SD.4", view));
        // The rows are all made from the one view loaded above, so the tables agree with each
        // other. The names are those the service writes under; PortIf is the one the window
        // deletes after reading.
        const std::pair<const char*, std::vector<standins::NnmTableRow>> tables[] = {
            {"Interfaces", standins::MakeNnmInterfaceTable(view)},
            {"AFT", standins::MakeNnmForwardingTable(view)},
            {"Arp", standins::MakeNnmArpTable(view)},
            {"PortIf", standins::MakeNnmPortInterfaceTable(view)},
            {"IPS", standins::MakeNnmAddressTable(view)}};
        for (const auto& [table, rows] : tables)
            ASSERT_TRUE(standins::WriteNnmZqseTable("127.0.0.1", "1.SD.4", table, rows)) << table;
        host.ShowWindow(SW_HIDE);
        device_ = std::make_unique<CCommObj>("127.0.0.1", web_->port(), "guid");
        device_->m_strId = "1.SD.4";
        device_->m_props["zqname"] = PropertyValue(std::string("core-sw01"));
        device_->m_props["_target_ip"] = PropertyValue(std::string("10.10.1.2"));
        device_->m_props["zqdevicetype"] =
            PropertyValue(std::string("Network\\Networkset\\Switch"));
        device_->m_nType = TreeData::kKindDevice;
        // The switch as the document holds it: its tree node gives its picture and label.
        node_.SetId("1.SD.4");
        node_.m_nType = TreeData::kKindDevice;
        node_.m_nState = 1;
        node_.SetName(CountedText(std::string("core-sw01")));
        // The document gets plain pointers while the fixture keeps ownership of device_ and node_.
        // Whoever replaces or frees either has to change the document's entry as well, as TearDown
        // does.
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj("1.SD.4", device_.get());
        CHqBaseApp::GetInstance()->GetDataDocument().SetTreeData("1.SD.4", &node_);
    }
    // Takes things down from user to used: the window first, since it holds the device's pointer
    // and a callback into this fixture, then the document's entries, then the device they pointed
    // to, and the data server after the two services that were given its port. A reset of an empty
    // pointer does nothing, so this also works after a SetUp that stopped half way.
    void TearDown() override {
        dialog_.reset();
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj("1.SD.4", nullptr);
        CHqBaseApp::GetInstance()->GetDataDocument().SetTreeData("1.SD.4", nullptr);
        device_.reset();
        service_.reset();
        web_.reset();
        data_.reset();
        LeftFrameTest::TearDown();
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The result of the load is not looked at, so a failed load gives a view as constructed. Tests
    // that read a value out of the view load it themselves under an ASSERT.
    static standins::NnmDeviceView LoadView() {
        standins::NnmDeviceView view;
        standins::LoadNnmDeviceView("127.0.0.1", "1.SD.4", view);
        return view;
    }
    // Replaces any earlier window. The device, the caption, the excluded interfaces and the notice
    // callback are in place before Create, and the queue is empty on return, so a test can look at
    // the hosts and the chart at once.
    void Open(const std::string& caption) {
        dialog_ = std::make_unique<CConnectedHostDialog>();
        dialog_->SetDevice(device_.get());
        dialog_->SetCaption(caption);
        dialog_->ExcludedInterfaces() = {1};  // the uplink carries a topology line
        dialog_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        ASSERT_TRUE(dialog_->Create(CConnectedHostDialog::kTemplate, nullptr));
        dialog_->ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
    }
    // The links' texts once the stream has written them.
    std::vector<std::string> LinkTexts(bool waitForTraffic) {
        // Polls until at least one link has a text or ten seconds have passed. At the deadline the
        // last texts are returned even if all are empty, so a silent stream ends in a failed
        // expectation and not in a hang. With waitForTraffic false a single round is made.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<std::string> texts;
        for (;;) {
            // This thread also owns the window, so its messages move on only when the loop pumps
            // them; sleeping alone would leave the chart as it is.
            display->PumpUntilIdle();
            // Each round starts afresh, so the result is one snapshot with one entry per link, in
            // the chart's order, and not a mix of several rounds.
            texts.clear();
            bool any = false;
            const COleDispatchDriver& chart = dialog_->Chart();
            for (long i = 0; i < ChartCount(chart, 14); ++i) {
                texts.push_back(ChartText(ChartItem(chart, 14, i), 6));
                any = any || !texts.back().empty();
            }
            if (!waitForTraffic || any || std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return texts;
    }
    // Painting is finished before the capture. A picture that cannot be written fails the test
    // without stopping it.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-maps");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Opens the key just to see whether it is there and closes it again; a result of 1 is the one
    // that counts as open. The handle starts as -1, so it has a defined value when it reaches
    // CloseCTHandle even if the open did not set it.
    static bool KeyExists(const std::string& path) {
        void* key = reinterpret_cast<void*>(-1);
        const bool open = OpenKey("127.0.0.1", "ZQSE", path, key, 40) == 1;
        CloseCTHandle(key);
        return open;
    }

    std::filesystem::path dir_;
    HostTextHost host_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    std::unique_ptr<standins::NnmService> service_;
    std::unique_ptr<CCommObj> device_;
    TreeData node_;
    std::unique_ptr<CConnectedHostDialog> dialog_;
    // Filled by the window's m_notice in the order of the calls. It is declared after dialog_ and
    // would be destroyed before it, but TearDown has already emptied dialog_ by then.
    std::vector<std::string> notices_;
};

TEST_F(ConnectedHostDialogTest, HostsSurroundTheSwitchAndTheirLinksCarryTraffic) {
    // Shows that the map exists before the window opens; without this the later check that it is
    // gone would also pass if it had never been written.
    ASSERT_TRUE(KeyExists("1.SD.4.Property.Auto.PortIf"));
    Open("10.10.1.2 (core-sw01): connected hosts");
    // Port 1 is the uplink, port 2 learnt two MACs, port 10 is the switch's own address.
    std::vector<std::string> addresses;
    std::vector<int> interfaces;
    for (const CHost& h : dialog_->Hosts()) {
        addresses.push_back(h.m_strAddress);
        interfaces.push_back(h.m_nInterface);
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"10.10.5.11", "10.10.5.12", "", "10.10.5.14",
                                                   "10.10.5.15", ""}));
    EXPECT_EQ(interfaces, (std::vector<int>{5, 6, 7, 8, 9, 11}));
    EXPECT_EQ(dialog_->Hosts()[0].m_strLabel, "GigabitEthernet1/0/5");
    // Interface 1 was handed in by Open. Interface 2 was added by the window, because two MACs
    // behind one port do not make a single host.
    EXPECT_EQ(dialog_->ExcludedInterfaces(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(KeyExists("1.SD.4.Property.Auto.PortIf")) << "the map is read once";
    ASSERT_EQ(ChartCount(dialog_->Chart(), 15), 7);  // the switch and six hosts
    ASSERT_EQ(ChartCount(dialog_->Chart(), 14), 6);
    // Every box has its own id, the hosts' numbered on from the switch's.
    std::vector<long> ids;
    for (long i = 0; i < 7; ++i) ids.push_back(ChartLong(ChartItem(dialog_->Chart(), 15, i), 11));
    // Taken before the sort, so the comparison also demands that the chart's first box has the
    // lowest id: with 5 in front, the ids have to be 5 to 11 without a gap or a repeat.
    const long first = ids.front();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<long>{first, first + 1, first + 2, first + 3, first + 4, first + 5,
                                      first + 6}));

    const auto texts = LinkTexts(true);
    ASSERT_EQ(texts.size(), 6u);
    // Interfaces 5, 6 and 8 are in the traffic series, the others not.
    EXPECT_EQ(texts[0].rfind("in:", 0), 0u) << texts[0];
    // The texts stand in the order of the hosts, so index 2 is interface 7 and index 5 is
    // interface 11, both outside the traffic series.
    EXPECT_EQ(texts[2], "");
    EXPECT_EQ(texts[5], "");
    left_test::UseLanguage(1);
    Shot("connected_hosts_en");

    // Disabling a host's port goes to the service; an unknown port fails.
    dialog_->DisablePort(5);
    dialog_->DisablePort(99);
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[0], left_test::Text(CConnectedHostDialog::kTextPortDone));
    EXPECT_EQ(notices_[1], left_test::Text(CConnectedHostDialog::kTextPortFailed));
    // Read again from the server, so the check is on what was stored and not on what the notice
    // claims.
    standins::NnmDeviceView view;
    ASSERT_TRUE(standins::LoadNnmDeviceView("127.0.0.1", "1.SD.4", view));
    EXPECT_EQ(view.FindInterface(5)->admin, 2);

    // Closing while the stream reads: the worker is gone with the window.
    dialog_->DestroyWindow();
    EXPECT_FALSE(dialog_->Traffic().Running());
    EXPECT_TRUE(service_->WaitForStreamsEnded(3000));
}

TEST_F(ConnectedHostDialogTest, TheChineseWindowShowsTheSameHosts) {
    left_test::UseLanguage(2);
    Open("10.10.1.2(core-sw01) 直连非网管设备表");
    EXPECT_EQ(dialog_->Hosts().size(), 6u);
    // Called for its wait alone, so that the picture has traffic on the links.
    LinkTexts(true);
    Shot("connected_hosts_zh");
    left_test::UseLanguage(1);
}

// The switch's device data is asked of the web service as often as one fetch asks for it,
// never again for each host's label: when the service gives it (its root has no properties of
// its own, which reads as empty) and when every fetch fails.
TEST_F(ConnectedHostDialogTest, DeviceDataIsAskedForOncePerView) {
    // Counts the device data requests now in the web service's log; clearing the log starts the
    // count again from zero.
    const auto asked = [this] {
        std::size_t n = 0;
        for (const standins::RequestLogEntry& entry : web_->log().Entries())
            n += entry.request == "GetDeviceProperty" ? 1 : 0;
        return n;
    };
    // The case that gives the data has to run first, as the fault injected for the other stays in
    // force until ClearFaults after the loop.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "given");
        if (refused) {
            standins::WebFault fault;
            fault.kind = standins::FaultKind::ForceStatus;
            fault.match = "GetDeviceProperty";
            fault.count = 0;
            fault.status = 500;
            web_->InjectFault(fault);
        }
        device_ = std::make_unique<CCommObj>("127.0.0.1", web_->port(), "guid");
        device_->m_strId = "1.SD.4";
        // The assignment above destroyed the object the document pointed to, so its entry is moved
        // to the new one before anything looks the device up.
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj("1.SD.4", device_.get());
        web_->log().Clear();
        // A separate object measures how many requests one fetch makes, in the refused case too,
        // so the test does not fix that number itself. Its own object also leaves device_
        // unfetched for the window.
        CCommObj probe("127.0.0.1", web_->port(), "guid");
        probe.m_strId = "1.SD.4";
        probe.GetDeviceProperty();
        const std::size_t oneFetch = asked();
        // With a count of zero the comparison below would also hold for a window that never asks.
        ASSERT_GT(oneFetch, 0u);
        ASSERT_TRUE(standins::WriteNnmZqseTable(
            "127.0.0.1", "1.SD.4", "PortIf",
            standins::MakeNnmPortInterfaceTable(LoadView())));  // read and deleted by each view
        // Drops the probe's requests, leaving those made while the window opens.
        web_->log().Clear();
        Open("10.10.1.2 (core-sw01): connected hosts");
        ASSERT_EQ(dialog_->Hosts().size(), 6u);
        EXPECT_EQ(dialog_->Hosts()[0].m_strLabel, refused ? "" : "GigabitEthernet1/0/5");
        // Six hosts each want a label. At one request a fetch, asking again for every host would
        // give at least six here where one is expected.
        EXPECT_EQ(asked(), oneFetch);
        // The window holds the device's plain pointer, and the next round replaces the device.
        dialog_.reset();
    }
    web_->ClearFaults();
}

TEST_F(ConnectedHostDialogTest, ClicksShowWhatIsKnownAndALinkCanDisableItsPort) {
    Open("core-sw01: connected hosts");
    std::vector<std::vector<std::pair<int, std::string>>> menus;
    // Stands in for the pop-up: it copies the command ids and captions, then frees the tree, which
    // has been handed over to it. The rows have to be copied first, as the captions belong to the
    // items.
    dialog_->m_showMenu = [&](DSMenuItem* root, POINT) {
        std::vector<std::pair<int, std::string>> rows;
        for (int i = 0; i < GetDSMenuSubItemCount(root); ++i) {
            const DSMenuItem* item = GetDSMenuSubItem(root, i);
            rows.emplace_back(item->nCommandId, item->szCaption);
        }
        menus.push_back(rows);
        FreeDSMenuItem(root);
    };
    const COleDispatchDriver& chart = dialog_->Chart();
    // The screen point of a document point of the chart.
    const auto screen = [&](long x, long y) {
        // The chart converts the document point itself; the point it returns is relative to the
        // chart's window, and ScreenPoint adds that window's place on the screen.
        const COleDispatchDriver at = ChartObject(
            chart, 57, {COleVariant(static_cast<int>(x)), COleVariant(static_cast<int>(y))});
        return ScreenPoint(::GetDlgItem(dialog_->m_hWnd, CConnectedHostDialog::kChartId),
                           static_cast<int>(ChartLong(at, 1)), static_cast<int>(ChartLong(at, 2)));
    };
    // The first host's box (user data 1) and the switch's.
    COleDispatchDriver hostBox, switchBox;
    for (long i = 0; i < ChartCount(chart, 15); ++i) {
        const COleDispatchDriver box = ChartItem(chart, 15, i);
        if (ChartLong(box, 53) == 1) hostBox = box;
        if (ChartLong(box, 53) == CConnectedHostDialog::kDeviceData) switchBox = box;
    }
    // Both boxes have to be found before their bounds are read, since an unattached driver has no
    // object to ask.
    ASSERT_TRUE(hostBox.IsAttached());
    ASSERT_TRUE(switchBox.IsAttached());
    const RECT host = ChartBounds(hostBox, 26);
    const RECT sw = ChartBounds(switchBox, 26);
    POINT at = screen((host.left + host.right) / 2, (host.top + host.bottom) / 2);
    display->Click(at.x, at.y);
    display->PumpUntilIdle();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0],
              (std::vector<std::pair<int, std::string>>{{401, "IP address:10.10.5.11"},
                                                        {401, "MAC address:00:50:56:00:05:01"}}));
    // Half way along the link from the host to the switch.
    at = screen(((host.left + host.right) / 2 + (sw.left + sw.right) / 2) / 2,
                ((host.top + host.bottom) / 2 + (sw.top + sw.bottom) / 2) / 2);
    display->Click(at.x, at.y);
    display->PumpUntilIdle();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1], (std::vector<std::pair<int, std::string>>{{401, "GigabitEthernet1/0/5"},
                                                                  {271, "Disable the interface"}}));
    // The command carries no port, so the window has to use the link clicked just before, which is
    // interface 5.
    dialog_->SendMessage(WM_COMMAND, CConnectedHostDialog::kCmdDisablePort, 0);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], left_test::Text(CConnectedHostDialog::kTextPortDone));
    standins::NnmDeviceView view;
    ASSERT_TRUE(standins::LoadNnmDeviceView("127.0.0.1", "1.SD.4", view));
    EXPECT_EQ(view.FindInterface(5)->admin, 2);
}

}  // namespace
