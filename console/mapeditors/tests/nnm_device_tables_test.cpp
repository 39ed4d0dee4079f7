// The editor's device table commands against the stand-in network-management service in
// process: the outcome of each answer (own code, 28, another label, time-out) as the request
// worker posts it, test mode, a worker stopped in its wait, and the whole command on the editor
// (wait box, then the table dialog over the tables the service wrote, or the time-out notice).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "console/controls/wait_dialog.h"
#include "console/data/nnm_commands.h"
#include "console/mapeditors/nnm_request_worker.h"
#include "console/maps/connected_host_dialog.h"
#include "console/maps/snmp_device_aft.h"
#include "standins/nnm_service.h"
#include "topo_editor_fixture.h"

namespace topo_editor_test {
namespace {

TEST(NnmRequestOutcomeTest, EachResultPostsItsMessage) {
    struct Case {
        int code, result, label;
        UINT message;
    };
    const Case cases[] = {
        // A table request takes its own code (the interface table's 23 too), 19, 20 and 28.
        {23, 1, 23, CNnmRequestWorker::kReplyArrived},
        {23, 1, 28, CNnmRequestWorker::kReplyArrived},
        {19, 1, 19, CNnmRequestWorker::kReplyArrived},
        {19, 1, 20, CNnmRequestWorker::kReplyArrived},
        {20, 1, 20, CNnmRequestWorker::kReplyArrived},
        {23, 1, 16, 0},
        {19, 1, 23, 0},
        // The hosts request takes only 28.
        {28, 1, 28, CNnmRequestWorker::kReplyArrived},
        {28, 1, 23, 0},
        {23, 236, 0, CNnmRequestWorker::kReplyTimeout},
        {28, 236, 0, CNnmRequestWorker::kReplyTimeout},
        {23, kNnmOtherLabel, 0, 0},
        {23, kNnmStopped, 0, 0},
        {23, 231, 0, 0},
        {23, 105, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNnmRequestWorker::MessageFor(c.code, c.result, c.label), c.message)
            << c.code << " " << c.result << " " << c.label;
}

// Records the worker's posts.
class PostRecorder : public CWnd {
public:
    std::vector<UINT> posts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CNnmRequestWorker::kReplyArrived ||
            message == CNnmRequestWorker::kReplyTimeout) {
            posts.push_back(message);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class NnmHost : public TopoTextHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "admin"; }
};

class NnmDeviceTablesTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        nnmHost_.texts.UseTextModule(textModule_);
        nnmHost_.texts.m_pTable->SetLanguage(1);
        SetDataHost(&nnmHost_);
        standins::NnmServiceOptions options;
        options.data_port = server_->port();
        options.poll_ms = 20;
        nnm_ = std::make_unique<standins::NnmService>(options);
        std::string error;
        ASSERT_TRUE(nnm_->Start(&error)) << error;
        ASSERT_TRUE(
            recorder_.CreateEx(0, nullptr, "posts", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override {
        if (::IsWindow(recorder_.m_hWnd)) recorder_.DestroyWindow();
        nnm_.reset();
        SetDataHost(&host_);
        TopoEditorFixture::TearDown();
    }
    NnmRequestStart Start(int code) {
        NnmRequestStart start;
        start.deviceId = "1.SD.4";
        start.code = code;
        start.taskServer = "127.0.0.1";
        start.view = recorder_.m_hWnd;
        return start;
    }
    // Pumps until the worker ended and its post was handled.
    void Finish(CNnmRequestWorker& worker) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && recorder_.posts.empty()) {
            display_->PumpUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        worker.Stop();
        display_->PumpUntilIdle();
    }
    static bool NoReplyQueueLeft() {
        std::list<std::string> names;
        if (GetMQAllNames("127.0.0.1", names) != 1) return false;
        for (const std::string& name : names)
            if (name.find("-NNM") != std::string::npos) return false;
        return true;
    }
    void WriteTestMode(int value) {
        std::ofstream ini(dir_ / "program" / "config.ini");
        ini << "[test]\ntestnnm=" << value << "\n";
    }

    NnmHost nnmHost_;
    std::unique_ptr<standins::NnmService> nnm_;
    PostRecorder recorder_;
};

TEST_F(NnmDeviceTablesTest, TheInterfaceTableOpensOnItsOwnCodeAndOnTwentyEight) {
    // The service answers the interface request with 23 (the table used to stay shut), then 28,
    // then with a label no table request takes.
    const std::pair<standins::NnmFault, std::vector<UINT>> cases[] = {
        {{}, {CNnmRequestWorker::kReplyArrived}},
        {{standins::NnmFaultKind::kOtherLabel, 28, 0}, {CNnmRequestWorker::kReplyArrived}},
    };
    for (const auto& [fault, posts] : cases) {
        nnm_->SetFault(23, fault);
        recorder_.posts.clear();
        CNnmRequestWorker worker;
        worker.m_nWaitMs = 5000;
        worker.Start(Start(23));
        Finish(worker);
        EXPECT_EQ(recorder_.posts, posts) << fault.label;
    }
    nnm_->SetFault(23, {standins::NnmFaultKind::kOtherLabel, 16, 0});
    recorder_.posts.clear();
    CNnmRequestWorker worker;
    worker.m_nWaitMs = 5000;
    worker.Start(Start(23));
    ASSERT_TRUE(nnm_->WaitForHandled(3, 5000));
    worker.Stop();
    display_->PumpUntilIdle();
    EXPECT_TRUE(recorder_.posts.empty());
    EXPECT_TRUE(NoReplyQueueLeft());
}

TEST_F(NnmDeviceTablesTest, NoAnswerPostsTheTimeOutAndAStoppedWorkerPostsNothing) {
    nnm_->SetFault(19, {standins::NnmFaultKind::kNoAnswer, 0, 0});
    CNnmRequestWorker worker;
    worker.m_nWaitMs = 300;
    worker.Start(Start(19));
    Finish(worker);
    EXPECT_EQ(recorder_.posts, (std::vector<UINT>{CNnmRequestWorker::kReplyTimeout}));

    // Stopped in its two-minute wait, the worker ends within a poll slice and posts nothing.
    recorder_.posts.clear();
    for (int round = 0; round < 5; ++round) {
        CNnmRequestWorker waiting;
        waiting.Start(Start(19));
        ASSERT_TRUE(nnm_->WaitForHandled(static_cast<std::size_t>(round) + 2, 5000));
        const auto before = std::chrono::steady_clock::now();
        waiting.Stop();
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2000));
    }
    display_->PumpUntilIdle();
    EXPECT_TRUE(recorder_.posts.empty());
    EXPECT_TRUE(NoReplyQueueLeft());
}

TEST_F(NnmDeviceTablesTest, TestModeAsksNothingAndClosesOnlyTheForwardingAndArpWaits) {
    WriteTestMode(1);
    for (const auto& [code, posts] :
         {std::pair<int, std::vector<UINT>>{19, {CNnmRequestWorker::kReplyArrived}},
          {20, {CNnmRequestWorker::kReplyArrived}},
          {23, {}}}) {
        recorder_.posts.clear();
        CNnmRequestWorker worker;
        const auto before = std::chrono::steady_clock::now();
        worker.Start(Start(code));
        if (posts.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            worker.Stop();
            display_->PumpUntilIdle();
        } else {
            Finish(worker);
            EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1000));
        }
        EXPECT_EQ(recorder_.posts, posts) << code;
    }
    EXPECT_EQ(nnm_->requests().Entries().size(), 0u);
}

TEST_F(NnmDeviceTablesTest, ForwardingCommandWaitsThenShowsTheTableTheServiceWrote) {
    view_->ShowTopology(&MainMap());
    CTopoDevObj* sw = view_->FindNodeByKey("1.SD.4");
    ASSERT_NE(sw, nullptr);
    view_->m_nClickedId = sw->m_nBoxId;
    std::vector<INT_PTR> waits;
    view_->m_runWaitBox = [&](CWaitDialog& wait) {
        const INT_PTR answer = wait.DoModal();
        waits.push_back(answer);
        return answer;
    };
    std::vector<std::string> captions;
    std::vector<int> rows;
    view_->m_runTableView = [&](CSnmpDeviceTableView& table) {
        captions.push_back(table.GetCaption());
        EXPECT_TRUE(table.Create(CSnmpDeviceAFT::kTemplate, nullptr));
        table.ShowWindow(SW_SHOW);
        rows.push_back(table.List().GetItemCount());
        Shot("nnm_forwarding_table_en");
        table.DestroyWindow();
        return IDOK;
    };
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdForwardingTable, 0);
    EXPECT_EQ(waits, (std::vector<INT_PTR>{IDOK}));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Address forwarding table of 10.0.0.4 (1.SD.4)"}));
    EXPECT_EQ(rows, (std::vector<int>{10}));  // the service's forwarding rows, not the sample's 3
    EXPECT_TRUE(NoReplyQueueLeft());

    // No answer in time: the notice, the box cancelled, no table.
    std::vector<std::string> notices;
    view_->m_notice = [&](const std::string& text) { notices.push_back(text); };
    view_->NnmWorker().m_nWaitMs = 300;
    nnm_->SetFault(20, {standins::NnmFaultKind::kNoAnswer, 0, 0});
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdArpTable, 0);
    EXPECT_EQ(waits, (std::vector<INT_PTR>{IDOK, IDCANCEL}));
    EXPECT_EQ(notices,
              (std::vector<std::string>{"The network management service did not answer in time."}));
    EXPECT_EQ(captions.size(), 1u);
    // A stale node (no device behind the box): nothing at all.
    view_->m_nClickedId = 9999;
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdInterfaceTable, 0);
    EXPECT_EQ(waits.size(), 2u);
}

TEST_F(NnmDeviceTablesTest, ConnectedHostsCommandOpensTheHostsOnTwentyEight) {
    view_->ShowTopology(&MainMap());
    CTopoDevObj* sw = view_->FindNodeByKey("1.SD.4");
    ASSERT_NE(sw, nullptr);
    view_->m_nClickedId = sw->m_nBoxId;
    view_->m_runWaitBox = [](CWaitDialog& wait) { return wait.DoModal(); };
    std::vector<std::string> captions;
    std::vector<std::vector<int>> excluded;
    std::vector<std::size_t> hosts;
    view_->m_runHostsDialog = [&](CConnectedHostDialog& dialog) {
        captions.push_back(dialog.GetCaption());
        excluded.push_back(dialog.ExcludedInterfaces());
        EXPECT_TRUE(dialog.Create(CConnectedHostDialog::kTemplate, nullptr));
        hosts.push_back(dialog.Hosts().size());
        dialog.DestroyWindow();
        return IDOK;
    };
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdConnectedHosts, 0);
    EXPECT_EQ(captions, (std::vector<std::string>{"Hosts connected to 10.0.0.4 (1.SD.4)"}));
    // The switch's IP lines on the map leave their interfaces without hosts.
    ASSERT_EQ(excluded.size(), 1u);
    EXPECT_FALSE(excluded[0].empty());
    EXPECT_EQ(hosts, (std::vector<std::size_t>{6}));
    EXPECT_TRUE(NoReplyQueueLeft());
}

}  // namespace
}  // namespace topo_editor_test
