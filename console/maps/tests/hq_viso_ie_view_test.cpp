// The drawing page over the sample's drawings from the stand-in data server, on the headless
// screen with the drawing viewer as its browser: the shape menu a target makes, showing "net"
// coloured by a tree of the sample's ids (the core switch's drawing evaluated by the worker and
// handed over as 2094), what the worker reports to the main frame, clicks on bound shapes and
// the menu's commands, shows and ticks while the worker runs, a hidden page, a page without
// links, and a reload of the collection while a show is pending (run under AddressSanitizer).
// Pictures in English and Chinese
// (<build>/artefacts/console-maps/visio_page_{net,menu}_{en,zh}.png).
#include "console/maps/hq_viso_ie_view.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/vml_viewer.h"
#include "console/core/handed_text.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/main_frame_messages.h"
#include "console/maps/visio_collection.h"
#include "console/maps/visio_files.h"
#include "console/maps/visio_markers.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace hq_viso_ie_view_test {

namespace fs = std::filesystem;

const std::string kWarningAttributes = VisioColourAttributes(VisioColour::kWarning);
const std::string kBoundErrorAttributes = VisioColourAttributes(VisioColour::kBoundError);
const std::string kLinkedErrorAttributes = VisioColourAttributes(VisioColour::kLinkedError);

class VisoTextHost : public TestDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// The main frame's place: the progress values (2209, freeing the texts) and the status texts.
class VisoFrameRecorder : public CWnd {
public:
    std::vector<int> progress;
    std::vector<std::string> status;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CMainFrameMessages::kMsgProgress) {
            FreeHandedText(reinterpret_cast<char*>(wParam));
            progress.push_back(static_cast<int>(lParam));
            return 0;
        }
        if (message == CMainFrameMessages::kMsgStatusText) {
            status.push_back(reinterpret_cast<const char*>(lParam));
            if (wParam == kHandedTextMark) FreeHandedText(reinterpret_cast<char*>(lParam));
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The sample's objects the drawings bind, in a document of the test's own; every monitor in
// state 1 until the test sets another.
class VisoStateTree {
public:
    VisoStateTree() {
        Add("1", 4);
        Add("1.SG.1", 3);
        Add("1.SD.1", 2, "10.10.1.11");
        Add("1.SD.1.SubMonitor.Ping_1", 1);
        Add("1.SD.1.SubMonitor.Cpu_1", 1);
        Add("1.SD.2", 2, "10.10.1.21");
        Add("1.SD.2.SubMonitor.OracleSession_1", 1);
        Add("1.SD.3", 2, "10.10.1.31");
        Add("1.SD.3.SubMonitor.WebLogicJvm_1", 1);
        Add("1.SD.4", 2, "10.10.1.1");
        Add("1.SD.4.SubMonitor.Ping_1", 1);
        jvm_.SetId("1.SD.3.SubMonitor.WebLogicJvm_1");
        jvm_.m_nType = TreeData::kKindMonitor;
        document_->SetTreeData("1.SD.3.SubMonitor.WebLogicJvm_1", &jvm_);
    }
    ~VisoStateTree() { document_->SetTreeData("1.SD.3.SubMonitor.WebLogicJvm_1", nullptr); }
    void Set(const std::string& id, int state) {
        CCommObj* object = nullptr;
        ASSERT_EQ(document_->FindCommObj(id, object), 0) << id;
        object->m_nState = state;
    }
    CHqDataDocoment& Document() { return *document_; }
    TreeData& Jvm() { return jvm_; }

private:
    void Add(const std::string& id, int type, const std::string& address = "") {
        auto made = std::make_unique<CCommObj>("127.0.0.1", 0, "guid");
        CCommObj* object = made.get();
        object->m_strId = id;
        object->m_strName = "name of " + id;
        object->m_nType = type;
        object->m_nIndex = ++added_;
        object->m_props["zqname"] = PropertyValue(object->m_strName.str());
        if (!address.empty()) object->SetProp("", "_target_ip", false, PropertyValue(address));
        if (added_ == 1) {
            document_->AdoptTopGroup(std::move(made));
            return;
        }
        objects_.push_back(std::move(made));
        document_->RegisterCommObj(*object);
    }

    int added_ = 0;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::unique_ptr<CHqDataDocoment> document_ = std::make_unique<CHqDataDocoment>();
    TreeData jvm_;
};

class HqVisoIEViewTest : public SkinDialogFixture<DataServerFixture> {
protected:
    HqVisoIEViewTest() : SkinDialogFixture(900, 600, "artefacts/console-maps") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&text_);
        UseLanguage(1033);
        InitViewEventBus();
        fs::create_directories(dir_ / "program" / "vio");
        ASSERT_TRUE(frame_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        collection_ = LoadCollection();
        tree_.Set("1.SD.1.SubMonitor.Cpu_1", 2);
        tree_.Set("1.SD.2.SubMonitor.OracleSession_1", 3);
        tree_.Set("1.SD.4.SubMonitor.Ping_1", 4);
    }
    void TearDown() override {
        page_.reset();
        frame_.DestroyWindow();
        InitViewEventBus();
        collection_.reset();
        SetDataHost(nullptr);
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        text_.texts.UseTextModule(textModule_);
        text_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    static std::unique_ptr<CVisioCollection> LoadCollection() {
        auto collection = std::make_unique<CVisioCollection>();
        void* key = reinterpret_cast<void*>(-1);
        EXPECT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key, 8), 1);
        LoadVisioTopoList(*collection, "127.0.0.1", key);
        CloseCTHandle(key);
        return collection;
    }
    HqVisoIEView& Page(bool visible = true) {
        page_ = std::make_unique<HqVisoIEView>();
        page_->m_document = [this] { return &tree_.Document(); };
        page_->m_collection = [this] { return collection_.get(); };
        page_->m_server = [] { return std::string("127.0.0.1"); };
        page_->m_refreshInterval = [] { return 60; };
        page_->m_frame = [this] { return frame_.m_hWnd; };
        page_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        page_->m_showObjects = [this](const std::list<std::string>& ids, POINT at) {
            shownIds_ = ids;
            shownAt_ = at;
        };
        page_->m_openNode = [this](TreeData* node) { opened_.push_back(node); };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | (visible ? WS_VISIBLE : 0),
                                    CRect(0, 0, 900, 600), nullptr, 0));
        page_->SetTitleText("Network floor");
        display_->PumpUntilIdle();
        return *page_;
    }
    CVisioTopo* Entry(const std::string& name) const { return collection_->Find(name); }
    void Show(HqVisoIEView& page, CVisioTopo* topo) {
        page.SendMessage(HqVisoIEView::kShowDrawingMessage, 0, reinterpret_cast<LPARAM>(topo));
        Settle(page);
    }
    // Lets the worker end and the page take every result it posted.
    void Settle(HqVisoIEView& page) {
        page.JoinWorker();
        display_->PumpUntilIdle();
    }
    std::string Shown(const HqVisoIEView& page, int n) const {
        std::string text;
        const CVisioPages* pages = page.Pages();
        if (pages == nullptr ||
            ReadTextFile(VisioShownPagePath(pages->Folder(), pages->PageName(), n), text) != 1)
            return "<missing>";
        return text;
    }
    // Clicks the shape linking to `target` on the shown page.
    bool ClickShape(HqVisoIEView& page, const std::string& target) {
        POINT at{};
        if (!VmlViewerFindLink(page.Browser().m_hWnd, target, &at)) return false;
        ::ClientToScreen(page.Browser().m_hWnd, &at);
        display_->Click(at.x, at.y);
        display_->PumpUntilIdle();
        return true;
    }
    std::string Text(int id) { return text_.LoadText(id); }

    VisoTextHost text_;
    VisoFrameRecorder frame_;
    VisoStateTree tree_;
    std::unique_ptr<CVisioCollection> collection_;
    std::unique_ptr<HqVisoIEView> page_;
    std::vector<std::string> notices_;
    std::list<std::string> shownIds_;
    POINT shownAt_{-1, -1};
    std::vector<TreeData*> opened_;
};

TEST(HqVisoShapeClickTest, TargetsMakeTheShapeMenu) {
    const auto text = [](int id) { return "text " + std::to_string(id); };
    using Items = HqVisoIEView::MenuItems;
    struct Case {
        const char* url;
        bool cancel;
        const char* map;
        const char* ip;
        Items items;
    };
    const Case cases[] = {
        {"ZQ_MAP=\"Net 1\"", true, "Net 1", "", {{1025, "text 34865"}}},
        {"ZQ_MAP=\"\"", true, "", "", {{1025, "text 34865"}}},
        {"ZQ_IP=\"   \"", true, "", "", {}},
        {"ZQ_IP=\" 10.1.1.1 \"", true, "", "10.1.1.1", {{1026, "10.1.1.1"}}},
        {"ZQ_DEVICE=\"1.SD.2\"", true, "", "", {{1027, "text 34125"}}},
        {"ZQ_MONITOR=\" m_1\"", true, "", "", {{1028, "text 34001"}}},
        {"ZQ_MAP=\" a \" ZQ_IP=\"10.1.1.1\" ZQ_DEVICE=\"d\" ZQ_MONITOR=\"m\"",
         true,
         " a ",
         "10.1.1.1",
         {{1025, "text 34865"}, {1026, "10.1.1.1"}, {1027, "text 34125"}, {1028, "text 34001"}}},
        {"ZQ_IP", true, "", "", {}},
        {"vml_2.htm", false, "", "", {}},
        {"http://example.com/ZQ_x", false, "", "", {}},
        {"javascript:alert(1)", false, "", "", {}},
    };
    for (const Case& c : cases) {
        const HqVisoIEView::ShapeClick click = HqVisoIEView::ReadShapeClick(c.url, text);
        EXPECT_EQ(click.cancel, c.cancel) << c.url;
        EXPECT_EQ(click.map, c.map) << c.url;
        EXPECT_EQ(click.ip, c.ip) << c.url;
        EXPECT_EQ(click.items, c.items) << c.url;
    }
}

TEST_F(HqVisoIEViewTest, TheNetworkFloorShowsColouredAndTheWorkerColoursTheLinkedShape) {
    HqVisoIEView& page = Page();
    char name[64] = {};
    ::GetClassName(page.Browser().m_hWnd, name, sizeof name);
    EXPECT_STREQ(name, kVmlViewerClass);
    EXPECT_EQ(::GetDlgCtrlID(page.Browser().m_hWnd), static_cast<int>(HqVisoIEView::kBrowserId));

    Show(page, Entry("net.zip"));
    EXPECT_EQ(page.ShownName(), "net.zip");
    EXPECT_EQ(VmlViewerShownFile(page.Browser().m_hWnd),
              (dir_ / "program" / "vio" / "net.zip" / "net.files" / "vml_1.htm").string());
    EXPECT_EQ(VmlViewerPageCount(page.Browser().m_hWnd), 2);
    EXPECT_EQ(page.RefreshTimerId(), 1);
    EXPECT_TRUE(page.TimerStarted());
    const std::string floor = Shown(page, 1);
    EXPECT_NE(floor.find("height:70px\" " + kWarningAttributes), std::string::npos) << floor;
    EXPECT_NE(floor.find("arcsize=\"0.2\" " + kBoundErrorAttributes), std::string::npos);
    // The worker evaluated "core" (its switch in error) and the page coloured the linked shape.
    EXPECT_NE(floor.find("0,100 x\" " + kLinkedErrorAttributes), std::string::npos) << floor;
    ASSERT_NE(page.Pages(), nullptr);
    EXPECT_EQ(page.Pages()->m_subStates.at("core"), 3);
    // Progress: the start, the one linked shape (1 of the 6 shapes with data), the end; then the
    // status text.
    EXPECT_EQ(frame_.progress, (std::vector<int>{1, 16, 100}));
    EXPECT_EQ(frame_.status, (std::vector<std::string>{Text(HqVisoIEView::kWorkerDoneText)}));
    // The reload at the end (2095) showed the recoloured page: the linked shape has the heavier
    // red outline, the address shape the yellow one.
    const std::string svg = VmlViewerSvg(page.Browser().m_hWnd);
    EXPECT_NE(svg.find("stroke=\"#ff0000\" stroke-width=\"4\""), std::string::npos)
        << svg.substr(0, 2000);
    EXPECT_NE(svg.find("stroke=\"#ffff00\""), std::string::npos);

    // The drawing already shown is not prepared again.
    Show(page, Entry("net.zip"));
    EXPECT_EQ(frame_.progress.size(), 3u);
    // Nor a drawing that is no entry of the collection.
    CVisioTopo stranger;
    stranger.m_strName = "core";
    Show(page, &stranger);
    EXPECT_EQ(page.ShownName(), "net.zip");
    EXPECT_EQ(frame_.progress.size(), 3u);

    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        page.SetTitleText(locale == 1033 ? "Network floor" : "网络楼层");
        Shot(std::string("visio_page_net_") + (locale == 1033 ? "en" : "zh"));
    }
}

TEST_F(HqVisoIEViewTest, ClicksOnBoundShapesOpenTheShapeMenuAndItsCommandsAct) {
    HqVisoIEView& page = Page();
    Show(page, Entry("net.zip"));
    std::vector<HqVisoIEView::MenuItems> menus;
    page.m_menu = [&menus](const HqVisoIEView::MenuItems& items, POINT) { menus.push_back(items); };
    ASSERT_TRUE(ClickShape(page, "ZQ_MONITOR=\"1.SD.3.SubMonitor.WebLogicJvm_1\""));
    ASSERT_TRUE(ClickShape(page, "ZQ_IP=\"10.10.1.11\""));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0], (HqVisoIEView::MenuItems{{1028, Text(HqVisoIEView::kGoToMonitorText)}}));
    EXPECT_EQ(menus[1], (HqVisoIEView::MenuItems{{1026, "10.10.1.11"}}));
    // A link to the export's other page is no binding: it goes ahead, without a menu.
    ASSERT_TRUE(ClickShape(page, "vml_2.htm"));
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_EQ(VmlViewerCurrentPage(page.Browser().m_hWnd), 1);
    ASSERT_TRUE(VmlViewerFollowLink(page.Browser().m_hWnd, "vml_1.htm"));
    EXPECT_EQ(page.ClickedIp(), "10.10.1.11");
    EXPECT_EQ(page.ClickedMonitor(), "1.SD.3.SubMonitor.WebLogicJvm_1");
    EXPECT_EQ(VmlViewerShownFile(page.Browser().m_hWnd),
              (dir_ / "program" / "vio" / "net.zip" / "net.files" / "vml_1.htm").string());

    // 1026: the monitors of every device with the address; 1027: the device's.
    page.SendMessage(WM_COMMAND, HqVisoIEView::kCmdShowIpDevices, 0);
    EXPECT_EQ(shownIds_,
              (std::list<std::string>{"1.SD.1.SubMonitor.Ping_1", "1.SD.1.SubMonitor.Cpu_1"}));
    EXPECT_EQ(shownAt_.x, page.ClickPoint().x);
    ASSERT_TRUE(ClickShape(page, "ZQ_DEVICE=\"1.SD.2\""));
    page.SendMessage(WM_COMMAND, HqVisoIEView::kCmdShowDevice, 0);
    EXPECT_EQ(shownIds_, (std::list<std::string>{"1.SD.2.SubMonitor.OracleSession_1"}));
    // 1028: the monitor's node; one the document does not know gives the notice.
    page.SendMessage(WM_COMMAND, HqVisoIEView::kCmdGoToMonitor, 0);
    EXPECT_EQ(opened_, (std::vector<TreeData*>{&tree_.Jvm()}));
    EXPECT_TRUE(page.OnBeforeNavigate2("ZQ_MONITOR=\"1.SD.9.SubMonitor.x_1\""));
    page.SendMessage(WM_COMMAND, HqVisoIEView::kCmdGoToMonitor, 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(HqVisoIEView::kNoMonitorText)}));
    // 2041 with a monitor of the pop-up's tree goes there too; other kinds do nothing.
    TreeData device;
    device.m_nType = TreeData::kKindDevice;
    page.SendMessage(HqVisoIEView::kMonitorNodeMessage, 0, reinterpret_cast<LPARAM>(&device));
    page.SendMessage(HqVisoIEView::kMonitorNodeMessage, 0, reinterpret_cast<LPARAM>(&tree_.Jvm()));
    EXPECT_EQ(opened_.size(), 2u);

    // 1025: the linked drawing by label is shown (and the views tree told); none: the notice.
    CWnd viewTree;
    ASSERT_TRUE(viewTree.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    RegisterViewWindow(HqVisoIEView::kViewTreeSlot, viewTree.m_hWnd);
    ASSERT_TRUE(ClickShape(page, "ZQ_MAP=\"core\""));
    EXPECT_EQ(page.ClickedMap(), "core");
    MSG message{};
    page.SendMessage(WM_COMMAND, HqVisoIEView::kCmdOpenSubDrawing, 0);
    EXPECT_TRUE(::PeekMessage(&message, viewTree.m_hWnd, HqVisoIEView::kSelectDrawingMessage,
                              HqVisoIEView::kSelectDrawingMessage, PM_REMOVE));
    EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(Entry("core")));
    display_->PumpUntilIdle();
    Settle(page);
    EXPECT_EQ(page.ShownName(), "core");
    EXPECT_EQ(VmlViewerShownFile(page.Browser().m_hWnd),
              (dir_ / "program" / "vio" / "core" / "core.files" / "vml_1.htm").string());
    EXPECT_TRUE(page.OnBeforeNavigate2("ZQ_MAP=\"nowhere\""));
    page.SendMessage(WM_COMMAND, HqVisoIEView::kCmdOpenSubDrawing, 0);
    EXPECT_EQ(notices_.back(), Text(HqVisoIEView::kNoDrawingText));
    RegisterViewWindow(HqVisoIEView::kViewTreeSlot, nullptr);
    viewTree.DestroyWindow();
}

TEST_F(HqVisoIEViewTest, TheShapeMenuInBothLanguages) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        HqVisoIEView& page = Page();
        page.SetTitleText(locale == 1033 ? "Network floor" : "网络楼层");
        Show(page, Entry("net.zip"));
        // A shape bound by address, device and monitor and linking a drawing: every item.
        ASSERT_TRUE(page.OnBeforeNavigate2(
            "ZQ_MAP=\"core\" ZQ_IP=\"10.10.1.11\" ZQ_DEVICE=\"1.SD.2\" ZQ_MONITOR=\"m_1\""));
        display_->PumpUntilIdle();
        Shot(std::string("visio_page_menu_") + (locale == 1033 ? "en" : "zh"));
        page_.reset();
        display_->PumpUntilIdle();
    }
}

TEST_F(HqVisoIEViewTest, AHiddenPageKeepsTheLinkedStatesUncoloured) {
    HqVisoIEView& page = Page(false);
    Show(page, Entry("net.zip"));
    ASSERT_NE(page.Pages(), nullptr);
    EXPECT_EQ(page.Pages()->m_subStates.at("core"), 3);
    EXPECT_NE(Shown(page, 1).find("fillcolor=\"4ZQ_MAP:%20core%20\""), std::string::npos);
    EXPECT_EQ(Shown(page, 1).find(kLinkedErrorAttributes), std::string::npos);
    // A tick of the hidden page does nothing.
    frame_.progress.clear();
    page.SendMessage(WM_TIMER, HqVisoIEView::kRefreshTimer, 0);
    Settle(page);
    EXPECT_TRUE(frame_.progress.empty());
}

TEST_F(HqVisoIEViewTest, ADrawingWithoutLinksReportsTheStartAndTheEndAtOnce) {
    HqVisoIEView& page = Page();
    Show(page, Entry("core"));
    EXPECT_EQ(frame_.progress, (std::vector<int>{1, 100}));
    EXPECT_EQ(frame_.status.size(), 1u);
    // A tick prepares again and starts the next worker.
    page.SendMessage(WM_TIMER, HqVisoIEView::kRefreshTimer, 0);
    Settle(page);
    EXPECT_EQ(frame_.progress, (std::vector<int>{1, 100, 1, 100}));
}

TEST_F(HqVisoIEViewTest, AReloadOfTheCollectionFreesNothingThePageStillUses) {
    HqVisoIEView& page = Page();
    Show(page, Entry("net.zip"));
    CVisioTopo* stale = Entry("core");
    // A show pending while the list page reloads the collection: the old entries are freed.
    page.PostMessage(HqVisoIEView::kShowDrawingMessage, 0, reinterpret_cast<LPARAM>(stale));
    collection_ = LoadCollection();
    display_->PumpUntilIdle();
    Settle(page);
    EXPECT_EQ(page.ShownName(), "net.zip") << "the freed entry is never read";
    // The page goes on by name: a tick prepares "net" with the new collection's drawings.
    frame_.progress.clear();
    page.SendMessage(WM_TIMER, HqVisoIEView::kRefreshTimer, 0);
    Settle(page);
    EXPECT_EQ(frame_.progress, (std::vector<int>{1, 16, 100}));
    EXPECT_NE(Shown(page, 1).find(kLinkedErrorAttributes), std::string::npos);
    // The linked drawing is found in the new collection.
    ASSERT_TRUE(page.OnBeforeNavigate2("ZQ_MAP=\"core\""));
    page.SendMessage(WM_COMMAND, HqVisoIEView::kCmdOpenSubDrawing, 0);
    display_->PumpUntilIdle();
    Settle(page);
    EXPECT_EQ(page.ShownName(), "core");
    // The page goes while a worker may still run: it is stopped and joined.
    page.SendMessage(WM_TIMER, HqVisoIEView::kRefreshTimer, 0);
    page_.reset();
    display_->PumpUntilIdle();
    EXPECT_TRUE(notices_.empty());
}

TEST_F(HqVisoIEViewTest, FullScreenTheRightButtonAndTheRefreshTimer) {
    HqVisoIEView& page = Page();
    std::vector<bool> screen;
    page.m_fullScreen = [&screen](bool on) { screen.push_back(on); };
    // Only command 412 of the page's bar shows the drawing on the whole screen.
    page.SendMessage(HqVisoIEView::kCommandBarMessage, 411, 0);
    EXPECT_FALSE(page.InFullScreen());
    page.SendMessage(HqVisoIEView::kCommandBarMessage, HqVisoIEView::kCmdFullScreen, 0);
    EXPECT_TRUE(page.InFullScreen());
    struct Case {
        UINT message;
        WPARAM wParam;
        bool toBrowser;
        BOOL handled;
        bool leaves;
    };
    const Case cases[] = {
        {WM_RBUTTONDOWN, 0, false, TRUE, false},
        {WM_RBUTTONUP, 0, true, TRUE, false},
        {WM_LBUTTONDOWN, 0, true, FALSE, false},
        {WM_KEYDOWN, 'A', true, FALSE, false},
        // Escape leaves full screen, also when the browser has the focus.
        {WM_KEYDOWN, VK_ESCAPE, true, TRUE, true},
        {WM_KEYDOWN, VK_ESCAPE, true, FALSE, false},
    };
    for (const Case& c : cases) {
        MSG msg{};
        msg.hwnd = c.toBrowser ? page.Browser().m_hWnd : page.m_hWnd;
        msg.message = c.message;
        msg.wParam = c.wParam;
        const bool before = page.InFullScreen();
        EXPECT_EQ(page.PreTranslateMessage(&msg), c.handled) << c.message << " " << c.wParam;
        EXPECT_EQ(before && !page.InFullScreen(), c.leaves) << c.message << " " << c.wParam;
    }
    EXPECT_EQ(screen, (std::vector<bool>{true, false}));
    // The frame's end of full screen (2078) is remembered too.
    page.SendMessage(HqVisoIEView::kCommandBarMessage, HqVisoIEView::kCmdFullScreen, 0);
    page.SendMessage(HqVisoIEView::kFullScreenEndedMessage, 0, 0);
    EXPECT_FALSE(page.InFullScreen());
    // A monitor double-clicked in the pop-up's tree leaves full screen before going there.
    page.SendMessage(HqVisoIEView::kCommandBarMessage, HqVisoIEView::kCmdFullScreen, 0);
    page.SendMessage(HqVisoIEView::kMonitorNodeMessage, 0, reinterpret_cast<LPARAM>(&tree_.Jvm()));
    EXPECT_FALSE(page.InFullScreen());
    EXPECT_EQ(screen, (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(opened_, (std::vector<TreeData*>{&tree_.Jvm()}));

    // The multi-view frame's timer: the previous one goes, -1 sets none.
    EXPECT_EQ(page.RefreshTimerId(), -1);
    page.SetRefreshTimer(3, 5000);
    EXPECT_EQ(page.RefreshTimerId(), 3);
    page.SetRefreshTimer(-1, 5000);
    EXPECT_EQ(page.RefreshTimerId(), -1);
    // A tick before any show prepares nothing.
    page.SendMessage(WM_TIMER, HqVisoIEView::kRefreshTimer, 0);
    EXPECT_EQ(page.Pages(), nullptr);
    EXPECT_TRUE(frame_.progress.empty());
}

TEST_F(HqVisoIEViewTest, WhileTheWorkerRunsShowsAndTicksDoNothing) {
    HqVisoIEView& page = Page();
    Show(page, Entry("net.zip"));
    // The linked drawing must be fetched again, from a server that takes the connection and
    // never answers: the worker waits out the time-out.
    fs::remove_all(dir_ / "program" / "vio" / "core");
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    SetServerPort(ntohs(address.sin_port));
    SetTimeout(2);
    frame_.progress.clear();
    page.SendMessage(WM_TIMER, HqVisoIEView::kRefreshTimer, 0);
    ASSERT_TRUE(page.IsWorkerRunning());
    page.SendMessage(HqVisoIEView::kShowDrawingMessage, 0, reinterpret_cast<LPARAM>(Entry("a")));
    page.SendMessage(WM_TIMER, HqVisoIEView::kRefreshTimer, 0);
    EXPECT_EQ(page.ShownName(), "net.zip");
    Settle(page);
    SetServerPort(port_);
    SetTimeout(5);
    ::close(silent);
    // One worker: its start and its end; "core" could not be fetched and counts 1.
    EXPECT_EQ(frame_.progress, (std::vector<int>{1, 100}));
    EXPECT_EQ(Shown(page, 1).find(kLinkedErrorAttributes), std::string::npos);
    // Once it ended, a show goes ahead.
    Show(page, Entry("a"));
    EXPECT_EQ(page.ShownName(), "a");
}

}  // namespace hq_viso_ie_view_test
