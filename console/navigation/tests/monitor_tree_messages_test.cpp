// The messages that keep the monitored-objects pane current: the alert rules page's request
// (2069), a timed disable that ended (2047), states computed again (2057), a node shown from
// outside (2058), a failure text (2118), a monitor made elsewhere (2148), a node's text (2229)
// and the HqU's task-server notices (2257).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/test_monitors_request.h"
#include "console/core/error_task_servers.h"
#include "console/core/pending_notices.h"
#include "console/core/state_change_data.h"
#include "console/data/web_handle_pool.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "monitor_tree_fixture.h"
#include "standins/hqu_server.h"
#include "standins/web_service.h"

namespace left_test {
namespace {

using MonitorTreeMessagesTest = MonitorTreeTest;

TEST_F(MonitorTreeMessagesTest, TheAlertRulesPageGetsTheCurrentNode) {
    RecordPages({52});
    CHqMonitorTreeView& pane = MakeView();
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kAlertRulesMessage, 7, 0), 0);
    // Sent: the page has it when the message returns.
    EXPECT_EQ(received,
              (std::vector<Received>{{52, 2045, 7, reinterpret_cast<LPARAM>(Node("1"))}}));
    received.clear();
    document->m_pCurrentNode = nullptr;
    pane.SendMessage(CHqMonitorTreeView::kAlertRulesMessage, 7, 0);
    EXPECT_TRUE(received.empty()) << "nothing without a current node";
}

TEST_F(MonitorTreeMessagesTest, AStateChangeEndsAFinishedTimedDisable) {
    CHqMonitorTreeView& pane = MakeView();
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1.1")), 0);
    TreeData* ping = Node("1.1.1.1");
    CCommObj* object = nullptr;
    ASSERT_EQ(document->FindCommObj("1.1.1.1", object), 0);
    // Shown disabled under a timed name; the server says it runs again.
    ping->SetName(CountedText("ping (disabled until 10:00)"));
    ping->m_bTimedName = 1;
    ping->m_nState = 5;
    object->m_nTimedDisable = 1;
    pane.GetTree().SetItemText(pane.FindItem(ping), "ping (disabled until 10:00)");
    auto* record = new StateChangeData;
    record->SetId("1.1.1.1");
    record->m_nState = 1;
    EXPECT_EQ(pane.SendMessage(kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record)), 0);
    EXPECT_EQ(ping->m_bTimedName.load(), 0);
    EXPECT_EQ(object->m_nTimedDisable, 0);
    EXPECT_STREQ(pane.FindItem(ping)->szText, "ping");
    EXPECT_NE(ping->m_nState.load(), 5);
}

TEST_F(MonitorTreeMessagesTest, StatesComputedAgainRollUpAndTellTheStatePages) {
    RecordPages({60, 61});
    CHqMonitorTreeView& pane = MakeView();
    CCommObj* beijing = nullptr;
    CCommObj* router = nullptr;
    ASSERT_EQ(document->FindCommObj("1.1", beijing), 0);
    ASSERT_EQ(document->FindCommObj("1.2.1", router), 0);
    // A disabled group is 5 whatever its children; a group whose children are all 5 is 0.
    beijing->m_nDisabled = 1;
    router->m_nDeviceDisabled = 1;
    received.clear();
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kRefreshStatesMessage, 0, 0), 0);
    EXPECT_EQ(Node("1.1")->m_nState.load(), 5);
    EXPECT_EQ(Node("1.2.1")->m_nState.load(), 5);
    EXPECT_EQ(Node("1.2")->m_nState.load(), 0);
    EXPECT_EQ(Node("1.1.1")->m_nState.load(), 1) << "below a disabled group nothing is asked";
    display->PumpUntilIdle();
    // Shanghai's state changed (the root keeps its icon and tells nobody): the overview pages
    // hear of it, then the state pages of the whole computation.
    const auto current = reinterpret_cast<LPARAM>(Node("1"));
    const auto shanghai = reinterpret_cast<LPARAM>(Node("1.2"));
    EXPECT_EQ(received, (std::vector<Received>{{61, 2182, 0, shanghai},
                                               {60, 2182, 0, shanghai},
                                               {60, 2039, static_cast<WPARAM>(-1), current},
                                               {61, 2039, static_cast<WPARAM>(-1), current}}));
    // Enabled again: the highest state below wins.
    beijing->m_nDisabled = 0;
    pane.SendMessage(CHqMonitorTreeView::kRefreshStatesMessage, 0, 0);
    EXPECT_EQ(Node("1.1")->m_nState.load(), 1);
}

TEST_F(MonitorTreeMessagesTest, AnAddedMonitorRaisesItsBranchAndItsRemovalLowersItAgain) {
    RecordPages({19, 94, 85, 86, 60, 61, 109});
    CHqMonitorTreeView& pane = MakeView();
    pane.SelectTreeData(Node("1.1.1.1"));
    ASSERT_EQ(Node("1.1.1")->m_nFillState.load(), 2);
    Add("1.1.1.3", TreeData::kKindMonitor, "disk", 3);
    TreeData* disk = Node("1.1.1.3");
    received.clear();
    const LRESULT item =
        pane.SendMessage(CHqMonitorTreeView::kNodeAddedMessage, 0, reinterpret_cast<LPARAM>(disk));
    EXPECT_EQ(item, reinterpret_cast<LRESULT>(pane.FindItem(disk)));
    display->PumpUntilIdle();
    EXPECT_EQ(ChildTexts(pane, "1.1.1"), (std::vector<std::string>{"ping", "cpu", "disk"}));
    // The worse state climbs the branch up to the root's children.
    EXPECT_EQ(Node("1.1.1")->m_nState.load(), 3);
    EXPECT_EQ(Node("1.1")->m_nState.load(), 3);
    const auto lDisk = reinterpret_cast<LPARAM>(disk);
    auto heard = [&](const Received& r) {
        return std::find(received.begin(), received.end(), r) != received.end();
    };
    for (const Received& r : std::vector<Received>{{19, 2177, 0, lDisk},
                                                   {60, 2177, 1, lDisk},
                                                   {61, 2177, 1, lDisk},
                                                   {109, 2177, 0, lDisk}})
        EXPECT_TRUE(heard(r)) << r;
    for (int tab : {94, 85, 86})
        EXPECT_FALSE(heard({tab, 2177, 0, lDisk})) << "a monitor is none of the group tabs' rows";
    // A node without a parent is not shown.
    TreeData orphan;
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kNodeAddedMessage, 0,
                               reinterpret_cast<LPARAM>(&orphan)),
              0);

    // Gone again: the branch goes back to what the other monitors say.
    CCommObj* object = nullptr;
    ASSERT_EQ(document->FindCommObj("1.1.1.3", object), 0);
    document->RemoveCommObj(object);
    received.clear();
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kNodeRemovedMessage, 0, lDisk), 1);
    display->PumpUntilIdle();
    EXPECT_EQ(ChildTexts(pane, "1.1.1"), (std::vector<std::string>{"ping", "cpu"}));
    EXPECT_EQ(Node("1.1.1")->m_nState.load(), 1);
    EXPECT_EQ(Node("1.1")->m_nState.load(), 1);
    for (const Received& r :
         std::vector<Received>{{60, 2179, 1, lDisk}, {61, 2179, 1, lDisk}, {109, 2179, 0, lDisk}})
        EXPECT_TRUE(heard(r)) << r;
    // The root and a null node are never removed: the client log says so.
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kNodeRemovedMessage, 0,
                               reinterpret_cast<LPARAM>(Node("1"))),
              1);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kNodeRemovedMessage, 0, 0), 1);
    const std::string log = ClientLog();
    EXPECT_NE(log.find("UI Del Item failed , error id is 1"), std::string::npos);
    EXPECT_NE(log.find("UI Del Item failed , error id is 0"), std::string::npos);
    EXPECT_NE(pane.FindItem(Node("1")), nullptr);
}

TEST_F(MonitorTreeMessagesTest, ANodeShownFromOutsideIsSelectedAndOpened) {
    CHqMonitorTreeView& pane = MakeView();
    pages.shown.clear();
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kShowTreeDataMessage, 0,
                               reinterpret_cast<LPARAM>(Node("1.2.1"))),
              1);
    EXPECT_EQ(pane.GetTree().GetSelectedItem(), pane.FindItem(Node("1.2.1")));
    EXPECT_EQ(document->m_pCurrentNode, Node("1.2.1"));
    EXPECT_EQ(pages.shown, (std::vector<PageProbe::Shown>{{6, 19, "edge-router"}}));
}

TEST_F(MonitorTreeMessagesTest, AFailureTextClosesTheProgressWindowAndIsShownOnce) {
    CHqMonitorTreeView& pane = MakeView();
    std::vector<std::string> shown;
    pane.SetNoticeShower([&](const std::string& text, const std::string& caption, int type) {
        EXPECT_TRUE(caption.empty());
        EXPECT_EQ(type, 0);
        shown.push_back(text);
        return 1u;
    });
    // The progress window hears WM_COMMAND 1.
    class Progress : public CWnd {
    public:
        int closed = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_COMMAND && wParam == 1) ++closed;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } progress;
    ASSERT_TRUE(progress.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0));
    pane.SetProgressWindow(progress.m_hWnd);
    auto* text = new char[32];
    std::strcpy(text, "The server refused it.");
    EXPECT_EQ(
        pane.SendMessage(CHqMonitorTreeView::kShowNoticeMessage, 0, reinterpret_cast<LPARAM>(text)),
        0);
    EXPECT_EQ(progress.closed, 1);
    EXPECT_EQ(shown, std::vector<std::string>{"The server refused it."});
    // Without a text: nothing shown, nothing to free.
    pane.SendMessage(CHqMonitorTreeView::kShowNoticeMessage, 0, 0);
    EXPECT_EQ(shown.size(), 1u);
    progress.DestroyWindow();
}

TEST_F(MonitorTreeMessagesTest, AMonitorMadeElsewhereGetsItsItemAndItsTest) {
    std::vector<std::vector<std::string>> tested;
    RegisterDialog<TestMonitorsRequest>([&](HWND, TestMonitorsRequest& request) -> INT_PTR {
        tested.push_back(request.ids);
        return IDOK;
    });
    CHqMonitorTreeView& pane = MakeView();
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.2.1.1")), 0);
    CCommObj* made = Add("1.2.1.5", TreeData::kKindMonitor, "jitter", 1);
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kMonitorCreatedMessage, 0,
                               reinterpret_cast<LPARAM>(made)),
              0);
    EXPECT_EQ(ChildTexts(pane, "1.2.1"), (std::vector<std::string>{"latency", "jitter"}));
    EXPECT_EQ(tested, (std::vector<std::vector<std::string>>{{"1.2.1.5"}}));
    RegisterDialog<TestMonitorsRequest>(nullptr);
    // No dialog registered: the item all the same, nothing shown.
    CCommObj* other = Add("1.2.1.6", TreeData::kKindMonitor, "loss", 1);
    pane.SendMessage(CHqMonitorTreeView::kMonitorCreatedMessage, 0,
                     reinterpret_cast<LPARAM>(other));
    EXPECT_NE(pane.FindItem(Node("1.2.1.6")), nullptr);
}

TEST_F(MonitorTreeMessagesTest, ANodesTextIsShownAnew) {
    CHqMonitorTreeView& pane = MakeView();
    Node("1.2")->SetName(CountedText("Shanghai East"));
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kRefreshNodeTextMessage, 0,
                               reinterpret_cast<LPARAM>(Node("1.2"))),
              0);
    EXPECT_STREQ(pane.FindItem(Node("1.2"))->szText, "Shanghai East");
}

TEST_F(MonitorTreeMessagesTest, TaskServerNoticesMarkAndClearTheirDevices) {
    CHqMonitorTreeView& pane = MakeView();
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1")), 0);
    InitPendingNotices();
    {
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        RemovePendingNotices(nullptr);
    }
    // The web service named the failed server's devices.
    GetErrorDeviceSets()["TS1"] = {"1.1.1"};
    auto notice = [](const char* label, const char* server) {
        auto* n = new PendingNotice;
        n->m_strLabel = label;
        n->m_strServer = server;
        return reinterpret_cast<LPARAM>(n);
    };
    auto send = [&](const char* label, const char* server) {
        return pane.SendMessage(CHqMonitorTreeView::kPendingNoticeMessage, 0,
                                notice(label, server));
    };
    CDSTreeCtrl::Node* device = pane.FindItem(Node("1.1.1"));
    CDSTreeCtrl::Node* top = pane.FindItem(Node("1"));
    EXPECT_EQ(send("HqU:TASKSERVER:NOTIFYFAILED", "TS1"), 1);
    EXPECT_EQ(std::string(device->szText),
              CHqMonitorTreeView::NoTaskServerDeviceLabel("core-switch"));
    EXPECT_EQ(device->crMarked, CHqMonitorTreeView::kNoTaskServerColour);
    EXPECT_TRUE(device->bMarked);
    // The same notice while it is pending changes nothing (and is freed).
    pane.GetTree().SetItemText(device, "core-switch");
    EXPECT_EQ(send("HqU:TASKSERVER:NOTIFYFAILED", "TS1"), 0);
    EXPECT_STREQ(device->szText, "core-switch");
    EXPECT_EQ(send("HqU:TASKSERVER:NOFIND", ":NOFIND TS9"), 1);
    EXPECT_EQ(std::string(top->szText), CHqMonitorTreeView::NoTaskServerRootLabel("All objects"));
    EXPECT_TRUE(top->bMarked);
    // Any other text is only filed.
    EXPECT_EQ(send("HqU:TASKSERVER:SOMETHING", "TS1"), 1);
    // The server registered again: plain names, its set and "all" gone, its notices removed.
    GetErrorDeviceSets()["all"] = {"1.1.1"};
    EXPECT_EQ(send("HqU:TASKSERVER:TSREG", "TS1"), 1);
    EXPECT_STREQ(device->szText, "core-switch");
    EXPECT_FALSE(device->bMarked);
    EXPECT_EQ(device->crMarked, CHqMonitorTreeView::kPlainColour);
    EXPECT_STREQ(top->szText, "All objects");
    EXPECT_FALSE(top->bMarked);
    EXPECT_EQ(GetErrorDeviceSets().count("TS1"), 0u);
    EXPECT_EQ(GetErrorDeviceSets().count("all"), 0u);
    {
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        // Only the notice about a server the HqU no longer knows stays.
        ASSERT_EQ(GetPendingNotices().size(), 1u);
        EXPECT_STREQ(GetPendingNotices().front()->m_strServer.GetString(), ":NOFIND TS9");
        RemovePendingNotices(nullptr);
    }
    EXPECT_EQ(pane.SendMessage(CHqMonitorTreeView::kPendingNoticeMessage, 0, 0), 0);
}

// The web service and an HqU beside the data server: the failed server's devices come from the
// web service's GETERRORTSDEV, which reads what the HqU registered.
class MonitorTreeTaskServerTest : public MonitorTreeTest {
protected:
    void SetUp() override {
        MonitorTreeTest::SetUp();
        if (HasFatalFailure()) return;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        InitWebHandlePool();
        CreateWebHandles();
        // TS1 registered long ago and never seen since (dead), with the core switch placed on
        // it; the edge router is placed nowhere.
        std::filesystem::create_directories(dir_ / "hqu");
        std::ofstream(dir_ / "hqu" / "10_ts.txt") << "ts TS1 127.0.0.1 1 Server one\n"
                                                     "place 1.1.1 TS1\n";
        standins::HqUServerOptions hqu;
        hqu.data_port = port_;
        hqu.fixtures_dir = (dir_ / "hqu").string();
        hqu.clock = [] { return std::int64_t{1000}; };
        hqu_ = std::make_unique<standins::HqUServer>(hqu);
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        GetErrorDeviceSets().clear();
    }
    void TearDown() override {
        FreeWebHandlePool();
        hqu_.reset();
        web_.reset();
        MonitorTreeTest::TearDown();
    }
    LRESULT Send(CHqMonitorTreeView& pane, const char* label, const char* server) {
        auto* n = new PendingNotice;
        n->m_strLabel = label;
        n->m_strServer = server;
        return pane.SendMessage(CHqMonitorTreeView::kPendingNoticeMessage, 0,
                                reinterpret_cast<LPARAM>(n));
    }
    std::unique_ptr<standins::WebService> web_;
    std::unique_ptr<standins::HqUServer> hqu_;
};

TEST_F(MonitorTreeTaskServerTest, AFailedServersDevicesAreAskedOfTheWebServiceAndMarked) {
    CHqMonitorTreeView& pane = MakeView();
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.1.1")), 0);
    pane.SendMessage(CHqMonitorTreeView::kSelectNodeMessage,
                     reinterpret_cast<WPARAM>(Node("1.2.1")), 0);
    InitPendingNotices();
    {
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        RemovePendingNotices(nullptr);
    }
    CDSTreeCtrl::Node* core = pane.FindItem(Node("1.1.1"));
    CDSTreeCtrl::Node* router = pane.FindItem(Node("1.2.1"));
    ASSERT_NE(core, nullptr);
    ASSERT_NE(router, nullptr);
    EXPECT_EQ(Send(pane, "HqU:TASKSERVER:NOTIFYFAILED", "TS1"), 1);
    // The web service named the core switch: it alone is marked, in the no-server colour.
    EXPECT_EQ(GetErrorDeviceSets(),
              (std::map<std::string, std::set<std::string>>{{"TS1", {"1.1.1"}}}));
    EXPECT_EQ(std::string(core->szText),
              CHqMonitorTreeView::NoTaskServerDeviceLabel("core-switch"));
    EXPECT_TRUE(core->bMarked);
    EXPECT_EQ(core->crMarked, CHqMonitorTreeView::kNoTaskServerColour);
    EXPECT_STREQ(router->szText, "edge-router");
    EXPECT_FALSE(router->bMarked);
    Shot("monitor_tree_failed_task_server");
    // Registered again: the mark goes with the server's set.
    EXPECT_EQ(Send(pane, "HqU:TASKSERVER:TSREG", "TS1"), 1);
    EXPECT_STREQ(core->szText, "core-switch");
    EXPECT_FALSE(core->bMarked);
    EXPECT_TRUE(GetErrorDeviceSets().empty());
    // The web service down: nothing is marked, and the notice is kept all the same.
    web_.reset();
    EXPECT_EQ(Send(pane, "HqU:TASKSERVER:REMOVED", "TS1"), 1);
    EXPECT_STREQ(core->szText, "core-switch");
    {
        std::lock_guard<std::recursive_mutex> lock(GetPendingNoticeLock());
        EXPECT_EQ(GetPendingNotices().size(), 1u);
        RemovePendingNotices(nullptr);
    }
}

}  // namespace
}  // namespace left_test
