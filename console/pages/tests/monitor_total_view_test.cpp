// The monitor overview window on the headless screen: which monitor it shows and when, its
// cells, table and lists, the two readers of today's records (a scripted read in place of the
// data server), scrolling, links, the bar's items and the commands it asks of the monitor tree.
#include <gtest/gtest.h>

#include <condition_variable>
#include <list>
#include <mutex>

#include "console/common/alert_rules_source.h"
#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/threshold_item.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/event_info.h"
#include "console/pages/node/monitor_total_view.h"
#include "console/pages/node/tab_window_table.h"
#include "console/pages/register.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// The monitor tree as the page sees it: every message it is sent or posted, the lists of 2184
// taken (and freed) as the tree does.
class TreeProbe : public CWnd {
public:
    struct Got {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<TreeData*> listed;
    };
    std::vector<Got> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= 2000 && message < 2300) {
            Got g{message, wParam, lParam, {}};
            if (message == 2184) {
                auto* list = reinterpret_cast<std::list<TreeData*>*>(lParam);
                g.listed.assign(list->begin(), list->end());
                delete list;
            }
            got.push_back(std::move(g));
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A read the test lets go when it wants.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(m_);
        open_ = true;
        cv_.notify_all();
    }
    bool Wait() {
        std::unique_lock<std::mutex> lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

vorn::VariableData TimeValue(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

RecordRow AlertRow(const char* monitor, int rollup, const char* remark) {
    RecordRow row{{"AlertId", vorn::VariableData(3)},
                  {"Rollup", vorn::VariableData(rollup)},
                  {"SendType", vorn::VariableData(0)},
                  {"Remark", vorn::VariableData(remark)},
                  {"SendTime", TimeValue(1796800000 + rollup * 600)}};
    if (monitor) row["MonitorId"] = vorn::VariableData(monitor);
    return row;
}

RecordRow EventRow(const char* monitor, int level, const char* remark) {
    return RecordRow{{"MonitorId", vorn::VariableData(monitor)},
                     {"EventLevel", vorn::VariableData(level)},
                     {"EventType", vorn::VariableData("state")},
                     {"Remark", vorn::VariableData(remark)},
                     {"CreatTime", TimeValue(1796800000 + level * 900)}};
}

const char* const kPing = "1.SD.1.SubMonitor.Ping_1";

class MonitorTotalViewTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 800; }

    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        document_.Fill({{"1.SD.1", 2, "core-switch", 1},
                        {kPing, 1, "Ping", 3},
                        {"1.SD.1.SubMonitor.Trap_1", 1, "Traps", 1},
                        {"1.SD.2", 2, "mail-server", 1},
                        {"1.SD.2.SubMonitor.Cpu_1", 1, "CPU", 2}});
        Document().m_bObjectsLoaded = 1;
        Object("1.SD.1.SubMonitor.Trap_1")
            ->SetProp("", "zqpluginname", false, PropertyValue("SnmpTrapPassive"));
        Object(kPing)->SetProp("", "zqpluginname", false, PropertyValue("Ping"));
        GrantOperate(true);
        AlertRulesSource source;
        source.groups = [](bool) {
            AlertGroupInfo group;
            group.name = "Network";
            AlertRuleInfo rule;
            rule.alertId = 3;
            rule.label = "Ping down";
            rule.scope = {"1.SD.1"};
            rule.actionTypes = {0, 1};
            group.rules.push_back(rule);
            return std::vector<AlertGroupInfo>{group};
        };
        SetAlertRulesSource(source);
        RegisterCommandBars();

        ASSERT_TRUE(
            tree.CreateEx(0, nullptr, "tree", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, nullptr));
        RegisterViewWindow(6, tree.m_hWnd);
        view = std::make_unique<CMonitorTotalView>();
        MonitorTotalHooks& hooks = view->Hooks();
        hooks.editMonitor = [this](TreeData* node, int viewOnly, int page) {
            edits.push_back({node, viewOnly, page});
        };
        hooks.askYesNo = [this](const std::string& text, const std::string&) {
            questions.push_back(text);
            return answerYes;
        };
        hooks.showDetail = [this](int kind, CDSListCtrl&, int row, int count) {
            details.push_back({kind, row, count});
        };
        hooks.scheduleLabel = [](CCommObj&) { return std::string("Workdays"); };
        hooks.fetchDynamic = [this](TreeData*) { ++fetches; };
        hooks.refreshValues = [](CCommObj&) {};
        hooks.documentLoading = [] { return false; };
        hooks.readLog = [this](const std::string& table, RecordRows& rows) {
            ++reads;
            if (gate) gate->Wait();
            rows = table == "AlertReport" ? alertRows : eventRows;
            return true;
        };
        ASSERT_TRUE(view->Create(&parent, 0xE900));
        view->MoveWindow(0, 0, 1280, 800);
        view->ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
    }
    void TearDown() override {
        if (gate) gate->Open();
        if (view && view->m_hWnd) view->DestroyWindow();
        view.reset();
        if (tree.m_hWnd) tree.DestroyWindow();
        ReleaseCommandBars();
        SetAlertRulesSource(AlertRulesSource{});
        ControlsTest::TearDown();
    }

    static CHqDataDocoment& Document() { return controls_test::ObjectDocument::Document(); }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        return Document().FindCommObj(id, object) == 0 ? object : nullptr;
    }
    static void GrantOperate(bool operate) {
        CUser* user = CHqBaseApp::GetInstance()->GetCurrentUser();
        user->m_objectRights.clear();
        if (operate)
            user->m_objectRights["1"] = {"group", "opgroup", "device", "opdevice"};
        else
            user->m_objectRights["1"] = {"viewgroup", "viewdevice"};
    }

    void Show(TreeData* node, WPARAM wParam = 1) {
        view->SendMessage(CMonitorTotalView::kShowMonitor, wParam, reinterpret_cast<LPARAM>(node));
        display->PumpUntilIdle();
    }
    // Clicks the toggle box of a list's header (after a click elsewhere, so that two toggles
    // are never one double click).
    void Toggle(CLogListCtrl& list) {
        ClickAt(view->m_hWnd, 640, 5);
        RECT item{};
        ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(0, &item));
        const RECT box = CDSHeaderCtrl::ToggleBoxRect(item);
        ClickAt(list.GetHeaderCtrl()->m_hWnd, (box.left + box.right) / 2,
                (box.top + box.bottom) / 2);
    }
    // Pumps until the readers have ended and their batches arrived.
    void Settle() {
        ASSERT_TRUE(view->WaitReaders(20000));
        display->PumpUntilIdle();
    }
    std::vector<int> ItemFlags(int position) {
        DSMenuItem* item = FindCommandBarItem(CMonitorTotalView::kBarKey, position);
        return item ? std::vector<int>{(item->nState & 0x10) != 0, (item->nState & 0x3) != 0}
                    : std::vector<int>{};
    }

    struct Edit {
        TreeData* node;
        int viewOnly;
        int page;
    };
    struct Detail {
        int kind, row, count;
    };
    controls_test::ObjectDocument document_;
    TreeProbe tree;
    std::unique_ptr<CMonitorTotalView> view;
    std::vector<Edit> edits;
    std::vector<std::string> questions;
    std::vector<Detail> details;
    bool answerYes = true;
    int fetches = 0;
    std::atomic<int> reads{0};
    std::unique_ptr<Gate> gate;
    RecordRows alertRows;
    RecordRows eventRows;
};

TEST_F(MonitorTotalViewTest, ShowsTheMonitorOnceUnlessAskedAgain) {
    TreeData* ping = Node(kPing);
    Show(ping, 0);
    ASSERT_EQ(view->CurrentMonitor(), ping);
    EXPECT_EQ(fetches, 1);
    Show(ping, 0);  // the same monitor again: nothing
    EXPECT_EQ(fetches, 1);
    Show(ping, 1);  // the tree's selection: loaded again
    EXPECT_EQ(fetches, 2);

    // The page's own show (2241, no node) takes the application's current node.
    TreeData* cpu = Node("1.SD.2.SubMonitor.Cpu_1");
    Document().m_pCurrentNode = cpu;
    view->SendMessage(CMonitorTotalView::kShowCurrent, 0, 0);
    EXPECT_EQ(view->CurrentMonitor(), cpu);

    // A hidden page shows nothing.
    view->ShowWindow(SW_HIDE);
    Show(ping, 1);
    EXPECT_EQ(view->CurrentMonitor(), cpu);
}

TEST_F(MonitorTotalViewTest, PassiveMonitorsShowNineCellsAndNoTableTitles) {
    Show(Node("1.SD.1.SubMonitor.Trap_1"));
    EXPECT_TRUE(view->IsPassive());
    EXPECT_EQ(view->Cells().size(), 9u);
    // No linked titles over the table: a click there is no link.
    const RECT table = view->TableRect();
    const int column = (table.right - table.left - 2) / 4;
    EXPECT_EQ(view->HitTest(POINT{table.left + column * 2 + column / 2, table.top + 12}), -3);

    Show(Node(kPing));
    EXPECT_FALSE(view->IsPassive());
    EXPECT_EQ(view->Cells().size(), 12u);
    EXPECT_EQ(view->HitTest(POINT{table.left + column * 2 + column / 2, table.top + 12}), 2);
}

TEST_F(MonitorTotalViewTest, LayoutOfAnEmptyTableAndClosedLists) {
    Show(Node(kPing));
    ASSERT_TRUE(view->Rows().empty());
    const RECT table = view->TableRect();
    EXPECT_EQ(table.top, CMonitorTotalView::kTableTop);
    EXPECT_EQ(table.bottom - table.top, 2 * CMonitorTotalView::kTableRowHeight);
    const RECT alerts = view->AlertListRect();
    const RECT events = view->EventListRect();
    EXPECT_EQ(alerts.top, table.bottom + 30);
    EXPECT_EQ(alerts.bottom - alerts.top, 30);
    EXPECT_EQ(events.top, alerts.bottom + 30);
    EXPECT_EQ(events.bottom - events.top, 30);
    EXPECT_FALSE(view->IsVerticalBarShown());
    // Cells: four to a row, 48 pixels high.
    EXPECT_EQ(view->CellRect(5).top, 1 + 48);
    EXPECT_EQ(view->CellRect(5).left, 2 + (1280 - 4) / 4);
}

TEST_F(MonitorTotalViewTest, OpenedListsFillOnceAndScrollWithinTheirBottom) {
    for (int i = 0; i < 40; ++i) alertRows.push_back(AlertRow(kPing, i % 6, "a\\r\\nb"));
    alertRows.push_back(AlertRow("1.SD.2.SubMonitor.Cpu_1", 3, "not ours"));
    for (int i = 0; i < 25; ++i) eventRows.push_back(EventRow(kPing, 1 + i % 3, "x\r\ny"));
    Show(Node(kPing));
    gate = std::make_unique<Gate>();
    Toggle(view->AlertList());
    Toggle(view->AlertList());  // folded again while reading: the reader goes on alone
    Toggle(view->AlertList());
    EXPECT_TRUE(view->IsReading(OverviewLogKind::kAlerts));
    Toggle(view->EventList());
    gate->Open();
    Settle();
    EXPECT_EQ(reads.load(), 2);  // one per list
    ASSERT_EQ(view->AlertList().GetItemCount(), 40);
    EXPECT_EQ(std::string(view->AlertList().GetItemText(0, 4)), "a,b");
    EXPECT_EQ(std::string(view->AlertList().GetItemText(0, 1)), "Ping down");
    auto* first = reinterpret_cast<CAlertLogInfo*>(view->AlertList().GetItemData(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_strMonitorName, "Ping");

    ASSERT_EQ(view->EventList().GetItemCount(), 25);
    EXPECT_EQ(std::string(view->EventList().GetItemText(0, 4)), "x,y");
    EXPECT_TRUE(view->IsVerticalBarShown());

    // Scrolling stays between the top and the event list's bottom.
    const int content = view->ContentHeight();
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120 * 3), 0);
    EXPECT_EQ(view->OffsetY(), 0);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(view->OffsetY(), -48);
    for (int i = 0; i < 100; ++i) view->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(view->OffsetY(), 800 - content);
    EXPECT_EQ(view->EventListRect().bottom, 800);
    view->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    view->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_LE(view->OffsetY(), 0);
    for (int i = 0; i < 100; ++i) view->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(view->OffsetY(), 0);

    // Another monitor folds and empties both.
    Show(Node("1.SD.2.SubMonitor.Cpu_1"));
    EXPECT_EQ(view->AlertList().GetItemCount(), 0);
    EXPECT_EQ(view->EventList().GetItemCount(), 0);
    EXPECT_FALSE(view->IsVerticalBarShown());
}

TEST_F(MonitorTotalViewTest, AnEmptyReadShowsOneRowWithoutRecord) {
    Show(Node(kPing));
    Toggle(view->EventList());
    Settle();
    ASSERT_EQ(view->EventList().GetItemCount(), 1);
    EXPECT_EQ(std::string(view->EventList().GetItemText(0, 0)), host_.LoadText(33557));
    EXPECT_EQ(view->EventList().GetItemData(0), 0);
    // A double click on the row without record opens nothing.
    view->EventList().SelectItem(0);
    NMHDR header{view->EventList().m_hWnd, CMonitorTotalView::kEventListId, NM_DBLCLK};
    view->SendMessage(WM_NOTIFY, CMonitorTotalView::kEventListId,
                      reinterpret_cast<LPARAM>(&header));
    EXPECT_TRUE(details.empty());
}

TEST_F(MonitorTotalViewTest, RecordsReadForAMonitorLeftBehindAreDropped) {
    for (int i = 0; i < 5; ++i) alertRows.push_back(AlertRow(kPing, 1, "old"));
    Show(Node(kPing));
    gate = std::make_unique<Gate>();
    Toggle(view->AlertList());
    ASSERT_TRUE(view->IsReading(OverviewLogKind::kAlerts));
    Show(Node("1.SD.2.SubMonitor.Cpu_1"));  // the operator moves on while it reads
    Toggle(view->AlertList());              // and opens the new monitor's list: still reading
    gate->Open();
    Settle();
    // The first batch named the old monitor: freed unseen (the leak check sees it freed).
    EXPECT_EQ(view->AlertList().GetItemCount(), 0);
    EXPECT_EQ(reads.load(), 1);
}

TEST_F(MonitorTotalViewTest, DoubleClickShowsTheSelectedRecordInFull) {
    alertRows.push_back(AlertRow(kPing, 3, "r"));
    alertRows.push_back(AlertRow(nullptr, 1, "no monitor"));
    Show(Node(kPing));
    Toggle(view->AlertList());
    Settle();
    ASSERT_EQ(view->AlertList().GetItemCount(), 2);
    NMHDR header{view->AlertList().m_hWnd, CMonitorTotalView::kAlertListId, NM_DBLCLK};
    view->SendMessage(WM_NOTIFY, CMonitorTotalView::kAlertListId,
                      reinterpret_cast<LPARAM>(&header));
    EXPECT_TRUE(details.empty());  // nothing selected
    view->AlertList().SelectItem(1);
    view->SendMessage(WM_NOTIFY, CMonitorTotalView::kAlertListId,
                      reinterpret_cast<LPARAM>(&header));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].kind, 1);
    EXPECT_EQ(details[0].row, 1);
    EXPECT_EQ(details[0].count, 2);
}

TEST_F(MonitorTotalViewTest, LinksOpenTheEditDialogOnTheirPageReadOnlyWithoutTheRight) {
    Show(Node(kPing));
    display->PumpUntilIdle();
    struct Case {
        int cellId;
        int page;
    } cases[] = {{1, 0}, {6, 0}, {9, 0}, {10, 1}, {11, 1}};
    for (bool operate : {true, false}) {
        GrantOperate(operate);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.cellId << (operate ? " operate" : " view"));
            const RecordCell* cell = nullptr;
            for (const RecordCell& each : view->Cells())
                if (each.value1 == c.cellId) cell = &each;
            ASSERT_NE(cell, nullptr);
            edits.clear();
            ClickAt(view->m_hWnd, (cell->rect.left + cell->rect.right) / 2,
                    (cell->rect.top + cell->rect.bottom) / 2);
            ASSERT_EQ(edits.size(), 1u);
            EXPECT_EQ(edits[0].page, c.page);
            EXPECT_EQ(edits[0].viewOnly, operate ? 0 : 1);
        }
    }
    // A label that is no link opens nothing.
    edits.clear();
    const RECT state = view->CellRect(1);
    ClickAt(view->m_hWnd, (state.left + state.right) / 2, state.top + 10);
    EXPECT_TRUE(edits.empty());
}

TEST_F(MonitorTotalViewTest, BarItemsFollowTheMonitorsStateAndTheRight) {
    CCommObj* ping = Object(kPing);
    struct Case {
        const char* what;
        bool operate;
        int disabled, timed, owner;
        // hidden, disabled of items 4, 5, 6
        std::vector<int> enable, disable, forATime;
    } cases[] = {
        {"enabled", true, 0, 0, 0, {1, 0}, {0, 0}, {0, 0}},
        {"disabled", true, 1, 0, 0, {0, 0}, {1, 0}, {1, 0}},
        {"timed", true, 0, 1, 0, {0, 0}, {1, 0}, {1, 0}},
        {"device disabled", true, 0, 0, 1, {0, 0}, {1, 0}, {1, 0}},
        {"no right", false, 0, 0, 0, {0, 1}, {0, 1}, {0, 1}},
        {"the right again", true, 0, 0, 0, {1, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrantOperate(c.operate);
        ShowAllCommandBarItems(CMonitorTotalView::kBarKey);
        ping->m_nDisabled = c.disabled;
        ping->m_nTimedDisable = c.timed;
        ping->m_nDeviceDisabled = c.owner;
        Show(Node(kPing));
        EXPECT_EQ(ItemFlags(4), c.enable);
        EXPECT_EQ(ItemFlags(5), c.disable);
        EXPECT_EQ(ItemFlags(6), c.forATime);
    }
}

TEST_F(MonitorTotalViewTest, CommandsAskTheMonitorTree) {
    TreeData* ping = Node(kPing);
    Show(ping);
    auto command = [&](UINT id) {
        tree.got.clear();
        view->SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    };
    // Disable: asked first; no answer, nothing asked of the tree.
    answerYes = false;
    command(264);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Ping"), std::string::npos);
    EXPECT_TRUE(tree.got.empty());
    answerYes = true;
    command(264);
    ASSERT_EQ(tree.got.size(), 1u);
    EXPECT_EQ(tree.got[0].msg, 2185u);
    EXPECT_EQ(tree.got[0].wParam, 1u);
    EXPECT_EQ(tree.got[0].lParam, reinterpret_cast<LPARAM>(ping));

    // Enable: 2185 (0), then a test of the monitor and its item redrawn.
    Document().m_pCurrentNode = ping;
    command(267);
    ASSERT_EQ(tree.got.size(), 3u);
    EXPECT_EQ(tree.got[0].msg, 2185u);
    EXPECT_EQ(tree.got[0].wParam, 0u);
    EXPECT_EQ(tree.got[1].msg, 2184u);
    EXPECT_EQ(tree.got[1].listed, std::vector<TreeData*>{ping});
    EXPECT_EQ(tree.got[2].msg, 2182u);
    // ... but not for a monitor whose device is disabled.
    Object(kPing)->m_nDeviceDisabled = 1;
    command(267);
    EXPECT_TRUE(tree.got.empty());
    // Refresh: its device disabled, an empty list still goes to the tree (which frees it).
    command(259);
    ASSERT_EQ(tree.got.size(), 1u);
    EXPECT_TRUE(tree.got[0].listed.empty());
    Object(kPing)->m_nDeviceDisabled = 0;
    for (UINT id : {259u, 260u}) {
        command(id);
        ASSERT_EQ(tree.got.size(), 1u);
        EXPECT_EQ(tree.got[0].msg, 2184u);
        EXPECT_EQ(tree.got[0].wParam, id == 260u ? 1u : 0u);
        EXPECT_EQ(tree.got[0].listed, std::vector<TreeData*>{ping});
    }
    // Edits: pages 0, 0 and 2.
    for (UINT id : {257u, 603u, 602u}) command(id);
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[0].page, 0);
    EXPECT_EQ(edits[1].page, 0);
    EXPECT_EQ(edits[2].page, 2);
    // Reload: loaded again.
    const int before = fetches;
    command(309);
    EXPECT_EQ(fetches, before + 1);
    EXPECT_EQ(view->CurrentMonitor(), ping);
    // Without the monitor tree the commands do nothing.
    RegisterViewWindow(6, nullptr);
    edits.clear();
    questions.clear();
    command(257);
    command(264);
    EXPECT_TRUE(edits.empty());
    EXPECT_TRUE(questions.empty());
}

TEST_F(MonitorTotalViewTest, DestroyedWhileReadingLeavesNothingBehind) {
    for (int i = 0; i < 20000; ++i) alertRows.push_back(AlertRow(kPing, 1, "many"));
    for (int i = 0; i < 20000; ++i) eventRows.push_back(EventRow(kPing, 2, "many"));
    Show(Node(kPing));
    gate = std::make_unique<Gate>();
    Toggle(view->AlertList());
    Toggle(view->EventList());
    ASSERT_TRUE(view->IsReading(OverviewLogKind::kAlerts));
    gate->Open();
    view->DestroyWindow();  // stops and joins both readers
    view.reset();
    display->PumpUntilIdle();  // a batch posted before the end finds no window: freed there
}

TEST_F(MonitorTotalViewTest, ScreenshotsWithBothListsOpen) {
    CCommObj* ping = Object(kPing);
    ping->SetProp("", "zq_checkerr", false, PropertyValue("1"));
    ping->SetProp("", "zq_errfreqsave", false, PropertyValue("1"));
    ping->SetProp("", "zq_errfreq", false, PropertyValue("3"));
    ping->SetProp("", "zq_errfrequint", false, PropertyValue("5second"));
    ping->Parts().m_lastCheck = vorn::TimeFace(1796806000);
    ping->Parts().m_stateSince = vorn::TimeFace(1796800000);
    ping->Parts().m_valueLines.push_back(new ValueLine{"loss", "Packet loss(%)", "100", "%"});
    ping->Parts().m_valueLines.push_back(new ValueLine{"time", "Round trip(ms)", "0", "ms"});
    ping->Parts().m_errorThreshold.Get().m_conditions.push_back(
        new CThresholdItem("loss", "100", ">=", ""));
    ping->Parts().m_warningThreshold.Get().m_conditions.push_back(
        new CThresholdItem("loss", "50", ">", ""));
    for (int i = 0; i < 6; ++i)
        alertRows.push_back(AlertRow(kPing, i, "Ping error\\r\\npacket loss"));
    for (int i = 0; i < 4; ++i)
        eventRows.push_back(EventRow(kPing, 1 + i % 3, "Packet loss\r\n100%"));
    for (LCID language : {1033u, 2052u}) {
        // The page takes its column titles when it is made, in the operator's language.
        UseLanguage(language);
        MonitorTotalHooks hooks = view->Hooks();
        view->DestroyWindow();
        view = std::make_unique<CMonitorTotalView>();
        view->Hooks() = hooks;
        ASSERT_TRUE(view->Create(&parent, 0xE900));
        view->MoveWindow(0, 0, 1280, 800);
        view->ShowWindow(SW_SHOW);
        Show(Node(kPing));
        Toggle(view->AlertList());
        Settle();
        Toggle(view->EventList());
        Settle();
        EXPECT_EQ(view->AlertList().GetItemCount(), 6);
        // The error row is red: its pixels under the name column.
        const RECT table = view->TableRect();
        EXPECT_NE(Pixel(view->m_hWnd, table.left + 4, table.top + 24 + 3), 0xFFFFFFu);
        const std::string folder = tarvex_test::BuildPath("artefacts/console/pages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(
            folder + "/" + (language == 1033 ? "monitor_overview_en" : "monitor_overview_zh") +
            ".png"));
    }
}

}  // namespace

namespace {

TEST_F(MonitorTotalViewTest, TheMonitorPageMakesItsOverviewTabFromTheTable) {
    ClearTabWindowRegistry();
    RegisterPages();
    std::unique_ptr<CWnd> tab = CreateTabWindow(parent, CMonitorTotalView::kWindowCode, 0xE900);
    auto* overview = dynamic_cast<CMonitorTotalView*>(tab.get());
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(GetViewWindow(CMonitorTotalView::kWindowCode), overview->m_hWnd);
    EXPECT_FALSE(overview->IsWindowVisible());
    EXPECT_NE(::GetDlgItem(overview->m_hWnd, CMonitorTotalView::kAlertListId), nullptr);
    EXPECT_NE(::GetDlgItem(overview->m_hWnd, CMonitorTotalView::kEventListId), nullptr);
    tab->DestroyWindow();
    EXPECT_EQ(GetViewWindow(CMonitorTotalView::kWindowCode), nullptr);
    ClearTabWindowRegistry();
}

}  // namespace

namespace {

TEST_F(MonitorTotalViewTest, WhileTheDocumentLoadsTheTypeWaitsForTheLoader) {
    bool loading = true;
    view->Hooks().documentLoading = [&loading] { return loading; };
    Show(Node(kPing));
    const std::string waiting = host_.LoadText(33764);
    ASSERT_GE(view->Cells().size(), 5u);
    EXPECT_EQ(view->Cells()[4].valueText.str(), waiting);
    ASSERT_EQ(view->Rows().size(), 1u);
    EXPECT_EQ(view->Rows()[0].label.str(), waiting);
    // The loader ends: the waiter tells the page, which loads cells and rows again.
    loading = false;
    Document().GetMonitorLoadStatus().Finish(CMonitorLoadStatus::Outcome::kLoaded, 5, 5, "");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (view->Cells()[4].valueText.str() == waiting && std::chrono::steady_clock::now() < end)
        display->PumpUntilIdle();
    EXPECT_NE(view->Cells()[4].valueText.str(), waiting);
    EXPECT_TRUE(view->Rows().empty());
}

}  // namespace
