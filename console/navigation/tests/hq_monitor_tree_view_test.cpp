// The monitored-objects pane over a real data document: the tree it builds on 2056 with the
// children of an item loaded when it is opened, the expand marks, selecting a node from outside,
// state changes applied and each record freed once (2047, under LeakSanitizer), the pages a double
// click opens and the visit in the frame's history, pending notices, the loading line, icons found
// when drawn, and screenshots of the left frame with the tree.
#include "console/navigation/hq_monitor_tree_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/entity_icon_key.h"
#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/frame/hq_navigation_history.h"
#include "monitor_tree_fixture.h"
#include "skin/controls/ds_paint_target.h"

namespace left_test {
namespace {

TEST_F(MonitorTreeTest, BuildShowsTheRootWithItsChildrenAndTheRestWhenOpened) {
    CHqMonitorTreeView& pane = MakeView();
    std::vector<std::string> shown;
    Walk(pane.GetTree().GetRootItem(), 0, shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"All objects", "  Beijing", "  Shanghai"}));
    EXPECT_TRUE(pane.IsTreeReady());
    EXPECT_EQ(document->m_pCurrentNode, Node("1")) << "the root is the current node";
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(Node("1")));
    EXPECT_EQ(Node("1")->m_nFillState.load(), 2);
    EXPECT_EQ(Node("1.1")->m_nFillState.load(), 0);
    // Opening a branch puts its children in, once; a device's monitors likewise.
    TreeData* ping = Node("1.1.1.1");
    EXPECT_EQ(
        pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage, reinterpret_cast<WPARAM>(ping), 0),
        1);
    EXPECT_EQ(
        pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage, reinterpret_cast<WPARAM>(ping), 0),
        1);
    EXPECT_EQ(ChildTexts(pane, "1.1"), std::vector<std::string>{"core-switch"});
    EXPECT_EQ(ChildTexts(pane, "1.1.1"), (std::vector<std::string>{"ping", "cpu"}));
    EXPECT_TRUE(ChildTexts(pane, "1.2").empty()) << "a branch not opened stays empty";
    display->PumpUntilIdle();
    for (const char* id : {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.2"}) {
        SCOPED_TRACE(id);
        TreeData* node = Node(id);
        CDSTreeCtrl::Node* item = pane.FindItem(node);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->pData, node);
        EXPECT_EQ(node->m_pTreeItem, item);
        const bool expanded = (item->dwState & DSTIS_EXPANDED) != 0;
        EXPECT_EQ(std::string(item->szImageKey),
                  GetEntityIconKey(*document, server, node, false, expanded, false).str());
    }
    // The icons the templates name, coloured by the display states.
    const std::vector<std::pair<const char*, const char*>> icons = {{"1", "FOLDER_S_GREEN"},
                                                                    {"1.1.1", "SWITCH_S_GREEN"},
                                                                    {"1.1.1.1", "DOT_S_GREEN"},
                                                                    {"1.1.1.2", "SUN_S_GREEN"},
                                                                    {"1.2", "FOLDER_S_GREEN"}};
    for (const auto& [id, key] : icons)
        EXPECT_EQ(std::string(pane.FindItem(Node(id))->szImageKey), key) << id;
    // The whole tree delivered again adds nothing and says so in the client log.
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kBuildTreeMessage, 0, 0), 0);
    EXPECT_EQ(ChildTexts(pane, "1"), (std::vector<std::string>{"Beijing", "Shanghai"}));
    const std::string log = ClientLog();
    EXPECT_NE(log.find("InitTree,lstChildren.size() == 2"), std::string::npos) << log;
    EXPECT_NE(log.find("find added,so continue"), std::string::npos) << log;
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
    // The pane's one tab, titled with its text; 2045 is taken and ignored.
    EXPECT_EQ(pane.GetTabCount(), 1);
    EXPECT_EQ(std::string(pane.GetTabTitle(0).GetString()),
              Text(CHqMonitorTreeView::kTabTitleText));
    EXPECT_STREQ(pane.GetTabIcon(0), "DeviceViewIcon");
    EXPECT_EQ(pane.GetTree().GetDlgCtrlID(), 301);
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
    // A node the tree cannot show selects nothing; no node is refused.
    TreeData stranger;
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                               reinterpret_cast<WPARAM>(&stranger), 0),
              1);
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(latency));
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage, 0, 0), 0);
    EXPECT_TRUE(pages.shown.empty()) << "selecting from outside opens no page";
}

TEST_F(MonitorTreeTest, StateChangesRecolourTheNodeAndItsAncestorsAndFreeTheRecordOnce) {
    CHqMonitorTreeView& pane = MakeView();
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1.1")), 0);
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
    EXPECT_EQ(pane.SendMessage(kStateChangeMessage, 0, 0), -1) << "no record";
    auto* unknown = new StateChangeData;
    unknown->SetId("9.9.9");
    EXPECT_EQ(pane.SendMessage(kStateChangeMessage, 0, reinterpret_cast<LPARAM>(unknown)), -1);
    // Before anything is current the change is dropped (and its record freed).
    document->m_pCurrentNode = nullptr;
    auto* early = new StateChangeData;
    early->SetId("1.1.1.1");
    early->m_nState = 3;
    EXPECT_EQ(pane.SendMessage(kStateChangeMessage, 0, reinterpret_cast<LPARAM>(early)), 0);
    EXPECT_TRUE(colourOf("1.1.1.1", "_YELLOW"));
}

TEST_F(MonitorTreeTest, ADoubleClickOpensTheNodeAndTellsItsPagesInOrder) {
    RecordPages({18, 19, 20, 85, 86, 94, 96, 97, 98});
    CHqMonitorTreeView& pane = MakeView();
    for (const char* id : {"1.1.1.1", "1.2.1.1"})
        pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage, reinterpret_cast<WPARAM>(Node(id)),
                         0);
    display->PumpUntilIdle();
    auto node = [&](const char* id) { return reinterpret_cast<LPARAM>(Node(id)); };
    using R = Received;
    struct Case {
        const char* id;
        PageProbe::Shown page;
        // In the order they arrive: a message sent (2039) before those posted earlier.
        std::vector<Received> told;
    };
    // The root is current after the build: each case starts from the one before.
    const Case cases[] = {
        {"1.1.1", {6, 19, "core-switch"}, {R{19, 2039, 0, node("1.1.1")}, R{18, 2040, 0, 0}}},
        {"1.1.1.2",
         {6, 20, "core-switch: cpu"},
         {R{19, 2040, 0, 0}, R{20, 2041, 0, node("1.1.1.2")}, R{98, 2041, 1, node("1.1.1.2")},
          R{96, 2041, 0, node("1.1.1.2")}, R{97, 2041, 0, node("1.1.1.2")}}},
        // After a monitor nothing hears that its page is left.
        {"1.2.1", {6, 19, "edge-router"}, {R{19, 2039, 0, node("1.2.1")}}},
        {"1.1",
         {6, 18, "Beijing"},
         {R{19, 2040, 0, 0}, R{94, 2037, 0, node("1.1")}, R{85, 2037, 0, node("1.1")},
          R{86, 2037, 0, node("1.1")}}},
        // The same group again: its list tabs refresh, the third tab hears nothing.
        {"1.1", {6, 18, "Beijing"}, {R{18, 2040, 0, 0}, R{94, 2059, 0, 0}, R{85, 2059, 0, 0}}},
    };
    int x = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        pages.shown.clear();
        received.clear();
        x += 12;
        DoubleClickItem(pane, c.id, x);
        EXPECT_EQ(pages.shown, std::vector<PageProbe::Shown>{c.page});
        EXPECT_EQ(document->m_pCurrentNode, Node(c.id));
        EXPECT_EQ(received, c.told);
    }
    // An opened group shows its open icon.
    CDSTreeCtrl::Node* beijing = pane.FindItem(Node("1.1"));
    EXPECT_NE(beijing->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(std::string(beijing->szImageKey),
              GetEntityIconKey(*document, server, Node("1.1"), false, true, false).str());
    // One click only selects: no page.
    pages.shown.clear();
    ClickItem(pane, "1.2", 90);
    EXPECT_TRUE(pages.shown.empty());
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
                  0);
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
    const char* ids[] = {"1", "1.1", "1.1.1", "1.1.1.1", "1.1.1.2", "1.2"};
    auto keyOf = [&](const char* id) { return std::string(pane.FindItem(Node(id))->szImageKey); };
    auto wanted = [&](const char* id) {
        const bool expanded = (pane.FindItem(Node(id))->dwState & DSTIS_EXPANDED) != 0;
        return GetEntityIconKey(*document, server, Node(id), false, expanded, false).str();
    };
    // A new build makes the items with their names only; Beijing's branch filled but closed.
    pane.BuildTree();
    pane.LoadChildren(Node("1.1"));
    pane.LoadChildren(Node("1.1.1"));
    for (const char* id : {"1.1.1", "1.1.1.1", "1.1.1.2"}) EXPECT_EQ(keyOf(id), "") << id;
    // Drawing finds the keys of the rows drawn: the root and its two groups.
    skin::DrawControlNow(&pane.GetTree());
    EXPECT_EQ(pane.PendingIconCount(), 3u);
    for (const char* id : {"1", "1.1", "1.2"}) EXPECT_EQ(keyOf(id), wanted(id)) << id;
    EXPECT_EQ(keyOf("1.1.1"), "");
    // A state change of a hidden node finds its key (and its ancestors') at once.
    auto* record = new StateChangeData;
    record->SetId("1.1.1.1");
    record->m_nState = 3;
    EXPECT_EQ(pane.SendMessage(kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record)), 0);
    EXPECT_EQ(keyOf("1.1.1.1"), wanted("1.1.1.1"));
    EXPECT_NE(keyOf("1.1.1.1").find("_RED"), std::string::npos);
    EXPECT_EQ(keyOf("1.1.1"), wanted("1.1.1"));
    // Two builds in a row: the first one's batch finds nothing to do, the second's all the rest.
    pane.BuildTree();
    pane.BuildTree();
    pane.LoadChildren(Node("1.1.1"));
    display->PumpUntilIdle();
    EXPECT_EQ(pane.PendingIconCount(), 0u);
    for (const char* id : ids) EXPECT_EQ(keyOf(id), wanted(id)) << id;
}

TEST_F(MonitorTreeTest, ADoubleClickRecordsTheVisitInTheFramesHistory) {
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
        x += 12;
        DoubleClickItem(pane, c.id, x);
        EXPECT_EQ(entries(), c.after);
        EXPECT_EQ(history.GetCurrentIndex(), c.current);
        ASSERT_EQ(pages.shown.size(), 1u) << "the page opens as well";
    }
    SetNavigationHistory(nullptr);
}

}  // namespace
}  // namespace left_test
