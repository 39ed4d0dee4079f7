// The connected-hosts window's traffic stream against the stand-in network-management service:
// replies read into the links' texts and announced by a post, the reply queue gone after Stop,
// and a worker stopped at any moment of its reads joined within a slice.
#include "console/maps/host_traffic_worker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <list>
#include <memory>
#include <random>
#include <thread>

#include "datalane/datalane.h"
#include "left_frame_fixture.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/nnm_service.h"
#include "test_host.h"
#include "testing/test_paths.h"

namespace {

// The worker runs against a data server and a management service living in this process; the
// service is given the data server's port, so the data server starts first and goes last. The
// window here counts the worker's posts as they are dispatched, which happens only while a test
// pumps the display. One test lets the stream run to three replies and compares texts and queues
// before and after Stop. The other destroys workers after varied delays and bounds the time each
// join takes.
class TrafficPosts : public CWnd {
public:
    int posts = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CHostTrafficWorker::kTrafficArrived) {
            ++posts;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class HostTrafficWorkerTest : public left_test::LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        SetDataHost(&host_);
        // The process id and the test's name keep runs side by side apart; the removal below
        // clears what an earlier process with the same id left.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-host-traffic-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::NnmServiceOptions nnm;
        nnm.data_port = data_->port();
        nnm.poll_ms = 20;
        nnm.stream_ms = 30;
        service_ = std::make_unique<standins::NnmService>(nnm);
        ASSERT_TRUE(service_->Start(&error)) << error;
        ASSERT_TRUE(
            window_.CreateEx(0, nullptr, "traffic", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // A failed ASSERT in SetUp still leads here, so the window may not exist and either server may
    // be null. The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        if (::IsWindow(window_.m_hWnd)) window_.DestroyWindow();
        service_.reset();
        data_.reset();
        LeftFrameTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    CHostTrafficWorker::Request Request() const { return {"1.SD.4", "127.0.0.1", window_.m_hWnd}; }
    // A failed listing gives -1, which matches neither the 1 nor the 0 the tests expect, so it
    // cannot pass for "no queues".
    static int StreamQueues() {
        std::list<std::string> names;
        if (GetMQAllNames("127.0.0.1", names) != 1) return -1;
        int count = 0;
        for (const std::string& name : names)
            if (name.find("-STATNNM") != std::string::npos) ++count;
        return count;
    }

    std::filesystem::path dir_;
    TestDataHost host_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::NnmService> service_;
    TrafficPosts window_;
};

TEST_F(HostTrafficWorkerTest, RepliesBecomeLinkTextsUntilStopped) {
    CHostTrafficWorker worker;
    worker.Start(Request());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Replies can run ahead of posts, which grow only through the pumping below, so both are
    // awaited. The deadline turns a dead stream into a failed ASSERT instead of a hang.
    while (std::chrono::steady_clock::now() < deadline &&
           (worker.Replies() < 3 || window_.posts < 3)) {
        display->PumpUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(window_.posts, 3);
    // The stream goes on while the label is read, so any of three readings may be the latest.
    const std::string uplink = worker.Label(1);
    EXPECT_TRUE(uplink == "in:1.50Mb/s,out:500b/s" || uplink == "in:1.62Mb/s,out:1.50Kb/s" ||
                uplink == "in:1.48Mb/s,out:750b/s")
        << uplink;
    EXPECT_EQ(worker.Label(3), "");  // no traffic for interface 3 in the series
    EXPECT_EQ(worker.InterfaceCount(), 5u);
    // Seeing one queue now gives the zero after Stop its meaning.
    EXPECT_EQ(StreamQueues(), 1);
    worker.Stop();
    EXPECT_EQ(StreamQueues(), 0);
    EXPECT_TRUE(service_->WaitForStreamsEnded(3000));
}

TEST_F(HostTrafficWorkerTest, StopAtAnyMomentJoinsWithinASlice) {
    // The fixed seed repeats the same delays in each run; they range from 0 to 79 ms, around the
    // 30 ms stream period.
    std::mt19937 random(71);
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < 20; ++round) {
        auto worker = std::make_unique<CHostTrafficWorker>();
        worker->Start(Request());
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 80));
        const auto before = std::chrono::steady_clock::now();
        worker.reset();  // the window goes: the worker must be gone first
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500))
            << round;
        display->PumpUntilIdle();
    }
    // Twenty rounds of at most 79 ms sleep and 1500 ms join come to about 31.6 s, which leaves
    // some 8 s for starting and pumping.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(40));
    EXPECT_EQ(StreamQueues(), 0);
    EXPECT_TRUE(service_->WaitForStreamsEnded(5000));
}

}  // namespace
