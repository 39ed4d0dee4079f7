// The hand-tailored view page on the headless desktop with recording chart panes: the panes a
// build makes and the records they get, the load timer's period, loaders that never overlap and
// are stopped before their panes go, charts added, edited and removed stored first, the save
// (a refusal keeps the changes), the view going away, the pane menu (the chart kinds under
// their sub-menu, chosen from it), and pictures of layout 4 and of the open menu.
#include "console/pages/view/hq_multi_monitor_view.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/core/handtailor.h"
#include "console/frame/chart_loader.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_empty_pane.h"
#include "console/frame/menu_wnd.h"
#include "console/frame/my_view_chart_pane.h"
#include "console/frame/pane_factory.h"
#include "node_pages_fixture.h"

namespace multi_monitor_test {
namespace {

// Holds every load until the test lets them go.
struct LoadHold {
    // Guards all the fields below, which are written by loader threads and read by the test
    // thread.
    std::mutex lock;
    // The _any kind is needed because its wait takes a stop token; the plain condition variable
    // has no such wait.
    std::condition_variable_any changed;
    bool open = false;
    int running = 0;
    // The highest number of loads that were inside Pass at the same time. With two charted panes
    // on show it may reach 2; a higher number would mean that a pane started a load while its last
    // one was still going.
    int most = 0;
    int started = 0;
    // Waits (bounded) until `n` loads have come in.
    bool WaitStarted(int n) {
        // Gives false after ten seconds instead of hanging the test run. The count is a total and
        // does not fall when loads end, so loads that have already finished are counted too.
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(10), [&] { return started >= n; });
    }
    // The body of a load, run on the loader's thread. It counts itself in, wakes WaitStarted, and
    // then waits until the hold is opened or its own stop token fires. Without the stop token a
    // pane could not end its load while the hold is shut. Either way out takes it off `running`
    // again.
    void Pass(std::stop_token stop) {
        std::unique_lock<std::mutex> guard(lock);
        ++running;
        most = std::max(most, running);
        ++started;
        changed.notify_all();
        changed.wait(guard, stop, [&] { return open; });
        --running;
    }
    // The hold stays open afterwards, so later loads run straight through until a test or SetUp
    // shuts it again.
    void Open() {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
        changed.notify_all();
    }
};

// One hold for the whole program, because the panes are made by the page through a plain function
// and have no way to reach the fixture.
LoadHold& Hold() {
    static LoadHold hold;
    return hold;
}

// What the panes report about themselves, and the answers their dialog is to give. It lives
// outside the panes so that it can still be read after the page has destroyed them.
struct ChartJournal {
    int made = 0;
    int destroyedWhileLoading = 0;
    std::vector<int> dialogWindows;
    std::vector<LPARAM> kinds;
    bool dialogOk = false;
    CHandtaillor dialogValues;
};

ChartJournal& Charts() {
    static ChartJournal journal;
    return journal;
}

// A chart pane that records what the page asks of it.
class RecordingChartPane : public CHqEmptyPane, public CMyViewChartPane {
public:
    RecordingChartPane() { ++Charts().made; }
    ~RecordingChartPane() override {
        // The destructor's body runs before the `loader` member is destroyed, so this catches a
        // pane that the page let go without stopping its load first.
        if (loader.IsRunning()) ++Charts().destroyedWhileLoading;
    }
    void SetPaneFlag(BOOL) override {}
    // The record is borrowed: the pane keeps the pointer and does not free it. A null pointer
    // means that the pane has no chart.
    CHandtaillor* GetLayout() const override { return layout; }
    void SetLayout(CHandtaillor* value) override { layout = value; }
    void SetReloadMark() override { ++reloadMarks; }
    void BuildChart() override { ++builds; }
    void ShowChart() override { ShowWindow(SW_SHOW); }
    // A hidden pane or one without a chart does not even reach the loader, so neither its started
    // nor its skipped count moves. A start while a load is still running is left to the loader,
    // which counts it as skipped.
    bool StartLoad() override {
        if (!IsWindowVisible() || layout == nullptr) return false;
        return loader.Start([](std::stop_token stop) { Hold().Pass(stop); });
    }
    // Waits up to two seconds. The load sits in Pass, which wakes on the stop token, so the hold
    // need not be open for this to succeed.
    void StopLoad() override { loader.Stop(std::chrono::milliseconds(2000)); }
    void DestroyChart() override { ++chartsDestroyed; }
    // Stands where the chart dialog would be. The window number is recorded even when the dialog
    // is cancelled, and a cancel leaves `values` untouched. On OK only the monitor and the field
    // are filled in; the rest, such as the window number of the record, is up to the page.
    int SelectChart(CWnd*, int windowNumber, CHandtaillor& values) override {
        Charts().dialogWindows.push_back(windowNumber);
        if (!Charts().dialogOk) return IDCANCEL;
        values.MonitorID = Charts().dialogValues.MonitorID;
        values.Field = Charts().dialogValues.Field;
        return IDOK;
    }

    CHandtaillor* layout = nullptr;
    int reloadMarks = 0;
    int builds = 0;
    int chartsDestroyed = 0;
    CChartLoader loader;

protected:
    LRESULT OnKind(WPARAM, LPARAM lParam) {
        Charts().kinds.push_back(lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The chart kind arrives as a window message and not as a call, so it needs this entry to be
// recorded. Other messages go on to CHqEmptyPane.
BEGIN_MESSAGE_MAP(RecordingChartPane, CHqEmptyPane)
ON_MESSAGE(CMyViewChartPane::kChartStyleMessage, OnKind)
END_MESSAGE_MAP()

std::unique_ptr<CWnd> MakeRecordingChart(CWnd* parent, int paneId) {
    auto pane = std::make_unique<RecordingChartPane>();
    // A window that cannot be created gives null, and the half-made pane is freed by its
    // unique_ptr on the way out. It has already been counted in `made` by then.
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}

class MultiMonitorTest : public node_pages_test::NodePagesTest {
protected:
    void SetUp() override {
        NodePagesTest::SetUp();
        // The journal and the hold outlive each test, so they are reset here. `running` is left
        // alone, since each load takes back its own count when it ends.
        Charts() = ChartJournal{};
        {
            std::lock_guard<std::mutex> guard(Hold().lock);
            Hold().open = false;
            Hold().most = 0;
            Hold().started = 0;
        }
        // Must come before a page builds its panes, because the build asks the registry for this
        // maker. TearDown clears it again.
        RegisterPaneMaker(PaneKind::kChartPane, MakeRecordingChart);
        view.m_nId = 1;
        view.m_strLabel = "Oracle load";
        view.m_nWindowStyle = 4;
        view.m_nInterval = 30;
        // Layout 4 shows the first four panes, so the charts at 0 and 2 are on show while the one
        // at 7 is hidden. Monitor ids count from one: chart 2 belongs to the monitor ending in
        // ".3".
        for (int number : {0, 2, 7}) {
            auto chart = std::make_unique<CHandtaillor>();
            chart->WindowNum = number;
            chart->MonitorID = "1.SG.1.SD.2.SubMonitor." + std::to_string(number + 1);
            chart->Field = "value";
            chart->ShowLabel = "chart " + std::to_string(number);
            view.m_windows.push_back(std::move(chart));
        }
    }
    void TearDown() override {
        // Comes first so that a load still waiting in Pass can end before the rest is taken down.
        Hold().Open();
        ClearPaneMakers();
        NodePagesTest::TearDown();
    }

    // The store hooks all go through Store, so one flag makes the server accept or refuse any of
    // them. The notice hook records the text and gives the fixture's current answer, which is yes
    // unless a test changes it.
    std::unique_ptr<CHqMultiMonitorView> MakeChartPage() {
        auto page = MakePage<CHqMultiMonitorView>();
        page->Hooks().notice = [this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        };
        page->Hooks().saveView = [this](CHandtailorReport&) { return Store("save view"); };
        page->Hooks().appendChart = [this](CHandtailorReport&, const CHandtaillor& chart) {
            return Store("append " + std::to_string(chart.WindowNum));
        };
        page->Hooks().saveChart = [this](CHandtailorReport&, const CHandtaillor& chart) {
            return Store("save " + std::to_string(chart.WindowNum));
        };
        page->Hooks().deleteChart = [this](CHandtailorReport&, const CHandtaillor& chart) {
            return Store("delete " + std::to_string(chart.WindowNum));
        };
        page->Hooks().status = [this](const std::string& text) { statuses.push_back(text); };
        page->SetTitleText(view.m_strLabel.c_str());
        return page;
    }
    // The call is recorded before it is accepted or refused, so a refused store followed by a
    // second try appears twice in `stores`.
    bool Store(const std::string& call) {
        stores.push_back(call);
        return storeTakes;
    }
    // Gives null both when the page has no such pane and when the pane is not a recording one, so
    // callers that expect a pane should check before they use it.
    static RecordingChartPane* Pane(CHqMultiMonitorView& page, int id) {
        return dynamic_cast<RecordingChartPane*>(page.GetPaneWindow(id));
    }
    // A null view is a valid request: it takes the page back to having no view and no panes.
    static void Show(CHqMultiMonitorView& page, CHandtailorReport* view) {
        page.SendMessage(CHqMultiMonitorView::kShowViewMessage, 0, reinterpret_cast<LPARAM>(view));
    }
    static void Command(CHqMultiMonitorView& page, UINT command) {
        page.SendMessage(CHqMultiMonitorView::kCommandMessage, command, 0);
    }

    CHandtailorReport view;
    std::vector<std::string> notices, stores, statuses;
    bool storeTakes = true;
    unsigned answer = CHqMultiMonitorView::kAnswerYes;
};

// All 25 panes are made at once, whatever the layout shows. A change of layout then has only to
// place and show panes that are already there, and a record can sit on a pane that is out of
// sight.
TEST_F(MultiMonitorTest, ABuildMakesTwentyFivePanesAndHandsEachChartItsPane) {
    auto page = MakeChartPage();
    Show(*page, &view);
    EXPECT_TRUE(page->IsBuilt());
    EXPECT_EQ(Charts().made, 25);
    EXPECT_EQ(page->GetLayoutType(), 4);
    EXPECT_EQ(page->GetPaneCount(), 4);
    for (int id = 0; id < 25; ++id) {
        RecordingChartPane* pane = Pane(*page, id);
        ASSERT_NE(pane, nullptr) << id;
        EXPECT_EQ(pane->GetDlgCtrlID(), 900 + id);
        const bool charted = id == 0 || id == 2 || id == 7;
        EXPECT_EQ(pane->layout != nullptr, charted) << id;
        EXPECT_EQ(pane->builds, charted ? 1 : 0) << id;
    }
    // Layout 4, interval 30: 30 x 1000 / 4.
    EXPECT_EQ(page->TimerPeriod(), 7500u);
    // Only the laid-out panes with a chart load: 0 and 2.
    EXPECT_TRUE(Pane(*page, 0)->loader.IsRunning());
    EXPECT_TRUE(Pane(*page, 2)->loader.IsRunning());
    EXPECT_FALSE(Pane(*page, 7)->loader.IsRunning());
    // Layout 15 shows position 7's pane, whose chart starts at once.
    Command(*page, 15);
    EXPECT_EQ(page->GetPaneCount(), 25);
    EXPECT_TRUE(Pane(*page, 7)->loader.IsRunning());
    EXPECT_EQ(page->TimerPeriod(), 30u * 1000u / 25u);
    EXPECT_TRUE(page->IsModified());
    Hold().Open();
    page->DestroyWindow();
}

TEST_F(MultiMonitorTest, AnIntervalOfZeroStartsNoTimer) {
    // Windows raises a timer period of zero to its minimum, so a zero interval must mean that
    // there is no timer rather than the fastest one.
    view.m_nInterval = 0;
    auto page = MakeChartPage();
    Show(*page, &view);
    EXPECT_EQ(page->TimerPeriod(), 0u);
    Hold().Open();
}

TEST_F(MultiMonitorTest, LoadsNeverOverlapAndStopBeforeTheirPanesGo) {
    auto page = MakeChartPage();
    Show(*page, &view);
    // The timer message is sent directly instead of waiting 7.5 seconds for each tick. The hold is
    // shut in this test, so the loads begun by the build are still running at every tick.
    for (int tick = 0; tick < 5; ++tick)
        page->SendMessage(WM_TIMER, CHqMultiMonitorView::kLoadTimer, 0);
    Command(*page, CHqMultiMonitorView::kRefreshCommand);
    // The build started one load. The five ticks and the refresh command each tried again and were
    // turned away, which gives six skipped starts.
    EXPECT_EQ(Pane(*page, 0)->loader.GetStartedCount(), 1);
    EXPECT_EQ(Pane(*page, 0)->loader.GetSkippedCount(), 6);
    // The loader counts a start before its thread need have reached Pass. Waiting for both
    // arrivals makes sure that `most` has its final value when it is read.
    ASSERT_TRUE(Hold().WaitStarted(2));
    {
        std::lock_guard<std::mutex> guard(Hold().lock);
        EXPECT_EQ(Hold().most, 2) << "one load per charted pane";
    }
    // A new build, and the view going, destroy the panes while their loads still wait.
    Show(*page, &view);
    Show(*page, nullptr);
    // The hold is still shut here, so the loads can have ended only through their stop tokens.
    // Zero means that each pane's load was stopped before the pane was destroyed.
    EXPECT_EQ(Charts().destroyedWhileLoading, 0);
    EXPECT_FALSE(page->IsBuilt());
    EXPECT_EQ(page->CurrentView(), nullptr);
    EXPECT_EQ(page->GetPaneWindow(0), nullptr);
    page->DestroyWindow();
    EXPECT_EQ(Charts().destroyedWhileLoading, 0);
}

TEST_F(MultiMonitorTest, ChartsAreStoredBeforeThePageChanges) {
    auto page = MakeChartPage();
    Show(*page, &view);
    Hold().Open();
    // Add on the empty pane 1; the server refuses first.
    page->SetSelectedPane(1);
    Charts().dialogOk = true;
    Charts().dialogValues.MonitorID = "1.SG.1.SD.1.SubMonitor.1";
    Charts().dialogValues.Field = "latency";
    storeTakes = false;
    Command(*page, CHqMultiMonitorView::kAddCommand);
    // After a refusal neither the pane nor the view's list may hold the new chart, or the page
    // would show something the server does not have.
    EXPECT_EQ(Pane(*page, 1)->layout, nullptr);
    EXPECT_EQ(view.m_windows.size(), 3u);
    storeTakes = true;
    Command(*page, CHqMultiMonitorView::kAddCommand);
    ASSERT_NE(Pane(*page, 1)->layout, nullptr);
    EXPECT_EQ(Pane(*page, 1)->layout->WindowNum, 1);
    EXPECT_EQ(view.m_windows.size(), 4u);
    // The dialog was shown for the refused try as well, hence two entries for one chart added.
    EXPECT_EQ(Charts().dialogWindows, (std::vector<int>{2, 2}));
    // An edit the server refuses leaves the record as it was.
    Charts().dialogValues.Field = "jitter";
    storeTakes = false;
    Command(*page, CHqMultiMonitorView::kEditCommand);
    // The dialog has already returned "jitter" at this point. The page must keep it away from the
    // pane's own record until the store has accepted it.
    EXPECT_EQ(Pane(*page, 1)->layout->Field, "latency");
    storeTakes = true;
    Command(*page, CHqMultiMonitorView::kEditCommand);
    EXPECT_EQ(Pane(*page, 1)->layout->Field, "jitter");
    // Four add and edit commands were given, two of them were accepted, and the pane was marked
    // for reloading twice.
    EXPECT_EQ(Pane(*page, 1)->reloadMarks, 2);
    // Removing: nothing on an empty pane; a refusal keeps the chart.
    page->SetSelectedPane(3);
    Command(*page, CHqMultiMonitorView::kRemoveCommand);
    page->SetSelectedPane(2);
    storeTakes = false;
    Command(*page, CHqMultiMonitorView::kRemoveCommand);
    EXPECT_NE(Pane(*page, 2)->layout, nullptr);
    storeTakes = true;
    Command(*page, CHqMultiMonitorView::kRemoveCommand);
    EXPECT_EQ(Pane(*page, 2)->layout, nullptr);
    EXPECT_EQ(Pane(*page, 2)->chartsDestroyed, 1);
    EXPECT_EQ(view.m_windows.size(), 3u);
    // Each action shows twice, refused and then accepted. The try to remove on the empty pane 3
    // left no entry, so it ended before the store.
    EXPECT_EQ(stores, (std::vector<std::string>{"append 1", "append 1", "save 1", "save 1",
                                                "delete 2", "delete 2"}));
    // The two refused stores of the add and the edit give 34301. A removal first asks with 33767;
    // the refused one then reports 33625, and the accepted one adds nothing more. The empty pane
    // gave no notice.
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34301), Text(34301), Text(33767), Text(33625),
                                                 Text(33767)}));
    // Chart kinds go to the selected chart's pane.
    page->SetSelectedPane(0);
    // The page turns the command into a kind before passing it on: 330 arrives as 1 and 331 as 3.
    // The numbers do not run in step, so the kind cannot be worked out from the command by
    // subtraction.
    Command(*page, 330);
    Command(*page, 331);
    EXPECT_EQ(Charts().kinds, (std::vector<LPARAM>{1, 3}));
}

TEST_F(MultiMonitorTest, AFailedSaveKeepsTheChangesToSaveAgain) {
    auto page = MakeChartPage();
    Show(*page, &view);
    Hold().Open();
    Command(*page, 9);
    ASSERT_TRUE(page->IsModified());
    storeTakes = false;
    Command(*page, CHqMultiMonitorView::kSaveCommand);
    EXPECT_TRUE(page->IsModified());
    // The new layout lives in the page until the store accepts it and is written into the view
    // only then. That is what lets the second save below send the same change again.
    EXPECT_EQ(view.m_nWindowStyle, 4) << "the view keeps what the server holds";
    EXPECT_TRUE(statuses.empty());
    storeTakes = true;
    Command(*page, CHqMultiMonitorView::kSaveCommand);
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(view.m_nWindowStyle, 9);
    EXPECT_EQ(statuses, (std::vector<std::string>{Text(33018)}));
    // Hiding a changed page asks; "no" drops the changes.
    Command(*page, 4);
    answer = CHqMultiMonitorView::kAnswerNo;
    page->HideOnClose();
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(view.m_nWindowStyle, 9);
    EXPECT_EQ(notices, (std::vector<std::string>{Text(34301), Text(33637)}));
}

TEST_F(MultiMonitorTest, AViewDeletedElsewhereSendsThePageBackToTheList) {
    auto page = MakeChartPage();
    Show(*page, &view);
    Hold().Open();
    CHandtailorSet reloaded;  // the view is no longer listed
    // The set handed back is empty, so the page cannot find its view in it. The view object itself
    // still exists in the fixture, which shows that the page goes by the reloaded set and not by
    // its old pointer.
    page->Hooks().reloadSet = [&] { return &reloaded; };
    page->SendMessage(CHqMultiMonitorView::kViewsChangedMessage, 0, 0);
    EXPECT_EQ(page->CurrentView(), nullptr);
    EXPECT_FALSE(page->IsBuilt());
    EXPECT_EQ(node_pages_test::ShownBars(), (std::vector<std::string>{"TOOL_HANDTAIL_GROUP"}));
}

// The rows of a menu as "<id> <caption>", "-" for a separator and "<caption> [<rows>]" for a
// sub-menu.
std::vector<std::string> MenuRows(const DSMenuItem* root) {
    std::vector<std::string> rows;
    for (int i = 0; i < GetDSMenuSubItemCount(root); ++i) {
        const DSMenuItem* item = GetDSMenuSubItem(root, i);
        // Kind 256 marks a separator, which has no caption worth listing. It is tested first,
        // before the item is asked for sub-items.
        if (item->nKind == 256) {
            rows.push_back("-");
        } else if (GetDSMenuSubItemCount(item) > 0) {
            // A sub-menu shows its caption without an id, and each row inside it is followed by a
            // semicolon, the last one too. The expected text in the menu test therefore ends in
            // ";]".
            std::string row = std::string(item->szCaption) + " [";
            for (const std::string& sub : MenuRows(item)) row += sub + ";";
            rows.push_back(row + "]");
        } else {
            rows.push_back(std::to_string(item->nCommandId) + " " + item->szCaption);
        }
    }
    return rows;
}

TEST_F(MultiMonitorTest, ThePaneMenuHoldsTheChartKindsUnderTheirSubMenu) {
    auto page = MakeChartPage();
    Show(*page, &view);
    Hold().Open();
    const auto row = [this](int id, int text) { return std::to_string(id) + " " + Text(text); };
    const std::string kinds = Text(33917) + " [" + row(120, 33394) + ";" + row(121, 33017) + ";" +
                              row(122, 33016) + ";" + row(123, 157) + ";]";
    struct Case {
        int pane;
        bool maximized;
        std::vector<std::string> rows;
    };
    // A charted pane has row 113 and the chart kinds; the empty pane 1 has neither, and its row
    // 112 carries another caption under the same id. Maximizing changes only the caption of row
    // 111, from 33270 to 34429.
    const std::vector<Case> cases{
        {0,
         false,
         {row(112, 33158), row(113, 33520), "-", kinds, "-", row(110, 32894), row(111, 33270)}},
        {1, false, {row(112, 34430), "-", row(110, 32894), row(111, 33270)}},
        {2,
         true,
         {row(112, 33158), row(113, 33520), "-", kinds, "-", row(110, 32894), row(111, 34429)}},
    };
    for (const Case& c : cases) {
        if (c.maximized) page->MaximizePane(c.pane);
        page->SetSelectedPane(c.pane);
        CCustomMenu menu;
        ASSERT_TRUE(page->BuildPaneMenu(menu)) << c.pane;
        EXPECT_EQ(MenuRows(menu.GetMenuItem()), c.rows) << c.pane;
        // Puts the layout back so that a case added after a maximized one starts from the normal
        // layout.
        if (c.maximized) page->RestoreLayout();
    }
    // With no pane selected the builder returns false and leaves the menu without a root, so there
    // is nothing to show.
    page->SetSelectedPane(-1);
    CCustomMenu none;
    EXPECT_FALSE(page->BuildPaneMenu(none));
    EXPECT_EQ(none.GetMenuItem(), nullptr);
    page->DestroyWindow();
}

TEST_F(MultiMonitorTest, AKindChosenFromThePaneMenuGoesToThePane) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // Both languages run inside one test, so SetUp does not clear the journal between them.
        // Without this the second round would find the first round's kind as well.
        Charts().kinds.clear();
        auto page = MakeChartPage();
        Show(*page, &view);
        Hold().Open();
        // The operator right-clicks pane 2 (a chart); the page's own menu shows at the cursor.
        CMenuWnd* shown = nullptr;
        // The hook opens the page's own menu at the cursor and keeps its window for the steps
        // below. TrackPopupMenu returns while the menu is still open, which is what lets the test
        // go on and move the mouse over it.
        page->Hooks().trackMenu = [&](CCustomMenu& menu) {
            shown = menu.GetMenuWnd();
            POINT at{};
            ::GetCursorPos(&at);
            ASSERT_TRUE(menu.TrackPopupMenu(0, at.x, at.y, page.get()));
        };
        CRect pane;
        Pane(*page, 2)->GetWindowRect(&pane);
        // The cursor is placed before the button messages, because the hook asks Windows for its
        // position to decide where the menu opens.
        display->MoveMouse(pane.CenterPoint().x, pane.CenterPoint().y);
        Pump();
        page->SendMessage(WM_RBUTTONDOWN, 2, 0);
        page->SendMessage(WM_RBUTTONUP, 2, 0);
        Pump();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(page->GetSelectedPane(), 2);
        // Onto the sub-menu's row, then onto "area" in the sub-menu, and a click.
        const auto hover = [&](CMenuWnd* wnd, int index) {
            CRect r = wnd->GetItemRect(GetDSMenuSubItem(wnd->GetRoot(), index));
            wnd->ClientToScreen(&r);
            display->MoveMouse(r.CenterPoint().x, r.CenterPoint().y);
            Pump();
        };
        // Row 3 is the kinds' row: 112, 113 and a separator come before it. In the sub-menu, row 1
        // is command 121, which must reach the pane as kind 1.
        hover(shown, 3);
        ASSERT_NE(shown->GetSubMenu(), nullptr) << "the kinds open as a sub-menu";
        CMenuWnd* sub = shown->GetSubMenu()->GetMenuWnd();
        ASSERT_NE(sub, nullptr);
        hover(sub, 1);
        PageShot(std::string("multi_monitor_pane_menu_") + (locale == 1033 ? "en" : "zh"));
        display->Press();
        display->Release();
        Pump();
        EXPECT_EQ(Charts().kinds, (std::vector<LPARAM>{1}));
        EXPECT_TRUE(page->IsModified());
        page->DestroyWindow();
        // Shuts the hold again so that the second language starts with waiting loads as the first
        // did. The page is destroyed by now, so none of its loads can be affected.
        std::lock_guard<std::mutex> guard(Hold().lock);
        Hold().open = false;
    }
}

TEST_F(MultiMonitorTest, PictureOfLayoutFour) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        auto page = MakeChartPage();
        Show(*page, &view);
        page->SetSelectedPane(2);
        page->Invalidate();
        PageShot(std::string("multi_monitor_layout4_") + (locale == 1033 ? "en" : "zh"));
        // Opened only after the picture, so both pictures show the page while its loads are still
        // waiting and do not depend on how quickly a load ends.
        Hold().Open();
        page->DestroyWindow();
        std::lock_guard<std::mutex> guard(Hold().lock);
        Hold().open = false;
    }
}

}  // namespace
}  // namespace multi_monitor_test
