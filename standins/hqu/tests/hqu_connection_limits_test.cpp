// The HqU probed as an outsider would: peers that stay idle, peers that trickle their requests,
// a worker thread that cannot start. Its clients must get through all of them. Deadlines move on
// a virtual clock; nothing waits in real time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "datalane/datalane.h"
#include "hubclient/hubclient.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/hqu_server.h"
#include "testing/loopback_client.h"
#include "testing/test_paths.h"
#include "testing/virtual_clock.h"

namespace standins {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using tarvex_test::LoopbackClient;

class HqUConnectionLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-hqu-limits-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        DataServerOptions data_options;
        data_options.data_dir = dir_.string();
        std::string error;
        // A copy of the sample set loaded once for the process: the same data as a load.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  data_options.data_dir, &error))
            << error;
        data_ = std::make_unique<DataServer>(data_options);
        ASSERT_TRUE(data_->Start(&error)) << error;

        HqUServerOptions options;
        options.data_port = data_->port();
        options.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        options.listener.clock = clock_.Milliseconds();
        options.listener.max_connections = 4;
        options.listener.idle_limit = 60s;
        options.listener.request_deadline = 10s;
        options.listener.start_thread = [this](std::function<void()> body) {
            if (refuse_threads_ > 0) {
                --refuse_threads_;
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::thread(std::move(body));
        };
        hqu_ = std::make_unique<HqUServer>(options);
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        SetHqUPortAndTimeout(hqu_->port(), 5);
    }
    void TearDown() override {
        hqu_.reset();
        data_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Wait(const std::function<bool(const ListenerStats&)>& holds) {
        return hqu_->listener().WaitFor(holds);
    }
    void Advance(std::chrono::milliseconds by) {
        clock_.Advance(by);
        hqu_->listener().Tick();
    }
    // A client of the HqU gets its answer.
    static bool ClientServed() {
        std::list<std::string> names;
        return GetDBServerList("127.0.0.1", names) == 0 &&
               names == std::list<std::string>{"DB1", "DB2"};
    }

    fs::path dir_;
    tarvex_test::VirtualClock clock_;
    std::atomic<int> refuse_threads_{0};
    std::unique_ptr<DataServer> data_;
    std::unique_ptr<HqUServer> hqu_;
};

TEST_F(HqUConnectionLimitsTest, IdlePeersNeverLockAClientOut) {
    std::vector<std::unique_ptr<LoopbackClient>> idle;
    for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<LoopbackClient>(hqu_->port()));
    EXPECT_TRUE(ClientServed());
    EXPECT_LE(hqu_->listener().stats().open, 4u);
}

TEST_F(HqUConnectionLimitsTest, TricklingPeersAreCutAtTheRequestDeadline) {
    std::vector<std::unique_ptr<LoopbackClient>> trickling;
    for (int i = 0; i < 4; ++i) {
        trickling.push_back(std::make_unique<LoopbackClient>(hqu_->port()));
        ASSERT_TRUE(trickling.back()->Send(std::string(1, '@')));  // the head's first byte
    }
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.bytes_received == 4; }));
    for (int second = 1; second <= 11; ++second) {
        for (auto& t : trickling) t->Send(std::string(1, '\0'));  // a byte a second
        Advance(1s);
    }
    for (auto& t : trickling) EXPECT_TRUE(t->WaitClosed());
    EXPECT_EQ(4u, hqu_->listener().stats().request_timeouts);
    EXPECT_TRUE(ClientServed());
}

TEST_F(HqUConnectionLimitsTest, WorkerThatCannotStartLeavesTheServerServing) {
    refuse_threads_ = 1;
    LoopbackClient refused(hqu_->port());
    EXPECT_TRUE(refused.WaitClosed());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.thread_failures == 1; }));
    Advance(1s);  // past the back-off
    EXPECT_TRUE(ClientServed());
}

TEST_F(HqUConnectionLimitsTest, EveryAnsweredRequestIsLoggedInTheSharedForm) {
    hqu_->requests().Clear();
    ASSERT_TRUE(ClientServed());
    // Logged before the connection waits for its next request.
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.requests == 1; }));
    auto entries = hqu_->requests().Entries();
    ASSERT_EQ(1u, entries.size());
    // The head alone in, the reply head and "DB1", "DB2" with their NULs out.
    EXPECT_EQ("127.0.0.1 273 status 0 in 64 out 20", entries[0].Line());
}

}  // namespace
}  // namespace standins
