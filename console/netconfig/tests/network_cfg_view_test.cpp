// The network-configuration pane on the headless desktop over a node document of its own: the
// first fill and its placeholders, lazy expansion, the pages a node opens, removals the document
// takes or refuses, state changes carried to the groups, the pop-up menus, and screenshots in
// both languages.
#include "console/netconfig/network_cfg_view.h"

#include "net_pane_fixture.h"

namespace left_test {
namespace {

TEST_F(NetPaneTest, TheFirstFillShowsTheRootsChildrenWithOnePlaceholderEach) {
    configCounts = {{"1.SG.6.SD.7", 0}};
    CNetworkCfgView& view = MakePane();
    CDSTreeCtrl& tree = view.GetTree();
    ASSERT_EQ(tree.GetRootItem(), Item("1"));
    EXPECT_STREQ(Item("1")->szText, "Headquarters");
    EXPECT_STREQ(Item("1")->szImageKey, "FOLDER_S_GREEN");
    EXPECT_NE(Item("1")->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(ChildTexts(Item("1")), (std::vector<std::string>{"Head office", "Branch"}));
    // Groups with children show one "Loading" each, nothing deeper yet.
    EXPECT_EQ(ChildTexts(Item("1.SG.1")), (std::vector<std::string>{"Loading"}));
    EXPECT_EQ(Node("1.SG.1")->m_nExpectedChildren, 2);
    EXPECT_EQ(Item("1.SG.1.SD.3"), nullptr);
    EXPECT_EQ(Node("1.SG.6.SD.8"), nullptr) << "a device outside management has no node";
    // The root's page opened at once.
    ASSERT_FALSE(ShownPages().empty());
    EXPECT_EQ(ShownPages().back().pageCode, 99);
    EXPECT_EQ(ShownTitles().back(), "Headquarters");
    EXPECT_EQ(To(99).size(), 1u);
    EXPECT_EQ(GetViewWindow(CNetCnfTree::kTreeViewCode), tree.m_hWnd);
    EXPECT_TRUE(LeftPanesRegisteredTwice().empty());
    EXPECT_NE(dynamic_cast<CNetworkCfgView*>(ConstructLeftPane(kViewCodeNetworkConfig).get()),
              nullptr);
}

TEST_F(NetPaneTest, ExpandingLoadsChildrenOnceAndMarksUnfinishedDevices) {
    configCounts = {{"1.SG.1.SD.3", 3}};
    CNetworkCfgView& view = MakePane();
    ClickExpand(Item("1.SG.1"));
    EXPECT_EQ(ChildTexts(Item("1.SG.1")), (std::vector<std::string>{"Core switch", "Server room"}));
    EXPECT_EQ(Node("1.SG.1")->m_nChildState.load(), CNetNode::kChildrenShown);
    // The switch's server holds three configurations it has no version node of: after its
    // expansion it shows "Loading..." and stays partly shown, never expanded lazily again.
    EXPECT_EQ(ChildTexts(Item("1.SG.1.SD.3")), (std::vector<std::string>{"Loading"}));
    ClickExpand(Item("1.SG.1.SD.3"));
    EXPECT_EQ(ChildTexts(Item("1.SG.1.SD.3")), (std::vector<std::string>{"Loading..."}));
    EXPECT_EQ(Node("1.SG.1.SD.3")->m_nChildState.load(), CNetNode::kChildrenPending);
    ClickExpand(Item("1.SG.1.SD.3"));  // collapses
    ClickExpand(Item("1.SG.1.SD.3"));  // opens again without a second load
    EXPECT_EQ(ChildTexts(Item("1.SG.1.SD.3")), (std::vector<std::string>{"Loading..."}));
    // A device whose versions were read is complete.
    Node("1.SG.1.SG.2.SD.4")->m_nVersionsLoaded = 1;
    view.GetTree().ExpandNode(Node("1.SG.1.SG.2.SD.4"));
    EXPECT_EQ(Node("1.SG.1.SG.2.SD.4")->m_nChildState.load(), CNetNode::kChildrenShown);
    EXPECT_NE(Item("1.SG.1.SG.2"), nullptr) << "a node's parents expand first";
}

// The load may file objects after the pane made its tree: a group filed under the root then,
// and a device under it, get their items when asked for or announced, not only at creation.
TEST_F(NetPaneTest, ObjectsFiledAfterThePaneWasMadeGetTheirItems) {
    CNetworkCfgView& view = MakePane();
    ASSERT_EQ(Item("1.SG.9"), nullptr);
    nodes_->AddNode(Make("1.SG.9", 3, "Late branch", 3, 1, nullptr), 1);
    nodes_->AddNode(Make("1.SG.9.SD.10", 2, "Late switch", 1, 1, "2"), 1);
    ASSERT_NE(Node("1.SG.9.SD.10"), nullptr);
    view.GetTree().ExpandNode(Node("1.SG.9.SD.10"));
    ASSERT_NE(Item("1.SG.9"), nullptr) << "the root's late child is shown";
    EXPECT_EQ(ChildTexts(Item("1"))[2], "Late branch");
    ASSERT_NE(Item("1.SG.9.SD.10"), nullptr);
    EXPECT_STREQ(Item("1.SG.9.SD.10")->szText, "Late switch");
    // Announced by the object-added message, as the document's load does for a new object.
    nodes_->AddNode(Make("1.SG.11", 3, "Announced", 4, 1, nullptr), 1);
    view.GetTree().OnObjectAdded("1.SG.11");
    EXPECT_NE(Item("1.SG.11"), nullptr);
    // Filed unannounced while the pane was hidden: shown when the operator turns to the pane.
    view.ShowWindow(SW_HIDE);
    nodes_->AddNode(Make("1.SG.12", 3, "While hidden", 5, 1, nullptr), 1);
    EXPECT_EQ(Item("1.SG.12"), nullptr);
    view.ShowWindow(SW_SHOW);
    ASSERT_NE(Item("1.SG.12"), nullptr);
    EXPECT_NE(Item("1")->dwState & DSTIS_EXPANDED, 0u);
    // Filed while it shows: opening the root brings it, and the root stays expanded.
    nodes_->AddNode(Make("1.SG.13", 3, "While shown", 6, 1, nullptr), 1);
    view.GetTree().SelectNodeInTree(nodes_->GetRoot());
    EXPECT_NE(Item("1.SG.13"), nullptr);
    EXPECT_NE(Item("1")->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(ChildTexts(Item("1")).back(), "While shown");
}

TEST_F(NetPaneTest, DoubleClicksOpenTheirNodesPageAndMakeItCurrent) {
    CNetworkCfgView& view = MakePane();
    Show("1.SG.1.SG.2.SD.4");
    ASSERT_NE(Item("1.SG.1.SG.2.SD.4"), nullptr);
    // A version below the device.
    CNetNode* version = new CNetNode();
    version->SetId("1.SG.1.SG.2.SD.4.Label.1");
    version->SetLabel("before upgrade");
    version->m_nKind = CNetNode::kKindVersion;
    version->m_pParent = Node("1.SG.1.SG.2.SD.4");
    CNetNode::AddChild(version->m_pParent, version);
    view.GetTree().ExpandNode(version->m_pParent);
    ASSERT_NE(version->m_hTreeItem, nullptr);
    view.GetTree().Expand(version->m_pParent->m_hTreeItem, 2);
    struct Case {
        const char* what;
        CDSTreeCtrl::Node* item;
        int page;  // 0: none
        CNetNode* current;
    };
    const Case cases[] = {
        {"device", Item("1.SG.1.SG.2.SD.4"), 100, Node("1.SG.1.SG.2.SD.4")},
        {"group", Item("1.SG.6"), 99, Node("1.SG.6")},
        {"version", version->m_hTreeItem, 0, version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageJournal().clear();
        ShownPages().clear();
        DoubleClick(c.item);
        EXPECT_EQ(nodes_->GetCurrent(), c.current);
        ASSERT_EQ(ShownPages().size(), 1u);
        EXPECT_EQ(ShownPages().back().pageCode, c.page);
        EXPECT_EQ(To(99).size() + To(100).size(), c.page == 0 ? 0u : 1u);
        if (c.page != 0) {
            EXPECT_EQ(To(c.page).at(0).message, CNetCnfTree::kMsgOpenPage);
        }
    }
}

TEST_F(NetPaneTest, RemovalsLeaveTheTreeOnlyWhenTheDocumentTookThem) {
    CNetworkCfgView& view = MakePane();
    Show("1.SG.6.SD.7");
    int switchAnswer = 0;
    nodes_->SetNetConfigSwitch([&](CCommObj&) { return switchAnswer; });
    auto post = [&](const char* id, LPARAM noAsk) {
        char* text = new char[std::strlen(id) + 1];
        std::strcpy(text, id);
        view.GetTree().SendMessage(CNetCnfTree::kMsgDeleteNode, reinterpret_cast<WPARAM>(text),
                                   noAsk);
    };
    // The operator says no: nothing happens.
    answer = 2;
    post("1.SG.6.SD.7", 0);
    EXPECT_NE(Node("1.SG.6.SD.7"), nullptr);
    EXPECT_EQ(notices.size(), 1u);
    // The server refuses the switch-off: the device is still managed, its node and item stay
    // and the operator is told.
    answer = 1;
    post("1.SG.6.SD.7", 0);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices.back(), Text(CNetCnfTree::kRemoveFailedText));
    ASSERT_NE(Node("1.SG.6.SD.7"), nullptr);
    EXPECT_NE(Item("1.SG.6.SD.7"), nullptr);
    // Taken: the item goes and its group, left empty, collapses.
    switchAnswer = 1;
    PageJournal().clear();
    post("1.SG.6.SD.7", 0);
    EXPECT_EQ(Node("1.SG.6.SD.7"), nullptr);
    EXPECT_TRUE(ChildTexts(Item("1.SG.6")).empty());
    EXPECT_EQ(Item("1.SG.6")->dwState & DSTIS_EXPANDED, 0u);
    ASSERT_EQ(To(130).size(), 1u);
    EXPECT_EQ(To(130)[0].message, CNetCnfTree::kMsgDeleteNode);
    // A removal that needs no question (already saved by its sender) asks nothing.
    const std::size_t asked = notices.size();
    post("1.SG.6", 1);
    EXPECT_EQ(notices.size(), asked);
    EXPECT_EQ(Item("1.SG.6"), nullptr);
    // Command 271 posts the removal of the selected node.
    Show("1.SG.1");
    view.SendMessage(WM_COMMAND, CNetCnfTree::kDeleteCommand, 0);
    display->PumpUntilIdle();
    EXPECT_EQ(notices.size(), asked + 1);
    EXPECT_EQ(Node("1.SG.1"), nullptr);
}

TEST_F(NetPaneTest, StateChangesRecolourTheNodeAndCarryTheWorstStateUp) {
    CNetworkCfgView& view = MakePane();
    Show("1.SG.1.SG.2.SD.4");
    Show("1.SG.1.SG.2.SD.5");
    CNetNode* room = Node("1.SG.1.SG.2");
    CNetNode* office = Node("1.SG.1");
    struct Case {
        const char* what;
        const char* device;
        int state;
        int room, office;
    };
    const Case cases[] = {
        {"router red", "1.SG.1.SG.2.SD.4", 3, 3, 3},
        {"other device yellow: the red one still decides", "1.SG.1.SG.2.SD.5", 2, 3, 3},
        {"router green: the yellow one is worst now", "1.SG.1.SG.2.SD.4", 1, 3, 3},
        {"router grey: the worst live child", "1.SG.1.SG.2.SD.4", 5, 2, 2},
        // The room is all grey; the office keeps its green switch.
        {"the other grey too", "1.SG.1.SG.2.SD.5", 5, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageJournal().clear();
        CNetNode* device = Node(c.device);
        device->m_nState = c.state;
        view.SendMessage(CNetworkCfgView::kMsgNodeChanged, 0, reinterpret_cast<LPARAM>(device));
        EXPECT_EQ(room->m_nState.load(), c.room);
        EXPECT_EQ(office->m_nState.load(), c.office);
        EXPECT_EQ(std::string(device->m_hTreeItem->szImageKey), device->GetIconName());
        EXPECT_EQ(std::string(room->m_hTreeItem->szImageKey), room->GetIconName());
        display->PumpUntilIdle();
        // The device's four tabs heard of it.
        for (int code : {129, 130, 131, 132}) EXPECT_FALSE(To(code).empty()) << code;
    }
}

TEST_F(NetPaneTest, DevicePopUpHasTheDeviceRowsWithoutReloadAndGroupsTheirBar) {
    MakePane();
    DSMenuItem* menu = CNetworkCfgView::BuildNetConfigNodeMenu(Node("1.SG.6.SD.7"));
    ASSERT_NE(menu, nullptr);
    std::vector<int> commands;
    for (int i = 0; i < GetDSMenuSubItemCount(menu); ++i)
        commands.push_back(GetDSMenuSubItem(menu, i)->nCommandId);
    EXPECT_EQ(commands, (std::vector<int>{257, 272, 271, 0, 620, 614, 615}));
    FreeDSMenuItem(menu);
    EXPECT_EQ(CNetworkCfgView::BuildNetConfigNodeMenu(nullptr), nullptr);
    // The registered bars are the tables' first rows.
    struct Bar {
        const char* key;
        std::size_t rows;
        int last;
    };
    for (const Bar& bar :
         {Bar{kGroupMenuKey, 9, 309}, Bar{kDeviceMenuKey, 8, 309}, Bar{kSummaryMenuKey, 7, 309},
          Bar{kVersionMenuKey, 10, 309}, Bar{kJobMenuKey, 7, 309}}) {
        SCOPED_TRACE(bar.key);
        const DSMenuItem* root = FindCommandBar(bar.key);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(GetDSMenuSubItemCount(root), static_cast<int>(bar.rows));
        EXPECT_EQ(GetDSMenuSubItem(root, static_cast<int>(bar.rows) - 1)->nCommandId, bar.last);
    }
    EXPECT_EQ(FindCommandBar("TOOL_NETCFG_MONITORMENU"), nullptr);
}

TEST_F(NetPaneTest, Screenshots) {
    configCounts = {{"1.SG.1.SD.3", 4}};
    for (int language : {1, 2}) {
        UseLanguage(language);
        const std::string suffix = language == 1 ? "en" : "zh";
        CNetworkCfgView& view = MakePane();
        Show("1.SG.1.SG.2.SD.5");
        Show("1.SG.6.SD.7");
        ClickExpand(Item("1.SG.1.SD.3"));
        CNetNode* device = Node("1.SG.1.SG.2.SD.4");
        device->m_nState = 3;
        view.SendMessage(CNetworkCfgView::kMsgNodeChanged, 0, reinterpret_cast<LPARAM>(device));
        view.Invalidate(TRUE);
        Screenshot("netconfig_pane_" + suffix);
        view.GetTree().SelectItem(Item("1.SG.6.SD.7"));
        NMDSTREE record{};
        record.hdr.hwndFrom = view.GetTree().m_hWnd;
        record.hdr.idFrom = CNetworkCfgView::kTreeId;
        record.hdr.code = DSTN_RCLICK;
        record.pCurItem = Item("1.SG.6.SD.7");
        record.pt = ScreenPoint(view.m_hWnd, 120, 200);
        view.SendMessage(WM_NOTIFY, CNetworkCfgView::kTreeId, reinterpret_cast<LPARAM>(&record));
        Screenshot("netconfig_device_menu_" + suffix);
        display->PressKey(VK_ESCAPE);
        display->PumpUntilIdle();
        pane.reset();
        device->m_nState = 2;
    }
}

}  // namespace
}  // namespace left_test
