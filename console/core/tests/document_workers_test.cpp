// The console's start-up load as the program runs it: the document's load with the background
// step that starts the monitor loader, the state-change thread and the client-queue listener,
// the states taken from the log-database servers through the document's statistics table, the
// one-line summary, and the exit that joins the threads and deletes the queue. A load that falls
// short is reported as such.
#include "console/core/document_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <list>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "console/core/base_app_helpers.h"
#include "console/core/document_caches.h"
#include "console/core/document_load.h"
#include "console/core/document_load_context.h"
#include "console/core/monitor_load_status.h"
#include "console/core/notice_box.h"
#include "console/data/key_handle_pool.h"
#include "console/data/web_handle_pool.h"
#include "state_fixture.h"
#include "testing/loopback_listener.h"

namespace document_workers_test {

// A data server that takes every connection and never answers: each request to it waits out
// the client's time-out. Counts the connections it took.
class SilentDataServer {
public:
    SilentDataServer()
        : thread_([this] {
              while (!stop_) {
                  const int fd = listener_.Accept(20);
                  if (fd < 0) continue;
                  fds_.push_back(fd);
                  ++connections_;
              }
          }) {}
    ~SilentDataServer() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_) ::close(fd);
    }
    unsigned short port() const { return static_cast<unsigned short>(listener_.Port()); }
    int connections() const { return connections_; }

private:
    tarvex_test::LoopbackListener listener_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> fds_;  // the accepting thread's alone
    std::thread thread_;
};

class DocumentWorkersTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        if (HasFatalFailure()) return;
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        std::filesystem::create_directories(dir_ / "program" / "Cache" / "127.0.0.1");
        InitWebHandlePool();
        CreateWebHandles();
        DocumentLoadSettings settings;
        settings.server = server;
        settings.userId = "1";
        settings.webPort = web_->port();
        doc_->Caches().Load().SetSettings(std::move(settings));
        DocumentLoadContext& context = doc_->GetLoadContext();
        context.server = server;
        context.webPort = web_->port();
        context.administrator = true;
        FillDocumentLoadCallbacks(*doc_);
        SetBackgroundLoadHook(StartDocumentWorkers);
    }
    void TearDown() override {
        SetBackgroundLoadHook(nullptr);
        if (doc_) doc_->StopThreads();
        doc_.reset();
        FreeWebHandlePool();
        DestroyKeyPoolRegistry();
        CloseEntityRootKey();
        StateFixture::TearDown();
    }

    bool QueueOnServer(const std::string& name) {
        std::list<std::string> names;
        EXPECT_EQ(GetMQAllNames(server, names), 1);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(DocumentWorkersTest, TheLoadStartsEveryWorkerTakesTheStatesAndTheExitJoinsThem) {
    EXPECT_EQ(doc_->BeginLoad(), 1);
    ASSERT_TRUE(WaitForLoad(*doc_, false, std::chrono::seconds(60))) << LoadSummary(*doc_, 0);

    // The three workers run: the state-change thread has its id, the listener its queue.
    EXPECT_NE(doc_->m_dwStateChangeThreadId.load(), 0u);
    const std::string queue = doc_->GetClientQueueName();
    EXPECT_TRUE(QueueOnServer(queue)) << queue;

    // Every object has its node below the top group; the switch's ping takes its state from
    // the switch's log-database server, DB1 (its newest record says 5: stopped by a
    // dependency).
    EXPECT_GT(doc_->CommObjCount(), 10u);
    EXPECT_EQ(doc_->TreeDataCount(), doc_->CommObjCount());
    EXPECT_EQ(doc_->LookupTreeData("1"), doc_->GetRootNode());
    TreeData* ping = Node("1.SD.4.SubMonitor.Ping_1");
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->m_nState.load(), 5);
    CCommObj* pingObject = nullptr;
    ASSERT_EQ(doc_->FindCommObj("1.SD.4.SubMonitor.Ping_1", pingObject), 0);
    EXPECT_EQ(pingObject->m_nState, 5);
    EXPECT_EQ(doc_->m_bObjectsLoaded.load(), 1);

    const std::string summary = LoadSummary(*doc_, 1.5);
    const std::string count = std::to_string(doc_->CommObjCount());
    EXPECT_EQ(summary, "TarvexEx: loaded " + count + " objects, " + count + " nodes, " +
                           std::to_string(doc_->Caches().Templates().Size()) +
                           " templates in 1.50 seconds (loaded)");
    EXPECT_GE(doc_->Caches().Templates().Size(), 9u) << "the built-in kinds at least";

    doc_->StopThreads();
    EXPECT_EQ(doc_->m_dwStateChangeThreadId.load(), 0u);
    EXPECT_FALSE(QueueOnServer(queue));
}

TEST_F(DocumentWorkersTest, AFetchThatBreaksOffIsAShortLoadNotAFullOne) {
    standins::WebFault fault;
    fault.kind = standins::FaultKind::NoEndMarker;
    fault.match = "GetSerialStatData.op";
    fault.count = 0;  // every attempt
    web_->InjectFault(fault);
    EXPECT_EQ(doc_->BeginLoad(), 1);
    EXPECT_FALSE(WaitForLoad(*doc_, false, std::chrono::seconds(60)));
    EXPECT_EQ(doc_->GetMonitorLoadStatus().GetOutcome(), CMonitorLoadStatus::Outcome::kFetchFailed);
    const std::string summary = LoadSummary(*doc_, 0.25);
    EXPECT_NE(summary.find(" in 0.25 seconds (fetch failed: "), std::string::npos) << summary;
    // The threads still end and the queue goes with them.
    const std::string queue = doc_->GetClientQueueName();
    doc_->StopThreads();
    EXPECT_FALSE(QueueOnServer(queue));
}

TEST_F(DocumentWorkersTest, WithoutAGroupCacheNoWorkerStartsAndTheLoadNeverCountsAsDone) {
    std::filesystem::remove_all(dir_ / "program" / "Cache");
    EXPECT_EQ(doc_->BeginLoad(), 1);
    EXPECT_FALSE(WaitForLoad(*doc_, false, std::chrono::milliseconds(200)));
    EXPECT_EQ(doc_->m_dwStateChangeThreadId.load(), 0u);
    EXPECT_NE(LoadSummary(*doc_, 0).find("loaded 0 objects"), std::string::npos);
}

TEST_F(DocumentWorkersTest, ASilentDataServerCostsTheLoadOneTimeOutNotOnePerRequest) {
    // The web service answers, the data server takes every request and says nothing. The load
    // reads no tree and says so; only its first request waits out the time-out, every later one
    // of the same load to that server fails at once, so the load ends in about one time-out
    // where waiting at each of its requests would take many.
    SilentDataServer silent;
    SetServerPort(silent.port());
    constexpr int kTimeOutSeconds = 2;
    SetTimeout(kTimeOutSeconds);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(doc_->BeginLoad(), 1);
    EXPECT_FALSE(WaitForLoad(*doc_, false, std::chrono::seconds(120)));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(doc_->GetMonitorLoadStatus().GetOutcome(), CMonitorLoadStatus::Outcome::kTreeUnread);
    EXPECT_NE(LoadSummary(*doc_, 0).find("(tree not read: the data server 127.0.0.1:" +
                                         std::to_string(silent.port())),
              std::string::npos)
        << LoadSummary(*doc_, 0);
    // Several requests reached the silent server, yet the load took about one time-out.
    EXPECT_GE(silent.connections(), 3);
    EXPECT_GE(took, std::chrono::seconds(kTimeOutSeconds));
    EXPECT_LT(took, std::chrono::seconds(3 * kTimeOutSeconds)) << silent.connections();
    // The load over (its threads joined), the server is asked afresh: a request waits for its
    // answer again rather than failing at once. The socket's wait counts whole milliseconds,
    // so it may end just before the time-out by this test's clock: half the time-out tells a
    // wait from an immediate failure.
    doc_->StopThreads();
    const auto askedAgain = std::chrono::steady_clock::now();
    void* key = reinterpret_cast<void*>(-1);
    EXPECT_EQ(OpenKey(server, "ZQSE", "", key, 2), 107);
    EXPECT_GE(std::chrono::steady_clock::now() - askedAgain,
              std::chrono::milliseconds(kTimeOutSeconds * 1000 / 2));
    SetServerPort(port_);
    SetTimeout(5);
}

}  // namespace document_workers_test
