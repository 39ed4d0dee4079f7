// One agent-log fetch against the stand-in task server: the device's values, the block the task
// side gets, the text of each kind of reply, a failed call, and a fetch stopped during its wait
// (back at once, joined, nothing told afterwards), also from many threads at a time.
#include "journalfetch/agent_log_fetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>

#include "journalfetch/agent_log.h"
#include "journalfetch_fixture.h"

namespace {

class AgentLogFetchTest : public journalfetch_test::JournalFetchFixture {
protected:
    // Runs one fetch to its end (bounded) and gives its text.
    std::string Fetch(const AgentLogRequest& request) {
        CAgentLogFetch fetch;
        std::mutex lock;
        std::condition_variable told;
        bool done = false;
        EXPECT_TRUE(fetch.Start(request, tarvex::plugins::GetPluginCluster(server), [&] {
            std::lock_guard<std::mutex> g(lock);
            done = true;
            told.notify_all();
        }));
        std::unique_lock<std::mutex> g(lock);
        EXPECT_TRUE(told.wait_for(g, std::chrono::seconds(20), [&] { return done; }));
        g.unlock();
        fetch.Stop();
        EXPECT_TRUE(fetch.Done());
        return fetch.Text();
    }
    AgentLogRequest Request(const std::string& monitor, bool unixHost) {
        AgentLogRequest request;
        EXPECT_EQ(ReadAgentLogDevice(server, monitor, unixHost, request), AgentDeviceRead::kReady)
            << monitor;
        return request;
    }
    static int Lines(const std::string& text) {
        int n = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", at + 2))
            ++n;
        return n;
    }
};

TEST_F(AgentLogFetchTest, TheDeviceGivesTheValuesEachFetchSends) {
    AgentLogRequest windows = Request("1.SD.21.SubMonitor.agentlog_1", false);
    EXPECT_EQ(windows.taskId, "1.SD.21.SubMonitor.agentlog_1");
    EXPECT_EQ(windows.agentPort, "1700");
    EXPECT_EQ(windows.targetIp, "10.10.1.19");
    EXPECT_EQ(windows.deviceType, "Server\\Windows");
    EXPECT_EQ(windows.function, "Brisklet");
    AgentLogRequest unixHost = Request("1.SD.22.SubMonitor.agentlog_1", true);
    EXPECT_EQ(unixHost.agentPort, "");
    EXPECT_EQ(unixHost.deviceType, "") << "the Unix fetch reads only the address";
    EXPECT_EQ(unixHost.targetIp, "10.10.1.20");
    EXPECT_EQ(unixHost.function, "BriskletUnix");

    const struct {
        const char* monitor;
        bool unixHost;
        AgentDeviceRead read;
    } failures[] = {
        {"1.SD.99.SubMonitor.agentlog_1", false, AgentDeviceRead::kNoKey},
        {"1.SD.99.SubMonitor.agentlog_1", true, AgentDeviceRead::kNoKey},
        {"1.SD.22.SubMonitor.agentlog_1", false, AgentDeviceRead::kNoPort},
        {"1.SD.23.SubMonitor.agentlog_1", false, AgentDeviceRead::kNoProperty},
        {"1.SD.23.SubMonitor.agentlog_1", true, AgentDeviceRead::kNoProperty},
    };
    for (const auto& f : failures) {
        AgentLogRequest request;
        EXPECT_EQ(ReadAgentLogDevice(server, f.monitor, f.unixHost, request), f.read)
            << f.monitor << " " << f.unixHost;
    }
}

TEST_F(AgentLogFetchTest, EachReplyGivesItsText) {
    const struct {
        const char* monitor;
        bool unixHost;
        int lines;
        const char* starts;
    } cases[] = {
        {"1.SD.21.SubMonitor.agentlog_1", false, 100,
         "2026-12-01 08:00:00 agent: service check passed\r\n"},
        {"1.SD.21.SubMonitor.agentlog_2", false, 1, "2026-12-01 08:00:00 agent: started\r\n"},
        {"1.SD.21.SubMonitor.agentlog_3", false, 0, kAgentLogLoading},
        {"1.SD.22.SubMonitor.agentlog_1", true, 2,
         "Dec  1 08:00:00 agent-unix01 agentd: log opened\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.monitor);
        const std::string text = Fetch(Request(c.monitor, c.unixHost));
        EXPECT_EQ(Lines(text), c.lines);
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text.substr(0, 80);
    }
    const std::vector<plugins_test::TaskServerCall> calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].requestQueue, "QVX_RefreshInfo_1_" + server)
        << "a task server the central control does not list is reached through the data server";
    EXPECT_EQ(calls[0].dll, "Brisklet.dll");
    EXPECT_EQ(calls[0].function, "Brisklet");
    const std::string sent =
        AgentLogBlock("1.SD.21.SubMonitor.agentlog_1", "1700", "10.10.1.19", "Server\\Windows");
    EXPECT_EQ(calls[0].block.substr(0, sent.size()), sent);
    EXPECT_EQ(calls[0].total, sent.size() + kRemoteCallHeaderSize) << "the block's own length";
    EXPECT_EQ(calls[3].function, "BriskletUnix");
    const std::map<std::string, std::string> unixSent{{"_task_id", "1.SD.22.SubMonitor.agentlog_1"},
                                                      {"_monitor_type", "1"},
                                                      {"_agent_port", ""},
                                                      {"_target_ip", "10.10.1.20"},
                                                      {"zqdevicetype", ""}};
    EXPECT_EQ(calls[3].parameters, unixSent);
}

TEST_F(AgentLogFetchTest, LongValuesReachTheTaskSideWhole) {
    const std::string big(2048, 'v');
    const std::filesystem::path extra = dir_ / "extra";
    std::filesystem::create_directories(extra);
    std::ofstream(extra / "90_long.txt")
        << "entity ZQSE 1.SD.24\nprop _agent_port text " << big << "\nprop _target_ip text " << big
        << "\nprop zqdevicetype text " << big << "\n";
    std::string error;
    ASSERT_TRUE(data_->LoadFixtures(extra.string(), &error)) << error;
    const std::string monitor = "1.SD.24.SubMonitor.agentlog_1";
    EXPECT_EQ(Fetch(Request(monitor, false)), kAgentLogLoading) << "a text reply shows nothing";
    const std::vector<plugins_test::TaskServerCall> calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    const std::string block = AgentLogBlock(monitor, big, big, big);
    EXPECT_EQ(calls[0].block.substr(0, block.size()), block);
    EXPECT_EQ(calls[0].total, block.size() + kRemoteCallHeaderSize);
    EXPECT_EQ(calls[0].parameters.at("zqdevicetype"), big);
}

TEST_F(AgentLogFetchTest, AFailedCallSaysSo) {
    SetRemoteCallWait(300);
    taskServer_->DropNext(1);
    EXPECT_EQ(Fetch(Request("1.SD.21.SubMonitor.agentlog_1", false)), kAgentLogCallFailed);
}

TEST_F(AgentLogFetchTest, AStoppedFetchEndsItsWaitAndTellsNothing) {
    taskServer_->Hold();
    int told = 0;
    {
        CAgentLogFetch fetch;
        ASSERT_TRUE(fetch.Start(Request("1.SD.21.SubMonitor.agentlog_1", false), nullptr,
                                [&told] { ++told; }));
        ASSERT_TRUE(taskServer_->WaitForCalls(1, 10000));
        const auto asked = std::chrono::steady_clock::now();
        fetch.Stop();
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1))
            << "the reply wait (5 s here) is cancelled, not waited out";
        EXPECT_EQ(fetch.Text(), kAgentLogLoading);
        EXPECT_FALSE(fetch.Done());
        fetch.Stop();  // a second stop is harmless
    }
    taskServer_->Release();
    EXPECT_EQ(told, 0);
}

// Fetches started and stopped from several threads at once, answered or not: each stop joins
// its worker, none is told after it stopped (the sanitizers watch the rest).
TEST_F(AgentLogFetchTest, ManyFetchesStartAndStopTogether) {
    const AgentLogRequest request = Request("1.SD.21.SubMonitor.agentlog_2", false);
    CHqUObject* cluster = tarvex::plugins::GetPluginCluster(server);
    constexpr int kThreads = 3;
    constexpr int kTurns = 4;
    auto run = std::async(std::launch::async, [&] {
        std::vector<std::thread> threads;
        std::atomic<int> late{0};
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int turn = 0; turn < kTurns; ++turn) {
                    std::atomic<bool> stopped{false};
                    std::promise<void> answered;
                    CAgentLogFetch fetch;
                    fetch.Start(request, cluster, [&] {
                        if (stopped.load()) ++late;
                        answered.set_value();
                    });
                    // Every other fetch is stopped once answered (or after a bound: the task
                    // server answers one call at a time), the rest at once.
                    if ((t + turn) % 2 == 0)
                        answered.get_future().wait_for(std::chrono::seconds(2));
                    fetch.Stop();
                    stopped.store(true);
                }
            });
        }
        for (std::thread& t : threads) t.join();
        return late.load();
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(run.get(), 0);
}

}  // namespace
