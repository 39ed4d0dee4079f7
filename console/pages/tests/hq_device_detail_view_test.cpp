// The device detail page: its columns and panes, the rows of the current device's monitors (the
// placeholder while children load, the pending type text until the templates are in), the
// notices it acts on and those it ignores, picking and opening a monitor, the refresh timer, and
// its workers stopped with the page; screenshots in English and Chinese.
#include "console/pages/node/hq_device_detail_view.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "console/common/app_nodes.h"
#include "console/common/interval_text.h"
#include "console/core/document_caches.h"
#include "console/core/entity_template_cache.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/pages/node/hq_monitor_des_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/tab_window_table.h"
#include "panel_fixture.h"
#include "platform/window.h"

namespace {

using pages_test::PanelObject;
using pages_test::PanelTest;

const std::vector<PanelObject> kDevices = {
    {"1.SD.1", 2, "Web server", 3},          {"1.SD.1.SubMonitor.m_1", 1, "Ping", 1},
    {"1.SD.1.SubMonitor.m_2", 1, "Disk", 3}, {"1.SD.1.SubMonitor.m_3", 1, "CPU", 2},
    {"1.SD.2", 2, "Mail server", 1},         {"1.SD.2.SubMonitor.m_1", 1, "SMTP", 1},
};

std::unique_ptr<CWnd> MakeDescriptionPanel() { return std::make_unique<CHqMonitorDesView>(); }

// A window at a view code that keeps the private messages it gets.
class CodeRecorder : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> seen;
    // The messages of one number, their lParams in order.
    std::vector<LPARAM> Of(UINT message) const {
        std::vector<LPARAM> out;
        for (const auto& [m, l] : seen)
            if (m == message) out.push_back(l);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER) seen.emplace_back(message, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HqDeviceDetailViewTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        ClearTabWindowRegistry();
        InitViewEventBus();
        RegisterTabWindowConstructor(CHqDeviceDetailView::kPanelCode, MakeDescriptionPanel);
        Fill(kDevices);
        // 745 x 5 seconds and 2 minutes.
        SetProperty("1.SD.1.SubMonitor.m_1", "_distancetime", "745");
        SetProperty("1.SD.1.SubMonitor.m_1", "_distancetime_unit", "5seconds");
        SetProperty("1.SD.1.SubMonitor.m_2", "_distancetime", "2");
        SetProperty("1.SD.1.SubMonitor.m_2", "_distancetime_unit", "minute");
    }
    void TearDown() override {
        if (page.m_hWnd != nullptr) page.DestroyWindow();
        display->PumpUntilIdle();
        ClearTabWindowRegistry();
        InitViewEventBus();
        PanelTest::TearDown();
    }
    void MakePage() {
        ASSERT_TRUE(page.CreateEx(0, nullptr, "detail", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                  0, 1280, 800, parent.m_hWnd, nullptr));
        display->PumpUntilIdle();
    }
    void ShowDevice(const char* id) {
        SetCurrentNode(Node(id));
        EXPECT_EQ(page.SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0), 1);
        display->PumpUntilIdle();
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        for (int row = 0; row < page.GetList().GetItemCount(); ++row)
            out.push_back(page.GetList().GetItemText(row, column).GetString());
        return out;
    }
    // Pumps until `done` holds, at most two seconds.
    template <class Done>
    bool PumpUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            display->PumpUntilIdle();
            std::this_thread::yield();
        }
        return true;
    }
    CHqDeviceDetailView page;
};

TEST_F(HqDeviceDetailViewTest, ColumnsAndPanes) {
    MakePage();
    CDSListCtrl& list = page.GetList();
    ASSERT_EQ(list.GetColumnCount(), 5);
    const std::pair<int, int> columns[] = {
        {34255, 50}, {34186, 200}, {33834, 75}, {33517, 200}, {34372, 150}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.GetColumnWidth(i), columns[i].second) << i;
    CRect listRect, bottomRect;
    list.GetWindowRect(&listRect);
    page.GetBottomPane().GetWindowRect(&bottomRect);
    page.ScreenToClient(&listRect);
    page.ScreenToClient(&bottomRect);
    EXPECT_EQ(listRect, CRect(0, 0, 1280, 480));
    EXPECT_EQ(bottomRect, CRect(0, 483, 1280, 800));
    EXPECT_EQ(GetViewWindow(CHqDeviceDetailView::kBottomPaneCode), page.GetBottomPane().m_hWnd);
    ASSERT_NE(GetViewWindow(CHqDeviceDetailView::kPanelCode), nullptr);
    EXPECT_NE(dynamic_cast<CHqMonitorDesView*>(page.GetBottomPane().GetPanel()), nullptr);
}

TEST_F(HqDeviceDetailViewTest, RowsOfTheCurrentDevice) {
    MakePage();
    ShowDevice("1.SD.1");
    EXPECT_TRUE(page.IsTimerRunning());
    // In the device's order of children (by name).
    EXPECT_EQ(Column(CHqDeviceDetailView::kNameColumn),
              (std::vector<std::string>{"CPU", "Disk", "Ping"}));
    EXPECT_EQ(Column(CHqDeviceDetailView::kIntervalColumn),
              (std::vector<std::string>{"", FormatIntervalText(120), FormatIntervalText(3725)}));
    EXPECT_EQ(FormatIntervalText(3725), "1 h 2 min 5 s");
    // No update time yet: an empty cell.
    EXPECT_EQ(Column(CHqDeviceDetailView::kUpdateColumn)[0], "");
    EXPECT_EQ(page.GetList().GetItemData(1),
              reinterpret_cast<LPARAM>(Node("1.SD.1.SubMonitor.m_2")));
    EXPECT_TRUE(page.GetList().IsCellMarked(0, CHqDeviceDetailView::kStateColumn));
    EXPECT_EQ(page.GetLastLoadedDevice(), Node("1.SD.1"));
    // Row 0 is picked.
    EXPECT_EQ(GetCurrentMonitor(Document()), Node("1.SD.1.SubMonitor.m_3"));
    EXPECT_EQ(GetSelectedObject(Document()), Node("1.SD.1.SubMonitor.m_3"));

    // A device whose children are not loaded ends with the placeholder, which has no node.
    Node("1.SD.2")->m_nFillState = 0;
    ASSERT_TRUE(PumpUntil([&] { return !page.IsFetchRunning(); }));
    ShowDevice("1.SD.2");
    EXPECT_EQ(Column(CHqDeviceDetailView::kNameColumn), (std::vector<std::string>{"SMTP", ""}));
    EXPECT_EQ(Column(CHqDeviceDetailView::kStateColumn)[1], CHqDeviceDetailView::kLoadingRow);
    EXPECT_EQ(page.GetList().GetItemData(1), 0);

    // 2059 rewrites the rows and leaves the placeholder alone.
    Node("1.SD.2.SubMonitor.m_1")->SetName(CString("SMTP relay"));
    EXPECT_EQ(page.SendMessage(CHqDeviceDetailView::kRefreshRowsMessage, 0, 0), 0);
    EXPECT_EQ(Column(CHqDeviceDetailView::kNameColumn),
              (std::vector<std::string>{"SMTP relay", ""}));
    EXPECT_EQ(Column(CHqDeviceDetailView::kStateColumn)[1], CHqDeviceDetailView::kLoadingRow);
}

TEST_F(HqDeviceDetailViewTest, NoticesOfTheShownDeviceOnly) {
    MakePage();
    ShowDevice("1.SD.1");
    TreeData* disk = Node("1.SD.1.SubMonitor.m_2");
    TreeData* other = Node("1.SD.2.SubMonitor.m_1");
    struct NoticeCase {
        UINT message;
        TreeData* node;
        LRESULT result;
    };
    const NoticeCase ignored[] = {
        {CHqDeviceDetailView::kStateChangedMessage, other, 0},
        {CHqDeviceDetailView::kNodeChangedMessage, other, 0},
        {CHqDeviceDetailView::kNodeRemovedMessage, other, 0},
        {CHqDeviceDetailView::kNodeAddedMessage, other, 0},
        {CHqDeviceDetailView::kNodeChangedMessage, nullptr, 0},
        {CHqDeviceDetailView::kMonitorFetchedMessage, other, 0},
    };
    for (const NoticeCase& c : ignored) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(page.SendMessage(c.message, 0, reinterpret_cast<LPARAM>(c.node)), c.result);
        EXPECT_EQ(page.GetList().GetItemCount(), 3);
    }
    // A change of one of its monitors rewrites that row.
    disk->SetName(CString("Disk C"));
    EXPECT_EQ(page.SendMessage(CHqDeviceDetailView::kNodeChangedMessage, 0,
                               reinterpret_cast<LPARAM>(disk)),
              1);
    EXPECT_EQ(Column(CHqDeviceDetailView::kNameColumn)[1], "Disk C");
    disk->SetName(CString("Disk D"));
    EXPECT_EQ(page.SendMessage(CHqDeviceDetailView::kMonitorFetchedMessage, 0,
                               reinterpret_cast<LPARAM>(disk)),
              0);
    EXPECT_EQ(Column(CHqDeviceDetailView::kNameColumn)[1], "Disk D");
    // Removed: its row goes; added again: a row at the end.
    EXPECT_EQ(page.SendMessage(CHqDeviceDetailView::kNodeRemovedMessage, 0,
                               reinterpret_cast<LPARAM>(disk)),
              1);
    EXPECT_EQ(Column(CHqDeviceDetailView::kNameColumn), (std::vector<std::string>{"CPU", "Ping"}));
    EXPECT_EQ(
        page.SendMessage(CHqDeviceDetailView::kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(disk)),
        1);
    EXPECT_EQ(Column(CHqDeviceDetailView::kNameColumn),
              (std::vector<std::string>{"CPU", "Ping", "Disk D"}));
}

TEST_F(HqDeviceDetailViewTest, PickingAndOpeningAMonitor) {
    CodeRecorder tree, monitorPage;
    ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(
        monitorPage.CreateEx(0, nullptr, "monitor", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    RegisterViewWindow(CHqDeviceDetailView::kMonitorTreeCode, tree.m_hWnd);
    RegisterViewWindow(CHqDeviceDetailView::kMonitorPageCode, monitorPage.m_hWnd);
    MakePage();
    ShowDevice("1.SD.1");
    auto* panel = dynamic_cast<CHqMonitorDesView*>(page.GetBottomPane().GetPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLineText(CHqMonitorDesView::kNameLine), "CPU");

    page.GetList().SelectItem(2);
    page.SelectMonitorRow(2);
    display->PumpUntilIdle();
    EXPECT_EQ(GetCurrentMonitor(Document()), Node("1.SD.1.SubMonitor.m_1"));
    EXPECT_EQ(panel->GetLineText(CHqMonitorDesView::kNameLine), "Ping");

    // The timer's reload clears the list's selection and keeps the picked monitor.
    SetCurrentMonitor(Document(), nullptr);
    page.SendMessage(WM_TIMER, CHqDeviceDetailView::kRefreshTimer, 0);
    display->PumpUntilIdle();
    EXPECT_EQ(page.GetList().GetSelectedIndex(), -1);
    EXPECT_EQ(GetCurrentMonitor(Document()), Node("1.SD.1.SubMonitor.m_1"));

    // A double click on a monitor row shows the monitor page's first tab, then asks the tree to
    // select the monitor.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page.GetList().m_hWnd;
    click.hdr.idFrom = CHqDeviceDetailView::kListId;
    click.hdr.code = NM_DBLCLK;
    click.iItem = 1;
    monitorPage.seen.clear();
    tree.seen.clear();
    page.SendMessage(WM_NOTIFY, CHqDeviceDetailView::kListId, reinterpret_cast<LPARAM>(&click));
    display->PumpUntilIdle();
    EXPECT_EQ(monitorPage.Of(CHqDeviceDetailView::kShowFirstTabMessage).size(), 1u);
    EXPECT_EQ(tree.Of(CHqDeviceDetailView::kSelectNodeMessage),
              std::vector<LPARAM>{reinterpret_cast<LPARAM>(Node("1.SD.1.SubMonitor.m_2"))});

    // A click on empty space clears the current monitor.
    click.hdr.code = NM_CLICK;
    click.iItem = -1;
    page.SendMessage(WM_NOTIFY, CHqDeviceDetailView::kListId, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(GetCurrentMonitor(Document()), nullptr);

    // 2040 stops the timer.
    EXPECT_EQ(page.SendMessage(CHqDeviceDetailView::kHideMessage, 0, 0), 0);
    EXPECT_FALSE(page.IsTimerRunning());
    page.DestroyWindow();
    tree.DestroyWindow();
    monitorPage.DestroyWindow();
}

TEST_F(HqDeviceDetailViewTest, PendingTemplatesShowTheLoadingTextUntilTheyAreIn) {
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    Document().StartTemplateLoader([&] {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, std::chrono::seconds(5), [&] { return release; });
        Document().Caches().Templates().SetLoaded();
    });
    MakePage();
    ShowDevice("1.SD.1");
    EXPECT_TRUE(page.IsTemplateWaitRunning());
    EXPECT_EQ(Column(CHqDeviceDetailView::kTypeColumn),
              std::vector<std::string>(3, Text(CHqDeviceDetailView::kPendingText)));
    {
        std::lock_guard<std::mutex> hold(lock);
        release = true;
    }
    changed.notify_all();
    ASSERT_TRUE(PumpUntil([&] {
        return Column(CHqDeviceDetailView::kTypeColumn)[0] !=
               Text(CHqDeviceDetailView::kPendingText);
    }));
    for (const std::string& text : Column(CHqDeviceDetailView::kTypeColumn))
        EXPECT_NE(text, Text(CHqDeviceDetailView::kPendingText));
    Document().StopThreads();
}

// Counts the fetch thread's reports as they reach the page.
class ReportCountingView : public CHqDeviceDetailView {
public:
    int reports = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kMonitorFetchedMessage) ++reports;
        return CHqDeviceDetailView::WindowProc(message, wParam, lParam);
    }
};

TEST_F(HqDeviceDetailViewTest, AFetchOvertakenByAnotherDeviceReportsNothingLate) {
    ReportCountingView view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, "detail", WS_CHILD | WS_VISIBLE, 0, 0, 1280, 800,
                              parent.m_hWnd, nullptr));
    auto show = [&](const char* id) {
        SetCurrentNode(Node(id));
        EXPECT_EQ(view.SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0), 1);
        display->PumpUntilIdle();
    };
    auto names = [&] {
        std::vector<std::string> out;
        for (int row = 0; row < view.GetList().GetItemCount(); ++row)
            out.push_back(view.GetList().GetItemText(row, CHqDeviceDetailView::kNameColumn).str());
        return out;
    };
    // Undisturbed, the fetch reports each of the device's three monitors.
    show("1.SD.1");
    ASSERT_TRUE(PumpUntil([&] { return !view.IsFetchRunning() && view.reports == 3; }));

    // The next device's fetch is held at the server's door (the data lock) while the operator
    // goes back to the first device.
    {
        std::unique_lock<std::recursive_mutex> door(GetDataHost().GetDataLock());
        show("1.SD.2");
        EXPECT_TRUE(view.IsFetchRunning());
        EXPECT_EQ(names(), std::vector<std::string>{"SMTP"});
        show("1.SD.1");
        EXPECT_EQ(view.GetLastLoadedDevice(), Node("1.SD.1"));
        // The load waits for the running fetch and leaves the list as it is.
        EXPECT_EQ(names(), std::vector<std::string>{"SMTP"});
        // A late report of the overtaken device rewrites none of its rows.
        Node("1.SD.2.SubMonitor.m_1")->SetName(CString("SMTP relay"));
        EXPECT_EQ(view.SendMessage(CHqDeviceDetailView::kMonitorFetchedMessage, 0,
                                   reinterpret_cast<LPARAM>(Node("1.SD.2.SubMonitor.m_1"))),
                  0);
        EXPECT_EQ(names(), std::vector<std::string>{"SMTP"});
        view.reports = 0;
    }
    ASSERT_TRUE(PumpUntil([&] { return !view.IsFetchRunning(); }));
    display->PumpUntilIdle();
    // The released thread saw the page on another device and posted nothing.
    EXPECT_EQ(view.reports, 0);
    EXPECT_EQ(names(), std::vector<std::string>{"SMTP"});

    // The next load builds the device the page now shows.
    show("1.SD.1");
    EXPECT_EQ(names(), (std::vector<std::string>{"CPU", "Disk", "Ping"}));
    view.DestroyWindow();
}

TEST_F(HqDeviceDetailViewTest, TheRefreshTimerReloadsAtTheUsersIntervalOnlyWhileShown) {
    DWORD now = 5000000;
    tarvex::user::SetClock([&now] { return now; });
    CHqBaseApp& app = *CHqBaseApp::GetInstance();
    app.m_nRefreshInterval = 7;
    MakePage();
    ShowDevice("1.SD.1");
    ASSERT_TRUE(PumpUntil([&] { return !page.IsFetchRunning(); }));
    auto advance = [&](DWORD milliseconds) {
        now += milliseconds;
        tarvex::user::ClockMoved();
        display->PumpUntilIdle();
    };
    auto ping = [&] { return Column(CHqDeviceDetailView::kNameColumn).back(); };
    TreeData* node = Node("1.SD.1.SubMonitor.m_1");

    struct Step {
        const char* what;
        const char* rename;  // the monitor's new name before the step (null: unchanged)
        int visible;         // -1 unchanged, 0 hidden, 1 shown
        bool hideMessage;    // 2040 before the step
        DWORD advance;
        const char* shown;  // the name the row shows afterwards
    } steps[] = {
        {"just before the interval", "Ping 2", -1, false, 6999, "Ping"},
        {"the interval is up", nullptr, -1, false, 1, "Ping 2"},
        {"the next interval", "Ping 3", -1, false, 7000, "Ping 3"},
        {"hidden: the tick does nothing", "Ping 4", 0, false, 7000, "Ping 3"},
        {"shown again: the next tick reloads", nullptr, 1, false, 7000, "Ping 4"},
        {"2040 stops the timer", "Ping 5", -1, true, 21000, "Ping 4"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.rename != nullptr) node->SetName(CString(s.rename));
        if (s.visible >= 0) page.ShowWindow(s.visible != 0 ? SW_SHOW : SW_HIDE);
        if (s.hideMessage) page.SendMessage(CHqDeviceDetailView::kHideMessage, 0, 0);
        advance(s.advance);
        EXPECT_EQ(ping(), s.shown);
    }
    // 2039 starts it again.
    ShowDevice("1.SD.1");
    node->SetName(CString("Ping 6"));
    advance(7000);
    EXPECT_EQ(ping(), "Ping 6");
    page.DestroyWindow();
    app.m_nRefreshInterval = 120;
    tarvex::user::SetClock({});
}

TEST_F(HqDeviceDetailViewTest, DestroyedWhileItsWorkersRun) {
    // Pages made, shown and destroyed at once, their workers still fetching: each stops and is
    // joined with its page (the sanitizer build catches a worker outliving it).
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        auto detail = std::make_unique<CHqDeviceDetailView>();
        ASSERT_TRUE(detail->CreateEx(0, nullptr, "detail", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600,
                                     parent.m_hWnd, nullptr));
        SetCurrentNode(Node(round % 2 == 0 ? "1.SD.1" : "1.SD.2"));
        detail->SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0);
        detail->DestroyWindow();
        EXPECT_FALSE(detail->IsFetchRunning());
    }
    display->PumpUntilIdle();
}

TEST_F(HqDeviceDetailViewTest, Screenshots) {
    SetProperty("1.SD.1.SubMonitor.m_3", "_distancetime", "300");
    Object("1.SD.1.SubMonitor.m_1")->Parts().m_lastCheck = vorn::TimeFace(2026, 12, 19, 10, 0, 0);
    for (LCID language : {1033, 2052}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        auto detail = std::make_unique<CHqDeviceDetailView>();
        ASSERT_TRUE(detail->CreateEx(0, nullptr, "detail", WS_CHILD | WS_VISIBLE, 0, 0, 1280, 800,
                                     parent.m_hWnd, nullptr));
        SetCurrentNode(Node("1.SD.1"));
        detail->SendMessage(CHqDeviceDetailView::kShowDeviceMessage, 0, 0);
        display->PumpUntilIdle();
        Shot(std::string("device_detail_") + (language == 1033 ? "en" : "zh"));
        detail->DestroyWindow();
        display->PumpUntilIdle();
    }
}

}  // namespace
