// The monitored-objects pane over a real data document with a small tree of groups, devices and
// monitors (templates from the stand-in data server): the tree it builds on 2056, selecting a
// node on 2060, state changes applied and each record freed once (2047, under LeakSanitizer),
// the page a click opens, pending notices, and screenshots of the left frame with the tree.
#include "console/navigation/hq_monitor_tree_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "data_server_fixture.h"
#include "left_frame_fixture.h"
#include "platform/window.h"
#include "skin/controls/ds_paint_target.h"

namespace left_test {
namespace {

// Notes the pages event 1 asks for.
class PageProbe : public CWnd {
public:
    struct Shown {
        int source, page;
        std::string title;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == ViewEventMessage(kViewEventShowPage)) {
            const auto* data = reinterpret_cast<const ShowPageData*>(lParam);
            shown.push_back({data->sourceCode, data->pageCode, data->title ? data->title : ""});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MonitorTreeTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        // The templates that name the tree's icons, as a site defines them.
        const std::filesystem::path extra = dir_ / "icons";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "icons.txt") << "key EntityTemplate Group\n"
                                              "prop zqIcon text FOLDER\n"
                                              "key EntityTemplate GroupOpen\n"
                                              "prop zqIcon text FOLDER_O\n"
                                              "key EntityTemplate Monitor\n"
                                              "prop zqIcon text DOT\n"
                                              "key EntityTemplate CriticalMonitor\n"
                                              "prop zqIcon text SUN\n"
                                              "key EntityTemplate Switch\n"
                                              "prop zqIcon text SWITCH\n"
                                              "key EntityTemplate Router\n"
                                              "prop zqIcon text ROUTER\n";
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 700, RGB(0, 96, 128));
        InitViewEventBus();
        RegisterNavigation();
        UseLanguage(1);
        document = std::make_unique<CHqDataDocoment>();
        MakeFixtureTree();
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Navigation", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  20, 20, 250, 600, nullptr, nullptr));
        ASSERT_TRUE(pages.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        RegisterViewWindow(kViewCodeCenterView, pages.m_hWnd);
    }
    void TearDown() override {
        view.reset();
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        if (::IsWindow(pages.m_hWnd)) pages.DestroyWindow();
        if (display) display->PumpUntilIdle();
        InitViewEventBus();
        document.reset();
        AfxDeleteTempMap();
        display.reset();
        UseLanguage(1);
        RegisterLeftPane(kViewCodeMonitorTree, nullptr);
        DataServerFixture::TearDown();
    }

    // An object as the loader files it: kept by the document, registered with its node.
    CCommObj* Add(const std::string& id, int kind, const std::string& name, int state,
                  std::vector<std::pair<std::string, std::string>> props = {}) {
        auto made = std::make_unique<CCommObj>(server, 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        made->m_nState = state;
        for (auto& [key, value] : props) made->m_props[key] = PropertyValue(value);
        CCommObj* object = document->KeepCommObj(std::move(made));
        if (id == "1") {
            document->SetCommObj(id, object);
            document->SetRootObject(*object);
        } else {
            document->RegisterCommObj(*object);
        }
        return object;
    }
    void MakeFixtureTree() {
        root = Add("1", TreeData::kKindTopGroup, "All objects", 1);
        Add("1.1", TreeData::kKindGroup, "Beijing", 1);
        Add("1.1.1", TreeData::kKindDevice, "core-switch", 1, {{"_snmpdevicetype", "2"}});
        Add("1.1.1.1", TreeData::kKindMonitor, "ping", 1);
        Add("1.1.1.2", TreeData::kKindMonitor, "cpu", 1, {{"_important_level", "7"}});
        Add("1.2", TreeData::kKindGroup, "Shanghai", 1);
        Add("1.2.1", TreeData::kKindDevice, "edge-router", 2, {{"_snmpdevicetype", "4"}});
        Add("1.2.1.1", TreeData::kKindMonitor, "latency", 2);
    }
    TreeData* Node(const char* id) { return document->LookupTreeData(id); }

    // The left frame in the host with the pane over the test's document, tree built.
    CHqMonitorTreeView& MakeView() {
        view = std::make_unique<CHqLeftView>();
        EXPECT_TRUE(view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 250, 600), &host, 1));
        RegisterViewWindow(kViewCodeLeftView, view->m_hWnd);
        auto* pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
        EXPECT_NE(pane, nullptr);
        pane->UseDocument(document.get(), server);
        EXPECT_EQ(
            ::SendMessage(GetViewWindow(kViewCodeMonitorTree),
                          CHqMonitorTreeView::kBuildTreeMessage, 0, reinterpret_cast<LPARAM>(root)),
            1);
        display->PumpUntilIdle();
        return *pane;
    }
    // The names of the items as the tree shows them, depth first, indented by level.
    static void Walk(CDSTreeCtrl::Node* item, int level, std::vector<std::string>& out) {
        for (; item != nullptr; item = item->pNext) {
            out.push_back(std::string(2 * level, ' ') + item->szText);
            Walk(item->pChild, level + 1, out);
        }
    }
    // Clicks the item's row `x` pixels right of its left edge (right of its expand button).
    void ClickItem(CHqMonitorTreeView& pane, const char* id, int x = 40) {
        CDSTreeCtrl& tree = pane.GetTree();
        RECT r;
        ASSERT_TRUE(tree.LookupItemRect(pane.FindItem(Node(id)), &r));
        POINT p{r.left + tree.GetOrigin().x + x, r.top + tree.GetOrigin().y + 10};
        ::ClientToScreen(tree.m_hWnd, &p);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-navigation");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    std::unique_ptr<CHqDataDocoment> document;
    CCommObj* root = nullptr;
    CWnd host;
    PageProbe pages;
    std::unique_ptr<CHqLeftView> view;
};

TEST_F(MonitorTreeTest, BuildShowsTheDocumentTreeWithTheIconsOfItsNodes) {
    CHqMonitorTreeView& pane = MakeView();
    std::vector<std::string> shown;
    Walk(pane.GetTree().GetRootItem(), 0, shown);
    const std::vector<std::string> want = {"All objects",     "  Beijing",    "    core-switch",
                                           "      ping",      "      cpu",    "  Shanghai",
                                           "    edge-router", "      latency"};
    EXPECT_EQ(shown, want);
    const char* ids[] = {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.2", "1.2", "1.2.1", "1.2.1.1"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        TreeData* node = Node(id);
        CDSTreeCtrl::Node* item = pane.FindItem(node);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->pData, node);
        EXPECT_EQ(node->m_pTreeItem, item);
        EXPECT_EQ(node->m_nFillState.load(), 1);
        const bool expanded = (item->dwState & DSTIS_EXPANDED) != 0;
        EXPECT_EQ(expanded, std::string(id) == "1") << "only the top level is open";
        EXPECT_EQ(std::string(item->szImageKey),
                  GetEntityIconKey(*document, server, node, false, expanded, false).str());
    }
    // The icons the templates name, coloured by the display states.
    const std::vector<std::pair<const char*, const char*>> icons = {
        {"1", "FOLDER_S_GREEN"},    {"1.1", "FOLDER_S_GREEN"},  {"1.1.1", "SWITCH_S_GREEN"},
        {"1.1.1.1", "DOT_S_GREEN"}, {"1.1.1.2", "SUN_S_GREEN"}, {"1.2.1", "ROUTER_S_YELLOW"},
        {"1.2.1.1", "DOT_S_YELLOW"}};
    for (const auto& [id, key] : icons)
        EXPECT_EQ(std::string(pane.FindItem(Node(id))->szImageKey), key) << id;
    // A second build replaces the first.
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, 0), 1);
    shown.clear();
    Walk(pane.GetTree().GetRootItem(), 0, shown);
    EXPECT_EQ(shown, want);
    // The tree fills the pane's body, also after the left frame is resized.
    for (const CSize size : {CSize(250, 600), CSize(400, 300)}) {
        view->MoveWindow(0, 0, size.cx, size.cy);
        RECT body;
        pane.GetBodyRect(&body);
        CRect tree;
        pane.GetTree().GetWindowRect(&tree);
        pane.ScreenToClient(&tree);
        EXPECT_EQ(tree, CRect(body)) << size.cx;
    }
    // The pane's one tab, titled with its text.
    EXPECT_EQ(pane.GetTabCount(), 1);
    EXPECT_EQ(std::string(pane.GetTabTitle(0).GetString()),
              Text(CHqMonitorTreeView::kTabTitleText));
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPageCommandMessage, 7, 0), 1);
}

TEST_F(MonitorTreeTest, SelectingANodeOpensItsBranch) {
    CHqMonitorTreeView& pane = MakeView();
    TreeData* latency = Node("1.2.1.1");
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                               reinterpret_cast<WPARAM>(latency), 0),
              1);
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(latency));
    EXPECT_NE(pane.FindItem(Node("1.2"))->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_NE(pane.FindItem(Node("1.2.1"))->dwState & DSTIS_EXPANDED, 0u);
    // An opened group shows its open icon.
    EXPECT_EQ(std::string(pane.FindItem(Node("1.2"))->szImageKey),
              GetEntityIconKey(*document, server, Node("1.2"), false, true, false).str());
    // A node the tree does not show selects nothing.
    TreeData stranger;
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                               reinterpret_cast<WPARAM>(&stranger), 0),
              0);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage, 0, 0), 0);
    EXPECT_TRUE(pages.shown.empty()) << "selecting from outside opens no page";
}

TEST_F(MonitorTreeTest, StateChangesRecolourTheNodeAndItsAncestorsAndFreeTheRecordOnce) {
    CHqMonitorTreeView& pane = MakeView();
    struct Step {
        const char* id;
        int state;
        // The colour parts of ping, core-switch and Beijing afterwards.
        const char* ping;
        const char* device;
        const char* group;
    };
    const Step steps[] = {
        {"1.1.1.1", 3, "_RED", "_RED", "_RED"},
        {"1.1.1.1", 1, "_GREEN", "_GREEN", "_GREEN"},
        {"1.1.1.1", 2, "_YELLOW", "_YELLOW", "_YELLOW"},
        {"9.9.9", 3, "_YELLOW", "_YELLOW", "_YELLOW"},  // an id the document does not know
        {"", 3, "_YELLOW", "_YELLOW", "_YELLOW"},
    };
    auto colourOf = [&](const char* id, const char* part) {
        return std::string(pane.FindItem(Node(id))->szImageKey).find(part) != std::string::npos;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.id) + "=" + std::to_string(step.state));
        auto* record = new StateChangeData;
        record->SetId(step.id);
        record->m_nState = step.state;
        // Posted, as the document's threads do; the pane owns and frees it.
        ASSERT_TRUE(::PostMessage(GetViewWindow(kViewCodeMonitorTree), kStateChangeMessage, 0,
                                  reinterpret_cast<LPARAM>(record)));
        display->PumpUntilIdle();
        EXPECT_TRUE(colourOf("1.1.1.1", step.ping));
        EXPECT_TRUE(colourOf("1.1.1", step.device));
        EXPECT_TRUE(colourOf("1.1", step.group));
    }
    EXPECT_EQ(root->m_nState, 1);
    EXPECT_EQ(pane.SendMessage(kStateChangeMessage, 0, 0), 0) << "no record";
}

TEST_F(MonitorTreeTest, AClickOpensThePageOfTheNodeKindEveryTime) {
    CHqMonitorTreeView& pane = MakeView();
    // Open the branches so every item has a row.
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1.1")), 0);
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.2.1.1")), 0);
    display->PumpUntilIdle();
    struct Case {
        const char* id;
        int page;
        const char* title;
    };
    const Case cases[] = {{"1.1", 18, "Beijing"},       {"1.1.1", 19, "core-switch"},
                          {"1.1.1.2", 20, "cpu"},       {"1", 18, "All objects"},
                          {"1.2.1", 19, "edge-router"}, {"1.2.1", 19, "edge-router"}};
    int x = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pages.shown.clear();
        // Each click elsewhere on the row: two at one place would be a double click.
        x += 15;
        ClickItem(pane, c.id, x);
        EXPECT_EQ(pages.shown, (std::vector<PageProbe::Shown>{{6, c.page, c.title}}));
        EXPECT_EQ(document->m_pCurrentNode, Node(c.id));
    }
}

TEST_F(MonitorTreeTest, PendingNoticesGoToTheDocumentListOnce) {
    CHqMonitorTreeView& pane = MakeView();
    InitPendingNotices();
    {
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        RemovePendingNotices(nullptr);
    }
    auto notice = [](const char* server) {
        auto* n = new PendingNotice;
        n->m_strLabel = "task server down";
        n->m_strServer = server;
        return reinterpret_cast<LPARAM>(n);
    };
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPendingNoticeMessage, 0, notice("TS1")), 1);
    // The same notice again is freed by the list (LeakSanitizer checks it).
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPendingNoticeMessage, 0, notice("TS1")), 0);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPendingNoticeMessage, 0, notice("TS2")), 1);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPendingNoticeMessage, 0, 0), 0);
    std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
    EXPECT_EQ(GetPendingNotices().size(), 2u);
    RemovePendingNotices(nullptr);
}

TEST_F(MonitorTreeTest, ScreenshotsOfTheLeftFrameWithTheTree) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        CHqMonitorTreeView& pane = MakeView();
        pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                         reinterpret_cast<WPARAM>(Node("1.1.1.1")), 0);
        pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                         reinterpret_cast<WPARAM>(Node("1.2.1")), 0);
        // The mouse over the tab button shows its hover look.
        RECT tab;
        pane.GetTabRect(0, &tab);
        POINT p{60, tab.top + 10};
        ::ClientToScreen(pane.m_hWnd, &p);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
        pane.RedrawNow();
        Shot(language == 1 ? "left_frame_en" : "left_frame_zh");
        // Title strip 30 pixels, the tab 29 (30 with its hover look) at the bottom.
        const CDSBackBuffer& buffer = pane.GetBackBuffer();
        auto at = [&](int x, int y) { return buffer.Pixels()[y * buffer.Width() + x]; };
        const int x = buffer.Width() - 5;
        const std::uint32_t title = DrawnPixel("COMMON_TITLE_BACK_NOR", buffer.Width(), 30, x, 29);
        EXPECT_TRUE(SamePixel(at(x, 29), title));
        EXPECT_EQ(at(x, 30), SkinPixel("EDIT_TEXT"));
        EXPECT_EQ(tab.bottom - tab.top, 29);
        EXPECT_TRUE(SamePixel(at(x, tab.top + 1),
                              DrawnPixel("COMMON_TITLE_BACK_DOWN", buffer.Width(), 30, x, 1)));
        view.reset();
        display->PumpUntilIdle();
    }
}

TEST_F(MonitorTreeTest, ALoadingLineShowsTheProgressUntilTheTreeIsBuilt) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        document->m_nProgress = 30;
        view = std::make_unique<CHqLeftView>();
        ASSERT_TRUE(view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE,
                                 CRect(0, 0, 250, 600), &host, 1));
        auto* pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
        ASSERT_NE(pane, nullptr);
        pane->UseDocument(document.get(), server);
        // One line, no node behind it: the loading text and the progress so far.
        CDSTreeCtrl::Node* line = pane->LoadingItem();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(pane->GetTree().GetRootItem(), line);
        EXPECT_EQ(line->pNext, nullptr);
        EXPECT_EQ(line->pData, nullptr);
        EXPECT_EQ(std::string(line->szText), Text(CHqMonitorTreeView::kLoadingText) + " 30%");
        EXPECT_FALSE(Text(CHqMonitorTreeView::kLoadingText).empty());
        // The timer renews it as the stream comes.
        document->m_nProgress = 75;
        pane->SendMessage(WM_TIMER, CHqMonitorTreeView::kLoadingTimer, 0);
        EXPECT_EQ(std::string(pane->LoadingItem()->szText), CHqMonitorTreeView::LoadingLine(75));
        pane->RedrawNow();
        Shot(language == 1 ? "monitor_tree_loading_en" : "monitor_tree_loading_zh");
        // A click on the line opens nothing.
        RECT r;
        ASSERT_TRUE(pane->GetTree().LookupItemRect(line, &r));
        POINT p{r.left + 40, r.top + 10};
        ::ClientToScreen(pane->GetTree().m_hWnd, &p);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
        EXPECT_TRUE(pages.shown.empty());
        // The build takes its place.
        EXPECT_EQ(pane->SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0,
                                    reinterpret_cast<LPARAM>(root)),
                  1);
        EXPECT_EQ(pane->LoadingItem(), nullptr);
        ASSERT_NE(pane->GetTree().GetRootItem(), nullptr);
        EXPECT_EQ(pane->GetTree().GetRootItem()->pData, Node("1"));
        view.reset();
        display->PumpUntilIdle();
    }
    // A load that ends without a tree for the pane takes the line away.
    UseLanguage(1);
    document->m_nProgress = 15;
    view = std::make_unique<CHqLeftView>();
    ASSERT_TRUE(view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600),
                             &host, 1));
    auto* pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
    ASSERT_NE(pane, nullptr);
    pane->UseDocument(document.get(), server);
    ASSERT_NE(pane->LoadingItem(), nullptr);
    document->m_bObjectsLoaded = 1;
    pane->SendMessage(WM_TIMER, CHqMonitorTreeView::kLoadingTimer, 0);
    EXPECT_EQ(pane->LoadingItem(), nullptr);
    EXPECT_EQ(pane->GetTree().GetRootItem(), nullptr);
    // A pane made once the load is done shows no line.
    view.reset();
    display->PumpUntilIdle();
    view = std::make_unique<CHqLeftView>();
    ASSERT_TRUE(view->Create(nullptr, "Navigation", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600),
                             &host, 1));
    pane = dynamic_cast<CHqMonitorTreeView*>(view->GetPaneByCode(6));
    ASSERT_NE(pane, nullptr);
    pane->UseDocument(document.get(), server);
    EXPECT_EQ(pane->LoadingItem(), nullptr);
}

TEST_F(MonitorTreeTest, IconsAreFoundWhenDrawnAndTheRestWhileIdle) {
    CHqMonitorTreeView& pane = MakeView();
    EXPECT_EQ(pane.PendingIconCount(), 0u);
    const char* ids[] = {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.2", "1.2", "1.2.1", "1.2.1.1"};
    auto keyOf = [&](const char* id) { return std::string(pane.FindItem(Node(id))->szImageKey); };
    auto wanted = [&](const char* id) {
        const bool expanded = (pane.FindItem(Node(id))->dwState & DSTIS_EXPANDED) != 0;
        return GetEntityIconKey(*document, server, Node(id), false, expanded, false).str();
    };
    // A new build makes the items with their names only.
    ASSERT_EQ(pane.SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, 0), 1);
    EXPECT_EQ(pane.PendingIconCount(), 8u);
    for (const char* id : ids) EXPECT_EQ(keyOf(id), "") << id;
    // Drawing finds the keys of the rows drawn: the root and its two groups.
    skin::DrawControlNow(&pane.GetTree());
    EXPECT_EQ(pane.PendingIconCount(), 5u);
    for (const char* id : {"1", "1.1", "1.2"}) EXPECT_EQ(keyOf(id), wanted(id)) << id;
    EXPECT_EQ(keyOf("1.1.1"), "");
    // A state change of a hidden node finds its key (and its ancestors') at once.
    auto* record = new StateChangeData;
    record->SetId("1.2.1.1");
    record->m_nState = 3;
    EXPECT_EQ(pane.SendMessage(kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record)), 1);
    EXPECT_EQ(keyOf("1.2.1.1"), wanted("1.2.1.1"));
    EXPECT_NE(keyOf("1.2.1.1").find("_RED"), std::string::npos);
    EXPECT_EQ(keyOf("1.2.1"), wanted("1.2.1"));
    // Two builds in a row: the first one's batch finds nothing to do, the second's all the rest.
    ASSERT_EQ(pane.SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, 0), 1);
    ASSERT_EQ(pane.SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, 0), 1);
    display->PumpUntilIdle();
    EXPECT_EQ(pane.PendingIconCount(), 0u);
    for (const char* id : ids) EXPECT_EQ(keyOf(id), wanted(id)) << id;
}

TEST_F(MonitorTreeTest, AClickRecordsTheVisitInTheFramesHistory) {
    CHqMonitorTreeView& pane = MakeView();
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1.1")), 0);
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.2.1.1")), 0);
    display->PumpUntilIdle();
    CHqNavigationHistory history(*document);
    SetNavigationHistory(&history);
    struct Entry {
        int page;
        std::string id, title;
        bool operator==(const Entry&) const = default;
    };
    auto entries = [&] {
        std::vector<Entry> out;
        for (int i = 0; i <= history.GetLastIndex(); ++i) {
            const HistoryEntry& e = history.GetEntry(i);
            EXPECT_EQ(e.nMainMenu, 0);
            EXPECT_EQ(e.nTab, 0);
            EXPECT_TRUE(e.bHasObject);
            EXPECT_EQ(std::string(e.strKind.GetString()), kHistoryKindTreeData);
            out.push_back({e.nPageCode, e.strObjectId, e.strTitle.GetString()});
        }
        return out;
    };
    const struct {
        const char* id;
        std::vector<Entry> after;
        int current;
    } clicks[] = {
        {"1.1", {{18, "1.1", "Beijing"}}, 0},
        {"1.1.1.2", {{18, "1.1", "Beijing"}, {20, "1.1.1.2", "core-switch: cpu"}}, 1},
        {"1.2.1",
         {{18, "1.1", "Beijing"},
          {20, "1.1.1.2", "core-switch: cpu"},
          {19, "1.2.1", "edge-router"}},
         2},
        // The same node again changes nothing.
        {"1.2.1",
         {{18, "1.1", "Beijing"},
          {20, "1.1.1.2", "core-switch: cpu"},
          {19, "1.2.1", "edge-router"}},
         2},
        // An earlier entry's node again: it becomes current and last.
        {"1.1", {{18, "1.1", "Beijing"}}, 0},
        {"1", {{18, "1.1", "Beijing"}, {18, "1", "All objects"}}, 1},
    };
    int x = 30;
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.id);
        pages.shown.clear();
        x += 15;
        ClickItem(pane, c.id, x);
        EXPECT_EQ(entries(), c.after);
        EXPECT_EQ(history.GetCurrentIndex(), c.current);
        ASSERT_EQ(pages.shown.size(), 1u) << "the page opens as well";
    }
    SetNavigationHistory(nullptr);
}

}  // namespace
}  // namespace left_test
