// The logic-map list over a tree of logic maps: filled once when first shown, kept in step by
// the tree's notices; open, delete and new group through the tree's commands (recorded here,
// where the tree control is not), each map made the tree's selection by a sent message before
// its command; a refused deletion keeps its row; pictures of the page
// (<build>/artefacts/console-maps/logic_list_{en,zh}.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/maps/hq_logic_tp_mng_vw.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "foundation/containers/ptr_array.h"
#include "platform/message_box.h"
#include "skin/controls/ds_menu_item.h"
#include "test_host.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace hq_logic_tp_mng_vw_test {

// The list page is driven by window messages while its surroundings write into one shared log: the
// page's question, the replaced tree commands, the select message reaching the pane and two events
// of the view bus. Comparing the log's lines therefore checks the order of effects as well as
// their presence. The fixture holds a small tree, and Page builds a page over it and empties the
// log, so a test sees only its own steps. Rows are compared separately, because they follow the
// tree's notices and not the commands.
class LogicTextHost : public TestDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        // A negative id is caught before the cast, which would turn -1 into the largest unsigned
        // value.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// The bus takes a plain function, which cannot carry the fixture, so the log is reached through
// this pointer. It is null outside a test, and the handler then records nothing.
std::vector<std::string>* g_logicLog = nullptr;

// The event decides what data points to, so each cast stands under its own event test. A page
// shown with code 111 and title Mail becomes "show 111 Mail". Other events are answered with 1 as
// well, but not logged.
int RecordLogicEvent(HWND, int senderCode, int event, int, void* data) {
    if (g_logicLog == nullptr) return 1;
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        g_logicLog->push_back("show " + std::to_string(page->pageCode) + " " + page->title);
    } else if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        g_logicLog->push_back("bar " + std::to_string(bar->sourceCode) + " " + bar->barKey +
                              " from " + std::to_string(senderCode));
    }
    return 1;
}

// The views pane: what reaches it, in the order it came.
class LogicPaneRecorder : public CWnd {
public:
    // Not owned, and used without a null check: it must be set before the first select message
    // arrives.
    std::vector<std::string>* log = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == HqLogicTpMngVw::kSelectMapMessage) {
            // The label is read through the node during delivery, so node and map must both still
            // be alive then.
            auto* node = reinterpret_cast<CLogicTopoTree*>(lParam);
            log->push_back("select " + node->m_pMap->m_strLabel);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class LogicMngViewTest : public SkinDialogFixture<::testing::Test> {
protected:
    LogicMngViewTest() : SkinDialogFixture(760, 420, "artefacts/console-maps") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        texts_.texts.UseTextModule(textModule_);
        UseLanguage(1033);
        InitViewEventBus();
        g_logicLog = &log_;
        SetViewEventHandler(kViewEventShowPage, &RecordLogicEvent);
        SetViewEventHandler(kViewEventToolBar, &RecordLogicEvent);
        pane_.log = &log_;
        ASSERT_TRUE(pane_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        // The page's select is not replaced by a recorder, so the pane has to be registered under
        // this code for the message to arrive.
        RegisterViewWindow(HqLogicTpMngVw::kViewsTreeCode, pane_.m_hWnd);
        finance_ = Add(root_, "Finance");
        // These three children are what the list's second column counts for Finance; the other two
        // maps show 0.
        for (const char* child : {"Ledger", "Payroll", "Billing"}) Add(*finance_, child);
        Add(root_, "Web shop");
        Add(root_, "Mail");
    }
    // The page goes first, since its callbacks hold this fixture and its tree. The global pointer
    // is cleared before log_ itself is destroyed.
    void TearDown() override {
        page_.reset();
        pane_.DestroyWindow();
        g_logicLog = nullptr;
        InitViewEventBus();
        SkinDialogFixture::TearDown();
    }
    // The thread's locale and the text table move together: 1033 selects table language 1, and
    // another locale, such as 2052, selects 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        texts_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // The map is owned by maps_ and the node by its parent, so the node's map pointer is a plain
    // one. Ids count over the whole tree in order of adding: Finance is Logic.SD.1, its children 2
    // to 4, Web shop 5 and Mail 6. The returned pointer survives later additions, because the
    // vector moves only the owning pointers.
    CLogicTopoTree* Add(CLogicTopoTree& parent, const char* label) {
        auto map = std::make_unique<CLogicMap>();
        map->m_strLabel = label;
        map->m_strId = std::string("Logic.SD.") + std::to_string(maps_.size() + 1);
        auto node = std::make_unique<CLogicTopoTree>();
        node->m_pMap = map.get();
        maps_.push_back(std::move(map));
        parent.m_children.push_back(std::move(node));
        return parent.m_children.back().get();
    }
    // Looks at the top level only: "Mail" is found, while "Payroll", a child of Finance, gives
    // null.
    CLogicTopoTree* Node(const char* label) {
        for (auto& child : root_.m_children)
            if (child->m_pMap->m_strLabel == label) return child.get();
        return nullptr;
    }
    // The page as the centre frame shows it; the tree's select stays the console's (a message
    // sent to the views pane), its commands are recorded.
    HqLogicTpMngVw& Page() {
        // This destroys the page of an earlier call, so a reference returned before must not be
        // used again.
        page_ = std::make_unique<HqLogicTpMngVw>();
        // The callbacks are in place before the window is created and before ReapplyTab, which
        // fills the list from this root.
        page_->m_root = [this] { return &root_; };
        page_->m_notice = [this](const std::string& text, const std::string&, int type) {
            EXPECT_EQ(type, MB_OKCANCEL);
            log_.push_back("ask " + text);
            // Read when the question is asked, so a test can change the answer between two
            // commands on the same page.
            return answer_;
        };
        page_->m_tree.open = [this](CLogicTopoTree* n) {
            log_.push_back("open " + n->m_pMap->m_strLabel);
        };
        page_->m_tree.remove = [this](CLogicTopoTree* n) {
            log_.push_back("remove " + n->m_pMap->m_strLabel);
        };
        page_->m_tree.newGroup = [this](CLogicTopoTree* n) {
            log_.push_back("new group " + n->m_pMap->m_strLabel);
        };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 420),
                                    nullptr, 0));
        page_->ReapplyTab();
        display_->PumpUntilIdle();
        // Whatever creation and the first fill logged is dropped here.
        log_.clear();
        return *page_;
    }
    static std::vector<std::string> Rows(CDSListCtrl& list) {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back(list.GetItemText(row, 0).str() + "|" + list.GetItemText(row, 1).str());
        return rows;
    }
    // The list keeps earlier selections, so every row is cleared first; an empty vector thus
    // leaves nothing selected.
    static void Select(CDSListCtrl& list, std::vector<int> rows) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::string Text(unsigned id) { return texts_.LoadText(static_cast<int>(id)); }

    LogicTextHost texts_;
    LogicPaneRecorder pane_;
    CLogicTopoTree root_;
    std::vector<std::unique_ptr<CLogicMap>> maps_;
    CLogicTopoTree* finance_ = nullptr;
    std::unique_ptr<HqLogicTpMngVw> page_;
    std::vector<std::string> log_;
    unsigned answer_ = IDOK;
};

using Lines = std::vector<std::string>;

TEST_F(LogicMngViewTest, FilledOnceThenKeptInStepByTheTreesNotices) {
    HqLogicTpMngVw& page = Page();
    EXPECT_TRUE(page.Filled());
    EXPECT_EQ(Rows(page.List()), (Lines{"Finance|3", "Web shop|0", "Mail|0"}));
    page.ReapplyTab();  // shown again: not filled twice
    EXPECT_EQ(page.List().GetItemCount(), 3);

    // Never put into the tree or the list: a removal notice carrying its address has to leave the
    // rows alone.
    CLogicTopoTree stranger;
    struct Case {
        WPARAM what;
        CLogicTopoTree* node;
        Lines rows;
    };
    // Both maps join the tree before any notice is sent. The first case shows that this alone adds
    // no row: Finance goes from 3 to 4 by its own notice while Storage is still missing.
    Add(*finance_, "Tax");
    CLogicTopoTree* added = Add(root_, "Storage");
    // The cases run on one page and build on each other, so their order matters. A null node and
    // the unknown code 7 must change nothing.
    const Case cases[] = {
        {HqLogicTpMngVw::kMapRenamed, finance_, {"Finance|4", "Web shop|0", "Mail|0"}},
        {HqLogicTpMngVw::kMapAdded, added, {"Finance|4", "Web shop|0", "Mail|0", "Storage|0"}},
        {HqLogicTpMngVw::kMapRemoved,
         &stranger,
         {"Finance|4", "Web shop|0", "Mail|0", "Storage|0"}},
        {HqLogicTpMngVw::kMapRenamed, nullptr, {"Finance|4", "Web shop|0", "Mail|0", "Storage|0"}},
        {7, finance_, {"Finance|4", "Web shop|0", "Mail|0", "Storage|0"}},
        {HqLogicTpMngVw::kMapRemoved, Node("Web shop"), {"Finance|4", "Mail|0", "Storage|0"}},
    };
    for (const Case& c : cases) {
        // Sent, not posted, so the page has handled the notice by the time the rows are read.
        page.SendMessage(HqLogicTpMngVw::kMapChangedMessage, c.what,
                         reinterpret_cast<LPARAM>(c.node));
        EXPECT_EQ(Rows(page.List()), c.rows) << c.what;
    }
}

TEST_F(LogicMngViewTest, DeleteSelectsEachMapBeforeItsDeleteAndKeepsRowsTillTheTreeRemovesThem) {
    HqLogicTpMngVw& page = Page();
    Select(page.List(), {});
    page.SendMessage(WM_COMMAND, HqLogicTpMngVw::kDeleteCommand, 0);
    EXPECT_TRUE(log_.empty()) << "nothing selected: no question";

    Select(page.List(), {0, 2});
    answer_ = IDCANCEL;
    page.SendMessage(WM_COMMAND, HqLogicTpMngVw::kDeleteCommand, 0);
    // The question is the only line: after a cancel no map is selected in the tree and none is
    // removed.
    EXPECT_EQ(log_, Lines{"ask " + Text(HqLogicTpMngVw::kDeleteQuestion)});

    log_.clear();
    answer_ = IDOK;
    page.SendMessage(WM_COMMAND, HqLogicTpMngVw::kDeleteCommand, 0);
    // One question; the last selected first; each selection done (sent) before its delete.
    EXPECT_EQ(log_, (Lines{"ask " + Text(HqLogicTpMngVw::kDeleteQuestion), "select Mail",
                           "remove Mail", "select Finance", "remove Finance"}));
    // The recorder removes nothing from the tree, so all three rows must still be there; the
    // command itself drops none.
    EXPECT_EQ(page.List().GetItemCount(), 3);
    // The tree removed Finance; the server kept Mail, which keeps its row.
    page.SendMessage(HqLogicTpMngVw::kMapChangedMessage, HqLogicTpMngVw::kMapRemoved,
                     reinterpret_cast<LPARAM>(finance_));
    EXPECT_EQ(Rows(page.List()), (Lines{"Web shop|0", "Mail|0"}));
}

TEST_F(LogicMngViewTest, EditAndNewGroupRunTheTreesCommandsOnTheFirstSelectedMap) {
    struct Case {
        UINT command;
        std::vector<int> selected;
        Lines log;
    };
    // With rows 1 and 2 selected only Web shop is acted on. Without a selection the log stays
    // empty, so not even a select is sent.
    const Case cases[] = {
        {HqLogicTpMngVw::kEditCommand, {1, 2}, {"select Web shop", "open Web shop"}},
        {HqLogicTpMngVw::kNewGroupCommand, {0}, {"select Finance", "new group Finance"}},
        {HqLogicTpMngVw::kEditCommand, {}, {}},
        {HqLogicTpMngVw::kNewGroupCommand, {}, {}},
    };
    HqLogicTpMngVw& page = Page();
    for (const Case& c : cases) {
        log_.clear();
        Select(page.List(), c.selected);
        page.SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(log_, c.log) << c.command;
    }
    // After the editor had the map, the row shows what the map is now.
    finance_->m_pMap->m_strLabel = "Finance and tax";
    Add(*finance_, "Tax");
    Select(page.List(), {0});
    // The label and the child count changed without a notice, so it is this command that brings
    // the row from "Finance|3" to "Finance and tax|4".
    page.SendMessage(WM_COMMAND, HqLogicTpMngVw::kEditCommand, 0);
    EXPECT_EQ(Rows(page.List())[0], "Finance and tax|4");
}

TEST_F(LogicMngViewTest, TheConsolesOpenShowsTheEditorWithTheMap) {
    HqLogicTpMngVw& page = Page();
    // The recorders give way to the console's own commands, so the open now shows up in the log as
    // an event of the view bus.
    page.m_tree = HqLogicTpMngVw::ConsoleTreeCommands();
    Select(page.List(), {2});
    page.SendMessage(WM_COMMAND, HqLogicTpMngVw::kEditCommand, 0);
    EXPECT_EQ(log_, (Lines{"select Mail", "show 111 Mail"}));
    log_.clear();
    page.UpdateToolbarForTab();
    // The line holds the bar's source code 58, its key and the sender code 7, in the order
    // RecordLogicEvent writes them.
    EXPECT_EQ(log_, Lines{"bar 58 TOOL_MENU_LOGICMNG from 7"});
}

TEST_F(LogicMngViewTest, TheRowMenuOffersEditAndDelete) {
    DSMenuItem* menu = HqLogicTpMngVw::BuildRowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->szCaption, "TOOL_ALLDEVICE_VIEW");
    // Fatal on a mismatch, because the loop below reads items 0 and 1 without checking that they
    // exist.
    ASSERT_EQ(vorn::PtrArrayGetCount(menu->pSubItems), 2);
    const std::pair<int, std::string> entries[] = {{HqLogicTpMngVw::kEditCommand, "ICON_EDIT"},
                                                   {HqLogicTpMngVw::kDeleteCommand, "ICON_DELETE"}};
    // Runs parallel to entries: index 0 is edit and index 1 is delete in both arrays.
    const unsigned texts[] = {HqLogicTpMngVw::kEditText, HqLogicTpMngVw::kDeleteText};
    for (int i = 0; i < 2; ++i) {
        const auto* item = static_cast<const DSMenuItem*>(vorn::PtrArrayGet(menu->pSubItems, i));
        EXPECT_EQ(item->nCommandId, entries[i].first);
        EXPECT_EQ(std::string(item->szIconKey), entries[i].second);
        EXPECT_EQ(std::string(item->szCaption), Text(texts[i]));
    }
    // The test owns the built menu and frees it only after the last read of its items.
    FreeDSMenuItem(menu);
}

TEST_F(LogicMngViewTest, PicturesInEnglishAndChinese) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        // The language is set before the page is made, so that page and title are both built under
        // it.
        UseLanguage(locale);
        HqLogicTpMngVw& page = Page();
        page.SetTitleText(Text(33709).c_str());
        RECT row{};
        ASSERT_TRUE(page.List().GetItemRect(0, row));
        // An eighth of the sum of the edges lies well to the left: a row from 0 to 760 gives x =
        // 95. The height is the row's middle.
        POINT at{(row.left + row.right) / 8, (row.top + row.bottom) / 2};
        ::ClientToScreen(page.List().m_hWnd, &at);
        display_->Click(at.x, at.y);  // the operator presses the first row
        display_->PumpUntilIdle();
        // The press gives exactly one line: it selects the map but does not open it.
        EXPECT_EQ(log_, Lines{"select Finance"}) << "the press selects the map in the tree";
        Shot(std::string("logic_list_") + (locale == 1033 ? "en" : "zh"));
        // The page is closed before the next round changes the language.
        page_.reset();
    }
}

}  // namespace hq_logic_tp_mng_vw_test
