// The device front panel and the dialog relating a drawing to a device, over the sample switch
// on the headless desktop, with the stand-in network-management service: the sample's drawing
// named by the switch's sysObjectID with its port boxes coloured and its picture boxes under
// animated state pictures, the grid of a device without a drawing, clicks on ports, enabling
// and disabling ports through the service, "zq_relatepanel" written by the relate dialog, and
// pictures of both windows in both languages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/entity_tree.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/net_panel_show_dialog.h"
#include "console/maps/select_net_panel_dialog.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart_window.h"
#include "left_frame_fixture.h"
#include "platform/threads.h"
#include "standins/nnm_device_view.h"
#include "standins/nnm_service.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace {

// Name the sample drawing is loaded by, and also the value the relate dialog must store in
// "zq_relatepanel". Captions and the dialog's list show the same drawing as "ws-24p" instead.
constexpr char kSwitchPanel[] = "1.3.6.1.4.1.9.1.717";
// Box colours for state 1, state 2 and everything else. The animated pictures swap yellow and red
// for states 2 and 3, so do not use these to predict what PictureFamily answers.
constexpr COLORREF kGreen = RGB(70, 176, 53), kYellow = RGB(242, 206, 61), kRed = RGB(215, 45, 41);

// Takes the console's texts from the frame tests' tables, so they follow the language chosen by
// Language(). The time pattern alone stays with the base host.
class PanelTextHost : public TestDataHost {
public:
    std::string LoadText(int id) override {
        return id == kTextTimePattern ? TestDataHost::LoadText(id)
                                      : left_test::Text(static_cast<unsigned>(id));
    }
};

// The texts' and the templates' language: 1 English, 2 Chinese.
void Language(int language) {
    // The texts and the window templates are switched separately: this call selects the texts, the
    // thread locale the template resources. Changing only one would mix two languages in a window.
    left_test::UseLanguage(language);
    SetThreadLocale(language == 1 ? 1033 : 2052);
}

// The colour family of a picture pixel (0x00RRGGBB): 'g'reen, 'y'ellow, 'r'ed, or '?'.
char Family(std::uint32_t c) {
    // Red is in the high byte here, the reverse of a COLORREF, so GetRValue and its companions
    // would swap red and blue.
    const int r = static_cast<int>(c >> 16 & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
              b = static_cast<int>(c & 0xFF);
    // A channel has to lead clearly, not match exactly, since a picture's shading moves its
    // colours. RGB(70, 176, 53) passes: 176 is above both 110 and 93.
    if (g > r + 40 && g > b + 40) return 'g';
    // Yellow is red and green close together with blue well below: for RGB(242, 206, 61) the first
    // two differ by 36 and blue is under 166. RGB(215, 45, 41) differs by 170 and falls through to
    // the red test.
    if (r > 120 && g > 100 && b < g - 40 && std::abs(r - g) < 60) return 'y';
    if (r > g + 60 && r > b + 60) return 'r';
    return '?';
}

// Runs the data server, the web service and the network-management service in process, with one
// loaded switch, "1.SD.4", registered in the application's document. Tests open the panel through
// Open() or build the relate dialog themselves, then read the chart, the recorded notices and the
// servers.
class NetPanelTest : public left_test::LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        SetDataHost(&host_);
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        // Process id and test name keep test processes running side by side out of each other's
        // folders; a leftover of the same name is removed before use.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-net-panel-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        // The server works on a copy of the fixtures, because these tests write interface tables,
        // port states and device properties that must not reach the source tree.
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        // The data server has to be started first: its port is read back here for the client
        // calls, and both services below are configured with it.
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        standins::NnmServiceOptions nnm;
        nnm.data_port = data_->port();
        nnm.poll_ms = 20;
        service_ = std::make_unique<standins::NnmService>(nnm);
        ASSERT_TRUE(service_->Start(&error)) << error;
        // The interfaces discovery stored for the switch.
        standins::NnmDeviceView view;
        ASSERT_TRUE(standins::LoadNnmDeviceView("127.0.0.1", "1.SD.4", view));
        ASSERT_TRUE(standins::WriteNnmZqseTable("127.0.0.1", "1.SD.4", "Interfaces",
                                                standins::MakeNnmInterfaceTable(view)));
        // A hidden window takes no clicks and does not show in captures, so the screen points
        // computed below reach the panel.
        host.ShowWindow(SW_HIDE);
        device_ = std::make_unique<CCommObj>("127.0.0.1", web_->port(), "guid");
        // The device is read only after the interface table has been written above; the grid test
        // expects 25 ports in its data.
        ASSERT_EQ(device_->LoadFromTree("127.0.0.1", "1.SD.4", 0), 1);
        device_->GetDeviceProperty();
        node_.SetId("1.SD.4");
        node_.m_nType = TreeData::kKindDevice;
        node_.SetName(CountedText(std::string("core-sw01")));
        // The document is handed plain pointers to objects this fixture owns, so TearDown has to
        // clear both entries before the device is destroyed.
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj("1.SD.4", device_.get());
        CHqBaseApp::GetInstance()->GetDataDocument().SetTreeData("1.SD.4", &node_);
    }
    void TearDown() override {
        // Windows go first, since they work on the device; then the document's pointers, the
        // device, and the services in reverse order of their start. The folder is deleted last,
        // when no server uses it. This also runs after a failed SetUp, where resetting an empty
        // pointer does nothing.
        panel_.reset();
        relate_.reset();
        CHqBaseApp::GetInstance()->GetDataDocument().SetCommObj("1.SD.4", nullptr);
        CHqBaseApp::GetInstance()->GetDataDocument().SetTreeData("1.SD.4", nullptr);
        device_.reset();
        service_.reset();
        web_.reset();
        data_.reset();
        LeftFrameTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The panel window over `device` with `drawing` (empty: none) as its opener makes it.
    // Clicked ports are only recorded unless `realPopup`.
    void Open(CCommObj* device, const std::string& drawing, PanelPortStates states,
              bool realPopup = false) {
        // Assigning destroys the panel of an earlier call, so a test may open several in turn. A
        // failed ASSERT in here leaves only this helper, not the calling test.
        panel_ = std::make_unique<CNetPanelShowDialog>();
        panel_->SetDevice(device);
        CNetPanel loaded;
        if (!drawing.empty()) {
            ASSERT_EQ(loaded.Load(drawing), 1);
            panel_->SetPanel(&loaded);
        }
        // Device, drawing and states are all set before the window is created and ShowPanel fills
        // the chart from them.
        panel_->PortStateMap = std::move(states);
        // Messages to the user are collected instead of shown, so no message box can stop the
        // test.
        panel_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        if (!realPopup)
            panel_->m_showPopup = [this](POINT anchor, int port) {
                popups_.push_back({anchor, port});
            };
        ASSERT_TRUE(panel_->Create(CNetPanelShowDialog::kTemplate, nullptr));
        panel_->ShowWindow(SW_SHOW);
        panel_->ShowPanel();
        display->PumpUntilIdle();
    }
    // The chart's boxes of an id, by key.
    std::map<std::string, COleDispatchDriver> Boxes(long id) const {
        // A later box with the same key replaces an earlier one, so size() counts distinct keys.
        // The map sorts keys as text, "10" before "2", which is not the order of the ports.
        std::map<std::string, COleDispatchDriver> boxes;
        const COleDispatchDriver& chart = panel_->Chart();
        for (long i = 0; i < ChartCount(chart, 15); ++i) {
            const COleDispatchDriver box = ChartItem(chart, 15, i);
            if (ChartLong(box, 11) == id) boxes[ChartText(box, 61)] = box;
        }
        return boxes;
    }
    // Where a box's middle is on the screen.
    POINT BoxMiddle(const COleDispatchDriver& box) {
        // The bounds are in the chart's own coordinates. The chart itself converts the middle to a
        // point in its window, so no scale or scroll position is assumed here, and ScreenPoint
        // then moves that to the screen.
        const RECT r = ChartBounds(box, 26);
        const COleDispatchDriver at =
            ChartObject(panel_->Chart(), 57,
                        {COleVariant(static_cast<int>((r.left + r.right) / 2)),
                         COleVariant(static_cast<int>((r.top + r.bottom) / 2))});
        return ScreenPoint(panel_->ChartWindow().m_hWnd, static_cast<int>(ChartLong(at, 1)),
                           static_cast<int>(ChartLong(at, 2)));
    }
    // The colour family of a port's picture as it shows.
    char PictureFamily(int port) {
        CPictureEx* picture = panel_->PortPicture(port);
        // '-' means the port has no picture window at all, as distinct from '?', a picture whose
        // colour fits no family.
        if (picture == nullptr) return '-';
        CRect client;
        picture->GetClientRect(&client);
        std::vector<std::uint32_t> block(static_cast<std::size_t>(client.Width()) *
                                         client.Height());
        // Compose fills the block row by row, and one pixel is then judged: three quarters down,
        // half way across. In a 20 by 20 picture that is row 15, column 10, index 15 * 20 + 10 =
        // 310.
        picture->Compose(block.data(), client.Width(), client.Height());
        // Low in the socket's opening, away from the highlight.
        return Family(block[static_cast<std::size_t>(client.Height() * 3 / 4) * client.Width() +
                            client.Width() / 2]);
    }
    // Pending painting is finished before the capture. The picture is kept for people to look at;
    // only the success of the capture is checked, not its content.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-maps");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::filesystem::path dir_;
    PanelTextHost host_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    std::unique_ptr<standins::NnmService> service_;
    std::unique_ptr<CCommObj> device_;
    // Registered by address, so it must outlive the document's entry; its name supplies the
    // "core-sw01" in the relate dialog's caption.
    TreeData node_;
    std::unique_ptr<CNetPanelShowDialog> panel_;
    std::unique_ptr<CSelectNetPanelDialog> relate_;
    // Filled by the panel and the relate dialog alike and never emptied by the fixture, so a test
    // with several steps clears it before each one it checks.
    std::vector<std::string> notices_;
    std::vector<std::pair<POINT, int>> popups_;
};

TEST_F(NetPanelTest, TheDrawingColoursItsPortBoxesAndPutsPicturesOverItsPictureBoxes) {
    Language(1);
    Open(device_.get(), kSwitchPanel,
         {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "9"}, {"23", "2"}, {"24", "3"}, {"22", "1"}});
    EXPECT_EQ(panel_->IsDrawingLoaded(), 1);
    const auto ports = Boxes(CNetPanelShowDialog::kPortBoxId);
    EXPECT_EQ(ports.size(), 22u);
    // Port 4 reports 9, a state with no colour of its own, and port 5 is missing from the map.
    // Both must end red, just like state 3.
    struct Case {
        const char* port;
        COLORREF box;
    } cases[] = {{"1", kGreen}, {"2", kYellow}, {"3", kRed},
                 {"4", kRed},   {"5", kRed},    {"22", kGreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        ASSERT_EQ(ports.count(c.port), 1u);
        const COleDispatchDriver& box = ports.at(c.port);
        EXPECT_EQ(static_cast<COLORREF>(ChartLong(box, 4)), c.box);
        EXPECT_EQ(static_cast<COLORREF>(ChartLong(box, 5)), c.box);
        // Boxes of a drawing carry no text; the grid writes the port number into this same member.
        EXPECT_EQ(ChartText(box, 7), "");
        EXPECT_NE(ChartLong(box, 24), 0);  // locked
    }
    // Picture boxes: state 2 shows the red picture, 3 the yellow one.
    const auto pictures = Boxes(CNetPanelShowDialog::kPortPictureBoxId);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(ChartLong(pictures.at("23"), 52), 0);  // the box's own picture hidden
    EXPECT_EQ(panel_->PortPictureMap().size(), 2u);
    EXPECT_EQ(PictureFamily(23), 'r');
    EXPECT_EQ(PictureFamily(24), 'y');
    ASSERT_NE(panel_->PortPicture(23), nullptr);
    EXPECT_TRUE(panel_->PortPicture(23)->IsAnimating());
    EXPECT_EQ(panel_->PortPicture(23)->GetDlgCtrlID(),
              static_cast<int>(CNetPanelShowDialog::kPictureId));
    // The caption names the drawing; the window has the drawing's width.
    CString caption;
    panel_->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Front panel: ws-24p");
    CRect window;
    panel_->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 640);
    // 150 is the drawing's own height. The caption and frame add to it, so only a lower limit is
    // checked.
    EXPECT_GE(window.Height(), 150);
    Language(1);
    Shot("net_panel_drawing_en");
    panel_->DestroyWindow();
    // The dialog object is still alive after its window is destroyed, so it can be asked whether
    // it let go of its picture windows.
    EXPECT_TRUE(panel_->PortPictureMap().empty());
}

TEST_F(NetPanelTest, TheChineseDrawingShowsTheSamePorts) {
    Language(2);
    Open(device_.get(), kSwitchPanel,
         {{"1", "1"}, {"2", "2"}, {"13", "2"}, {"23", "1"}, {"24", "2"}});
    EXPECT_EQ(Boxes(CNetPanelShowDialog::kPortBoxId).size(), 22u);
    CString caption;
    panel_->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "设备面板：ws-24p");
    Shot("net_panel_drawing_zh");
    // The language outlives the test, so it is put back for tests that run later in the same
    // process.
    Language(1);
}

TEST_F(NetPanelTest, WithoutADrawingEveryTypedInterfaceIsAGridBox) {
    Language(1);
    Open(device_.get(), "", {{"1", "1"}, {"2", "2"}, {"3", "3"}});
    EXPECT_EQ(panel_->IsDrawingLoaded(), 0);
    const auto ports = Boxes(CNetPanelShowDialog::kPortBoxId);
    // 24 ports and the serial line; the VLAN interface (type 53) has no box.
    ASSERT_EQ(ports.size(), 25u);
    EXPECT_EQ(ports.count("100"), 0u);
    EXPECT_EQ(ports.count("50"), 1u);
    EXPECT_EQ(ChartText(ports.at("7"), 7), "7");
    EXPECT_EQ(static_cast<COLORREF>(ChartLong(ports.at("1"), 4)), kGreen);
    EXPECT_EQ(static_cast<COLORREF>(ChartLong(ports.at("2"), 4)), kYellow);
    EXPECT_EQ(static_cast<COLORREF>(ChartLong(ports.at("3"), 4)), kRed);
    EXPECT_EQ(static_cast<COLORREF>(ChartLong(ports.at("9"), 4)), kRed);
    // Ascending from (5, 5), 100 apart, wrapping at the document's width.
    const int width = static_cast<int>(ChartLong(panel_->Chart(), 207));
    // The expected places come from the panel's own layout function, whose numbers the port tests
    // fix. What is checked here is that the chart's boxes really stand at those places.
    const PanelGrid grid = LayoutPanelGrid(25, width);
    // Places are handed out in ascending numeric order, so the order is collected again from the
    // device; walking the text-sorted box map would compare port 10 with the place of port 2.
    const std::vector<int> order = CollectPanelPorts(*device_->Parts().m_deviceData);
    ASSERT_EQ(order.size(), 25u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const RECT r = ChartBounds(ports.at(std::to_string(order[i])), 26);
        EXPECT_EQ(r.left, grid.places[i].x) << order[i];
        EXPECT_EQ(r.top, grid.places[i].y) << order[i];
        EXPECT_EQ(r.right - r.left, 30);
    }
    CString caption;
    panel_->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Device ports");
    // The window grew to what the grid needs.
    CRect client;
    panel_->GetClientRect(&client);
    // The grid's height leaves 120 below the place the next box would take. At width 250, two
    // boxes need 5 + 120 = 125, while three already need 65 + 120 = 185, because a fourth would
    // start a new row.
    EXPECT_GE(client.bottom, grid.height);
    Language(1);
    Shot("net_panel_grid_en");
}

TEST_F(NetPanelTest, TheChineseGrid) {
    Language(2);
    Open(device_.get(), "", {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "1"}});
    EXPECT_EQ(Boxes(CNetPanelShowDialog::kPortBoxId).size(), 25u);
    Shot("net_panel_grid_zh");
    Language(1);
}

TEST_F(NetPanelTest, ADrawingTheControlCannotLoadGivesTheGridUnderTheDrawingsCaption) {
    Language(1);
    // The other sample drawing holds no chart the control reads.
    Open(device_.get(), "S3750-24", {});
    // The drawing itself loads with answer 1, but the chart control rejects its content. This flag
    // tells what the panel shows, not what it was given.
    EXPECT_EQ(panel_->IsDrawingLoaded(), 0);
    EXPECT_EQ(Boxes(CNetPanelShowDialog::kPortBoxId).size(), 25u);
    CString caption;
    panel_->GetWindowText(caption);
    EXPECT_EQ(std::string(caption), "Front panel: s3750");
    // A device without interfaces gets an empty chart.
    CCommObj bare("127.0.0.1", web_->port(), "guid");
    bare.m_strId = "1.SD.77";
    ASSERT_TRUE(LoadXmlDocument(*bare.Parts().m_deviceData, "<Auto-BaseInfo zq_Vendor=\"x\"/>"));
    Open(&bare, "", {});
    EXPECT_EQ(ChartCount(panel_->Chart(), 15), 0);
}

TEST_F(NetPanelTest, ALeftClickOnANumberedPortOpensItsPopup) {
    Language(1);
    CCommObj odd("127.0.0.1", web_->port(), "guid");
    odd.m_strId = "1.SD.77";
    // "uplink" is no number and so becomes port 0, which gets a box beside port 4 but has no
    // interface number to open a popup for.
    ASSERT_TRUE(LoadXmlDocument(*odd.Parts().m_deviceData,
                                "<Auto-Interfaces><If Name=\"uplink\" zq_iftype=\"6\"/>"
                                "<If Name=\"4\" zq_iftype=\"6\"/></Auto-Interfaces>"));
    Open(&odd, "", {{"4", "1"}});
    const auto ports = Boxes(CNetPanelShowDialog::kPortBoxId);
    ASSERT_EQ(ports.size(), 2u);
    // A click opens a popup only with the left button and only on a port other than 0.
    struct Case {
        const char* key;
        bool right;
        int popups;
    } cases[] = {{"4", false, 1}, {"4", true, 0}, {"0", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.right ? " right" : " left"));
        popups_.clear();
        const POINT at = BoxMiddle(ports.at(c.key));
        display->MoveMouse(at.x, at.y);
        display->Click(at.x, at.y, c.right ? 1 : 0);
        display->PumpUntilIdle();
        ASSERT_EQ(static_cast<int>(popups_.size()), c.popups);
        if (c.popups == 0) continue;
        // Only the first case gets this far, so the port is 4.
        EXPECT_EQ(popups_[0].second, 4);
        // The anchor is the click point on the screen.
        EXPECT_NEAR(popups_[0].first.x, at.x, 1);
        EXPECT_NEAR(popups_[0].first.y, at.y, 1);
    }
}

TEST_F(NetPanelTest, APortOfTheDrawingOpensTheInterfacePopupThatGoesWithThePanel) {
    Language(1);
    // The last argument leaves the panel's own popup handling in place, so the click opens a real
    // window.
    Open(device_.get(), kSwitchPanel, {{"5", "1"}}, true);
    const POINT at = BoxMiddle(Boxes(CNetPanelShowDialog::kPortBoxId).at("5"));
    display->MoveMouse(at.x, at.y);
    display->Click(at.x, at.y);
    display->PumpUntilIdle();
    const HWND popup = panel_->PopupRecord().popup;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup));
    EXPECT_EQ(panel_->PopupRecord().index, 5);
    Shot("net_panel_popup_en");
    // Its disable entry, double-clicked, closes it and disables the port through the service.
    CIfTreeCtrl& tree = *panel_->PopupRecord().tree;
    CDSTreeCtrl::Node* entry = nullptr;
    for (const auto& r : tree.GetLayoutRecords())
        if (std::string(r.pItem->szText) == left_test::Text(CIfTreeCtrl::kTextSecondCommand))
            entry = r.pItem;
    ASSERT_NE(entry, nullptr);
    RECT r{};
    ASSERT_TRUE(tree.LookupItemRect(entry, &r));
    const POINT o = tree.GetOrigin();
    // The item's rectangle does not include the tree's origin, so that is added; 30 right and 5
    // down then lands inside the row. An item at (0, 40) with origin (2, 3) is clicked at (32,
    // 48).
    tree.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.left + o.x + 30, r.top + o.y + 5));
    display->PumpUntilIdle();
    // The tree and the entry found above belong to the popup, so neither may be touched from here
    // on.
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_EQ(notices_, (std::vector<std::string>{left_test::Text(33412)}));
    EXPECT_EQ(panel_->PortStateMap.at("5"), "2");
    // The box is fetched from the chart again, to see the colour it has after the state changed
    // from "1" to "2".
    EXPECT_EQ(static_cast<COLORREF>(ChartLong(Boxes(CNetPanelShowDialog::kPortBoxId).at("5"), 4)),
              kYellow);
    // A pop-up still open goes with the panel.
    display->MoveMouse(at.x, at.y);
    display->Click(at.x, at.y);
    display->PumpUntilIdle();
    const HWND again = panel_->PopupRecord().popup;
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(::IsWindow(again));
    panel_->DestroyWindow();
    display->PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(again));
}

TEST_F(NetPanelTest, EnableAndDisableGoThroughTheServiceAndRecolourThePort) {
    Language(1);
    Open(device_.get(), kSwitchPanel, {{"3", "2"}, {"4", "1"}, {"23", "2"}, {"99", "1"}});
    // All rows run in order on one panel. Text 33412 reports success and 34811 failure. A failed
    // request leaves the map as it was, so port 99 keeps "1". Port 7 is missing from the map and
    // is dropped before the service is asked: no notice, and its administrative state stays 1.
    struct Case {
        const char* name;
        UINT message;
        int port;
        std::vector<unsigned> notices;
        const char* state;  // in the map afterwards; null: no entry
        int admin;          // the service's administrative state afterwards, 0: not asked
    } cases[] = {
        {"enable", CNetPanelShowDialog::kMsgPortEnable, 3, {33412}, "1", 1},
        {"disable", CNetPanelShowDialog::kMsgPortDisable, 4, {33412}, "2", 2},
        {"a port the map lacks: nothing", CNetPanelShowDialog::kMsgPortDisable, 7, {}, nullptr, 1},
        {"a port the service lacks", CNetPanelShowDialog::kMsgPortEnable, 99, {34811}, "1", 0},
        {"a picture port", CNetPanelShowDialog::kMsgPortEnable, 23, {33412}, "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices_.clear();
        // Null for ports drawn as coloured boxes; of the ports in these rows only 23 has a
        // picture.
        CPictureEx* before = panel_->PortPicture(c.port);
        // The port number travels in lParam; wParam is unused.
        panel_->SendMessage(c.message, 0, c.port);
        std::vector<std::string> texts;
        for (unsigned id : c.notices) texts.push_back(left_test::Text(id));
        EXPECT_EQ(notices_, texts);
        const auto found = panel_->PortStateMap.find(std::to_string(c.port));
        if (c.state == nullptr) {
            EXPECT_EQ(found, panel_->PortStateMap.end());
        } else {
            ASSERT_NE(found, panel_->PortStateMap.end());
            EXPECT_EQ(found->second, c.state);
        }
        // Port 99 is skipped because the service has no such interface to look up.
        if (c.admin != 0) {
            standins::NnmDeviceView view;
            // Loaded anew from the data server for each row, so it shows what the service stored
            // and not what the panel believes.
            ASSERT_TRUE(standins::LoadNnmDeviceView("127.0.0.1", "1.SD.4", view));
            ASSERT_NE(view.FindInterface(c.port), nullptr);
            EXPECT_EQ(view.FindInterface(c.port)->admin, c.admin);
        }
        if (before != nullptr) {
            // Compared as an address only; the old picture may already be destroyed and must not
            // be dereferenced.
            EXPECT_NE(panel_->PortPicture(c.port), before) << "replaced";
        }
    }
    // The result after all rows: port 3 went from "2" to "1", port 4 from "1" to "2", and the
    // picture of port 23 turned from red to green.
    const auto ports = Boxes(CNetPanelShowDialog::kPortBoxId);
    EXPECT_EQ(static_cast<COLORREF>(ChartLong(ports.at("3"), 4)), kGreen);
    EXPECT_EQ(static_cast<COLORREF>(ChartLong(ports.at("4"), 4)), kYellow);
    EXPECT_EQ(PictureFamily(23), 'g');
    EXPECT_EQ(PictureFamily(24), 'r');               // no state: the red picture
    EXPECT_EQ(panel_->PortPictureMap().size(), 2u);  // port 24 has no state: the red picture
}

TEST_F(NetPanelTest, AnOpenedPanelGoesWithItsPicturesWhenClosed) {
    Language(1);
    // One drawing serves all three openings, so a panel that changed or freed it on closing would
    // upset the next round.
    CNetPanel drawing;
    ASSERT_EQ(drawing.Load(kSwitchPanel), 1);
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {"close", WM_CLOSE, 0}, {"escape", WM_COMMAND, IDCANCEL}, {"enter", WM_COMMAND, IDOK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned window owns itself, so the pointer is good only until the closing message
        // is handled.
        CNetPanelShowDialog* window =
            CNetPanelShowDialog::Open(nullptr, device_.get(), &drawing, {{"23", "1"}}, {});
        ASSERT_NE(window, nullptr);
        display->PumpUntilIdle();
        // Both handles are taken while the objects exist; afterwards IsWindow can still be asked
        // about a handle, but not through the deleted window.
        const HWND hwnd = window->m_hWnd;
        ASSERT_NE(window->PortPicture(23), nullptr);
        const HWND picture = window->PortPicture(23)->m_hWnd;
        EXPECT_TRUE(::IsWindowVisible(hwnd));
        // The window deletes itself (the sanitizers' leak check sees any that does not).
        ::SendMessage(hwnd, c.message, c.wParam, 0);
        display->PumpUntilIdle();
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_FALSE(::IsWindow(picture));
    }
    // The opener's drawing is left as it was.
    EXPECT_EQ(drawing.m_nHeight, 150);
}

TEST_F(NetPanelTest, RelatingADrawingWritesItsNameIntoTheDevice) {
    struct Case {
        const char* name;
        int language;
        const char* caption;
    } cases[] = {{"en", 1, "Relate a front panel to core-sw01"},
                 {"zh", 2, "为 core-sw01 关联设备面板"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Language(c.language);
        relate_ = std::make_unique<CSelectNetPanelDialog>();
        relate_->SetDevice(device_.get());
        relate_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        ASSERT_TRUE(relate_->Create(CSelectNetPanelDialog::kTemplate, nullptr));
        relate_->ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
        CString caption;
        relate_->GetWindowText(caption);
        EXPECT_EQ(std::string(caption), c.caption);
        ASSERT_EQ(relate_->List().GetCount(), 2);
        // The drawing is looked up by its text, so the test does not depend on the order of the
        // list.
        int own = -1;
        for (int i = 0; i < relate_->List().GetCount(); ++i)
            if (std::string(relate_->List().GetText(i)) == "ws-24p") own = i;
        ASSERT_GE(own, 0);
        EXPECT_EQ(relate_->List().GetCurSel(), 0);
        relate_->List().SetCurSel(own);
        // Setting the selection from code sends no change notification, so the handler that loads
        // the preview is called directly.
        relate_->OnSelChange();
        EXPECT_EQ(ChartCount(relate_->Preview(), 15), 26);  // the drawing's boxes
        // The zoom buttons step twice each way.
        const long zoom = ChartLong(relate_->Preview(), 30);
        relate_->SendMessage(WM_COMMAND, CSelectNetPanelDialog::kZoomInId, 0);
        // One press is two steps of 10. The value is compared with the starting zoom, whatever
        // that is, and pressing the other button must bring it back exactly.
        EXPECT_EQ(ChartLong(relate_->Preview(), 30), zoom + 20);
        relate_->SendMessage(WM_COMMAND, CSelectNetPanelDialog::kZoomOutId, 0);
        EXPECT_EQ(ChartLong(relate_->Preview(), 30), zoom);
        Shot(std::string("net_panel_relate_") + c.name);
        // Closed without OK, so the choice made above must not be written; the check for an empty
        // "zq_relatepanel" further down depends on it.
        relate_->DestroyWindow();
        relate_.reset();
    }
    Language(1);

    // Nothing chosen: told, nothing written, the dialog stays.
    relate_ = std::make_unique<CSelectNetPanelDialog>();
    relate_->SetDevice(device_.get());
    relate_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
    ASSERT_TRUE(relate_->Create(CSelectNetPanelDialog::kTemplate, nullptr));
    notices_.clear();
    // The dialog opens with its first entry selected, so the selection has to be removed to reach
    // the case of nothing chosen.
    relate_->List().SetCurSel(-1);
    relate_->OnOK();
    EXPECT_EQ(notices_, (std::vector<std::string>{left_test::Text(33787)}));
    EXPECT_TRUE(::IsWindow(relate_->m_hWnd));
    EXPECT_STREQ(device_->GetPropByName("zq_relatepanel"), "");

    // The drawing chosen: its name is the device's, on the server too.
    for (int i = 0; i < relate_->List().GetCount(); ++i)
        if (std::string(relate_->List().GetText(i)) == "ws-24p") relate_->List().SetCurSel(i);
    // The same dialog is used again, which works only because the refused OK left it open.
    relate_->OnOK();
    // The list shows "ws-24p", but what is stored is the name the drawing is loaded by.
    EXPECT_STREQ(device_->GetPropByName("zq_relatepanel"), kSwitchPanel);
    CCommObj fetched("127.0.0.1", web_->port(), "guid");
    // A new object shares nothing with device_, so a value found in it can only have come from the
    // server.
    ASSERT_EQ(fetched.LoadFromTree("127.0.0.1", "1.SD.4", 0), 1);
    EXPECT_STREQ(fetched.GetPropByName("zq_relatepanel"), kSwitchPanel);

    // Without a device the list is empty and OK only closes.
    auto bare = std::make_unique<CSelectNetPanelDialog>();
    bare->m_notice = [this](const std::string& text) { notices_.push_back(text); };
    ASSERT_TRUE(bare->Create(CSelectNetPanelDialog::kTemplate, nullptr));
    notices_.clear();
    EXPECT_EQ(bare->List().GetCount(), 0);
    // Nothing is selected in an empty list either, yet the notice for a missing choice must not
    // appear: having no device is decided first.
    bare->OnOK();
    EXPECT_TRUE(notices_.empty());
}

}  // namespace
