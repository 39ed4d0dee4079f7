// The chart pane's loader: one load per pane at a time (a tick during a load starts none), the
// thread released once whether the next start, Stop or the destructor comes first, a stop
// request seen by the work, and a load that ignores it reported as still running. Under the
// thread sanitizer's eyes in the sanitize build; every wait is bounded.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "console/frame/chart_loader.h"

namespace {

using namespace std::chrono_literals;

// A load that runs until the test lets it go.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<int> runs{0};
    CChartLoader::Work Work() {
        return [this](std::stop_token) {
            ++runs;
            opened.wait_for(5s);
        };
    }
};

TEST(ChartLoader, ATickDuringALoadStartsNone) {
    Gate gate;
    CChartLoader loader;
    ASSERT_TRUE(loader.Start(gate.Work()));
    EXPECT_TRUE(loader.IsRunning());
    for (int tick = 0; tick < 3; ++tick) EXPECT_FALSE(loader.Start(gate.Work()));
    EXPECT_EQ(loader.GetStartedCount(), 1);
    EXPECT_EQ(loader.GetSkippedCount(), 3);
    gate.open.set_value();
    EXPECT_TRUE(loader.Stop(5s));
    EXPECT_FALSE(loader.IsRunning());
    EXPECT_EQ(gate.runs.load(), 1);
    // Once it ended, the next tick starts the next load (the old thread released first).
    Gate next;
    next.open.set_value();
    EXPECT_TRUE(loader.Start(next.Work()));
    EXPECT_TRUE(loader.Stop(5s));
    EXPECT_TRUE(loader.Stop(5s));  // nothing left to wait on
    EXPECT_EQ(loader.GetStartedCount(), 2);
}

TEST(ChartLoader, StopWaitsOnlyAsLongAsItIsToldAndTheWorkSeesTheRequest) {
    Gate gate;
    CChartLoader loader;
    ASSERT_TRUE(loader.Start(gate.Work()));
    // The work ignores stop requests: Stop gives up after its time and says so.
    EXPECT_FALSE(loader.Stop(20ms));
    EXPECT_TRUE(loader.IsRunning());
    gate.open.set_value();
    EXPECT_TRUE(loader.Stop(5s));

    std::atomic<bool> sawStop{false};
    ASSERT_TRUE(loader.Start([&](std::stop_token stop) {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        sawStop = stop.stop_requested();
    }));
    EXPECT_TRUE(loader.Stop(5s));
    EXPECT_TRUE(sawStop.load());
}

TEST(ChartLoader, TheDestructorStopsAndWaitsForTheRunningLoad) {
    std::atomic<bool> finished{false};
    {
        CChartLoader loader;
        ASSERT_TRUE(loader.Start([&](std::stop_token stop) {
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(1ms);
            finished = true;
        }));
    }
    EXPECT_TRUE(finished.load());
}

}  // namespace
