// The total report panels' loader: pieces reach the panel's thread in order and only there, a
// start while a job runs leaves one pending reload, and a stop during a job ends it within its
// bound and drops what it had not handed over. The stress cases run threads for a fixed number
// of rounds under a deadline.
#include "console/reportpages/total/panel_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/window.h"
#include "platform/wnd.h"

namespace panel_loader_test {

using namespace std::chrono_literals;

constexpr UINT kPieces = WM_USER + 77;

// A window that passes the loader's message to the loader, as a panel does.
class LoaderWindow : public CWnd {
public:
    PanelLoader loader;
    int ended = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kPieces) {
            if (loader.TakePieces()) ++ended;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A latch the job waits on.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> hold(lock_);
        open_ = true;
        signal_.notify_all();
    }
    void Wait() {
        std::unique_lock<std::mutex> hold(lock_);
        signal_.wait_for(hold, 20s, [this] { return open_; });
    }

private:
    std::mutex lock_;
    std::condition_variable signal_;
    bool open_ = false;
};

class PanelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(200, 200, RGB(0, 0, 0));
        ASSERT_TRUE(
            window_.CreateEx(0, nullptr, "loader", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        window_.loader.Attach(window_.m_hWnd, kPieces);
    }
    void TearDown() override {
        window_.loader.Stop();
        window_.DestroyWindow();
        display_.reset();
    }
    // Runs the window's messages until the job has ended (bounded).
    bool PumpUntilEnded(int ends) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, nullptr);
        while (window_.ended < ends && std::chrono::steady_clock::now() < deadline) {
            ::WaitMessage();
            display_->PumpUntilIdle();
        }
        ::KillTimer(nullptr, timer);
        return window_.ended >= ends;
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    LoaderWindow window_;
};

TEST_F(PanelLoaderTest, PiecesRunInOrderOnThePanelsThread) {
    const std::thread::id ui = std::this_thread::get_id();
    std::vector<int> taken;
    bool elsewhere = false;
    ASSERT_TRUE(window_.loader.Start([&](PanelLoader::Context& c) {
        for (int i = 0; i < 200; ++i)
            c.Post([&, i] {
                elsewhere |= std::this_thread::get_id() != ui;
                taken.push_back(i);
            });
    }));
    EXPECT_TRUE(window_.loader.Running());
    ASSERT_TRUE(PumpUntilEnded(1));
    EXPECT_FALSE(window_.loader.Running());
    EXPECT_FALSE(elsewhere);
    ASSERT_EQ(taken.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(taken[static_cast<size_t>(i)], i);
    EXPECT_FALSE(window_.loader.TakePendingReload());
}

TEST_F(PanelLoaderTest, StartsDuringAJobLeaveOnePendingReload) {
    Gate gate;
    int runs = 0;
    auto job = [&](PanelLoader::Context&) {
        ++runs;
        gate.Wait();
    };
    ASSERT_TRUE(window_.loader.Start(job));
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(window_.loader.Start(job));
    gate.Open();
    ASSERT_TRUE(PumpUntilEnded(1));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(window_.loader.TakePendingReload());
    EXPECT_FALSE(window_.loader.TakePendingReload()) << "one reload, not one per start";
}

TEST_F(PanelLoaderTest, StopEndsAJobWithinItsBoundAndDropsItsPieces) {
    std::atomic<bool> started{false};
    int taken = 0;
    ASSERT_TRUE(window_.loader.Start([&](PanelLoader::Context& c) {
        started = true;
        while (!c.Stopped()) {
            c.Post([&] { ++taken; });
            std::this_thread::yield();
        }
        c.Post([&] { ++taken; });  // after the stop: never taken
    }));
    while (!started) std::this_thread::yield();
    const auto before = std::chrono::steady_clock::now();
    window_.loader.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, PanelLoader::kStopBound);
    EXPECT_FALSE(window_.loader.Running());
    display_->PumpUntilIdle();
    EXPECT_EQ(taken, 0) << "pieces not taken before the stop are dropped";
}

TEST_F(PanelLoaderTest, AJobThatOutlivesTheBoundIsLetGo) {
    Gate gate;
    std::atomic<bool> finished{false};
    ASSERT_TRUE(window_.loader.Start([&](PanelLoader::Context& c) {
        gate.Wait();
        c.Post([] {});
        finished = true;
    }));
    window_.loader.Stop(20ms);
    EXPECT_FALSE(window_.loader.Running());
    // The next job runs on a fresh state while the old one is still blocked.
    ASSERT_TRUE(window_.loader.Start([](PanelLoader::Context&) {}));
    ASSERT_TRUE(PumpUntilEnded(1));
    gate.Open();
    while (!finished) std::this_thread::yield();
}

TEST_F(PanelLoaderTest, StressStartsStopsAndPiecesFromManyRounds) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    int taken = 0;
    for (int round = 0; round < 200 && std::chrono::steady_clock::now() < deadline; ++round) {
        std::atomic<int> sent{0};
        const int before = taken;
        ASSERT_TRUE(window_.loader.Start([&](PanelLoader::Context& c) {
            for (int i = 0; i < 20 && !c.Stopped(); ++i) {
                c.Post([&] { ++taken; });
                ++sent;
            }
        }));
        if (round % 3 == 0) {
            window_.loader.Stop();  // mid-way: what was not taken is dropped
            display_->PumpUntilIdle();
            EXPECT_EQ(taken, before) << round;
            continue;
        }
        const int ends = window_.ended;
        ASSERT_TRUE(PumpUntilEnded(ends + 1)) << round;
        EXPECT_EQ(taken - before, sent.load()) << "every piece of a finished job, round " << round;
        EXPECT_EQ(sent.load(), 20);
    }
    EXPECT_LT(std::chrono::steady_clock::now(), deadline);
}

}  // namespace panel_loader_test
