// The device alert and event views and their two-tab pane: which records of the device's
// monitors are listed and how, the spans and their reloads, progress, exports, the lazy loading
// of the hidden tab, the device page's alert-event tab hosting the pane, and both views on screen
// in both languages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_event_log_view.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/device_alert_event_view.h"
#include "console/alerts/device_alert_view.h"
#include "console/alerts/device_event_view.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace device_alert_event_view_test {

using alerts::CDeviceAlertEventView;
using alerts::CDeviceLogView;
using alerts::DeviceLogRow;

// Wraps a count of seconds as a time value. The same helper serves record ids, so At(1) under
// "zqrid" is the id 1 carried as a time, and the event test reads it back as m_nRecordId 1.
vorn::VariableData At(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

// The id also shifts the send time, so record 3 was sent two seconds after record 1. AlertId 12
// has to match the rule built in SetUp, or the row would have no "Ping lost" label to show. The
// line break in the remark is there to see it turned into a comma.
RecordRow Sent(const char* monitor, int rollup, std::int64_t rid) {
    return {{"MonitorId", monitor}, {"SendTime", At(1'800'000'000 + rid)},
            {"AlertId", 12},        {"Rollup", rollup},
            {"SendType", 1},        {"Remark", "a\r\nb"},
            {"zqrid", At(rid)}};
}

// The event counterpart of Sent: the level varies instead of the rollup, and the remark again
// holds a line break that must come out as "x,y".
RecordRow Happened(const char* monitor, int level, std::int64_t rid) {
    return {{"MonitorId", monitor}, {"CreatTime", At(1'800'000'000 + rid)},
            {"EventLevel", level},  {"EventType", "state"},
            {"Remark", "x\r\ny"},   {"zqrid", At(rid)}};
}

// Runs the views against members instead of a server. A test fills alerts_ or events_, opens a
// view or the pane, sends it messages, and then looks at the list and at what the hooks recorded
// in reads_, notices_, excel_, textNames_ and progress_.
class DeviceLogTest : public alerts_test::AlertDialogTest {
protected:
    DeviceLogTest() : AlertDialogTest(900, 400) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        // Group 3 holds rule 12, the one every record from Sent names. Ownership moves from the
        // rule to the group and on to the collection, so neither local pointer may be used after
        // its move.
        auto group = std::make_unique<alerts::CAlertGroup>("Servers", 3);
        auto rule = std::make_unique<alerts::CAlert>();
        rule->AlertId = 12;
        rule->GroupId = 3;
        rule->Label = "Ping lost";
        group->m_alerts.push_back(std::move(rule));
        collection_.AddGroup(std::move(group));
        CCommObj* ping = nullptr;
        ASSERT_EQ(
            alerts_test::AlertDocument::Document().FindCommObj("1.SD.1.SubMonitor.Ping_1", ping),
            0);
        // Importance 7 goes to the ping alone. That is why a level 3 event of Ping_1 shows
        // DOT_S_RED while the same level on Cpu_1 shows SUN_S_RED.
        ping->SetProp("", "_important_level", false, PropertyValue("7"));
        device_.m_strId = "1.SD.1";
        device_.m_nKind = 2;
    }
    // The windows go first, while the base fixture and the document they were opened on still
    // stand. The document was made after the base set-up but outlives the base tear-down, so keep
    // this order when adding members.
    void TearDown() override {
        pane_.reset();
        view_.reset();
        AlertDialogTest::TearDown();
        document_.reset();
    }
    // Replaces the view's hooks with ones that work on this fixture. They capture the fixture, and
    // the read hook also the view itself, so neither may be moved or destroyed while the view can
    // still call them.
    void Script(CDeviceLogView& view) {
        // Reads current_ on each call, so a test can take the selected node away between two loads
        // by setting the pointer to null.
        view.m_currentNode = [this]() -> const DataNode* { return current_; };
        view.m_now = [this] { return now_; };
        view.m_read = [this, &view](const std::string& table, vorn::TimeFace begin,
                                    vorn::TimeFace end, RecordRows& rows) {
            // Logs the length of the span rather than its ends: from midnight to 00:05 gives
            // "EventLog 300". The rows handed back do not depend on the span, so the tests check
            // spans through reads_ and not through the list.
            reads_.push_back(table + " " + std::to_string(end.GetTime() - begin.GetTime()));
            // The kind is told by the address of its description, not by its content, so both
            // views can share this one hook.
            rows = &view.Kind() == &alerts::kDeviceAlertLog ? alerts_ : events_;
        };
        view.m_collection = [this] { return &collection_; };
        view.m_progress = [this](int value, const std::string&) { progress_.push_back(value); };
        view.m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return 1;
        };
        // Notes the title and the row count in place of an export, so one row under the title T is
        // recorded as "T:1".
        view.m_exportExcel = [this](const std::string& title, CDSListCtrl& list) {
            excel_.push_back(title + ":" + std::to_string(list.GetItemCount()));
        };
        // Keeps the proposed name and answers false with the path untouched, so the text export is
        // followed only as far as its file name.
        view.m_chooseTextFile = [this](const std::string& name, std::string&) {
            textNames_.push_back(name);
            return false;
        };
        view.m_pluginLabel = [](CCommObj& monitor) {
            return std::string(monitor.GetPropText("zqpluginname").str());
        };
    }
    // The hooks go in before CreateEx, so whatever the view asks for while its window is made
    // already reaches the fixture. Creation is checked with EXPECT_TRUE because the ASSERT macros
    // return without a value and cannot stand in a function that returns a reference. The view
    // stays owned by view_.
    CDeviceLogView& OpenView(bool alert) {
        if (alert)
            view_ = std::make_unique<alerts::CDeviceAlertView>();
        else
            view_ = std::make_unique<alerts::CDeviceEventView>();
        Script(*view_);
        EXPECT_TRUE(view_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 360),
                                    nullptr, 0));
        return *view_;
    }
    // SendMessage returns after the view has handled the message, so the list can be checked at
    // once, and the result is the view's own answer.
    LRESULT Show() { return view_->SendMessage(CDeviceLogView::kShowMessage, 0, 0); }
    void Command(UINT id) { view_->SendMessage(WM_COMMAND, id, 0); }
    // One column from top to bottom, which lets a test check the number, the order and the text of
    // the rows in one comparison.
    std::vector<std::string> Texts(int column) {
        std::vector<std::string> out;
        for (int i = 0; i < view_->List().GetItemCount(); ++i)
            out.emplace_back(view_->List().GetItemText(i, column));
        return out;
    }

    std::unique_ptr<alerts_test::AlertDocument> document_;
    alerts::CAlertCollection collection_;
    DataNode device_;
    const DataNode* current_ = &device_;
    std::unique_ptr<CDeviceLogView> view_;
    std::unique_ptr<CDeviceAlertEventView> pane_;
    RecordRows alerts_, events_;
    std::vector<std::string> reads_, notices_, excel_, textNames_;
    std::vector<int> progress_;
    // Five minutes past midnight, so the span "today" is 300 seconds long in every expectation.
    vorn::TimeFace now_{vorn::TimeFace(2026, 12, 20, 0, 5, 0)};
};

// Of five records two may stay. "1.SD.10" begins with the same characters as "1.SD.1" but is
// another device, "1.SG.1.SD.5" lies in another branch, and Gone_1 is dropped although its id lies
// under the device. A plain comparison of leading characters would let the first of these in.
TEST_F(DeviceLogTest, TheAlertViewListsTheDevicesOwnMonitors) {
    alerts_ = {Sent("1.SD.1.SubMonitor.Ping_1", 2, 1), Sent("1.SD.10.SubMonitor.Ping_1", 2, 2),
               Sent("1.SD.1.SubMonitor.Cpu_1", 7, 3), Sent("1.SD.1.SubMonitor.Gone_1", 1, 4),
               Sent("1.SG.1.SD.5.SubMonitor.Ping_1", 1, 5)};
    OpenView(true);
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"Ping", "CPU"}));
    EXPECT_EQ(Texts(1), (std::vector<std::string>{"Ping lost", "Ping lost"}));
    // The state column carries an image and no text, so its cells are checked by image key below.
    EXPECT_EQ(Texts(3), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(view_->List().GetCell(0, 3)->m_strImageKey, "DOT_S_YELLOW");
    EXPECT_EQ(view_->List().GetCell(1, 3)->m_strImageKey, "DOT_S_WHITE");  // 7 counts as 0
    EXPECT_EQ(Texts(5), (std::vector<std::string>{"a,b", "a,b"}));
    const DeviceLogRow* first = view_->RowAt(0);
    // These two are ASSERTs because the lines after them dereference the pointers.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->alert, nullptr);
    EXPECT_EQ(first->alert->m_strGroupName, "Servers");
    EXPECT_EQ(first->alert->m_nStateIndex, 2);
    EXPECT_EQ(first->alert->m_strSendTime,
              vorn::TimeFace(1'800'000'001).FormatPattern(host_.LoadText(185)));
    // Without a selected node nothing loads and the answer says so.
    current_ = nullptr;
    EXPECT_EQ(Show(), 1);
}

// The level picks the text, and level and importance together pick the image. Level 4 shares the
// red image with level 3 but has the text of level 1; 0 and 9 have that text too and no image.
TEST_F(DeviceLogTest, TheEventViewShowsLevelsByTextAndImportance) {
    struct Case {
        const char* monitor;
        int level;
        const char* image;  // null: none
        int text;
    };
    const Case cases[] = {
        {"1.SD.1.SubMonitor.Cpu_1", 1, "DOT_S_GREEN", 33516},
        {"1.SD.1.SubMonitor.Cpu_1", 2, "DOT_S_YELLOW", 33280},
        {"1.SD.1.SubMonitor.Cpu_1", 3, "SUN_S_RED", 33653},
        {"1.SD.1.SubMonitor.Ping_1", 3, "DOT_S_RED", 33653},
        {"1.SD.1.SubMonitor.Cpu_1", 4, "SUN_S_RED", 33516},
        {"1.SD.1.SubMonitor.Cpu_1", 0, nullptr, 33516},
        {"1.SD.1.SubMonitor.Cpu_1", 9, nullptr, 33516},
    };
    // One view serves all cases. The count of 1 after each Show also proves that a load replaces
    // the earlier rows instead of adding to them.
    OpenView(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.monitor) + " " + std::to_string(c.level));
        events_ = {Happened(c.monitor, c.level, 1)};
        // The event view answers 1 after a load, where the alert view answers 0.
        EXPECT_EQ(Show(), 1);
        ASSERT_EQ(view_->List().GetItemCount(), 1);
        EXPECT_EQ(std::string(view_->List().GetItemText(0, 2)), host_.LoadText(c.text));
        EXPECT_EQ(view_->List().IsCellMarked(0, 1), c.image != nullptr);
        if (c.image != nullptr) {
            EXPECT_EQ(view_->List().GetCell(0, 1)->m_strImageKey, c.image);
        }
        const DeviceLogRow* row = view_->RowAt(0);
        ASSERT_NE(row->event, nullptr);
        EXPECT_EQ(row->event->m_nRecordId, 1);
        // The device id is the part of the monitor id before ".SubMonitor".
        EXPECT_EQ(row->event->m_strDeviceId, "1.SD.1");
        EXPECT_EQ(row->event->m_strRemark, "x,y");
    }
    // The row of the last case is still listed here, hence the one entry.
    EXPECT_EQ(Texts(4), (std::vector<std::string>{"Cpu"}));
}

TEST_F(DeviceLogTest, SpansReloadOnceAndProgressCountsTenths) {
    OpenView(false);
    Show();
    // Today, then three, seven and thirty days back to midnight; the same span again is no reload.
    Command(1);
    Command(1);
    Command(2);
    Command(3);
    Command(CDeviceLogView::kCmdRefresh);
    // A span of n days is n - 1 whole days plus today so far: three days are 2 * 86400 + 300 =
    // 173100 seconds.
    const std::int64_t day = 86400, sinceMidnight = 300;
    // Five reads for six actions: the repeated Command(1) adds none, while the refresh reads the
    // thirty days again.
    EXPECT_EQ(reads_,
              (std::vector<std::string>{"EventLog " + std::to_string(sinceMidnight),
                                        "EventLog " + std::to_string(2 * day + sinceMidnight),
                                        "EventLog " + std::to_string(6 * day + sinceMidnight),
                                        "EventLog " + std::to_string(29 * day + sinceMidnight),
                                        "EventLog " + std::to_string(29 * day + sinceMidnight)}));
    // A node change goes back to today.
    Show();
    EXPECT_EQ(view_->SpanIndex(), 0);
    // Short lists report a step per record, 5 records giving 1 to 5, and long ones ten steps in
    // all, as 250 records show.
    EXPECT_EQ(alerts::DeviceLogProgress(5), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(alerts::DeviceLogProgress(19).size(), 19u);
    EXPECT_EQ(alerts::DeviceLogProgress(250), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    progress_.clear();
    for (int i = 0; i < 30; ++i) events_.push_back(Happened("1.SD.1.SubMonitor.Cpu_1", 1, i + 1));
    Command(CDeviceLogView::kCmdRefresh);
    // A load reports 1 before the steps for its rows and 100 after them. progress_ was cleared
    // above because the earlier loads reported too.
    std::vector<int> expected = {1};
    for (int v : alerts::DeviceLogProgress(30)) expected.push_back(v);
    expected.push_back(100);
    EXPECT_EQ(progress_, expected);
}

TEST_F(DeviceLogTest, ExportsNeedRowsAndNameTheDevice) {
    OpenView(true);
    Show();
    Command(CDeviceLogView::kCmdExcel);
    Command(CDeviceLogView::kCmdText);
    // With an empty list each export gives its own notice; the later checks on excel_ and
    // textNames_ show that neither went on to export.
    EXPECT_EQ(notices_, (std::vector<std::string>{host_.LoadText(34506), host_.LoadText(34557)}));
    alerts_ = {Sent("1.SD.1.SubMonitor.Ping_1", 2, 1)};
    Show();
    Command(CDeviceLogView::kCmdExcel);
    Command(CDeviceLogView::kCmdText);
    EXPECT_EQ(excel_, (std::vector<std::string>{"Windows server" + host_.LoadText(33949) + ":1"}));
    EXPECT_EQ(textNames_, (std::vector<std::string>{"Windows server.txt"}));
    // A hidden view exports nothing.
    view_->ShowWindow(SW_HIDE);
    Command(CDeviceLogView::kCmdExcel);
    // Still the one entry from before the view was hidden.
    EXPECT_EQ(excel_.size(), 1u);
}

TEST_F(DeviceLogTest, ThePaneLoadsTheHiddenTabWhenItIsShown) {
    pane_ = std::make_unique<CDeviceAlertEventView>();
    // The pane has both views before any window exists, so they can be given their hooks ahead of
    // creation.
    for (int i = 0; i < 2; ++i) Script(*pane_->View(i));
    ASSERT_TRUE(
        pane_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 360), nullptr, 0));
    EXPECT_EQ(GetViewWindow(91), pane_->View(0)->m_hWnd);
    EXPECT_EQ(GetViewWindow(92), pane_->View(1)->m_hWnd);
    EXPECT_EQ(::GetDlgCtrlID(pane_->View(1)->m_hWnd), 59649);
    EXPECT_TRUE(pane_->View(0)->IsWindowVisible());
    EXPECT_FALSE(pane_->View(1)->IsWindowVisible());
    pane_->SendMessage(CDeviceAlertEventView::kShowMessage, 0, 0);
    // Handles what the show message left in the queue, so that the reads checked next are
    // complete.
    display_->PumpUntilIdle();
    EXPECT_EQ(reads_, (std::vector<std::string>{"AlertReport 300"}));
    // The second tab is merely marked as not loaded; its read comes when it is selected.
    EXPECT_FALSE(pane_->Loaded(1));
    pane_->SelectTab(1);
    display_->PumpUntilIdle();
    EXPECT_EQ(reads_.back(), "EventLog 300");
    EXPECT_TRUE(pane_->View(1)->IsWindowVisible());
    EXPECT_FALSE(pane_->View(0)->IsWindowVisible());
    // Shown again without a node change: no second load.
    pane_->SelectTab(0);
    pane_->SelectTab(1);
    display_->PumpUntilIdle();
    EXPECT_EQ(reads_.size(), 2u);
    // The views fill the body above the tab strip.
    CRect body;
    pane_->GetUpperRect(&body);
    CRect view;
    pane_->View(1)->GetWindowRect(&view);
    // The body is in the pane's client coordinates and GetWindowRect answers in screen
    // coordinates, so one must be converted before the two are compared.
    pane_->ScreenToClient(&view);
    EXPECT_EQ(view, body);
    pane_.reset();
    // Destroying the pane must also take its views out of the lookup by number, or a later caller
    // would get a dead window.
    EXPECT_EQ(GetViewWindow(91), nullptr);
}

TEST_F(DeviceLogTest, TheDevicePagesAlertTabHostsThePane) {
    alerts::CAlertEventLogView tab;
    ASSERT_TRUE(
        tab.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 420), nullptr, 0));
    // FromHandlePermanent finds objects attached to a window and makes no temporary ones, so the
    // cast tests the real class of the hosted pane and gives null for anything else.
    auto* pane =
        dynamic_cast<CDeviceAlertEventView*>(CWnd::FromHandlePermanent(tab.GetHostedWindow()));
    ASSERT_NE(pane, nullptr);
    // The three classes must be known by name to the runtime class registry.
    EXPECT_NE(CRuntimeClass::FromName("CDeviceAlertView"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CDeviceEventView"), nullptr);
    EXPECT_NE(CRuntimeClass::FromName("CDeviceAlertEventView"), nullptr);
    tab.DestroyWindow();
}

TEST_F(DeviceLogTest, BothViewsInBothLanguages) {
    alerts_ = {Sent("1.SD.1.SubMonitor.Ping_1", 2, 1), Sent("1.SD.1.SubMonitor.Cpu_1", 4, 2),
               Sent("1.SD.1.SubMonitor.Cpu_1", 1, 3)};
    events_ = {Happened("1.SD.1.SubMonitor.Ping_1", 3, 1),
               Happened("1.SD.1.SubMonitor.Cpu_1", 2, 2), Happened("1.SD.1.SubMonitor.Cpu_1", 1, 3),
               Happened("1.SD.1.SubMonitor.Cpu_1", 4, 4)};
    // 1033 is English (United States) and 2052 Chinese (China). The language is set before the
    // pane is built, and the pane is dropped at the end of each round, so no window carries texts
    // over from the other language.
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        pane_ = std::make_unique<CDeviceAlertEventView>();
        for (int i = 0; i < 2; ++i) Script(*pane_->View(i));
        ASSERT_TRUE(pane_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 360),
                                    nullptr, 0));
        pane_->SendMessage(CDeviceAlertEventView::kShowMessage, 0, 0);
        display_->PumpUntilIdle();
        // Named by view and language, which makes four pictures for the two rounds.
        Shot("device-alert-view-" + language);
        pane_->SelectTab(1);
        display_->PumpUntilIdle();
        Shot("device-event-view-" + language);
        pane_.reset();
    }
}

}  // namespace device_alert_event_view_test
