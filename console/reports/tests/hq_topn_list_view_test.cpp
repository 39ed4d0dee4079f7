// The TopN list page: its rows of the reports tree's collection (filled once), the add and edit
// of definitions with what the tree and the report page are told, the delete of selected rows
// bottom up (the report page before the tree), and the bar's items by the user's right.
#include "console/reports/topn/hq_topn_list_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/reports/topn/topn_collection.h"
#include "console/reports/topn/topn_data.h"
#include "skin/controls/ds_menu_item.h"
#include "topn_pages_fixture.h"

namespace topn_list_view_test {

// A window at a view code keeping the private messages that reach it.
class Listener : public CWnd {
public:
    // Messages in order of arrival, each as number and lParam. The wParam is dropped, so the tests
    // can compare whole vectors.
    std::vector<std::pair<UINT, LPARAM>> got;

protected:
    // Takes numbers 2200 to 2299 for itself and answers 0. The others go on to CWnd, which the
    // window still needs for its creation and destruction.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= 2200 && message < 2300) {
            // Noted before the tree's Take below: from then on the pointer kept here may be stale
            // and serves only as a number to compare.
            got.emplace_back(message, lParam);
            // The tree frees a definition to delete, as the reports tree does.
            if (message == 2226 && freeOnDelete && collection != nullptr)
                collection->Take(reinterpret_cast<CTopNData*>(lParam)->m_nId);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

public:
    // Off by default, so a delete message is merely recorded. It has an effect only together with
    // a collection.
    bool freeOnDelete = false;
    // Not owned. SetUp gives it to the tree listener alone, so the report listener never takes a
    // definition out.
    CTopNCollection* collection = nullptr;
};

// Puts the page between two listeners, the tree at view code 9 and the report page at 47. The
// page's hooks read rights_, storeAnswer_ and answer_ when they are called, so a test can change
// an answer without making a new page.
class TopNListViewTest : public topn_pages_test::TopNPagesTest {
protected:
    void SetUp() override {
        TopNPagesTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        InitViewEventBus();
        for (Listener* l : {&tree_, &report_})
            ASSERT_TRUE(l->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        // Registration needs live handles, so it follows the creation of both windows.
        RegisterViewWindow(9, tree_.m_hWnd);
        RegisterViewWindow(47, report_.m_hWnd);
        tree_.collection = &collection_;
        for (int n : {1, 2, 3}) {
            // The last two arguments become the last two cells of a row. For n = 1 that is order 1
            // and count 6, for n = 2 order 0 and count 7, for n = 3 order 0 and count 8.
            auto d = Definition(n == 2 ? "GoodRadio" : "PageProbe", n == 3 ? "gone" : "load",
                                n == 1 ? 1 : 0, 5 + n);
            d->m_nId = n;
            d->m_strLabel = "Definition " + std::to_string(n);
            // Stands for no stored calculation; the row then shows an empty cell in column 3.
            if (n == 3) d->m_nCalType = -1;
            collection_.Add(std::move(d));
        }
    }
    // The page goes first, while the fixture its hooks point into and the definitions behind its
    // rows still exist. The listeners' windows are destroyed here because member destructors run
    // only after the base teardown.
    void TearDown() override {
        page_.reset();
        InitViewEventBus();
        tree_.DestroyWindow();
        report_.DestroyWindow();
        ReleaseCommandBars();
        TopNPagesTest::TearDown();
    }
    // Replaces any earlier page, so a reference from a previous call is dead afterwards. The hooks
    // are set before CreateEx, so they are in place for whatever the window does while it is
    // created.
    CHqTopNListView& Page() {
        page_ = std::make_unique<CHqTopNListView>();
        page_->m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
        page_->m_canUseReports = [this] { return rights_; };
        page_->m_log = [this](int type, const std::string& label) {
            logs_.push_back(std::to_string(type) + " " + label);
        };
        // Gives the definition an id outside the fixture's 1 to 3, and does so even when the
        // answer is a refusal.
        page_->m_store = [this](CTopNData& d) {
            d.m_nId = 9;
            return storeAnswer_;
        };
        page_->m_save = [this](CTopNData&) { return storeAnswer_; };
        // EXPECT rather than ASSERT, because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 800),
                                    nullptr, 0));
        display->PumpUntilIdle();
        return *page_;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < 6; ++c) cells.push_back(page_->List().GetItemText(row, c).GetString());
        return cells;
    }
    // A missing item counts as not enabled, as does one with either of the two lowest bits set:
    // states 1, 2 and 3 give false, 0 and 4 give true.
    static bool ItemEnabled(int position) {
        const DSMenuItem* item = FindCommandBarItem(CHqTopNListView::kBarKey, position);
        return item != nullptr && (item->nState & 3) == 0;
    }

    CTopNCollection collection_;
    Listener tree_;
    Listener report_;
    std::unique_ptr<CHqTopNListView> page_;
    std::vector<std::string> notices_, logs_;
    bool rights_ = true;
    bool storeAnswer_ = true;
    // What the notice box returns: 1 lets a delete go ahead, 7 stops it.
    int answer_ = 1;
};

TEST_F(TopNListViewTest, TheRowsAreFilledOnceFromTheCollection) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        // Chosen before the page is made, so that the page and the expected texts from host_ use
        // the same language.
        UseLanguage(language);
        CHqTopNListView& page = Page();
        page.SendMessage(CHqTopNListView::kFillMessage, 0, reinterpret_cast<LPARAM>(&collection_));
        ASSERT_EQ(page.List().GetItemCount(), 3);
        EXPECT_EQ(Row(0),
                  (std::vector<std::string>{"Definition 1", "Service probe", "Load(%)",
                                            host_.LoadText(33361), host_.LoadText(34452), "6"}));
        // The value cell is empty although this definition also carries "load": for GoodRadio the
        // row shows no value name.
        EXPECT_EQ(Row(1),
                  (std::vector<std::string>{"Definition 2", host_.LoadText(33310), "",
                                            host_.LoadText(33361), host_.LoadText(33424), "7"}));
        // A value the plug-in no longer has, and no calculation stored: empty cells.
        EXPECT_EQ(Row(2)[2], "");
        EXPECT_EQ(Row(2)[3], "");
        // Only add is enabled after the fill.
        EXPECT_TRUE(ItemEnabled(0));
        EXPECT_FALSE(ItemEnabled(1));
        EXPECT_FALSE(ItemEnabled(2));
        Picture(language == 1033 ? "topn_list_view_en" : "topn_list_view_zh");

        // One definition tells the outcomes apart: a fill that replaced would leave 1 row, one
        // that appended would leave 4.
        CTopNCollection other;
        other.Add(std::make_unique<CTopNData>());
        page.SendMessage(CHqTopNListView::kFillMessage, 0, reinterpret_cast<LPARAM>(&other));
        EXPECT_EQ(page.List().GetItemCount(), 3) << "a second fill changes nothing";
        // Ends the page while both collections it was sent are still alive; the local one goes at
        // the end of this pass.
        page_.reset();
    }
}

TEST_F(TopNListViewTest, WithoutTheReportRightNothingIsEnabled) {
    rights_ = false;
    CHqTopNListView& page = Page();
    page.SendMessage(CHqTopNListView::kFillMessage, 0, reinterpret_cast<LPARAM>(&collection_));
    page.ClickRow(0);
    for (int position : {0, 1, 2}) EXPECT_FALSE(ItemEnabled(position)) << position;
    // The right is asked for again on a click, so choosing another row is enough to enable edit
    // and delete, with no second fill.
    rights_ = true;
    page.ClickRow(1);
    EXPECT_TRUE(ItemEnabled(1));
    EXPECT_TRUE(ItemEnabled(2));
    EXPECT_EQ(page.SelectedRow(), 1);
}

TEST_F(TopNListViewTest, AddAndEditTellTheTreeAndTheReportPage) {
    CHqTopNListView& page = Page();
    page.SendMessage(CHqTopNListView::kFillMessage, 0, reinterpret_cast<LPARAM>(&collection_));
    // Adding hands back a new object through the reference; editing changes the caller's object in
    // place.
    page.m_runDialog = [](bool add, CTopNData*& definition) -> INT_PTR {
        if (add) definition = new CTopNData;
        definition->m_strLabel = add ? "Made" : "Edited";
        definition->m_strPluginName = "GoodRadio";
        definition->m_nCount = 3;
        return IDOK;
    };
    // A refused store keeps nothing and tells nobody.
    storeAnswer_ = false;
    page.SendMessage(WM_COMMAND, CHqTopNListView::kCmdAdd, 0);
    EXPECT_EQ(notices_, std::vector<std::string>{host_.LoadText(34221)});
    EXPECT_TRUE(tree_.got.empty());
    EXPECT_EQ(page.List().GetItemCount(), 3);

    storeAnswer_ = true;
    page.SendMessage(WM_COMMAND, CHqTopNListView::kCmdAdd, 0);
    ASSERT_EQ(tree_.got.size(), 1u);
    EXPECT_EQ(tree_.got[0].first, 2224u);
    // The listener only records the pointer and nothing puts it in the collection, so the test
    // takes over the ownership.
    std::unique_ptr<CTopNData> made(reinterpret_cast<CTopNData*>(tree_.got[0].second));
    EXPECT_EQ(made->m_strLabel, "Made");
    EXPECT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(logs_, std::vector<std::string>{"71 Made"});

    tree_.got.clear();
    // Id 2 sits in row 1, since the rows follow the ids from row 0.
    CTopNData* second = collection_.Find(2);
    page.SendMessage(CHqTopNListView::kEditMessage, 0, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(Row(1)[0], "Edited");
    EXPECT_EQ(tree_.got,
              (std::vector<std::pair<UINT, LPARAM>>{{2225u, reinterpret_cast<LPARAM>(second)}}));
    // This list was never cleared after the add, so its single entry also shows that adding sent
    // the report page nothing.
    EXPECT_EQ(report_.got,
              (std::vector<std::pair<UINT, LPARAM>>{{2227u, reinterpret_cast<LPARAM>(second)}}));
    EXPECT_EQ(logs_.back(), "72 Edited");
    // The rows go before the made definition is freed.
    page.RemoveDefinitionRow(made.get());
}

TEST_F(TopNListViewTest, AnEditedRowTakesThePluginLabelFromTheServer) {
    CHqTopNListView& page = Page();
    page.SendMessage(CHqTopNListView::kFillMessage, 0, reinterpret_cast<LPARAM>(&collection_));
    ASSERT_EQ(page.List().GetItemCount(), 3);
    // Filled rows read the local tree file.
    EXPECT_EQ(Row(0)[1], "Service probe");
    // Leaves the plug-in name alone, so a change in the plug-in cell can come only from the label
    // being read again.
    page.m_runDialog = [](bool, CTopNData*& definition) -> INT_PTR {
        definition->m_strLabel = "Edited";
        return IDOK;
    };
    page.SendMessage(CHqTopNListView::kEditMessage, 0,
                     reinterpret_cast<LPARAM>(collection_.Find(1)));
    EXPECT_EQ(Row(0)[0], "Edited");
    EXPECT_EQ(Row(0)[1], "Service probe (server)");
    EXPECT_EQ(Row(2)[1], "Service probe") << "other rows are not read again";

    // A plug-in the server does not know leaves the cell empty.
    collection_.Find(3)->m_strPluginName = "Unknown";
    page.SendMessage(CHqTopNListView::kEditMessage, 0,
                     reinterpret_cast<LPARAM>(collection_.Find(3)));
    EXPECT_EQ(Row(2)[1], "");
}

TEST_F(TopNListViewTest, DeletingThreeSelectedRowsSendsThreePairsBottomUp) {
    CHqTopNListView& page = Page();
    page.SendMessage(CHqTopNListView::kFillMessage, 0, reinterpret_cast<LPARAM>(&collection_));
    std::vector<LPARAM> definitions;
    // The pointers are collected now because the rows they are read from are gone after the
    // delete.
    for (int row = 0; row < 3; ++row) {
        page.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        definitions.push_back(reinterpret_cast<LPARAM>(page.RowDefinition(row)));
    }
    tree_.freeOnDelete = true;
    answer_ = 7;  // No: nothing happens
    page.SendMessage(WM_COMMAND, CHqTopNListView::kCmdDelete, 0);
    EXPECT_EQ(page.List().GetItemCount(), 3);
    answer_ = 1;
    // The rows are not selected again: the selection has survived the refused delete.
    page.SendMessage(WM_COMMAND, CHqTopNListView::kCmdDelete, 0);
    EXPECT_EQ(page.List().GetItemCount(), 0);
    // Rows 2, 1, 0. Going upwards, removing a row leaves the indexes of those still to be deleted
    // unchanged. The definitions are freed by now, so only their addresses are compared.
    const std::vector<std::pair<UINT, LPARAM>> order = {
        {2226u, definitions[2]}, {2226u, definitions[1]}, {2226u, definitions[0]}};
    EXPECT_EQ(report_.got, order);
    EXPECT_EQ(tree_.got, order);
    // Emptied by the tree listener's Take, one definition for each delete message.
    EXPECT_TRUE(collection_.m_map.empty());
    EXPECT_EQ(page.SelectedRow(), -1);
}

}  // namespace topn_list_view_test
