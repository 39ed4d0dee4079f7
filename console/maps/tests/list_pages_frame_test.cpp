// The three list pages inside the console's main window, logged in to the stand-ins (in process,
// the HqU among them) as the sample administrator on a 1280 x 800 desktop:
// - the drawings (59): the views pane's Visio tab clicked shows the page with the sample's
//   drawings; "Network floor" pressed, then the tool bar's rename: the name typed in the name
//   dialog is what the data server holds afterwards, and the views tree shows it;
// - the logic maps (112): shown as the views pane shows it (view event 1 from the pane; the
//   operator cannot choose the pane's logic-map tab), filled from the tree of the sample's logic
//   maps; a row pressed, then the tool bar's open: the editor page (111) is asked for that map;
// - the topology maps (44): listed and shown as the views pane does it (2163, then view event 1);
//   a row pressed selects the map in the pane's auto-topology tree, the tool bar's copy makes it
//   the tree's copied map.
// Each step goes through the frame's registries: the centre page table, the tool bar's routes,
// the bus. Pictures under
// <build>/artefacts/console-frame/{visio,logic,topo}_list_frame_<en|zh>.png.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/alert_group_name_request.h"
#include "console/controls/menu_data.h"
#include "console/core/hq_base_app.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/log_db_servers.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/hq_tool_bar_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/tool_bar_routes.h"
#include "console/frame/tool_bar_rows.h"
#include "console/maps/auto_topo_list_view.h"
#include "console/maps/hq_logic_tp_mng_vw.h"
#include "console/maps/hq_viso_manage_view.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/register.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/visio_collection.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/hqu_server.h"
#include "testing/test_paths.h"

namespace list_pages_frame_test {

constexpr int kVisioTab = 4;
constexpr int kVisioTree = 2;
// A bus code no page or pane takes: the test's listener of page requests.
constexpr int kListenerCode = 106;

CWnd* View(int code) { return CWnd::FromHandlePermanent(GetViewWindow(code)); }
CHqCenterView* Centre() { return dynamic_cast<CHqCenterView*>(View(kViewCodeCenterView)); }
CHqToolBarView* Tools() { return dynamic_cast<CHqToolBarView*>(View(kViewCodeToolBarView)); }
CHqViewTreeView* ViewsPane() { return dynamic_cast<CHqViewTreeView*>(View(kViewCodeViewTree)); }
template <class Page>
Page* PageOf(int code) {
    return Centre() != nullptr ? dynamic_cast<Page*>(Centre()->FindPage(code)) : nullptr;
}
std::string Text(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

// Where the tool bar shows the row of `command`, on the desktop; false when it shows none.
bool ToolRowAt(UINT command, POINT* at) {
    CHqToolBarView* view = Tools();
    if (view == nullptr) return false;
    CRect client;
    view->GetClientRect(&client);
    bool found = false;
    toolbar_rows::WalkRows(FindCommandBar(view->GetShownKey()),
                           toolbar_rows::kFirstRowTop + view->GetScrollOffset(),
                           [&](const toolbar_rows::Row& row) {
                               if (static_cast<UINT>(row.item->nCommandId) != command) return true;
                               POINT p{client.left + 40, row.top + row.height / 2};
                               view->ClientToScreen(&p);
                               *at = p;
                               found = true;
                               return false;
                           });
    return found;
}

// The middle of a row's first cell, on the desktop.
POINT RowCentre(CDSListCtrl& list, int row) {
    RECT cell{};
    list.GetSubItemRect(row, 0, cell);
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    list.ClientToScreen(&at);
    return at;
}
int RowWithText(CDSListCtrl& list, const std::string& text) {
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (text == static_cast<const char*>(list.GetItemText(row, 0))) return row;
    return -1;
}

// What a window on the bus hears of view event 1: the pages asked for, with their titles and
// objects.
struct PageRequest {
    int source;
    int page;
    std::string title;
    void* object;
};
class PageRequestListener : public CWnd {
public:
    std::vector<PageRequest> heard;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == ViewEventMessage(kViewEventShowPage) && lParam != 0) {
            const auto* data = reinterpret_cast<const ShowPageData*>(lParam);
            heard.push_back({data->sourceCode, data->pageCode,
                             data->title != nullptr ? data->title : "", data->mapObject});
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The sample's logic maps, read from the data server as the views pane's logic-map tree reads
// them (labels only, child maps below "<id>.SD"); the tree control itself is a later area's.
void LoadLogicMaps(CMapKeys& keys, const std::string& container, CLogicTopoTree& owner,
                   LogicMapTree& tree, int depth) {
    std::list<std::string> names;
    if (depth > 4 || keys.ReopenSubKey(container, 40) != kMapKeyOk ||
        keys.SelectSubKeys(names) != 1)
        return;
    for (const std::string& name : names) {
        const std::string id = name.starts_with(container + ".") ? name : container + "." + name;
        auto map = std::make_unique<CLogicMap>();
        if (map->Load(keys, id, true) != 1) continue;
        auto node = std::make_unique<CLogicTopoTree>();
        node->m_pMap = map.get();
        tree.maps.push_back(std::move(map));
        CLogicTopoTree& kept = *node;
        owner.m_children.push_back(std::move(node));
        LoadLogicMaps(keys, id + ".SD", kept, tree, depth + 1);
    }
}

class ListPagesFrameTest : public main_frame_test::MainFrameTest,
                           public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        standins::HqUServerOptions hqu;
        hqu.data_port = port_;
        hqu.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(hqu);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        extraArguments_ = {"-pc", std::to_string(hqu_->port())};
        ClearLogDBServerCaches();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterMaps();
        // The operator's side of the name dialog (its class is a later area's): the title and
        // name it was shown, the name typed.
        RegisterDialog<AlertGroupNameRequest>([this](HWND, AlertGroupNameRequest& request) {
            asked_.push_back(request.title + "|" + request.name);
            request.name = typedName_;
            return static_cast<INT_PTR>(IDOK);
        });
    }
    void TearDown() override {
        if (listener_.m_hWnd != nullptr) {
            RegisterViewWindow(kListenerCode, nullptr);
            listener_.DestroyWindow();
        }
        MainFrameTest::TearDown();
        RegisterDialog<AlertGroupNameRequest>(nullptr);
        SetLogicMapTree(nullptr);
        hqu_.reset();
        ClearLogDBServerCaches();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree, kViewCodeUserViews})
            RegisterLeftPane(code, nullptr);
    }
    CHqViewTreeView* ChooseViewsPane() {
        auto* strip = dynamic_cast<CHqMainMenuView*>(View(kViewCodeMainMenu));
        if (strip == nullptr) return nullptr;
        for (int index = 0; index < strip->GetItemCount(); ++index) {
            if (strip->GetItem(index).nTarget != kViewCodeViewTree) continue;
            CRect item = strip->GetItem(index).rect;
            strip->ClientToScreen(&item);
            Click(item.CenterPoint());
            auto* left = dynamic_cast<CHqLeftView*>(View(kViewCodeLeftView));
            if (!Settle([&] {
                    return left != nullptr && left->GetCurrentPaneCode() == kViewCodeViewTree;
                }))
                return nullptr;
            return ViewsPane();
        }
        return nullptr;
    }
    bool ClickToolRow(UINT command) {
        POINT at{};
        if (!Settle([&] { return ToolRowAt(command, &at); })) return false;
        Click(at);
        return true;
    }
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      name + (GetParam() == 1 ? "_en" : "_zh")));
    }
    // The label the data server holds for a drawing.
    std::string StoredVisioLabel(const std::string& name) {
        const std::string server = CHqBaseApp::GetInstance()->GetServerAddress();
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return "<no handle>";
        CVisioCollection collection;
        if (LoadVisioTopoList(collection, server, lease.Key()) != 1) return "<no list>";
        CVisioTopo* topo = collection.Find(name);
        return topo != nullptr ? topo->m_strLabel : "<missing>";
    }

    std::unique_ptr<standins::HqUServer> hqu_;
    std::vector<std::string> asked_;
    std::string typedName_;
    PageRequestListener listener_;
};

TEST(ListPagesRegistrationTest, TheFrameTablesNameTheListPagesAndRouteTheirBars) {
    const struct {
        int code;
        const char* className;
        unsigned title;
    } pages[] = {
        {HqVisoManageView::kPageCode, "HqVisoManageView", 33256},
        {HqLogicTpMngVw::kPageCode, "HqLogicTpMngVw", 33709},
        {CAutoTopoListView::kPageCode, "CAutoTopoListView", 33840},
    };
    RegisterMaps();
    for (const auto& p : pages) {
        const int row = FindCenterPageRow(p.code);
        ASSERT_GE(row, 0) << p.code;
        EXPECT_STREQ(kCenterPageRows[static_cast<size_t>(row)].className, p.className);
        EXPECT_EQ(kCenterPageRows[static_cast<size_t>(row)].textId, p.title) << p.code;
        ASSERT_NE(GetCenterPageConstructor(p.code), nullptr) << p.code;
        std::unique_ptr<CHqCenterChildView> made = GetCenterPageConstructor(p.code)();
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, p.className);
    }
    using M = ToolBarRouteStep::Message;
    const struct {
        const char* key;
        M message;
        int target;
    } routes[] = {
        {HqVisoManageView::kBarKey, M::Page, 59},
        {HqLogicTpMngVw::kBarKey, M::Command, 112},
        {CAutoTopoListView::kRootTools, M::Command, 7},
        {CAutoTopoListView::kGroupTools, M::Command, 44},
        {CAutoTopoListView::kMapTools, M::Command, 44},
        {CAutoTopoListView::kGroupMapTools, M::Command, 44},
    };
    for (const auto& r : routes) {
        const ToolBarRoute* route = FindToolBarRoute(r.key);
        ASSERT_NE(route, nullptr) << r.key;
        ASSERT_EQ(route->steps.size(), 1u) << r.key;
        EXPECT_EQ(route->steps[0].message, r.message) << r.key;
        EXPECT_EQ(route->steps[0].target, r.target) << r.key;
    }
}

TEST_P(ListPagesFrameTest, TheDrawingListRenamesAStoredDrawingFromTheToolBar) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqViewTreeView* views = ChooseViewsPane();
    ASSERT_NE(views, nullptr);
    CRect tab;
    views->GetTabRect(kVisioTab, &tab);
    views->ClientToScreen(&tab);
    Click(tab.CenterPoint());
    HqVisoManageView* page = nullptr;
    ASSERT_TRUE(Settle([&] {
        page = PageOf<HqVisoManageView>(HqVisoManageView::kPageCode);
        return page != nullptr && page->IsWindowVisible() && page->List().GetItemCount() > 0;
    }));
    EXPECT_STREQ(Tools()->GetShownKey(), HqVisoManageView::kBarKey);
    CDSListCtrl& list = page->List();
    const int row = RowWithText(list, "Network floor");
    ASSERT_GE(row, 0);
    Click(RowCentre(list, row));
    ASSERT_TRUE(Settle([&] { return page->LastDrawing() != nullptr; }));
    EXPECT_EQ(page->LastDrawing()->m_strName, "net.zip");

    typedName_ = GetParam() == 1 ? "Network floor 2" : "网络楼层二";
    ASSERT_TRUE(ClickToolRow(HqVisoManageView::kRenameCommand));
    ASSERT_TRUE(Settle([&] { return !asked_.empty(); }));
    EXPECT_EQ(asked_, std::vector<std::string>{Text(33224) + "|Network floor"});
    ASSERT_TRUE(Settle([&] { return RowWithText(list, typedName_) == row; }));
    EXPECT_EQ(StoredVisioLabel("net.zip"), typedName_);
    // The views tree shows the drawing by its new name.
    CDSTreeCtrl& drawings = views->PlainTree(kVisioTree);
    bool listed = false;
    for (CDSTreeCtrl::Node* child =
             drawings.GetRootItem() != nullptr ? drawings.GetRootItem()->pChild : nullptr;
         child != nullptr; child = child->pNext)
        listed = listed || typedName_ == child->szText;
    EXPECT_TRUE(listed);
    Keep("visio_list_frame");
}

TEST_P(ListPagesFrameTest, TheLogicMapListOpensItsMapInTheEditorPage) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqViewTreeView* views = ChooseViewsPane();
    ASSERT_NE(views, nullptr);
    {
        auto tree = std::make_unique<LogicMapTree>();
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQSE", CHqBaseApp::GetInstance()->GetServerAddress()),
                  1);
        CServerMapKeys keys(lease.Key());
        LoadLogicMaps(keys, "Logic.SD", tree->root, *tree, 0);
        ASSERT_EQ(tree->root.m_children.size(), 1u);
        SetLogicMapTree(std::move(tree));
    }
    ASSERT_TRUE(listener_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    RegisterViewWindow(kListenerCode, listener_.m_hWnd);
    // The page as the views pane shows it on its logic-map tab.
    const std::string title = Text(34259);
    ShowPageData show{kViewCodeViewTree, HqLogicTpMngVw::kPageCode, title.c_str(), nullptr};
    FireViewEvent(&show, kViewEventShowPage, views->m_hWnd, kViewCodeViewTree);
    HqLogicTpMngVw* page = nullptr;
    ASSERT_TRUE(Settle([&] {
        page = PageOf<HqLogicTpMngVw>(HqLogicTpMngVw::kPageCode);
        return page != nullptr && page->IsWindowVisible() && page->Filled();
    }));
    CDSListCtrl& list = page->List();
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_STREQ(list.GetItemText(0, 0), "Business view");
    EXPECT_STREQ(list.GetItemText(0, 1), "1");
    ASSERT_TRUE(
        Settle([&] { return std::string(Tools()->GetShownKey()) == HqLogicTpMngVw::kBarKey; }));

    Click(RowCentre(list, 0));
    Keep("logic_list_frame");
    listener_.heard.clear();
    ASSERT_TRUE(ClickToolRow(HqLogicTpMngVw::kEditCommand));
    ASSERT_TRUE(Settle([&] {
        for (const PageRequest& r : listener_.heard)
            if (r.page == HqLogicTpMngVw::kEditorPage) return true;
        return false;
    }));
    const CLogicTopoTree& node = *GetLogicMapTree()->root.m_children.front();
    for (const PageRequest& r : listener_.heard) {
        if (r.page != HqLogicTpMngVw::kEditorPage) continue;
        EXPECT_EQ(r.source, HqLogicTpMngVw::kEditorPage);
        EXPECT_EQ(r.title, "Business view");
        EXPECT_EQ(r.object, node.m_pMap);
    }
    // The centre frame switched to the editor page.
    EXPECT_FALSE(page->IsWindowVisible());
}

TEST_P(ListPagesFrameTest, TheTopologyListSelectsAndCopiesAMapInTheViewsPane) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqViewTreeView* views = ChooseViewsPane();
    ASSERT_NE(views, nullptr);
    CAotuTopoTreeCtrl& maps = views->AutoTopoTree();
    ASSERT_TRUE(Settle([&] {
        return maps.GetRootMapItem() != nullptr && maps.GetRootMapItem()->pChild != nullptr;
    }));
    // The page as the views pane shows it on its topology tab: the top level listed, then shown.
    ::SendMessage(GetViewWindow(CAutoTopoListView::kPageCode), CAutoTopoListView::kShowListMessage,
                  0, 0);
    const std::string title = Text(CAutoTopoListView::kTopLevelTitle);
    ShowPageData show{kViewCodeViewTree, CAutoTopoListView::kPageCode, title.c_str(), nullptr};
    FireViewEvent(&show, kViewEventShowPage, views->m_hWnd, kViewCodeViewTree);
    CAutoTopoListView* page = nullptr;
    ASSERT_TRUE(Settle([&] {
        page = PageOf<CAutoTopoListView>(CAutoTopoListView::kPageCode);
        return page != nullptr && page->IsWindowVisible() && page->List().GetItemCount() > 0;
    }));
    CDSListCtrl& list = page->List();
    const int row = RowWithText(list, "Head office");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(Settle(
        [&] { return std::string(Tools()->GetShownKey()) == CAutoTopoListView::kRootTools; }));

    // A press on the row selects its map in the auto-topology tree and shows the map's tools.
    Click(RowCentre(list, row));
    ASSERT_TRUE(Settle([&] {
        return maps.GetSelectedItem() != nullptr &&
               std::string(maps.GetSelectedItem()->szText) == "Head office";
    }));
    CMenuData* entry = maps.EntryOf(maps.GetSelectedItem());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(Settle(
        [&] { return std::string(Tools()->GetShownKey()) == CAutoTopoListView::kMapTools; }));
    // The tool bar's copy: the tree's copied map is the row's.
    EXPECT_EQ(maps.GetCopiedNode(), nullptr);
    ASSERT_TRUE(ClickToolRow(CAutoTopoListView::kToolCopy));
    ASSERT_TRUE(Settle([&] { return maps.GetCopiedNode() != nullptr; }));
    EXPECT_EQ(maps.GetCopiedNode(), entry->object);
    Keep("topo_list_frame");
}

INSTANTIATE_TEST_SUITE_P(Languages, ListPagesFrameTest, ::testing::Values(1, 0));

}  // namespace list_pages_frame_test
