// The my-view page with panes of both kinds registered in the pane factory: chart panes built
// from the view's chart records, the chart commands (make, edit, clear, styles, replace by a
// compact view), the chart-style pop-up in TOOL_MYVIEW and the positions it shifts, the refresh
// timers on the window system's virtual clock, loads that overlap a tick, state changes handed to
// the compact panes, and the status text after saving.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "bus_recorder.h"
#include "centre_fixture.h"
#include "console/core/my_view.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/frame/chart_loader.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/hq_empty_pane.h"
#include "console/frame/my_view_chart_pane.h"
#include "console/frame/my_view_compact_pane.h"
#include "console/frame/pane_factory.h"
#include "foundation/containers/ptr_array.h"
#include "platform/dialog_codes.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

namespace centre_test {

// A gate a load waits at until the test opens it (or the loader asks it to stop).
struct LoadGate {
    std::mutex lock;
    std::condition_variable_any opened;
    bool open = true;
    void Close() {
        std::lock_guard<std::mutex> hold(lock);
        open = false;
    }
    void Open() {
        {
            std::lock_guard<std::mutex> hold(lock);
            open = true;
        }
        opened.notify_all();
    }
    void Pass(std::stop_token stop) {
        std::unique_lock<std::mutex> hold(lock);
        opened.wait(hold, stop, [this] { return open; });
    }
};

// A window that counts the timers it receives (the view window a compact pane holds).
class TimerProbe : public CHqEmptyPane {
public:
    std::vector<UINT_PTR> timers;

protected:
    void OnTimer(UINT_PTR id) { timers.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerProbe, CHqEmptyPane)
ON_WM_TIMER()
END_MESSAGE_MAP()

// A compact pane: content set by the page or chosen through 2054 (answering `chooseAnswer`),
// cleared by 2050; a Visio record (type 3) gives it a view window of its own.
class TestCompactPane : public CHqEmptyPane, public CMyViewCompactPane {
public:
    static int chooseAnswer;
    static int made;

    TestCompactPane() { ++made; }
    void SetContent(const MyViewWindow& window) override {
        content = window;
        filled = true;
        if (window.m_nViewType == 3 && view.m_hWnd == nullptr) view.CreatePane(this, 0);
    }
    const MyViewWindow* GetContent() const override { return filled ? &content : nullptr; }
    HWND GetContentWindow() const override { return view.m_hWnd; }
    void ForwardStateChange(TreeData* node) override { nodes.push_back(node); }
    std::string GetPaneName() const override { return filled ? "View " + content.m_strId : ""; }

    MyViewWindow content;
    bool filled = false;
    std::vector<TreeData*> nodes;
    TimerProbe view;
    int clears = 0;

protected:
    LRESULT OnChoose(WPARAM, LPARAM) {
        if (chooseAnswer == 1) {
            filled = true;
            content.m_strId = "chosen";
        }
        return chooseAnswer;
    }
    LRESULT OnClearContent(WPARAM, LPARAM) {
        ++clears;
        filled = false;
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

int TestCompactPane::chooseAnswer = 0;
int TestCompactPane::made = 0;

BEGIN_MESSAGE_MAP(TestCompactPane, CHqEmptyPane)
ON_MESSAGE(2054, OnChoose)
ON_MESSAGE(2050, OnClearContent)
END_MESSAGE_MAP()

// A chart pane whose loads run on a real CChartLoader (waiting at the shared gate) and whose
// selection dialog answers from a script.
class TestChartPane : public CHqEmptyPane, public CMyViewChartPane {
public:
    static int dialogAnswer;
    static std::function<void(CHandtaillor&)> dialogFill;
    static std::vector<int> dialogWindows;      // window numbers the dialog was opened with
    static std::vector<CHandtaillor> dialogIn;  // what it was opened over
    static LoadGate gate;
    static int made;
    static int destroyed;

    TestChartPane() { ++made; }
    ~TestChartPane() override { ++destroyed; }

    void SetPaneFlag(BOOL value) override { flag = value; }
    CHandtaillor* GetLayout() const override { return layout; }
    void SetLayout(CHandtaillor* value) override { layout = value; }
    void SetReloadMark() override { ++reloadMarks; }
    void BuildChart() override { ++builds; }
    void ShowChart() override {
        ++shows;
        ShowWindow(SW_SHOW);
    }
    bool StartLoad() override {
        if (!IsWindowVisible() || layout == nullptr) return false;
        return loader.Start([](std::stop_token stop) { gate.Pass(stop); });
    }
    void StopLoad() override {
        ++stops;
        loader.Stop(std::chrono::milliseconds(1000));
    }
    void DestroyChart() override { ++chartsDestroyed; }
    int SelectChart(CWnd* owner, int windowNumber, CHandtaillor& values) override {
        EXPECT_NE(owner, nullptr);
        dialogWindows.push_back(windowNumber);
        dialogIn.push_back(values);
        if (dialogAnswer == IDOK && dialogFill) dialogFill(values);
        return dialogAnswer;
    }

    CHandtaillor* layout = nullptr;
    BOOL flag = FALSE;
    int reloadMarks = 0;
    int builds = 0;
    int shows = 0;
    int stops = 0;
    int chartsDestroyed = 0;
    std::vector<LPARAM> styles;
    CChartLoader loader;

protected:
    LRESULT OnStyle(WPARAM, LPARAM lParam) {
        styles.push_back(lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

int TestChartPane::dialogAnswer = IDCANCEL;
std::function<void(CHandtaillor&)> TestChartPane::dialogFill;
std::vector<int> TestChartPane::dialogWindows;
std::vector<CHandtaillor> TestChartPane::dialogIn;
LoadGate TestChartPane::gate;
int TestChartPane::made = 0;
int TestChartPane::destroyed = 0;

BEGIN_MESSAGE_MAP(TestChartPane, CHqEmptyPane)
ON_MESSAGE(2052, OnStyle)
END_MESSAGE_MAP()

namespace {

template <class Pane>
std::unique_ptr<CWnd> MakeTestPane(CWnd* parent, int paneId) {
    auto pane = std::make_unique<Pane>();
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}

class PanesProbe : public HqCenterMyView {
public:
    int saveResult = 1;
    int stores = 0;
    std::vector<std::pair<bool, CHandtaillor>> layoutStores;  // (append, layout)
    std::vector<std::string> questions;                       // texts asked
    bool answer = true;
    std::vector<std::vector<std::string>> menus;

protected:
    int StoreView(HqMyView&) override {
        ++stores;
        return saveResult;
    }
    bool StoreChartLayout(const CHandtaillor& layout, bool append) override {
        layoutStores.emplace_back(append, layout);
        return !append;  // the append after the view's save finds the key there
    }
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        questions.push_back(caption.empty() ? text : caption + ": " + text);
        return answer;
    }
    void TrackPaneMenu(CCustomMenu& menu, POINT) override {
        std::vector<std::string> rows;
        const DSMenuItem* root = menu.GetMenuItem();
        for (int i = 0; i < GetDSMenuSubItemCount(root); ++i) {
            const DSMenuItem* item = GetDSMenuSubItem(root, i);
            rows.push_back(item->nKind == 256 ? "-" : std::to_string(item->nCommandId));
            for (int j = 0; j < GetDSMenuSubItemCount(item); ++j)
                rows.push_back(">" + std::to_string(GetDSMenuSubItem(item, j)->nCommandId));
        }
        menus.push_back(rows);
    }
};

class MyViewPanesTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        RegisterPaneMaker(PaneKind::kCompactView, &MakeTestPane<TestCompactPane>);
        RegisterPaneMaker(PaneKind::kChartPane, &MakeTestPane<TestChartPane>);
        TestCompactPane::chooseAnswer = 0;
        TestChartPane::dialogAnswer = IDCANCEL;
        TestChartPane::dialogFill = nullptr;
        TestChartPane::dialogWindows.clear();
        TestChartPane::dialogIn.clear();
        TestChartPane::gate.Open();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     20, 20, 640, 470, nullptr, nullptr));
        page_ = std::make_unique<PanesProbe>();
        ASSERT_TRUE(page_->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(10, 10, 610, 440), &parent_, 39));
        page_->SetTitleText("My view");
        display->PumpUntilIdle();
    }
    void TearDown() override {
        TestChartPane::gate.Open();
        if (page_ != nullptr && page_->m_hWnd != nullptr) page_->DestroyWindow();
        page_.reset();
        parent_.DestroyWindow();
        ReleaseCommandBars();
        ClearPaneMakers();
        CentreTest::TearDown();
    }

    // A view in layout 4 (panes 0-3 shown) with chart records for `charts` (a layout each,
    // labelled "Chart <n>") and monitor-view records for `views`.
    void Fill(HqMyView& view, std::vector<int> charts, std::vector<int> views, int interval = 10) {
        view.m_nWindowStyle = 4;
        view.m_nInterval = interval;
        for (int n : charts) {
            auto window = std::make_unique<MyViewWindow>();
            window->m_nViewType = 5;
            window->m_nWindowNum = n;
            view.m_windows.push_back(std::move(window));
            auto layout = std::make_unique<CHandtaillor>();
            layout->WindowNum = n;
            layout->MonitorID = "1.2." + std::to_string(n);
            layout->Field = "cpu";
            layout->ShowLabel = "Chart " + std::to_string(n);
            view.m_charts[n] = std::move(layout);
        }
        for (int n : views) {
            auto window = std::make_unique<MyViewWindow>();
            window->m_nViewType = 1;
            window->m_nWindowNum = n;
            window->m_strId = std::to_string(n);
            view.m_windows.push_back(std::move(window));
        }
    }
    void Show(HqMyView& view) {
        ::SendMessage(page_->m_hWnd, HqCenterMyView::kShowViewMessage, 0,
                      reinterpret_cast<LPARAM>(&view));
        display->PumpUntilIdle();
    }
    void Command(int command) {
        ::SendMessage(page_->m_hWnd, HqCenterMyView::kCommandMessage, static_cast<WPARAM>(command),
                      0);
        display->PumpUntilIdle();
    }
    // Selects the pane at `position` of layout 4 with the right button (state updated for it).
    void Select(int position) {
        RECT area{0, 30, 600, 430};
        RECT r{};
        CalcPaneRect(&r, &area, page_->GetLayoutType(), position);
        const CPoint at = CRect(r).CenterPoint();
        MoveTo(page_->m_hWnd, at.x, at.y);
        const WPARAM id = static_cast<WPARAM>(page_->GetPaneOrder()[position]);
        ::SendMessage(page_->m_hWnd, WM_RBUTTONDOWN, id, 0);
        ::SendMessage(page_->m_hWnd, WM_RBUTTONUP, id, 0);
        display->PumpUntilIdle();
    }
    void Tick(DWORD ms) {
        clock->Advance(ms);
        display->PumpUntilIdle();
    }
    TestChartPane* Chart(int id) { return dynamic_cast<TestChartPane*>(page_->GetPaneWindow(id)); }
    TestCompactPane* Compact(int id) {
        return dynamic_cast<TestCompactPane*>(page_->GetPaneWindow(id));
    }
    static int Records(const HqMyView& view, int number, int type) {
        int count = 0;
        for (const auto& window : view.m_windows)
            if (window->m_nWindowNum == number && window->m_nViewType == type) ++count;
        return count;
    }
    static bool Enabled(int position) {
        const DSMenuItem* item = FindCommandBarItem("TOOL_MYVIEW", position);
        return item != nullptr && (item->nState & 3) == 0;
    }

    CWnd parent_;
    std::unique_ptr<PanesProbe> page_;
};

TEST_F(MyViewPanesTest, ChartRecordsBecomeChartPanesAndOtherRecordsFillCompactPanes) {
    HqMyView view;
    Fill(view, {1, 7}, {2, 9});
    // Records naming no pane of the page are passed over.
    for (int bad : {-1, 25, 1000}) {
        auto window = std::make_unique<MyViewWindow>();
        window->m_nViewType = bad == 25 ? 5 : 1;
        window->m_nWindowNum = bad;
        view.m_windows.push_back(std::move(window));
    }
    // A chart record whose layout is missing gets a chart pane without a layout.
    auto orphan = std::make_unique<MyViewWindow>();
    orphan->m_nViewType = 5;
    orphan->m_nWindowNum = 3;
    view.m_windows.push_back(std::move(orphan));
    Show(view);
    for (int id = 0; id < kMultiPaneMax; ++id) {
        SCOPED_TRACE(id);
        ASSERT_NE(page_->GetPaneWindow(id), nullptr);
        EXPECT_EQ(page_->GetPaneWindow(id)->GetDlgCtrlID(), 900 + id);
        const bool chart = id == 1 || id == 7 || id == 3;
        EXPECT_EQ(Chart(id) != nullptr, chart);
        EXPECT_EQ(::IsWindowVisible(page_->GetPaneWindow(id)->m_hWnd) != FALSE, id < 4);
        if (chart) {
            EXPECT_TRUE(Chart(id)->flag);
            EXPECT_EQ(Chart(id)->builds, 1);
            EXPECT_EQ(Chart(id)->layout, id == 3 ? nullptr : view.m_charts[id].get());
        } else {
            EXPECT_EQ(Compact(id)->filled, id == 2 || id == 9);
            if (Compact(id)->filled) {
                EXPECT_EQ(Compact(id)->content.m_strId, std::to_string(id));
            }
        }
    }
    // Without a chart maker a chart record leaves its slot an empty compact pane.
    RegisterPaneMaker(PaneKind::kChartPane, nullptr);
    Show(view);
    EXPECT_EQ(Chart(1), nullptr);
    ASSERT_NE(Compact(1), nullptr);
    EXPECT_FALSE(Compact(1)->filled);
    Select(1);
    Command(593);
    EXPECT_EQ(Chart(1), nullptr);
    EXPECT_TRUE(TestChartPane::dialogWindows.empty());
}

TEST_F(MyViewPanesTest, TimersRefreshVisibleChartsOnTheVirtualClock) {
    HqMyView view;
    Fill(view, {0, 2, 5}, {});  // pane 5 is not shown in layout 4
    auto visio = std::make_unique<MyViewWindow>();
    visio->m_nViewType = 3;
    visio->m_nWindowNum = 3;
    view.m_windows.push_back(std::move(visio));
    Show(view);
    // Showing loads the shown charts at once.
    EXPECT_EQ(Chart(0)->loader.GetStartedCount(), 1);
    EXPECT_EQ(Chart(2)->loader.GetStartedCount(), 1);
    EXPECT_EQ(Chart(5)->loader.GetStartedCount(), 0);
    ASSERT_TRUE(Chart(0)->loader.Stop(std::chrono::milliseconds(2000)));
    ASSERT_TRUE(Chart(2)->loader.Stop(std::chrono::milliseconds(2000)));
    const struct {
        const char* what;
        DWORD advance;
        bool visible;
        int loads;  // of the shown charts after the step
        std::size_t visioTicks;
    } steps[] = {
        {"just before the interval", 9999, true, 1, 0},
        {"the interval", 1, true, 2, 1},
        {"hidden: the timer runs, nothing loads", 10000, false, 2, 2},
        {"shown again", 10000, true, 3, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        page_->ShowWindow(step.visible ? SW_SHOW : SW_HIDE);
        Tick(step.advance);
        for (int id : {0, 2}) {
            EXPECT_EQ(Chart(id)->loader.GetStartedCount(), step.loads) << id;
            ASSERT_TRUE(Chart(id)->loader.Stop(std::chrono::milliseconds(2000)));
        }
        EXPECT_EQ(Chart(5)->loader.GetStartedCount(), 0);
        std::size_t visio = 0;
        for (UINT_PTR id : Compact(3)->view.timers) visio += id == 2 ? 1 : 0;
        EXPECT_EQ(visio, step.visioTicks);
    }
}

TEST_F(MyViewPanesTest, AnIntervalUnderASecondStartsNoTimer) {
    for (int interval : {0, -5, -2147483647 - 1}) {
        SCOPED_TRACE(interval);
        HqMyView view;
        Fill(view, {0}, {}, interval);
        Show(view);
        EXPECT_EQ(Chart(0)->loader.GetStartedCount(), 1);  // the load on showing
        ASSERT_TRUE(Chart(0)->loader.Stop(std::chrono::milliseconds(2000)));
        Tick(60000);
        EXPECT_EQ(Chart(0)->loader.GetStartedCount(), 1);
    }
    // The longest interval is held at the timer's range and still runs.
    HqMyView slow;
    Fill(slow, {0}, {}, 2147483647);
    Show(slow);
    Tick(60000);
    EXPECT_EQ(Chart(0)->loader.GetStartedCount(), 1);
}

TEST_F(MyViewPanesTest, ATickDuringALoadStartsNoSecondLoad) {
    HqMyView view;
    Fill(view, {0}, {}, 1);
    TestChartPane::gate.Close();
    Show(view);
    CChartLoader& loader = Chart(0)->loader;
    EXPECT_TRUE(loader.IsRunning());
    for (int tick = 0; tick < 3; ++tick) Tick(1000);
    EXPECT_EQ(loader.GetStartedCount(), 1);
    EXPECT_EQ(loader.GetSkippedCount(), 3);
    // Once the load ends, the next tick starts the next one.
    TestChartPane::gate.Open();
    ASSERT_TRUE(loader.Stop(std::chrono::milliseconds(2000)));
    Tick(1000);
    EXPECT_EQ(loader.GetStartedCount(), 2);
    // A page destroyed during a load stops it and waits for it.
    TestChartPane::gate.Close();
    ASSERT_TRUE(loader.Stop(std::chrono::milliseconds(2000)));
    Tick(1000);
    EXPECT_TRUE(Chart(0)->loader.IsRunning());
    page_->DestroyWindow();
    EXPECT_GE(TestChartPane::destroyed, 1);
}

TEST_F(MyViewPanesTest, StateChangesReachTheCompactPanesOfShownRecords) {
    HqMyView view;
    Fill(view, {1}, {0, 6});
    Show(view);
    TreeData node;
    const struct {
        const char* what;
        bool visible;
        TreeData* node;
        std::size_t forwarded;
    } cases[] = {
        {"shown", true, &node, 1},
        {"hidden", false, &node, 0},
        {"no node", true, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Compact(0)->nodes.clear();
        Compact(6)->nodes.clear();
        Compact(2)->nodes.clear();
        page_->ShowWindow(c.visible ? SW_SHOW : SW_HIDE);
        ::SendMessage(page_->m_hWnd, HqCenterMyView::kStateChangeMessage, 0,
                      reinterpret_cast<LPARAM>(c.node));
        // Every record's pane hears it, shown in the layout or not; panes without a record
        // and chart panes do not.
        EXPECT_EQ(Compact(0)->nodes.size(), c.forwarded);
        EXPECT_EQ(Compact(6)->nodes.size(), c.forwarded);
        EXPECT_TRUE(Compact(2)->nodes.empty());
        if (c.forwarded == 1) {
            EXPECT_EQ(Compact(0)->nodes[0], &node);
        }
    }
}

TEST_F(MyViewPanesTest, SavingTellsTheMainFrameStatusBar) {
    frame_bus_test::BusRecorder bus;
    bus.Add(kViewCodeMainFrame);
    std::vector<std::pair<WPARAM, std::string>> shown;
    bus.onMessage = [&](int, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == HqCenterMyView::kStatusTextMessage)
            shown.emplace_back(wParam, reinterpret_cast<const char*>(lParam));
    };
    HqMyView view;
    Fill(view, {}, {});
    Show(view);
    for (const auto& [result, text] :
         std::vector<std::pair<int, int>>{{-1, 34366}, {0, 33018}, {7, 33018}}) {
        SCOPED_TRACE(result);
        shown.clear();
        page_->saveResult = result;
        Command(5);
        Command(301);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, 0u);  // sent: the page keeps its text
        EXPECT_EQ(shown[0].second, texts.LoadText(text));
        EXPECT_FALSE(page_->IsChanged());  // failed or not
    }
}

TEST_F(MyViewPanesTest, MakingAChartPaneStoresItsLayoutAndRecordOnce) {
    HqMyView view;
    Fill(view, {}, {1});
    Show(view);
    TestChartPane::dialogFill = [](CHandtaillor& values) {
        values.MonitorID = "1.4.2";
        values.Field = "memory";
        values.ShowLabel = "Memory";
    };
    const struct {
        const char* what;
        int position;  // the pane (layout 4, identity order)
        int dialog;
        bool answer;  // to the replace question
        bool made;
        std::size_t questions;
    } cases[] = {
        {"empty pane, cancelled", 0, IDCANCEL, true, false, 0},
        {"empty pane, chosen", 0, IDOK, true, true, 0},
        {"filled pane, not replaced", 1, IDOK, false, false, 1},
        {"filled pane, replaced", 1, IDOK, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int id = c.position;
        TestChartPane::dialogAnswer = c.dialog;
        TestChartPane::dialogWindows.clear();
        page_->questions.clear();
        page_->answer = c.answer;
        page_->stores = 0;
        page_->layoutStores.clear();
        const int made = TestChartPane::made;
        const int destroyed = TestChartPane::destroyed;
        CWnd* old = page_->GetPaneWindow(id);
        Select(id);
        Command(593);
        EXPECT_EQ(page_->questions.size(), c.questions);
        if (c.questions == 1) {
            EXPECT_EQ(page_->questions[0], texts.LoadText(33019));
        }
        // The question comes first: "no" opens no dialog and makes no pane.
        EXPECT_EQ(TestChartPane::made - made, c.answer ? 1 : 0);
        EXPECT_EQ(TestChartPane::dialogWindows,
                  c.answer ? std::vector<int>{id + 1} : std::vector<int>{});
        if (!c.made) {
            EXPECT_EQ(page_->GetPaneWindow(id), old);
            EXPECT_EQ(TestChartPane::destroyed - destroyed, c.answer ? 1 : 0);
            EXPECT_EQ(page_->stores, 0);
            EXPECT_TRUE(page_->layoutStores.empty());
            EXPECT_EQ(view.m_charts.count(id), 0u);
            continue;
        }
        TestChartPane* chart = Chart(id);
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->flag);
        EXPECT_EQ(chart->reloadMarks, 1);
        ASSERT_EQ(view.m_charts.count(id), 1u);
        EXPECT_EQ(chart->layout, view.m_charts[id].get());
        EXPECT_EQ(chart->layout->WindowNum, id);
        EXPECT_EQ(chart->layout->Field, "memory");
        EXPECT_EQ(Records(view, id, 5), 1);
        EXPECT_EQ(Records(view, id, 1), 0);  // the compact record it replaced is gone
        EXPECT_EQ(page_->stores, 1);
        ASSERT_EQ(page_->layoutStores.size(), 1u);
        EXPECT_TRUE(page_->layoutStores[0].first);  // appended (and refused: ignored)
        EXPECT_EQ(chart->builds, 1);
        EXPECT_EQ(chart->shows, 2);
        EXPECT_TRUE(::IsWindowVisible(chart->m_hWnd));
        EXPECT_EQ(chart->loader.GetStartedCount(), 1);
    }
    // Choosing again on a chart pane keeps one record of it.
    TestChartPane::dialogAnswer = IDOK;
    Select(0);
    Command(593);
    EXPECT_EQ(Records(view, 0, 5), 1);
}

TEST_F(MyViewPanesTest, EditingClearingAndStylingAChartPane) {
    HqMyView view;
    Fill(view, {2}, {});
    Show(view);
    Select(2);
    TestChartPane* chart = Chart(2);
    ASSERT_NE(chart, nullptr);

    // Edit: the dialog opens over the layout; a new field marks the data to be read again.
    TestChartPane::dialogAnswer = IDCANCEL;
    Command(257);
    ASSERT_EQ(TestChartPane::dialogIn.size(), 1u);
    EXPECT_EQ(TestChartPane::dialogIn[0].MonitorID, "1.2.2");
    EXPECT_FALSE(page_->IsChanged());
    TestChartPane::dialogAnswer = IDOK;
    TestChartPane::dialogFill = [](CHandtaillor& values) {
        values.Field = "disk";
        values.WindowNum = 17;
    };
    Command(257);
    EXPECT_EQ(chart->reloadMarks, 1);
    EXPECT_EQ(view.m_charts[2]->Field, "disk");
    EXPECT_EQ(view.m_charts[2]->WindowNum, 2);
    EXPECT_TRUE(page_->IsChanged());
    ASSERT_EQ(page_->layoutStores.size(), 1u);
    EXPECT_FALSE(page_->layoutStores[0].first);  // saved into its own key
    TestChartPane::dialogFill = [](CHandtaillor& values) { values.TChartType = 3; };
    Command(257);
    EXPECT_EQ(chart->reloadMarks, 1);  // same monitor and field

    // Styles go to a pane with a layout as 2052 0-3.
    for (int command : {328, 330, 329, 331}) Command(command);
    EXPECT_EQ(chart->styles, (std::vector<LPARAM>{0, 1, 2, 3}));

    // Clear: "no" keeps everything; "yes" stops the load, drops record and layout, saves.
    page_->answer = false;
    page_->stores = 0;
    Command(271);
    EXPECT_EQ(page_->questions,
              std::vector<std::string>{texts.LoadText(193) + ": " + texts.LoadText(33767)});
    EXPECT_EQ(chart->layout, view.m_charts[2].get());
    EXPECT_EQ(chart->stops, 0);
    page_->answer = true;
    Command(271);
    EXPECT_EQ(chart->stops, 1);
    EXPECT_EQ(chart->layout, nullptr);
    EXPECT_EQ(view.m_charts.count(2), 0u);
    EXPECT_EQ(Records(view, 2, 5), 0);
    EXPECT_EQ(page_->stores, 1);
    EXPECT_EQ(chart->chartsDestroyed, 1);
    EXPECT_TRUE(page_->IsChanged());
    // A pane without a layout takes no style, but the mark is set.
    chart->styles.clear();
    Command(330);
    EXPECT_TRUE(chart->styles.empty());
}

TEST_F(MyViewPanesTest, FillingAChartPaneReplacesItWithACompactPane) {
    HqMyView view;
    Fill(view, {3}, {});
    Show(view);
    Select(3);
    TestCompactPane::chooseAnswer = 0;
    const int destroyed = TestChartPane::destroyed;
    Command(258);
    ASSERT_NE(Chart(3), nullptr);  // nothing chosen: the chart stays
    EXPECT_EQ(view.m_charts.count(3), 1u);
    TestCompactPane::chooseAnswer = 1;
    Command(258);
    ASSERT_NE(Compact(3), nullptr);
    EXPECT_TRUE(Compact(3)->filled);
    EXPECT_TRUE(::IsWindowVisible(Compact(3)->m_hWnd));
    EXPECT_EQ(TestChartPane::destroyed - destroyed, 1);
    EXPECT_EQ(view.m_charts.count(3), 0u);
    EXPECT_EQ(Records(view, 3, 5), 0);
    // Fill off, edit and delete on, where they stand while the chart's pop-up is still in the
    // bar (until the next selection takes it out).
    ASSERT_TRUE(page_->IsChartPopupInserted());
    EXPECT_FALSE(Enabled(5));
    EXPECT_TRUE(Enabled(6));
    EXPECT_TRUE(Enabled(7));
    Select(3);
    EXPECT_FALSE(page_->IsChartPopupInserted());
    EXPECT_FALSE(Enabled(4));
    EXPECT_TRUE(Enabled(5));
    EXPECT_TRUE(Enabled(6));
}

TEST_F(MyViewPanesTest, TheChartStylePopupShiftsTheBarWhileAChartIsSelected) {
    HqMyView view;
    Fill(view, {1}, {2});
    Show(view);
    DSMenuItem* bar = FindCommandBar("TOOL_MYVIEW");
    ASSERT_NE(bar, nullptr);
    const int count = GetDSMenuSubItemCount(bar);
    // Every item off after building.
    for (int position : {4, 5, 6}) EXPECT_FALSE(Enabled(position)) << position;
    const struct {
        const char* what;
        int position;
        bool inserted;
        const char* title;
        std::vector<int> enabled, disabled;
    } steps[] = {
        {"a chart", 1, true, "My view.Chart 1", {6, 7}, {5}},
        {"another chart again", 1, true, "My view.Chart 1", {6, 7}, {5}},
        {"a filled compact pane", 2, false, "My view.View 2", {5, 6}, {4}},
        {"an empty compact pane", 3, false, "My view.", {4}, {5, 6}},
        {"a chart once more", 1, true, "My view.Chart 1", {6, 7}, {5}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Select(s.position);
        EXPECT_EQ(page_->IsChartPopupInserted() != FALSE, s.inserted);
        EXPECT_EQ(GetDSMenuSubItemCount(bar), count + (s.inserted ? 1 : 0));
        if (s.inserted) {
            const DSMenuItem* popup = GetDSMenuSubItem(bar, 1);
            ASSERT_EQ(popup, page_->GetChartPopup());
            EXPECT_STREQ(popup->szIconKey, "ICON_ORDER");
            std::vector<int> commands;
            for (int i = 0; i < GetDSMenuSubItemCount(popup); ++i)
                commands.push_back(GetDSMenuSubItem(popup, i)->nCommandId);
            EXPECT_EQ(commands, (std::vector<int>{328, 330, 329, 331}));
        } else {
            EXPECT_EQ(GetDSMenuSubItem(bar, 1)->nKind, 256);  // the bar's own separator
        }
        EXPECT_EQ(std::string(page_->GetTitleText().GetString()), s.title);
        for (int p : s.enabled) EXPECT_TRUE(Enabled(p)) << p;
        for (int p : s.disabled) EXPECT_FALSE(Enabled(p)) << p;
    }
    // The page's menu for a chart with a layout carries the chart styles.
    EXPECT_EQ(page_->menus.back(), (std::vector<std::string>{"112", "113", "0", ">120", ">121",
                                                             ">122", "-", "110", "111"}));
    // Rebuilding with the pop-up in: the shifted positions are switched off.
    Show(view);
    for (int p : {5, 6, 7}) EXPECT_FALSE(Enabled(p)) << p;
    // The page goes with the pop-up in the bar: the bar is left as it was.
    page_->DestroyWindow();
    page_.reset();
    EXPECT_EQ(GetDSMenuSubItemCount(bar), count);
}

TEST_F(MyViewPanesTest, ABarReleasedFirstKeepsThePopupItHeld) {
    HqMyView view;
    Fill(view, {0}, {});
    Show(view);
    Select(0);
    ASSERT_TRUE(page_->IsChartPopupInserted());
    // The bars go first (the console's exit): the page must not free the pop-up again.
    ReleaseCommandBars();
    page_->DestroyWindow();
    page_.reset();
    ASSERT_EQ(RegisterCommandBars(), 1);  // for the fixture's release
}

}  // namespace
}  // namespace centre_test
