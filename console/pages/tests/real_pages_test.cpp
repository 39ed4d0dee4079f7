/*
 * Opens the page that lists monitor types and the page that shows their reports as real windows,
 * and checks what each displays, sends, logs and enables. A small window is registered under the
 * tree's view code, so what a page sends to the tree lands in a journal that the tests read back.
 * Messages carry the raw address of a type, while the fixture's collection owns it, so a type must
 * outlive its use by a page. Hooks turn questions, log entries, menus, exports and template
 * loading into lambdas over fixture members. Hooks and window registrations have to be in place
 * before the first message that relies on them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "console/common/real_monitor_type_collection.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/report/hq_multi_real_view.h"
#include "console/pages/report/hq_real_report_view.h"
#include "console/pages/report/hq_real_view.h"
#include "platform/list_view.h"
#include "real_report_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace real_report_test {
namespace {

// Stands for the reports tree (window 9): keeps what the pages send it and, when told to,
// answers a delete request as the tree does, with 2121 back to the list page.
class TreeStandIn : public CWnd {
public:
    // Message and lParam in order of arrival; wParam is not kept. An lParam that carries a type is
    // compared as a number here and never followed.
    std::vector<std::pair<UINT, LPARAM>> got;
    // While this is null, a delete request is recorded and nothing comes back to the page.
    HWND answerDeletesTo = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Everything from WM_USER up is swallowed with 0. Lower messages go on to CWnd, which
        // needs them for ordinary window handling.
        if (message >= WM_USER) {
            // Recorded before the answer goes out: the answer runs page code inside this call, and
            // anything the page sent from there would otherwise be journalled ahead of its cause.
            got.emplace_back(message, lParam);
            // SendMessage returns after the page has handled the answer, so the page has dealt
            // with one deletion before its own request returns.
            if (message == CHqRealView::kTypeDeletedMessage && answerDeletesTo != nullptr)
                ::SendMessage(answerDeletesTo, CHqRealView::kTypeDeletedMessage, 0, lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The locals of a test body are destroyed before TearDown runs, so a page held there is gone
// before the tree window and the types it points to.
class RealPagesTest : public RealReportTest {
protected:
    void SetUp() override {
        RealReportTest::SetUp();
        // A fatal failure in SetUp skips the test body, so no test runs without the tree window.
        // The window is created without WS_VISIBLE and so stays off the screenshots.
        ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        RegisterViewWindow(CHqRealView::kReportsTreeCode, tree.m_hWnd);
    }
    void TearDown() override {
        // The codes are cleared before the window is destroyed, so that nothing is routed to a
        // dead handle. The report page's code is cleared here too, because a test that registers
        // it may stop at a failed assertion before its own cleanup.
        RegisterViewWindow(CHqRealView::kReportsTreeCode, nullptr);
        RegisterViewWindow(CHqRealView::kReportPageCode, nullptr);
        // TearDown also runs after a failed SetUp, where the handle may still be null.
        if (tree.m_hWnd != nullptr) tree.DestroyWindow();
        RealReportTest::TearDown();
    }

    // Adds a type for the "ping" plug-in. The param names the output to show: "Latency" leads to
    // the template's "Round trip" with unit "ms". The default scope is the branch office.
    CRealMonitorTypeData* AddType(int id, const char* label, const char* param,
                                  std::list<std::string> scope = {"1.SG.1"}) {
        auto type = std::make_unique<CRealMonitorTypeData>();
        type->m_nId = id;
        type->m_strLabel = label;
        type->m_strPluginName = "ping";
        type->m_strParam = param;
        type->m_scope = std::move(scope);
        // The address is taken before the move, which leaves the unique_ptr null. The collection
        // owns the type, and the returned pointer is for looking at it or changing its fields.
        CRealMonitorTypeData* raw = type.get();
        types.Add(std::move(type));
        return raw;
    }
    // Rows follow the order of adding, so type n lands in row n - 1. Type 3 covers one ping
    // monitor, the one under 1.SG.3, and the "Jitter" of type 4 names no output of the plug-in.
    void AddFourTypes() {
        AddType(1, "Latency of the branch", "Latency");
        AddType(2, "Loss of the branch", "Loss");
        AddType(3, "Status of the head office", "Status", {"1.SG.3"});
        AddType(4, "Everything pinged", "Jitter", {"1"});
    }

    // Sends the list page a notification of list 900 as the list does.
    void Notify(CWnd& page, UINT code, int item) {
        // Fields not set below stay zero. An item of -1 means that the click hit no row.
        NMLISTVIEW record{};
        record.hdr.hwndFrom = ::GetDlgItem(page.m_hWnd, CHqRealView::kListId);
        record.hdr.idFrom = CHqRealView::kListId;
        record.hdr.code = code;
        record.iItem = item;
        // Sent and not posted, so the page has reacted by the time Notify returns.
        page.SendMessage(WM_NOTIFY, CHqRealView::kListId, reinterpret_cast<LPARAM>(&record));
    }
    // Picks one message out of the journal and keeps its order, so that other traffic to the tree
    // does not disturb a comparison.
    std::vector<LPARAM> TreeGot(UINT message) const {
        std::vector<LPARAM> out;
        for (const auto& [m, l] : tree.got)
            if (m == message) out.push_back(l);
        return out;
    }

    CRealMonitorTypeCollection types;
    TreeStandIn tree;
};

// ---- Page 35: up to three reports ----

class MultiRealViewTest : public RealPagesTest {
protected:
    // The callback given to SetViewMade equips each report view the page creates, so it must be
    // set before the first type is shown.
    std::unique_ptr<CHqMultiRealView> MakeMulti() {
        auto page = MakePage<CHqMultiRealView>();
        // Reads mayEdit at each call, so a test can grant or withdraw the right after the page
        // exists.
        page->SetCanUseReports([this] { return mayEdit; });
        page->SetViewMade([this](CHqRealReportView& view) {
            // An empty fetch leaves the values in the document as the test put them.
            view.Hooks().fetch = [](CCommObj&) {};
            view.Hooks().progress = [](std::string_view, LPARAM) {};
            view.Hooks().notice = [this](const std::string& text) { notices.push_back(text); };
            // Notes the title and the row count in place of an export; type 3 gives a text ending
            // in ":1", for its single monitor.
            view.Hooks().exportExcel = [this](const std::string& title, CDSListCtrl& list) {
                notices.push_back(title + ":" + std::to_string(list.GetItemCount()));
            };
        });
        return page;
    }
    bool mayEdit = true;
    // False both for a type without a view and for one whose view is hidden. A test that must tell
    // the two apart also asks ViewOf.
    static bool Shown(CRealMonitorTypeData* type) {
        CHqRealReportView* view = CHqMultiRealView::ViewOf(type);
        return view != nullptr && view->IsWindowVisible();
    }
    std::vector<std::string> notices;
};

TEST_F(MultiRealViewTest, AFourthTypeClosesTheOldestAndIdsAreNeverReused) {
    FillMonitors();
    AddFourTypes();
    auto page = MakeMulti();
    std::vector<int> windowIds, listIds;
    auto open = [&](int id) {
        // Goes through the window message, with the type's address in lParam, so the message route
        // is covered as well as OnShowType.
        page->SendMessage(CHqMultiRealView::kShowTypeMessage, 0,
                          reinterpret_cast<LPARAM>(types.Find(id)));
        CHqRealReportView* view = CHqMultiRealView::ViewOf(types.Find(id));
        // On failure this leaves the lambda and not the test, which is why the lambda returns
        // nothing.
        ASSERT_NE(view, nullptr);
        // The ids are noted while the view exists; the view of type 1 is gone once type 4 has
        // opened.
        windowIds.push_back(view->GetDlgCtrlID());
        listIds.push_back(view->List().GetDlgCtrlID());
    };
    // With 1, 2 and 3 open, showing 4 closes 1 and leaves 2, 3, 4, the oldest in front.
    for (int id : {1, 2, 3, 4}) open(id);
    EXPECT_EQ(page->GetOpenTypes(),
              (std::list<CRealMonitorTypeData*>{types.Find(2), types.Find(3), types.Find(4)}));
    EXPECT_EQ(CHqMultiRealView::ViewOf(types.Find(1)), nullptr);
    EXPECT_TRUE(Shown(types.Find(4)));
    for (int id : {2, 3}) EXPECT_FALSE(Shown(types.Find(id))) << id;
    // The first type opened again gets a new view, and the oldest open one goes.
    open(1);
    EXPECT_EQ(CHqMultiRealView::ViewOf(types.Find(2)), nullptr);
    // Five views were made, for types 1, 2, 3, 4 and 1 again. The second view of type 1 has id
    // 2004 and not its former 2000, and the list ids advance in step.
    EXPECT_EQ(windowIds, (std::vector<int>{2000, 2001, 2002, 2003, 2004}));
    EXPECT_EQ(listIds, (std::vector<int>{1500, 1501, 1502, 1503, 1504}));
    // The view fills the page below its title strip.
    CRect rect;
    CHqMultiRealView::ViewOf(types.Find(1))->GetWindowRect(&rect);
    page->ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(0, 30, ScreenWidth(), ScreenHeight()));
}

TEST_F(MultiRealViewTest, ReopeningAnOpenTypeSwitchesWithoutRebuilding) {
    FillMonitors();
    AddFourTypes();
    auto page = MakeMulti();
    page->OnShowType(types.Find(1));
    CHqRealReportView* first = CHqMultiRealView::ViewOf(types.Find(1));
    ASSERT_NE(first, nullptr);
    // Rows carry the address of their tree node as item data, which is how a monitor's row is
    // found.
    const int row =
        first->List().FindItemByData(reinterpret_cast<LPARAM>(Node("1.SG.1.SD.2.SubMonitor.1")));
    ASSERT_GE(row, 0);
    // Column 5 is the first value column, after five fixed ones. Type 1 shows Latency, the first
    // of the values "7", "0", "ok".
    EXPECT_EQ(std::string(first->List().GetItemText(row, 5).GetString()), "7");
    page->OnShowType(types.Find(2));
    // The document changes while the report of type 2 is in front, so a reread on switching back
    // would show "9".
    SetValues("1.SG.1.SD.2.SubMonitor.1", {"9", "0", "ok"});
    page->OnShowType(types.Find(1));
    // The same view object comes back, so the row number found earlier still holds.
    EXPECT_EQ(CHqMultiRealView::ViewOf(types.Find(1)), first);
    EXPECT_EQ(std::string(first->List().GetItemText(row, 5).GetString()), "7");
    EXPECT_TRUE(Shown(types.Find(1)));
    EXPECT_FALSE(Shown(types.Find(2)));
    EXPECT_EQ(page->GetCurrentType(), types.Find(1));
    // Reopened, the type keeps its place: it is still the oldest.
    EXPECT_EQ(page->GetOpenTypes().front(), types.Find(1));
    // Refresh reads the held values again.
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kRefreshCommand, 0);
    EXPECT_EQ(std::string(first->List().GetItemText(row, 5).GetString()), "9");
}

TEST_F(MultiRealViewTest, DeletingTheCurrentTypeShowsTheOldestRemaining) {
    FillMonitors();
    AddFourTypes();
    auto page = MakeMulti();
    // Leaves type 3 current and the open list as 1, 2, 3.
    for (int id : {1, 2, 3}) page->OnShowType(types.Find(id));
    // A type that is not open changes nothing.
    page->SendMessage(CHqMultiRealView::kTypeDeletedMessage, 0,
                      reinterpret_cast<LPARAM>(types.Find(4)));
    EXPECT_EQ(page->GetOpenTypes().size(), 3u);
    page->SendMessage(CHqMultiRealView::kTypeDeletedMessage, 0,
                      reinterpret_cast<LPARAM>(types.Find(3)));
    EXPECT_EQ(CHqMultiRealView::ViewOf(types.Find(3)), nullptr);
    // The replacement comes from the front of the open list: type 1, and not type 2, which was
    // shown just before type 3.
    EXPECT_EQ(page->GetCurrentType(), types.Find(1));
    EXPECT_TRUE(Shown(types.Find(1)));
    // Deleting an open type that is not shown keeps the current one.
    page->OnTypeDeleted(types.Find(2));
    EXPECT_EQ(page->GetCurrentType(), types.Find(1));
    page->OnTypeDeleted(types.Find(1));
    EXPECT_EQ(page->GetCurrentType(), nullptr);
    EXPECT_TRUE(page->GetOpenTypes().empty());
    // With no report open the commands do nothing but the base's handling.
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kExportExcelCommand, 0);
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kEditCommand, 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(TreeGot(CHqMultiRealView::kTypeChangedMessage).empty());
}

TEST_F(MultiRealViewTest, CommandsGoToTheCurrentReport) {
    FillMonitors();
    AddFourTypes();
    auto page = MakeMulti();
    page->OnShowType(types.Find(3));
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kExportExcelCommand, 0);
    EXPECT_EQ(notices, std::vector<std::string>{Text(34465) + ":1"});
    // The page does not edit the type itself. It sends the tree the type's address, and the same
    // message number coming back tells it that the edit is done.
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kEditCommand, 0);
    EXPECT_EQ(TreeGot(CHqMultiRealView::kTypeChangedMessage),
              std::vector<LPARAM>{reinterpret_cast<LPARAM>(types.Find(3))});
    // After the tree's edit, the title follows the label.
    types.Find(3)->m_strLabel = "Head office status";
    // The lParam is 0, so the new title has to come from the page's current type.
    page->SendMessage(CHqMultiRealView::kTypeChangedMessage, 0, 0);
    EXPECT_EQ(std::string(page->GetTitleText().GetString()), "Head office status");
}

TEST_F(MultiRealViewTest, WithoutTheReportRightTheEditItemIsDisabledAndDoesNothing) {
    FillMonitors();
    AddFourTypes();
    auto page = MakeMulti();
    // Looks the item up anew at each call. A missing item also gives false, so the assertion below
    // first makes sure that it exists.
    auto editEnabled = [] {
        DSMenuItem* item =
            FindCommandBarItem(CHqMultiRealView::kReportBar, CHqMultiRealView::kEditItem);
        return item != nullptr && (item->nState & 3) == 0;
    };
    ASSERT_NE(FindCommandBarItem(CHqMultiRealView::kReportBar, CHqMultiRealView::kEditItem),
              nullptr);
    // The right is withdrawn before the type is shown, because showing a type is what sets the
    // item's state.
    mayEdit = false;
    page->OnShowType(types.Find(3));
    EXPECT_FALSE(editEnabled());
    // The command goes straight to the page, past the disabled item, so the page has to check the
    // right itself.
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kEditCommand, 0);
    EXPECT_TRUE(TreeGot(CHqMultiRealView::kTypeChangedMessage).empty());
    // The other commands still serve a reader.
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kExportExcelCommand, 0);
    EXPECT_EQ(notices, std::vector<std::string>{Text(34465) + ":1"});
    // With the right, showing a type enables the item again.
    mayEdit = true;
    // Type 3 is open already, and showing it again still brings the item up to date.
    page->OnShowType(types.Find(3));
    EXPECT_TRUE(editEnabled());
    page->SendMessage(WM_COMMAND, CHqMultiRealView::kEditCommand, 0);
    EXPECT_EQ(TreeGot(CHqMultiRealView::kTypeChangedMessage).size(), 1u);
}

TEST_F(MultiRealViewTest, ScreenshotsInEnglishAndChinese) {
    for (LCID language : {LCID(1033), LCID(2052)}) {
        UseLanguage(language);
        FillMonitors();
        // The types of the previous pass are freed here, so that Find cannot return them. Their
        // page was destroyed at the end of that pass.
        types.m_types.clear();
        AddFourTypes();
        auto page = MakeMulti();
        // The param of type 4 matches no output, so show-all is set before the type is opened to
        // give the picture its value columns.
        types.Find(4)->m_nShowAllParam = 1;
        page->OnShowType(types.Find(4));
        page->SetTitleText(types.Find(4)->m_strLabel.c_str());
        PageShot(language == 1033 ? "real_report_page35_en" : "real_report_page35_zh");
        page->DestroyWindow();
    }
}

// ---- Page 34: the list of types ----

class RealViewTest : public RealPagesTest {
protected:
    // The hooks are set before Create, so anything the page does while it is being created already
    // uses them.
    std::unique_ptr<CHqRealView> MakeList(bool rights = true) {
        auto page = std::make_unique<CHqRealView>();
        Hooks(*page, rights);
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                 &parent, 34));
        Pump();
        return page;
    }
    void Hooks(CHqRealView& page, bool rights) {
        // Copied into the lambda, so the right is fixed for the life of the page, unlike mayEdit
        // above.
        page.Hooks().canUseReports = [rights] { return rights; };
        // Answers yes to every question and keeps the text, so a test can check how often the user
        // was asked.
        page.Hooks().askYesNo = [this](const std::string& text) {
            questions.push_back(text);
            return true;
        };
        page.Hooks().writeLog = [this](int type, const std::string& label) {
            logs.push_back(std::to_string(type) + " " + label);
        };
        // Differs from the template's label on purpose: "ping (server)" in a cell shows that the
        // label came through this hook, "Ping" that it came from the template file.
        page.Hooks().serverPluginLabel = [](const std::string& plugin, std::string& label) {
            label = plugin + " (server)";
            return true;
        };
        page.Hooks().templatesPending = [this] { return !templatesLoaded.load(); };
        // Waits at most one step and tells whether the templates have loaded. The predicate covers
        // a load that finished before the wait began, as well as spurious wake-ups.
        page.Hooks().waitTemplates = [this](std::chrono::milliseconds step) {
            std::unique_lock<std::mutex> lock(templatesLock);
            return templatesReady.wait_for(lock, step, [this] { return templatesLoaded.load(); });
        };
        page.Hooks().popupMenu = [this](const char* key, POINT) { menus.push_back(key); };
    }
    void LoadTemplates() {
        {
            // The flag changes under the lock. Otherwise a waiter that had just found it false,
            // but was not yet asleep, would miss the notification.
            std::lock_guard<std::mutex> lock(templatesLock);
            templatesLoaded = true;
        }
        templatesReady.notify_all();
    }
    // Pumps until the page's rows no longer show the placeholder (bounded).
    bool WaitForRows(CHqRealView& page) {
        // Pumping lets messages for the page be handled, and the yield gives other threads a turn.
        // After 400 turns the loop gives up, so a page that never fills fails the test instead of
        // hanging it.
        for (int turn = 0; turn < 400 && page.IsWaiting(); ++turn) {
            Pump();
            if (page.IsWaiting()) std::this_thread::yield();
        }
        return !page.IsWaiting();
    }
    // One text per row from the top, so a comparison checks the number and order of the rows too;
    // an empty list gives an empty vector.
    std::vector<std::string> Column(CHqRealView& page, int column) {
        std::vector<std::string> out;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            out.push_back(page.List().GetItemText(row, column).GetString());
        return out;
    }

    // True by default, so pages fill at once; a test of the waiting state clears it before the
    // types are shown. It is atomic because templatesPending reads it without the lock.
    std::atomic<bool> templatesLoaded{true};
    std::mutex templatesLock;
    std::condition_variable templatesReady;
    std::vector<std::string> questions, logs, menus;
};

TEST_F(RealViewTest, FillsOnceWithLabelPluginAndValue) {
    AddFourTypes();
    auto page = MakeList();
    page->SendMessage(CHqRealView::kShowTypesMessage, 0, reinterpret_cast<LPARAM>(&types));
    EXPECT_EQ(Column(*page, 0),
              (std::vector<std::string>{"Latency of the branch", "Loss of the branch",
                                        "Status of the head office", "Everything pinged"}));
    EXPECT_EQ(Column(*page, 1), std::vector<std::string>(4, "Ping"));
    // A unit in parentheses; none for an empty unit; an unknown value leaves the cell empty.
    EXPECT_EQ(Column(*page, 2),
              (std::vector<std::string>{"Round trip(ms)", "Packet loss(%)", "Status", ""}));
    // Added behind the page's back. Showing the same collection again leaves the four rows; a new
    // type gets its row through kTypeAddedMessage.
    AddType(5, "Late", "Loss");
    page->OnShowTypes(&types);
    EXPECT_EQ(page->List().GetItemCount(), 4);
}

TEST_F(RealViewTest, WhileTemplatesLoadAPlaceholderShowsThenTheRows) {
    AddFourTypes();
    templatesLoaded = false;
    auto page = MakeList();
    page->OnShowTypes(&types);
    // The placeholder is an ordinary row, so the item count is 1 while the page waits.
    EXPECT_EQ(Column(*page, 0), std::vector<std::string>{Text(32933)});
    EXPECT_TRUE(page->IsWaiting());
    // While the collection is pending, another 2113 adds nothing.
    page->OnShowTypes(&types);
    EXPECT_EQ(page->List().GetItemCount(), 1);
    LoadTemplates();
    ASSERT_TRUE(WaitForRows(*page));
    // Four rows, not five or eight: the placeholder is gone and the second request was not queued.
    EXPECT_EQ(page->List().GetItemCount(), 4);
    EXPECT_EQ(page->TypeOfRow(0), types.Find(1));
}

TEST_F(RealViewTest, ATemplateFileThatDoesNotOpenLeavesNothingPending) {
    AddFourTypes();
    templatesLoaded = false;
    auto page = MakeList();
    // This handle value means no open file, so the read after the wait has nothing to work on.
    host_.treeFile = reinterpret_cast<void*>(-1);
    page->OnShowTypes(&types);
    LoadTemplates();
    ASSERT_TRUE(WaitForRows(*page));
    // The placeholder is removed on failure too. If the page still counted as waiting, the next
    // request would be ignored.
    EXPECT_EQ(page->List().GetItemCount(), 0);
    // The next 2113, with the file back, fills the list.
    host_.treeFile = tree_->File();
    page->OnShowTypes(&types);
    EXPECT_EQ(page->List().GetItemCount(), 4);
}

TEST_F(RealViewTest, DestroyingThePageStopsItsWaiter) {
    AddFourTypes();
    templatesLoaded = false;
    auto page = MakeList();
    page->OnShowTypes(&types);
    // The templates never load in this test, so the wait cannot end by itself and the destruction
    // below has to end it.
    EXPECT_TRUE(page->IsWaiting());
    page->DestroyWindow();
    // The hooks point into the fixture and die with the page, so no waiter may use them after this
    // line.
    page.reset();
    // Delivers whatever was still queued for the destroyed window. The test passes by getting here
    // without a hang or a crash.
    Pump();
}

TEST_F(RealViewTest, DeletingSelectedRowsAsksTheTreeLastRowFirst) {
    AddFourTypes();
    auto page = MakeList();
    // Needs the window handle, so it follows MakeList. Without it the requests would be recorded
    // and no row would go.
    tree.answerDeletesTo = page->m_hWnd;
    page->OnShowTypes(&types);
    for (int row : {0, 2, 3}) page->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // The rows were selected directly in the list, so the click notification is what makes the
    // page update its tool bar.
    Notify(*page, NM_CLICK, 3);
    EXPECT_TRUE(Enabled(CHqRealView::kListBar, 2));
    page->SendMessage(WM_COMMAND, CHqRealView::kDeleteCommand, 0);
    // One question covers all three rows.
    EXPECT_EQ(questions, std::vector<std::string>{Text(33436)});
    // The rows go in the order 3, 2, 0, which are types 4, 3 and 1. Each answer removes its row at
    // once, and working upwards keeps the remaining row numbers valid.
    EXPECT_EQ(TreeGot(CHqRealView::kTypeDeletedMessage),
              (std::vector<LPARAM>{reinterpret_cast<LPARAM>(types.Find(4)),
                                   reinterpret_cast<LPARAM>(types.Find(3)),
                                   reinterpret_cast<LPARAM>(types.Find(1))}));
    EXPECT_EQ(Column(*page, 0), std::vector<std::string>{"Loss of the branch"});
    // With the selection gone, adding stays possible while editing and deleting are disabled.
    EXPECT_EQ(page->GetSelectedRow(), -1);
    EXPECT_TRUE(Enabled(CHqRealView::kListBar, 0));
    EXPECT_FALSE(Enabled(CHqRealView::kListBar, 1));
    EXPECT_FALSE(Enabled(CHqRealView::kListBar, 2));
    EXPECT_EQ(logs,
              (std::vector<std::string>{"63 Everything pinged", "63 Status of the head office",
                                        "63 Latency of the branch"}));
}

TEST_F(RealViewTest, ToolBarFollowsSelectionAndRights) {
    AddFourTypes();
    struct Case {
        bool rights;
        int item;
        bool add, edit, remove;
    };
    // Adding needs the right alone, editing and deleting need a row as well, and without the right
    // the row makes no difference.
    const Case cases[] = {
        {true, 1, true, true, true},
        {true, -1, true, false, false},
        {false, 1, false, false, false},
        {false, -1, false, false, false},
    };
    for (const Case& c : cases) {
        auto page = MakeList(c.rights);
        page->OnShowTypes(&types);
        Notify(*page, NM_CLICK, c.item);
        EXPECT_EQ(Enabled(CHqRealView::kListBar, 0), c.add) << c.rights << c.item;
        EXPECT_EQ(Enabled(CHqRealView::kListBar, 1), c.edit) << c.rights << c.item;
        EXPECT_EQ(Enabled(CHqRealView::kListBar, 2), c.remove) << c.rights << c.item;
        // A user without the right sends the tree nothing.
        tree.got.clear();
        // Sent directly, so the page has to refuse by itself what its disabled items would have
        // prevented.
        page->SendMessage(WM_COMMAND, CHqRealView::kAddCommand, 0);
        page->SendMessage(WM_COMMAND, CHqRealView::kEditCommand, 0);
        EXPECT_EQ(TreeGot(CHqRealView::kTypeAddedMessage).size(), c.rights ? 1u : 0u);
        EXPECT_EQ(TreeGot(CHqRealView::kTypeChangedMessage).size(),
                  c.rights && c.item >= 0 ? 1u : 0u);
        page->DestroyWindow();
    }
}

TEST_F(RealViewTest, DoubleClickOpensTheReportAndSelectsTheNode) {
    AddFourTypes();
    auto page = MakeList();
    // A second journal window, registered under the report page's code, receives what the list
    // page sends there.
    TreeStandIn report;
    ASSERT_TRUE(report.CreateEx(0, nullptr, "35", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    RegisterViewWindow(CHqRealView::kReportPageCode, report.m_hWnd);
    page->OnShowTypes(&types);
    // Clears what filling the page left behind, so that ShownBars reports the double click alone.
    // Row 1 holds type 2.
    ClearJournals();
    Notify(*page, NM_DBLCLK, 1);
    EXPECT_EQ(node_pages_test::ShownBars(), std::vector<std::string>{CHqRealView::kReportBar});
    // (The page also hears the bus's broadcasts, as every window below code 108 does.)
    auto shown = [&report] {
        std::vector<LPARAM> out;
        for (const auto& [m, l] : report.got)
            if (m == CHqRealView::kShowTypeMessage) out.push_back(l);
        return out;
    };
    EXPECT_EQ(shown(), std::vector<LPARAM>{reinterpret_cast<LPARAM>(types.Find(2))});
    EXPECT_EQ(TreeGot(CHqRealView::kSelectTypeMessage),
              std::vector<LPARAM>{reinterpret_cast<LPARAM>(types.Find(2))});
    // Empty space opens nothing; a right click pops the list's bar up.
    Notify(*page, NM_DBLCLK, -1);
    EXPECT_EQ(shown().size(), 1u);
    Notify(*page, NM_RCLICK, 0);
    EXPECT_EQ(menus, std::vector<std::string>{CHqRealView::kListBar});
    // The window is a local of this test, so its code is cleared before it is destroyed.
    RegisterViewWindow(CHqRealView::kReportPageCode, nullptr);
    report.DestroyWindow();
}

TEST_F(RealViewTest, ChangesFromTheTreeUpdateRowsAndLog) {
    AddFourTypes();
    auto page = MakeList();
    page->OnShowTypes(&types);
    CRealMonitorTypeData* added = AddType(7, "New one", "Loss");
    page->SendMessage(CHqRealView::kTypeAddedMessage, 0, reinterpret_cast<LPARAM>(added));
    EXPECT_EQ(Column(*page, 0).back(), "New one");
    // The type changes first and the message follows, because the page reads the new label from
    // the type.
    added->m_strLabel = "Renamed";
    page->SendMessage(CHqRealView::kTypeChangedMessage, 0, reinterpret_cast<LPARAM>(added));
    EXPECT_EQ(Column(*page, 0).back(), "Renamed");
    // An edited row reads the plug-in's label from the server.
    EXPECT_EQ(Column(*page, 1).back(), "ping (server)");
    // The collection still owns the type after this message, so its address stays good for the
    // second deletion below.
    page->SendMessage(CHqRealView::kTypeDeletedMessage, 0, reinterpret_cast<LPARAM>(added));
    EXPECT_EQ(page->List().GetItemCount(), 4);
    // Null is ignored; a type without a row only logs.
    page->SendMessage(CHqRealView::kTypeChangedMessage, 0, 0);
    page->SendMessage(CHqRealView::kTypeDeletedMessage, 0, reinterpret_cast<LPARAM>(added));
    // The null change left no entry. "63 Renamed" stands twice: once for the deletion that removed
    // the row, and once for the one that found none.
    EXPECT_EQ(logs,
              (std::vector<std::string>{"61 New one", "62 Renamed", "63 Renamed", "63 Renamed"}));
}

TEST_F(RealViewTest, ScreenshotsInEnglishAndChinese) {
    // Added once for both passes, since the labels of the types do not depend on the language.
    AddFourTypes();
    for (LCID language : {LCID(1033), LCID(2052)}) {
        UseLanguage(language);
        auto page = MakeList();
        page->SetTitleText(language == 1033 ? "Real-time statistics" : "实时统计");
        page->OnShowTypes(&types);
        // The notification updates the tool bar and SelectItem marks the row in the list; the
        // picture needs both to agree.
        Notify(*page, NM_CLICK, 1);
        page->List().SelectItem(1);
        PageShot(language == 1033 ? "real_type_list_page34_en" : "real_type_list_page34_zh");
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace real_report_test
