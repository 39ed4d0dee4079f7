// The TopN device list page (121) over the data server in process: its rows of the stored
// definitions (devices covered through a group and a monitor, a sort type without plug-in data),
// an add and an edit through the chooser (the presets in their order), deletes asked once and
// bottom up, a delete the server refuses keeping the row and the definition, and the open on
// page 122 with what the tree hears. Pictures in English and Chinese.
#include "console/reports/topndevice/topn_deivce_mng_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/return.h"
#include "console/frame/command_bar_registry.h"
#include "console/reports/topndevice/hq_topn_device_dlg.h"
#include "console/reports/topndevice/topn_deivce_data.h"
#include "console/reports/topndevice/topn_deivce_detail_view.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/dialog_script_owner.h"
#include "topn_device_fixture.h"

namespace topn_deivce_mng_view_test {

using namespace topn_device_test;

// The reports tree: keeps the private messages that reach it.
class TreeListener : public CWnd {
public:
    // Pairs of wParam and lParam in order of arrival: the first tells what happened (258 for an
    // add, 257 for an edit, 271 for a delete), the second is the address of the definition
    // concerned.
    std::vector<std::pair<WPARAM, LPARAM>> notices;
    std::vector<std::pair<WPARAM, LPARAM>> selects;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The messages are recorded and still passed on, so the window behaves as it would without
        // the listener.
        if (message == CTopnDeivceMngView::kNoticeMessage) notices.emplace_back(wParam, lParam);
        if (message == CTopnDeivceMngView::kSelectMessage) selects.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Puts the list page among the windows it talks to: a listener in the place of the tree, a real
// detail page, and a collection loaded from the data server. The page's questions and its chooser
// run through hooks that the test answers.
class TopNDeviceMngViewTest : public TopNDeviceTest {
protected:
    void SetUp() override {
        TopNDeviceTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(RegisterCommandBars(), 1);
        // The bus is set up before the windows and the handler are registered on it.
        InitViewEventBus();
        ASSERT_TRUE(tree_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        // The page reaches its partners by view code: 9 leads to the tree listener and 122 to the
        // detail page.
        RegisterViewWindow(9, tree_.m_hWnd);
        ASSERT_TRUE(detail_.Create(nullptr, "detail", WS_CHILD, CRect(0, 0, 10, 10), &parent, 122));
        RegisterViewWindow(122, detail_.m_hWnd);
        // The handler captures nothing, so it writes to the static list instead of a member. It
        // records the page code asked for and does not switch any page.
        SetViewEventHandler(kViewEventShowPage, [](HWND, int, int, int, void* data) {
            ShownPages().push_back(static_cast<ShowPageData*>(data)->pageCode);
            return 1;
        });
        // The list is static and outlives a test, so page codes left by an earlier one are dropped
        // here.
        ShownPages().clear();
        ASSERT_TRUE(WithKey([this](void*& key) { return collection_.LoadAll(key); }));
        ASSERT_EQ(collection_.Items().size(), 2u);
        ASSERT_TRUE(page_.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800),
                                 &parent, 121));
        // The page works on the test's own collection, which lets the tests compare the rows with
        // the stored definitions by address.
        page_.m_collection = [this] { return &collection_; };
        page_.m_withKey = [](const std::function<bool(void*&)>& step) { return WithKey(step); };
        // Each question is kept as text, caption and type joined by "|", and answered with
        // answer_: 1 confirms, 2 declines.
        page_.m_notice = [this](const std::string& text, const std::string& caption, int type) {
            notices_.push_back(text + "|" + caption + "|" + std::to_string(type));
            return answer_;
        };
        page_.m_runChooser = [this](HqTopNDeviceDlg& dialog) {
            dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
            // The steps are moved out, so a script serves one dialog; a later chooser without new
            // steps gets an empty script and closes without OK.
            auto steps = std::move(chooserSteps_);
            return RunDialogScriptWith<HqTopNDeviceDlg>(std::move(steps), [&](CWnd& owner) {
                // The script drives the dialog through the owner window it supplies, so the parent
                // must be set before DoModal starts the modal loop.
                dialog.m_pParentWnd = &owner;
                return dialog.DoModal();
            });
        };
    }
    void TearDown() override {
        // The page and the detail window are destroyed first, then the bus is set up afresh, and
        // the tree and the command bars go before the base fixture. The null checks cover a SetUp
        // that stopped early.
        if (page_.m_hWnd != nullptr) page_.DestroyWindow();
        if (detail_.m_hWnd != nullptr) detail_.DestroyWindow();
        InitViewEventBus();
        if (tree_.m_hWnd != nullptr) tree_.DestroyWindow();
        ReleaseCommandBars();
        TopNDeviceTest::TearDown();
    }
    static std::vector<int>& ShownPages() {
        static std::vector<int> pages;
        return pages;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < 7; ++c) cells.push_back(page_.List().GetItemText(row, c).GetString());
        return cells;
    }
    // Makes exactly the given rows selected. A state of 0 under the selected mask clears a row, so
    // an empty list of rows leaves nothing selected.
    void Select(std::initializer_list<int> rows) {
        for (int row = 0; row < page_.List().GetItemCount(); ++row)
            page_.List().SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) page_.List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    static bool ItemEnabled(int position) {
        const DSMenuItem* item = FindCommandBarItem(CTopnDeivceMngView::kBarKey, position);
        // Either of the two low state bits counts as disabled, and so does an item that is not
        // found. The checks that expect true are therefore the ones that prove the item exists.
        return item != nullptr && (item->nState & 3) == 0;
    }
    // Dispatches the thread's queue until it is empty. The page posts its notices to the tree
    // instead of sending them, so a test has to call this before it looks at tree_.
    void PumpPosted() {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
    }
    std::string Text(unsigned id) { return host_.LoadText(static_cast<int>(id)); }

    // Declared before the page, so it is destroyed after it and the page's pointers to definitions
    // do not outlive their owner.
    CTopNDeivceData collection_;
    CTopnDeivceMngView page_;
    CTopNDeivceDetailView detail_;
    TreeListener tree_;
    std::vector<std::function<void(HqTopNDeviceDlg&)>> chooserSteps_;
    std::vector<std::string> notices_, told_;
    int answer_ = 1;
};

TEST_F(TopNDeviceMngViewTest, RowsShowTheStoredDefinitions) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        // The columns take the language of the page's creation.
        page_.DestroyWindow();
        // The hooks belong to the page object, not to its window, so they still work after the
        // window has been created again.
        ASSERT_TRUE(page_.Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800),
                                 &parent, 121));
        ::SendMessage(page_.m_hWnd, CTopnDeivceMngView::kRefreshMessage, 0, 0);
        ASSERT_EQ(page_.List().GetItemCount(), 2);
        // A group of three web servers and the database's processor: 4.
        EXPECT_EQ(Row(0),
                  (std::vector<std::string>{"Busiest web servers", "4", "2", "Processor:Usage",
                                            Text(33361), Text(33868), "5"}));
        // The sort type has no plug-in data: the title and the two counts only; an id the
        // document lacks covers nothing.
        EXPECT_EQ(Row(1),
                  (std::vector<std::string>{"Unknown sort type", "1", "1", "", "", "", ""}));
        // The first command is available with nothing selected, while the next two need a selected
        // row.
        EXPECT_TRUE(ItemEnabled(0));
        EXPECT_FALSE(ItemEnabled(1));
        EXPECT_FALSE(ItemEnabled(2));
        Select({0});
        page_.UpdateCommandBar();
        EXPECT_TRUE(ItemEnabled(1));
        EXPECT_TRUE(ItemEnabled(2));
        // The selection is cleared so that the pictures show plain rows.
        Select({});
        page_.SetTitleText(language == 1033 ? "TopN device reports" : "TopN 设备报表");
        Picture(language == 1033 ? "topn_device_list_en" : "topn_device_list_zh");
    }
}

TEST_F(TopNDeviceMngViewTest, AnAddStoresTheChosenDefinitionAndAnEditKeepsThePresetOrder) {
    page_.Refresh();
    chooserSteps_ = {
        [](HqTopNDeviceDlg& d) {
            CDSTreeCtrl::Node* root = d.m_tree.GetRootItem();
            for (CDSTreeCtrl::Node* item = root->pChild; item != nullptr; item = item->pNext)
                if (std::string(static_cast<TreeData*>(item->pData)->GetId().GetString()) ==
                    kDatabase)
                    d.m_tree.SetCheck(item, TRUE);
            // The ticks were set from code, so the dialog is told of them by hand. The indicator
            // rows follow after this step has returned, which is why ticking them is left to the
            // next step.
            d.OnTreeChecked();
        },
        [](HqTopNDeviceDlg& d) {
            ::SendMessage(d.m_hWnd, WM_COMMAND, HqTopNDeviceDlg::kTickAll, 0);
        },
        [](HqTopNDeviceDlg& d) {
            // Entry 1 is the second ticked indicator, which the test finds again as lstMonitor[1].
            // The count field is left alone, so the definition takes the 20 that the dialog
            // offers.
            d.m_cbSort.SetCurSel(1);
            d.SetDlgItemText(HqTopNDeviceDlg::kTitleEdit, "Database");
            ::SendMessage(d.m_hWnd, WM_COMMAND, HqTopNDeviceDlg::kOk, 0);
        }};
    ::SendMessage(page_.m_hWnd, WM_COMMAND, CTopnDeivceMngView::kCmdAdd, 0);
    ASSERT_EQ(page_.List().GetItemCount(), 3) << (told_.empty() ? "" : told_.front());
    TopNDeviceItem* made = page_.RowDefinition(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->nId, 2) << "the number after the stored maxId";
    EXPECT_EQ(made->lstDeivce, std::vector<std::string>{kDatabase});
    ASSERT_EQ(made->lstMonitor.size(), 2u);
    EXPECT_EQ(made->count, 20);
    EXPECT_EQ(made->sortMonitor->monitorType, "Cpu");
    EXPECT_EQ(made->sortMonitor->returnName, made->lstMonitor[1]->returnName);
    PumpPosted();
    ASSERT_EQ(tree_.notices.size(), 1u);
    EXPECT_EQ(tree_.notices[0], (std::pair<WPARAM, LPARAM>(258, reinterpret_cast<LPARAM>(made))));

    // The edit opens with the indicators at their order numbers, the second one first now.
    std::swap(made->lstMonitor[0], made->lstMonitor[1]);
    // The order numbers are changed along with the places, because the chooser puts its presets at
    // these numbers. The edit must then show the two rows the other way round from how the add
    // offered them.
    made->lstMonitor[0]->order = 0;
    made->lstMonitor[1]->order = 1;
    // The names are copied because OK in the edit may replace the indicators they are read from.
    const std::string first = made->lstMonitor[0]->returnName;
    const std::string second = made->lstMonitor[1]->returnName;
    std::vector<std::string> shown;
    std::string sortShown;
    chooserSteps_ = {[&](HqTopNDeviceDlg& d) {
        for (int row = 0; row < d.m_list.GetItemCount(); ++row)
            shown.push_back(std::string(d.RowReturn(row)->m_strName.GetString()) +
                            (d.m_list.GetCheck(row, 0) == 1 ? "+" : ""));
        sortShown = d.m_cbSort.GetText().GetString();
        d.SetDlgItemText(HqTopNDeviceDlg::kCountEdit, "4");
        ::SendMessage(d.m_hWnd, WM_COMMAND, HqTopNDeviceDlg::kOk, 0);
    }};
    Select({2});
    ::SendMessage(page_.m_hWnd, WM_COMMAND, CTopnDeivceMngView::kCmdEdit, 0);
    EXPECT_EQ(shown, (std::vector<std::string>{first + "+", second + "+"}));
    EXPECT_EQ(sortShown.substr(0, 10), "Processor-");
    // Read through the pointer taken after the add: the edit changes the same object, so addresses
    // that the tree keeps stay valid.
    EXPECT_EQ(made->count, 4);
    EXPECT_EQ(made->lstMonitor[0]->returnName, first);
    EXPECT_EQ(Row(2)[6], "4");
    PumpPosted();
    // The listener keeps everything it has heard, so the edit's notice is the second after the
    // add's.
    ASSERT_EQ(tree_.notices.size(), 2u);
    EXPECT_EQ(tree_.notices[1].first, 257u);

    // A cancelled add adds nothing.
    chooserSteps_ = {};
    // No step presses OK, so the dialog ends unconfirmed, and the null result has to leave the
    // collection as it was.
    EXPECT_EQ(page_.AddDefinition(true), nullptr);
    EXPECT_EQ(collection_.Items().size(), 3u);
}

TEST_F(TopNDeviceMngViewTest, DeletesAskOnceGoBottomUpAndARefusedOneKeepsRowAndDefinition) {
    page_.Refresh();
    answer_ = 2;
    Select({0, 1});
    ::SendMessage(page_.m_hWnd, WM_COMMAND, CTopnDeivceMngView::kCmdDelete, 0);
    EXPECT_EQ(page_.List().GetItemCount(), 2) << "not confirmed";

    answer_ = 1;
    standins::Fault refuse;
    // From here the server answers operation 8 with status 7, which makes the delete below fail on
    // the server's side.
    refuse.kind = standins::FaultKind::ForceStatus;
    refuse.status = 7;
    refuse.count = 0;
    refuse.operation = 8;
    server_->InjectFault(refuse);
    TopNDeviceItem* kept = page_.RowDefinition(1);
    // The detail page shows the definition during the refused delete, so the test can see that the
    // page lets go of it after the server has agreed and not before.
    detail_.ShowDefinition(kept);
    EXPECT_EQ(::SendMessage(page_.m_hWnd, CTopnDeivceMngView::kDeleteMessage, 0,
                            reinterpret_cast<LPARAM>(kept)),
              0);
    // A refused delete must leave all four holders in step: the list row, the collection, the
    // object itself and the detail page.
    ASSERT_EQ(page_.List().GetItemCount(), 2);
    EXPECT_EQ(page_.RowDefinition(1), kept);
    EXPECT_EQ(collection_.Find(1), kept);
    EXPECT_EQ(kept->title, "Unknown sort type") << "still alive";
    EXPECT_EQ(detail_.Definition(), kept);

    server_->ClearFaults();
    auto third = std::make_unique<TopNDeviceItem>();
    third->title = "Third";
    // Stored through the collection and not the page, so the tree hears nothing of it and the
    // notices counted below come from deletes.
    ASSERT_TRUE(WithKey([&](void*& key) { return collection_.AddNew(third, key); }));
    page_.Refresh();
    ASSERT_EQ(page_.List().GetItemCount(), 3);
    // The addresses are noted before the delete and afterwards compared as numbers; the objects
    // behind them are gone by then.
    const TopNDeviceItem* last = page_.RowDefinition(2);
    const TopNDeviceItem* first = page_.RowDefinition(0);
    notices_.clear();
    Select({0, 1, 2});
    ::SendMessage(page_.m_hWnd, WM_COMMAND, CTopnDeivceMngView::kCmdDelete, 0);
    // Three selected rows bring up a single question.
    EXPECT_EQ(notices_, std::vector<std::string>{Text(34343) + "|" + Text(199) + "|1"});
    EXPECT_EQ(page_.List().GetItemCount(), 0);
    EXPECT_TRUE(collection_.Items().empty());
    EXPECT_EQ(detail_.Definition(), nullptr) << "page 122 let go of it before it was freed";
    PumpPosted();
    // Three notices for three deleted rows. The queue was not pumped after the refused delete, so
    // a notice posted by that one would turn up here as a fourth.
    ASSERT_EQ(tree_.notices.size(), 3u);
    for (const auto& notice : tree_.notices) EXPECT_EQ(notice.first, 271u);
    // Rows are removed from the last to the first, because removing row 2 leaves rows 0 and 1 at
    // their indexes, while removing row 0 first would shift the others.
    EXPECT_EQ(tree_.notices[0].second, reinterpret_cast<LPARAM>(last)) << "bottom up";
    EXPECT_EQ(tree_.notices[1].second, reinterpret_cast<LPARAM>(kept));
    EXPECT_EQ(tree_.notices[2].second, reinterpret_cast<LPARAM>(first));
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key, 8), 1);
    // The key is looked up on the server itself: the definitions have to be gone there too, not
    // just from the list and the collection.
    EXPECT_NE(ReopenSubKey(key, "TopnDevcie\\TopN0", 8), 1);
    CloseCTHandle(key);
}

TEST_F(TopNDeviceMngViewTest, ADoubleClickOpensTheDefinitionOnTheDetailPage) {
    page_.Refresh();
    Select({0});
    // The notification is filled in by hand as the list control would send it. Its header is the
    // first member, so the address serves a handler that expects either type.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page_.List().m_hWnd;
    click.hdr.idFrom = CTopnDeivceMngView::kListId;
    click.hdr.code = NM_DBLCLK;
    click.iItem = 0;
    ::SendMessage(page_.m_hWnd, WM_NOTIFY, CTopnDeivceMngView::kListId,
                  reinterpret_cast<LPARAM>(&click));
    TopNDeviceItem* opened = page_.RowDefinition(0);
    EXPECT_EQ(ShownPages(), std::vector<int>{122});
    EXPECT_EQ(detail_.Definition(), opened);
    PumpPosted();
    ASSERT_EQ(tree_.selects.size(), 1u);
    // The open is posted to the tree as a select message with 3 and the definition, apart from the
    // notices about changes.
    EXPECT_EQ(tree_.selects[0], (std::pair<WPARAM, LPARAM>(3, reinterpret_cast<LPARAM>(opened))));
    // The tree's edit and delete of a null definition do nothing.
    EXPECT_EQ(::SendMessage(page_.m_hWnd, CTopnDeivceMngView::kEditMessage, 0, 0), 0);
    EXPECT_EQ(::SendMessage(page_.m_hWnd, CTopnDeivceMngView::kDeleteMessage, 0, 0), 0);
    // With a null definition the page must return before it asks its delete question.
    EXPECT_TRUE(notices_.empty());
}

}  // namespace topn_deivce_mng_view_test
