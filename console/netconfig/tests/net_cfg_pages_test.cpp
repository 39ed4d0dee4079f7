// The network-configuration group and device pages on a 1280 x 800 headless desktop, beside the
// pane: which tab is told to load when, the bar each node and tab publishes, the title a node
// notice sets, the pages' registration, and screenshots of both pages in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/net_c_menu_manage.h"
#include "console/netconfig/net_cfg_device_view.h"
#include "console/netconfig/net_cfg_group_view.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "console/netconfig/register.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/tab_window_table.h"
#include "left_frame_fixture.h"
#include "local_tree.h"
#include "platform/display.h"
#include "testing/test_paths.h"

namespace left_test {
namespace {

// One message as a tab window received it. The window is kept because the tabs of both pages write
// to one log.
struct TabMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The logs are function statics because the tab constructors and the bar handler are plain
// functions with no way to reach the fixture. They outlive a test, so SetUp empties them.
std::vector<TabMessage>& TabLog() {
    static std::vector<TabMessage> log;
    return log;
}
std::vector<std::string>& BarLog() {
    static std::vector<std::string> log;
    return log;
}

// Stands in for the tab views, which keep what they are told.
class NoteTab : public CWnd {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only messages from WM_USER (1024) up are kept. The page notices 2029 and 2037 lie above
        // that, while painting, sizing and the like stay out of the log.
        if (message >= WM_USER) TabLog().push_back({m_hWnd, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
std::unique_ptr<CWnd> MakeNoteTab() { return std::make_unique<NoteTab>(); }

// Writes an entry as source code, slash, sender code, space, bar key, for instance "58/7
// TOOL_NETCFG_GROUPMENU". The text is built during the call, so the log keeps no pointer into the
// sender's data.
int NoteBar(HWND, int senderCode, int, int, void* data) {
    const auto* bar = static_cast<const ToolBarData*>(data);
    BarLog().push_back(std::to_string(bar->sourceCode) + "/" + std::to_string(senderCode) + " " +
                       (bar->barKey != nullptr ? bar->barKey : ""));
    return 1;
}

// Holds a small node tree, the pages and the pane on one host window. The data document is shared
// by the whole process and is given plain addresses of objects owned here, so what SetUp and Make
// put into it has to be taken out again in TearDown.
class NetPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800, RGB(0, 96, 128));
        InitViewEventBus();
        UseLanguage(1);
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Console", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                  0, 1280, 800, nullptr, nullptr));
        // The registries are global. They are emptied first so that entries left by an earlier
        // test cannot pass for those RegisterNetConfig makes, nor count as registered twice.
        ClearCenterPageRegistry();
        ClearTabWindowRegistry();
        RegisterNetConfig();
        for (int code : {129, 130, 131, 132}) RegisterTabWindowConstructor(code, &MakeNoteTab);
        RegisterCommandBars();
        CNetCMenuManage menus;
        menus.RegisterNetConfigMenus();
        SetViewEventHandler(kViewEventToolBar, &NoteBar);
        TabLog().clear();
        BarLog().clear();
        templates_.Put("EntityTemplate", "Switch", {{"zqIcon", "SWITCH"}});
        templates_.Put("EntityTemplate", "Router", {{"zqIcon", "ROUTER"}});
        templates_.Put("EntityTemplate", "Group", {{"zqIcon", "FOLDER"}});
        // The document borrows the handle of the fixture's template tree, so TearDown resets it
        // before that tree goes.
        Document().m_hTemplateCache = templates_.File();

        // Parents are added before their children. Make runs first as the argument of each add, so
        // an object is already filed in the document when its node is made. The kinds used are 4
        // for the root, 3 for a group and 2 for a device.
        nodes_ = std::make_unique<CNodeDocument>();
        nodes_->Attach(Document());
        nodes_->AddRootNode(Make("1", 4, "Headquarters", 0, 1, nullptr));
        nodes_->AddNode(Make("1.SG.1", 3, "Head office", 1, 1, nullptr), 1);
        nodes_->AddNode(Make("1.SG.1.SD.2", 2, "Core switch", 1, 1, "2"), 1);
        nodes_->AddNode(Make("1.SG.1.SD.3", 2, "Border router", 2, 3, "4"), 1);
        nodes_->AddNode(Make("1.SG.4", 3, "Branch", 2, 1, nullptr), 1);
    }
    void TearDown() override {
        // The pages and the pane go before the nodes, since they were given a plain pointer to the
        // node document. Pumping after the host is destroyed lets messages still queued be handled
        // while the nodes exist.
        group_.reset();
        device_.reset();
        pane_.reset();
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        display->PumpUntilIdle();
        nodes_.reset();
        // The document was given the objects' addresses, so each is removed by its id while the
        // object still lives; only then are the objects freed.
        for (auto& object : objects_) Document().RemoveCommObj(object->m_strId.str());
        objects_.clear();
        Document().m_hTemplateCache = reinterpret_cast<void*>(-1);
        Document().m_pCurrentNode = nullptr;
        ReleaseCommandBars();
        ClearCenterPageRegistry();
        ClearTabWindowRegistry();
        InitViewEventBus();
        // Drops the temporary CWnd wrappers MFC made for window handles, whose windows are gone by
        // now.
        AfxDeleteTempMap();
        display.reset();
        UseLanguage(1);
    }
    static CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }

    // Creates an object, files it in the document under its id and keeps ownership in the fixture.
    // The returned reference stays good as more are made, because the vector holds pointers and
    // the objects do not move when it grows.
    CCommObj& Make(const char* id, int kind, const char* name, int order, int state,
                   const char* snmpType) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 1, "{g}"));
        CCommObj& object = *objects_.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        object.m_nIndex = order;
        object.m_nState = state;
        object.SetProp("", "zq_NetConfig", false, PropertyValue("1"));
        // Groups pass null and so have no such property at all, which is not the same as an empty
        // one.
        if (snmpType != nullptr)
            object.SetProp("", "_snmpdevicetype", false, PropertyValue(snmpType));
        Document().SetCommObj(id, &object);
        return object;
    }

    // The pages as the centre frame makes them, right of where the pane stands.
    template <class Page>
    std::unique_ptr<Page> MakePage(int code) {
        // The page comes from the registered constructor and not from its class, so each test
        // using a page also checks that its code is registered and yields the expected type.
        CenterPageConstructor make = GetCenterPageConstructor(code);
        EXPECT_NE(make, nullptr);
        std::unique_ptr<CHqCenterChildView> made = make();
        auto* page = dynamic_cast<Page*>(made.get());
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        // Ownership is given up only after the cast succeeded; on a mismatch the early return
        // leaves the page with its first owner, which frees it.
        made.release();
        std::unique_ptr<Page> owned(page);
        // The node document is set before the window is created, so the page has it from its first
        // message on.
        owned->SetNodeDocument(nodes_.get());
        EXPECT_TRUE(owned->Create(nullptr, "page", WS_CHILD | WS_CLIPCHILDREN,
                                  CRect(250, 0, 1280, 800), &host, 60 + code));
        // The window is put on the view bus under the page's code, and pumping then settles what
        // the creation queued before a test starts to look.
        RegisterViewWindow(code, owned->m_hWnd);
        display->PumpUntilIdle();
        return owned;
    }
    CNetCfgGroupView& Group() {
        // Made on first use and then kept, so the page's tab state lasts through a test. After a
        // reset the next call builds a new one, which the screenshots use to change language.
        if (group_ == nullptr) group_ = MakePage<CNetCfgGroupView>(99);
        return *group_;
    }
    CNetCfgDeviceView& Device() {
        if (device_ == nullptr) device_ = MakePage<CNetCfgDeviceView>(100);
        return *device_;
    }
    CNetworkCfgView& Pane() {
        // Unlike the two pages, the pane is made anew on each call and replaces the one before.
        pane_ = std::make_unique<CNetworkCfgView>();
        pane_->GetTree().SetNodeDocument(nodes_.get());
        // Answers from the nodes in place of a server. Devices and ids that are not in the tree
        // count as having no children.
        pane_->GetTree().SetChildCounter([this](const std::string& id, int kind) {
            CNetNode* node = nodes_->FindNode(id);
            return kind == 2 || node == nullptr ? 0 : static_cast<int>(node->ChildCount());
        });
        EXPECT_TRUE(pane_->Create(nullptr, "Network", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 800),
                                  &host, 2));
        display->PumpUntilIdle();
        return *pane_;
    }
    // Opens the node as the tree does: current node, then 2037 to its page.
    void Open(const std::string& id, CHqCenterChildView& page) {
        // The root is taken from GetRoot and the others are looked up by id. An unknown id ends
        // only this helper, since a fatal assertion returns from the function it stands in and not
        // from the test.
        CNetNode* node = id == "1" ? nodes_->GetRoot() : nodes_->FindNode(id);
        ASSERT_NE(node, nullptr) << id;
        // The current node is set before the message because a tab chosen later loads whichever
        // node is current then.
        nodes_->SetCurrent(node);
        page.SendMessage(2037, 0, reinterpret_cast<LPARAM>(node));
        display->PumpUntilIdle();
    }
    // The messages of `message` the tab window at `code` got, as their lParam.
    std::vector<LPARAM> Got(int code, UINT message) const {
        std::vector<LPARAM> out;
        // The window is looked up at the moment of asking, so what a destroyed page's tabs had
        // received does not count for a new page under the same code.
        HWND window = GetViewWindow(code);
        for (const TabMessage& m : TabLog())
            if (m.window == window && m.message == message) out.push_back(m.lParam);
        return out;
    }
    static bool Shows(CWnd* window) {
        // The window's own style bit is read because the pages are created without WS_VISIBLE.
        // IsWindowVisible also looks at the parents and would deny a tab that its page does show.
        return (::GetWindowLong(window->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-frame");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CWnd host;
    std::unique_ptr<CNodeDocument> nodes_;
    std::unique_ptr<CNetCfgGroupView> group_;
    std::unique_ptr<CNetCfgDeviceView> device_;
    std::unique_ptr<CNetworkCfgView> pane_;

private:
    // Being declared last, these two would be destroyed first, while the nodes, the pages and the
    // document may still refer to them. That is why TearDown releases things by hand and does not
    // leave it to the member order.
    LocalTree templates_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
};

// The opening message 2037 carries the node in lParam, so the log shows both how often a tab was
// told to load and which node it was given.
TEST_F(NetPagesTest, TheGroupPageHandsTheNodeToEachTabOncePerOpening) {
    CNetCfgGroupView& page = Group();
    EXPECT_EQ(page.GetTabCount(), 2);
    Open("1.SG.1", page);
    const auto group = reinterpret_cast<LPARAM>(nodes_->FindNode("1.SG.1"));
    EXPECT_EQ(Got(129, 2037), std::vector<LPARAM>{group});
    EXPECT_TRUE(Got(130, 2037).empty());

    // The detail tab loads the current node when first chosen, never twice for one opening.
    page.SelectTab(1);
    // Going back and forth between the tabs must not add a message: the node has not changed since
    // each tab loaded it.
    page.SelectTab(0);
    page.SelectTab(1);
    EXPECT_EQ(Got(130, 2037), std::vector<LPARAM>{group});
    EXPECT_EQ(Got(129, 2037).size(), 1u);
    EXPECT_TRUE(Shows(page.GetTabWindow(1)));
    EXPECT_FALSE(Shows(page.GetTabWindow(0)));

    // A new opening goes to the shown tab only; the other loads again when chosen.
    Open("1", page);
    const auto root = reinterpret_cast<LPARAM>(nodes_->GetRoot());
    // The detail tab is still chosen from before, so the root goes there at once, while the
    // summary keeps its single message until it is selected.
    EXPECT_EQ(Got(130, 2037), (std::vector<LPARAM>{group, root}));
    EXPECT_EQ(Got(129, 2037).size(), 1u);
    page.SelectTab(0);
    EXPECT_EQ(Got(129, 2037), (std::vector<LPARAM>{group, root}));
    // This holds for both tabs although only one tab window is visible at a time.
    EXPECT_TRUE(page.IsTabShown(0) && page.IsTabShown(1));
}

// The device page's tabs are told to load by 2029, not by 2037. For the summary the count goes 1,
// 1, 2 and for the versions 0, 1, 1, 2 over the two openings.
TEST_F(NetPagesTest, TheDevicePageReloadsTheShownTabAndTheVersionsOnTheirFirstChoice) {
    CNetCfgDeviceView& page = Device();
    Open("1.SG.1.SD.2", page);
    EXPECT_EQ(Got(131, 2029).size(), 1u);
    EXPECT_TRUE(Got(132, 2029).empty());
    page.SelectTab(1);
    // Choosing the tab that is already chosen asks for nothing more.
    page.SelectTab(1);
    EXPECT_EQ(Got(132, 2029).size(), 1u);
    // The summary chosen again asks nothing: only the next opening reloads it.
    page.SelectTab(0);
    EXPECT_EQ(Got(131, 2029).size(), 1u);
    Open("1.SG.1.SD.3", page);
    EXPECT_EQ(Got(131, 2029).size(), 2u);
    // The second opening finds the summary chosen, so the versions tab still has only its first
    // message and asks for the new device when it is next selected.
    EXPECT_EQ(Got(132, 2029).size(), 1u);
    page.SelectTab(1);
    EXPECT_EQ(Got(132, 2029).size(), 2u);
    for (int code : {131, 132}) EXPECT_TRUE(Got(code, 2037).empty());
}

TEST_F(NetPagesTest, EachNodeAndTabPublishesItsBar) {
    struct Case {
        const char* id;
        int tab;
        bool fromDetailList;
        const char* key;
    };
    // A bare node outside the tree is enough here, as the bar is chosen by the node's kind.
    CNetNode version;
    version.m_nKind = CNetNode::kKindVersion;
    // The root and a group publish the same bar whatever the tab or list. For a device the key
    // ends in the tab's index, but when the choice comes from the detail list the key has no index
    // and the tab does not matter.
    for (const Case& c : {Case{"1", 0, false, "TOOL_NETCFG_GROUPMENU"},
                          Case{"1.SG.1", 1, true, "TOOL_NETCFG_GROUPMENU"},
                          Case{"1.SG.1.SD.2", 0, false, "TOOL_NETCFG_DEVICEMENU0"},
                          Case{"1.SG.1.SD.2", 1, false, "TOOL_NETCFG_DEVICEMENU1"},
                          Case{"1.SG.1.SD.2", 0, true, "TOOL_NETCFG_DEVICEMENU"},
                          Case{"1.SG.1.SD.2", 1, true, "TOOL_NETCFG_DEVICEMENU"},
                          Case{nullptr, 1, false, "TOOL_NETCFG_MONITORMENU"}}) {
        SCOPED_TRACE(std::string(c.id != nullptr ? c.id : "version") + " tab " +
                     std::to_string(c.tab));
        const CNetNode* node = c.id == nullptr            ? &version
                               : std::string(c.id) == "1" ? nodes_->GetRoot()
                                                          : nodes_->FindNode(c.id);
        BarLog().clear();
        ShowNetConfigMenu(node, c.tab, c.fromDetailList);
        EXPECT_EQ(BarLog(), std::vector<std::string>{std::string("58/7 ") + c.key});
    }
    // A version node's bar name is not registered, so the tool bar finds nothing to show.
    EXPECT_EQ(FindCommandBar("TOOL_NETCFG_MONITORMENU"), nullptr);
    // Checked for null first, so the comparison below cannot succeed merely because both lookups
    // found nothing.
    ASSERT_NE(GetNetConfigVersionMenu(), nullptr);
    EXPECT_EQ(GetNetConfigVersionMenu(), FindCommandBar("TOOL_NETCFG_DEVICEMENU1"));
    BarLog().clear();
    // Without a node nothing is published, not even an entry with an empty key.
    ShowNetConfigMenu(nullptr, 0, false);
    EXPECT_TRUE(BarLog().empty());

    // The device page follows its tab; the group page waits for a main frame, which none is.
    CNetCfgDeviceView& device = Device();
    // Selecting a tab takes the node from the document's current one, so it has to be set before
    // the tabs are changed.
    nodes_->SetCurrent(nodes_->FindNode("1.SG.1.SD.2"));
    BarLog().clear();
    device.SelectTab(1);
    device.SelectTab(0);
    EXPECT_EQ(BarLog(), (std::vector<std::string>{"58/7 TOOL_NETCFG_DEVICEMENU1",
                                                  "58/7 TOOL_NETCFG_DEVICEMENU0"}));
    CNetCfgGroupView& group = Group();
    nodes_->SetCurrent(nodes_->FindNode("1.SG.1"));
    BarLog().clear();
    group.SelectTab(1);
    EXPECT_TRUE(BarLog().empty());
}

TEST_F(NetPagesTest, ANoticeOfTheCurrentObjectNodeRenamesEitherPage) {
    TreeData current;
    current.SetName(CString("Core switch (renamed)"));
    TreeData other;
    other.SetName(CString("Somewhere else"));
    // This current node is a TreeData, separate from the CNetNode the pages load. It is a local of
    // the test, so the pointer is cleared at the end before the object goes out of scope.
    SetCurrentNode(&current);
    for (CHqCenterChildView* page : std::vector<CHqCenterChildView*>{&Group(), &Device()}) {
        // A known title set beforehand makes it visible that a notice about another node leaves
        // the title alone. Such a notice is answered with 1, one about the current node with 0.
        page->SetTitleText("before");
        EXPECT_EQ(page->SendMessage(2048, 0, reinterpret_cast<LPARAM>(&other)), 1);
        EXPECT_EQ(std::string(page->GetTitleText()), "before");
        EXPECT_EQ(page->SendMessage(2040, 0, 0), 0);
        EXPECT_EQ(page->SendMessage(2048, 0, reinterpret_cast<LPARAM>(&current)), 0);
        EXPECT_EQ(std::string(page->GetTitleText()), "Core switch (renamed)");
    }
    SetCurrentNode(nullptr);
}

TEST_F(NetPagesTest, BothPagesAreRegisteredAndTheirTabsStandAtTheirCodes) {
    EXPECT_TRUE(CenterPagesRegisteredTwice().empty());
    CNetCfgGroupView& group = Group();
    CNetCfgDeviceView& device = Device();
    // A tab's code on the view bus must lead to the very window the page holds, since other code
    // finds the tab by that number.
    EXPECT_EQ(GetViewWindow(129), group.GetTabWindow(0)->m_hWnd);
    EXPECT_EQ(GetViewWindow(130), group.GetTabWindow(1)->m_hWnd);
    EXPECT_EQ(GetViewWindow(131), device.GetTabWindow(0)->m_hWnd);
    EXPECT_EQ(GetViewWindow(132), device.GetTabWindow(1)->m_hWnd);
    for (int language : {1, 2}) {
        UseLanguage(language);
        // The pages are not rebuilt between the languages, so this also shows that a tab's title
        // is looked up when asked for and not kept from creation. The first tab of both pages
        // shares one text.
        for (auto [title, id] :
             {std::pair{group.GetTabTitle(0), 34468u}, std::pair{group.GetTabTitle(1), 34239u},
              std::pair{device.GetTabTitle(0), 34468u}, std::pair{device.GetTabTitle(1), 247u}}) {
            // Two missing texts would compare as equal, so emptiness is ruled out separately.
            EXPECT_FALSE(std::string(title).empty()) << id;
            EXPECT_EQ(std::string(title), Text(id));
        }
    }
    // Their windows go with the pages, and so do their places on the view bus.
    group_.reset();
    display->PumpUntilIdle();
    EXPECT_EQ(GetViewWindow(129), nullptr);
    EXPECT_EQ(GetViewWindow(130), nullptr);
}

// Takes three pictures per language, two of the group page and one of the device page. Windows are
// rebuilt for each language, so nothing drawn with the former texts remains.
TEST_F(NetPagesTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        const std::string suffix = language == 1 ? "en" : "zh";
        CNetworkCfgView& pane = Pane();
        pane.GetTree().ExpandNode(nodes_->FindNode("1.SG.1"));
        for (int tab : {0, 1}) {
            CNetCfgGroupView& group = Group();
            group.SetTitleText(Text(156).c_str());
            group.ShowWindow(SW_SHOW);
            // The node is opened before the tab is chosen, so the second tab loads it on being
            // selected.
            Open("1.SG.1", group);
            group.SelectTab(tab);
            Shot("netconfig_group_page_tab" + std::to_string(tab) + "_" + suffix);
            // Both pages occupy the same rectangle beside the pane, so the group page is hidden
            // before the device page is shown.
            group.ShowWindow(SW_HIDE);
        }
        CNetCfgDeviceView& device = Device();
        device.SetTitleText(Text(156).c_str());
        device.ShowWindow(SW_SHOW);
        Open("1.SG.1.SD.2", device);
        device.SelectTab(1);
        Shot("netconfig_device_page_" + suffix);
        group_.reset();
        device_.reset();
        pane_.reset();
    }
}

}  // namespace
}  // namespace left_test
