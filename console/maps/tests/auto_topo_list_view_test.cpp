// The topology-map list driven as the auto-topology tree drives it: the top level and a group's
// maps, groups added at the top level only, removals and label changes by id, a deletion notice
// that takes only the row (the sender keeps and frees the object: AddressSanitizer would see a
// second free), the shown group deleted, the menu, the commands sent to the views pane, and
// pictures of the page (<build>/artefacts/console-maps/topo_list_{en,zh}.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/controls/menu_data.h"
#include "console/core/resource_ini.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/maps/auto_topo_list_view.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly_group.h"
#include "foundation/containers/ptr_array.h"
#include "skin/controls/ds_menu_item.h"
#include "test_host.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace auto_topo_list_view_test {

// Negative ids give an empty text instead of being cast to a large unsigned id; the others are
// looked up in the text module that SetUp attaches.
class TopoTextHost : public TestDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// The event handler is a plain function with no place for a fixture pointer, so it finds the log
// here. Null means that nothing is recorded, which is the state between tests.
std::vector<std::string>* g_topoLog = nullptr;

// Flattens an event to one line: source 109, page 109, title "Topo.3" and a map object give "show
// 109 109 Topo.3 +map", and a tool bar change gives "tools " and its key. Other events are
// answered with 1 and not noted.
int RecordTopoEvent(HWND, int senderCode, int event, int, void* data) {
    if (g_topoLog == nullptr) return 1;
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        g_topoLog->push_back("show " + std::to_string(page->sourceCode) + " " +
                             std::to_string(page->pageCode) + " " + page->title +
                             (page->mapObject != nullptr ? " +map" : ""));
    } else if (event == kViewEventToolBar) {
        g_topoLog->push_back(std::string("tools ") + static_cast<const ToolBarData*>(data)->barKey);
    }
    (void)senderCode;
    return 1;
}

// The views pane: the messages it gets, with the ids of the records they carry.
class TopoPaneRecorder : public CWnd {
public:
    std::vector<std::string>* log = nullptr;

protected:
    // wParam is cast by message: a vector of entries for the deletion, the group for the hidden
    // notice (noted just as "group"), otherwise a single record or null. The ids are copied while
    // the sender waits; deleting the first and third map gives "2204 Topo.1 Topo.3".
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message < 2000 || message > 2300) return CWnd::WindowProc(message, wParam, lParam);
        std::string line = std::to_string(message);
        if (message == CAutoTopoListView::kDeleteMessage) {
            for (const CMenuData* entry : *reinterpret_cast<const std::vector<CMenuData*>*>(wParam))
                line += " " + entry->text.str();
        } else if (message != CAutoTopoListView::kHiddenMessage && wParam != 0) {
            line += " " + reinterpret_cast<const CMenuData*>(wParam)->text.str();
        } else if (wParam != 0) {
            line += " group";
        }
        log->push_back(line);
        return 0;
    }
};

// Two sets of data stand in for the document: root_ with three maps and a mapless node, and group_
// with two maps. Each test makes its own page; what it tells the views pane and the event bus goes
// into one log, so the order between the two can be checked as well.
class AutoTopoListViewTest : public SkinDialogFixture<::testing::Test> {
protected:
    AutoTopoListViewTest() : SkinDialogFixture(760, 420, "artefacts/console-maps") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        texts_.texts.UseTextModule(textModule_);
        UseLanguage(1033);
        InitViewEventBus();
        g_topoLog = &log_;
        // Handlers and the pane's code are set after the bus is initialised, so that step cannot
        // drop them.
        SetViewEventHandler(kViewEventShowPage, &RecordTopoEvent);
        SetViewEventHandler(kViewEventToolBar, &RecordTopoEvent);
        pane_.log = &log_;
        ASSERT_TRUE(pane_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        RegisterViewWindow(CAutoTopoListView::kViewsTreeCode, pane_.m_hWnd);
        for (const char* label : {"Head office", "Branch north", "Data centre"}) TopMap(label);
        // It gets no row: the page shows three rows for these four nodes.
        root_.m_children.push_back(std::make_unique<CTopoTree>());  // a node without a map
        group_.m_strId = "TopoGroup.1";
        group_.m_strName = "Branches";
        for (const char* label : {"Branch east", "Branch west"}) {
            auto map = std::make_unique<CTopoly>();
            // The number grows with the maps already present, giving "Topo.10" and "Topo.11",
            // apart from the top level's "Topo.1" to "Topo.3".
            map->m_strId = "Topo." + std::to_string(10 + group_.m_maps.size());
            map->m_strLabel = label;
            group_.m_maps.push_back(std::move(map));
        }
        groupRecord_ = CMenuData(CMenuData::kTopologyGroup, CString("TopoGroup.1"), &group_);
    }
    void TearDown() override {
        // The page goes first, while the pane, the log and the maps it may still use are alive.
        // The global log pointer is cleared before the bus is reset, so a late event is not
        // recorded.
        page_.reset();
        pane_.DestroyWindow();
        g_topoLog = nullptr;
        InitViewEventBus();
        SkinDialogFixture::TearDown();
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        texts_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    void TopMap(const char* label) {
        auto node = std::make_unique<CTopoTree>();
        node->m_pMap = std::make_unique<CTopoly>();
        // The number is the count of nodes so far plus one, so the first map is "Topo.1"; the
        // order of calls in SetUp fixes the ids that the tests name.
        node->m_pMap->m_strId = "Topo." + std::to_string(root_.m_children.size() + 1);
        node->m_pMap->m_strLabel = label;
        root_.m_children.push_back(std::move(node));
    }
    // Replaces any earlier page. The callback is set before the window is created because creation
    // already lists the top level, and the log is cleared at the end, so a test sees just what
    // follows.
    CAutoTopoListView& Page() {
        page_ = std::make_unique<CAutoTopoListView>();
        page_->m_topLevel = [this] {
            std::vector<CTopoTree*> nodes;
            for (auto& child : root_.m_children) nodes.push_back(child.get());
            return nodes;
        };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 420),
                                    nullptr, 0));
        Send(CAutoTopoListView::kShowListMessage, 0);
        display_->PumpUntilIdle();
        log_.clear();
        return *page_;
    }
    void Send(UINT message, const void* wParam) {
        page_->SendMessage(message, reinterpret_cast<WPARAM>(wParam), 0);
    }
    static std::vector<std::string> Rows(CDSListCtrl& list) {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(list.GetItemText(row, 0).str() + "|" + list.GetItemText(row, 1).str());
        return rows;
    }
    static void Select(CDSListCtrl& list, std::vector<int> rows) {
        // Selection is kept per row, so the old one is cleared before the new one is set; an empty
        // `rows` thus leaves nothing selected.
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    void Notify(UINT code, int row) {
        // Hands the page the notice as its list would send it, without a mouse; row -1 stands for
        // a click beside the rows.
        NMLISTVIEW item{};
        item.hdr.hwndFrom = page_->List().m_hWnd;
        item.hdr.idFrom = CAutoTopoListView::kListId;
        item.hdr.code = code;
        item.iItem = row;
        page_->SendMessage(WM_NOTIFY, CAutoTopoListView::kListId, reinterpret_cast<LPARAM>(&item));
    }
    std::string Text(unsigned id) { return texts_.LoadText(static_cast<int>(id)); }

    TopoTextHost texts_;
    TopoPaneRecorder pane_;
    CTopoTree root_;
    CTopolyGroup group_;
    CMenuData groupRecord_;
    std::unique_ptr<CAutoTopoListView> page_;
    std::vector<std::string> log_;
};

using Lines = std::vector<std::string>;

TEST_F(AutoTopoListViewTest, TheTopLevelAndAGroupsMapsWithTheirToolSets) {
    CAutoTopoListView& page = Page();
    EXPECT_EQ(Rows(page.List()), (Lines{"Head office|", "Branch north|", "Data centre|"}));
    const CMenuData* first = page.RowData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, CMenuData::kTopologyMap);
    EXPECT_EQ(first->text, "Topo.1");
    EXPECT_EQ(first->object, root_.m_children.front().get());
    EXPECT_EQ(page.List().GetRowString(0), "NETTOPO_ROOT");

    Send(CAutoTopoListView::kShowListMessage, &group_);
    const std::string inGroup = Text(CAutoTopoListView::kGroupMapText);
    EXPECT_EQ(Rows(page.List()), (Lines{"Branch east|" + inGroup, "Branch west|" + inGroup}));
    EXPECT_EQ(page.ShownGroup(), &group_);
    CTopolyGroup empty;
    Send(CAutoTopoListView::kShowListMessage, &empty);
    EXPECT_EQ(page.List().GetItemCount(), 0);
    // One tool line for each group shown, the empty one included; the line from the first
    // top-level listing was cleared by Page().
    EXPECT_EQ(log_, (Lines{"tools TOPO_RIGHTTOPOONLYTOOL", "tools TOPO_RIGHTTOPOONLYTOOL"}));
}

TEST_F(AutoTopoListViewTest, APageMadeOnItsFirstShowingListsTheTopLevelWithoutNotice) {
    // The centre frame makes the page when it first shows it: a 2163 sent before then reached no
    // window, so the window starts with the top level (and shows no tool set while hidden).
    page_ = std::make_unique<CAutoTopoListView>();
    // The page is built by hand, as Page() would send the 2163 that this test has to do without.
    page_->m_topLevel = [this] {
        std::vector<CTopoTree*> nodes;
        for (auto& child : root_.m_children) nodes.push_back(child.get());
        return nodes;
    };
    ASSERT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 760, 420), nullptr, 0));
    display_->PumpUntilIdle();
    EXPECT_EQ(Rows(page_->List()), (Lines{"Head office|", "Branch north|", "Data centre|"}));
    EXPECT_EQ(page_->RowData(0)->object, root_.m_children.front().get());
    EXPECT_EQ(page_->ShownGroup(), nullptr);
    EXPECT_EQ(log_, Lines{});
    // A 2163 afterwards lists afresh, without doubling the rows.
    Send(CAutoTopoListView::kShowListMessage, 0);
    EXPECT_EQ(page_->List().GetItemCount(), 3);
}

TEST_F(AutoTopoListViewTest, GroupsAreAddedAtTheTopLevelOnlyAndNoticesNameRowsById) {
    CAutoTopoListView& page = Page();
    Send(CAutoTopoListView::kGroupAddedMessage, &groupRecord_);
    EXPECT_EQ(Rows(page.List()).back(), "Branches|" + Text(CAutoTopoListView::kGroupText));
    EXPECT_EQ(page.List().GetRowString(3), "FOLDER_S_GREEN");
    // Both records carry a null object, so the page has just their id text to find a row by.
    const CMenuData renamed(CMenuData::kTopologyMap, CString("Topo.2"), nullptr);
    const CMenuData unknown(CMenuData::kTopologyMap, CString("Topo.99"), nullptr);
    struct Case {
        UINT message;
        const CMenuData* record;
        Lines rows;
    };
    root_.m_children.front()->m_pMap->m_strLabel = "Head office (old)";  // changed, not told
    std::next(root_.m_children.begin())->get()->m_pMap->m_strLabel = "Branch N";
    const std::string group = "Branches|" + Text(CAutoTopoListView::kGroupText);
    // The cases run on one page and build on each other, so their order matters: once refreshed,
    // "Branch N" stays in each list until its own row is removed last. "Head office" keeps its old
    // text throughout, since a refresh touches just the row it names. Unknown ids and a null
    // record change nothing.
    const Case cases[] = {
        {CAutoTopoListView::kRefreshLabelMessage,
         &renamed,
         {"Head office|", "Branch N|", "Data centre|", group}},
        {CAutoTopoListView::kRefreshLabelMessage,
         &unknown,
         {"Head office|", "Branch N|", "Data centre|", group}},
        {CAutoTopoListView::kRemoveRowMessage,
         &unknown,
         {"Head office|", "Branch N|", "Data centre|", group}},
        {CAutoTopoListView::kRemoveRowMessage,
         nullptr,
         {"Head office|", "Branch N|", "Data centre|", group}},
        {CAutoTopoListView::kRemoveRowMessage,
         &groupRecord_,
         {"Head office|", "Branch N|", "Data centre|"}},
        {CAutoTopoListView::kRemoveRowMessage, &renamed, {"Head office|", "Data centre|"}},
    };
    for (const Case& c : cases) {
        Send(c.message, c.record);
        EXPECT_EQ(Rows(page.List()), c.rows) << c.message;
    }
    Send(CAutoTopoListView::kShowListMessage, &group_);
    Send(CAutoTopoListView::kGroupAddedMessage, &groupRecord_);
    EXPECT_EQ(page.List().GetItemCount(), 2) << "no group row inside a group";
}

TEST_F(AutoTopoListViewTest, ADeletionNoticeTakesOnlyTheRowAndTheShownGroupLeadsBackToTheTop) {
    CAutoTopoListView& page = Page();
    // The sender deletes its map after the notice, as the tree does: a page that freed it too
    // would free it twice.
    std::unique_ptr<CTopoTree> gone = std::move(*std::next(root_.m_children.begin()));
    // The slot moved from still holds a null pointer, so it is erased and the top level listed
    // later has no null node.
    root_.m_children.erase(std::next(root_.m_children.begin()));
    {
        // The record lives for the notice alone and the node is freed right after it, so the page
        // must not keep a pointer to either.
        const CMenuData record(CMenuData::kTopologyMap, CString("Topo.2"), gone.get());
        Send(CAutoTopoListView::kObjectDeletedMessage, &record);
    }
    gone.reset();
    EXPECT_EQ(Rows(page.List()), (Lines{"Head office|", "Data centre|"}));

    Send(CAutoTopoListView::kShowListMessage, &group_);
    log_.clear();
    const CMenuData other(CMenuData::kTopologyGroup, CString("TopoGroup.7"), &root_);
    // Another group's id leaves the shown group in place; the shown group's own id then brings
    // back the top level, listed afresh without "Topo.2".
    Send(CAutoTopoListView::kObjectDeletedMessage, &other);
    EXPECT_EQ(page.ShownGroup(), &group_);
    Send(CAutoTopoListView::kObjectDeletedMessage, &groupRecord_);
    EXPECT_EQ(page.ShownGroup(), nullptr);
    EXPECT_EQ(Rows(page.List()), (Lines{"Head office|", "Data centre|"}));
    EXPECT_EQ(log_, (Lines{"tools TOPO_RIGHTTOPOROOT",
                           "show 44 44 " + Text(CAutoTopoListView::kTopLevelTitle)}));
    EXPECT_EQ(group_.m_maps.size(), 2u) << "the group and its maps are the sender's";
}

TEST_F(AutoTopoListViewTest, TheMenuOffersEditForOneRowAndDeleteForSeveral) {
    CAutoTopoListView& page = Page();
    Send(CAutoTopoListView::kGroupAddedMessage, &groupRecord_);
    struct Case {
        std::vector<int> selected;
        int command;  // 0: no menu
        unsigned text;
    };
    // Row 3 is the group added above: alone it gets the group's edit text, and together with maps
    // 0 and 1 it comes under the one delete entry.
    const Case cases[] = {
        {{}, 0, 0},
        {{1}, CAutoTopoListView::kEditCommand, CAutoTopoListView::kEditMapText},
        {{3}, CAutoTopoListView::kEditCommand, CAutoTopoListView::kEditGroupText},
        {{0, 1, 3}, CAutoTopoListView::kDeleteCommand, CAutoTopoListView::kDeleteText},
    };
    for (const Case& c : cases) {
        Select(page.List(), c.selected);
        DSMenuItem* menu = page.BuildMenu();
        if (c.command == 0) {
            EXPECT_EQ(menu, nullptr);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(vorn::PtrArrayGetCount(menu->pSubItems), 1);
        const auto* item = static_cast<const DSMenuItem*>(vorn::PtrArrayGet(menu->pSubItems, 0));
        EXPECT_EQ(item->nCommandId, c.command);
        EXPECT_EQ(std::string(item->szCaption), Text(c.text));
        // BuildMenu hands the menu over to its caller, so each one is freed in its own round.
        FreeDSMenuItem(menu);
    }
}

TEST_F(AutoTopoListViewTest, CommandsGoToTheViewsPane) {
    CAutoTopoListView& page = Page();
    Select(page.List(), {0, 2});
    struct Case {
        UINT command;
        std::string sent;
    };
    // With rows 0 and 2 selected, commands for one map take the first, "Topo.1", and the deletion
    // sends both; adding and the two searches send no record, so their number stands alone. The
    // menu commands give the same line as their tool buttons.
    const Case cases[] = {
        {CAutoTopoListView::kToolAdd, "2167"},
        {CAutoTopoListView::kToolEdit, "2165 Topo.1"},
        {CAutoTopoListView::kEditCommand, "2165 Topo.1"},
        {CAutoTopoListView::kToolDelete, "2204 Topo.1 Topo.3"},
        {CAutoTopoListView::kDeleteCommand, "2204 Topo.1 Topo.3"},
        {CAutoTopoListView::kToolCopy, "2205 Topo.1"},
        {CAutoTopoListView::kToolDeviceSearch, "2258"},
        {CAutoTopoListView::kToolLineSearch, "2259"},
    };
    for (const Case& c : cases) {
        log_.clear();
        page.SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(log_, Lines{c.sent}) << c.command;
    }
    log_.clear();
    Select(page.List(), {2});
    Notify(NM_CLICK, 2);
    EXPECT_EQ(log_, (Lines{"2038 Topo.3", "tools TOPO_RIGHTTOPOTOOL"}));
    Send(CAutoTopoListView::kShowListMessage, &group_);
    log_.clear();
    // Hiding the page while it shows a group passes that group in wParam, which the pane notes as
    // "group" without reading it.
    page.ShowWindow(SW_HIDE);
    EXPECT_EQ(log_, Lines{"2208 group"});
}

TEST_F(AutoTopoListViewTest, ADoubleClickOpensAMapOrListsAGroup) {
    CAutoTopoListView& page = Page();
    Send(CAutoTopoListView::kGroupAddedMessage, &groupRecord_);
    Notify(NM_DBLCLK, -1);
    EXPECT_TRUE(log_.empty());
    Notify(NM_DBLCLK, 2);
    EXPECT_EQ(log_, Lines{"show 109 109 Topo.3 +map"});
    log_.clear();
    Notify(NM_DBLCLK, 3);
    // A group opens inside the page itself, so the title and the tool set change but no show event
    // is sent; a map is opened by an event for page 109 instead.
    EXPECT_EQ(page.ShownGroup(), &group_);
    EXPECT_EQ(page.GetTitleText(), "Branches");
    EXPECT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(log_, Lines{"tools TOPO_RIGHTTOPOONLYTOOL"});
}

TEST_F(AutoTopoListViewTest, PicturesInEnglishAndChinese) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        CAutoTopoListView& page = Page();
        page.SetTitleText(Text(CAutoTopoListView::kTopLevelTitle).c_str());
        Send(CAutoTopoListView::kGroupAddedMessage, &groupRecord_);
        RECT row{};
        ASSERT_TRUE(page.List().GetItemRect(1, row));
        // A point an eighth of the way across and half way down the row: with left 0 and right
        // 760, x is 95. It is converted next because the display clicks at screen positions.
        POINT at{(row.left + row.right) / 8, (row.top + row.bottom) / 2};
        ::ClientToScreen(page.List().m_hWnd, &at);
        display_->Click(at.x, at.y);  // the operator clicks the second map
        display_->PumpUntilIdle();
        EXPECT_EQ(log_.front(), "2038 Topo.2");
        Shot(std::string("topo_list_") + (locale == 1033 ? "en" : "zh"));
        page_.reset();
    }
}

}  // namespace auto_topo_list_view_test
