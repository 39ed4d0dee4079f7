// The chart pane's loader: one load per pane at a time (a tick during a load starts none), the
// loads run in turn on one worker that stays up, each with a stop token of its own, a stop
// request seen by the work, a load that ignores it reported as still running, and the worker
// ended by the destructor whether a load runs or not. Every wait is bounded.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// Waits (bounded) until the work asks for a stop; says whether it was asked.
bool WaitForStop(const std::stop_token& stop) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
    return stop.stop_requested();
}

// Counts the loads run on the calling thread (a thread made per load would count one each; its
// id could be reused once the last one was joined).
thread_local int t_loadsOnThisThread = 0;

TEST(ChartLoader, LoadsInARowRunInOrderOnOneWorker) {
    CChartLoader loader;
    std::vector<int> order;
    std::vector<int> onThread;
    std::vector<std::thread::id> threads;
    for (int load = 0; load < 40; ++load) {
        ASSERT_TRUE(loader.Start([&, load](std::stop_token) {
            order.push_back(load);
            onThread.push_back(++t_loadsOnThisThread);
            threads.push_back(std::this_thread::get_id());
        }));
        ASSERT_TRUE(loader.Stop(5s));
    }
    ASSERT_EQ(order.size(), 40u);
    for (int load = 0; load < 40; ++load) {
        EXPECT_EQ(order[load], load);
        EXPECT_EQ(onThread[load], load + 1);
        EXPECT_NE(threads[load], std::this_thread::get_id());
    }
    EXPECT_EQ(t_loadsOnThisThread, 0);
    EXPECT_EQ(loader.GetStartedCount(), 40);
    EXPECT_EQ(loader.GetSkippedCount(), 0);
}

TEST(ChartLoader, AStopAskedOfOneLoadNeverReachesTheNext) {
    CChartLoader loader;
    std::atomic<bool> firstStopped{false};
    ASSERT_TRUE(loader.Start([&](std::stop_token stop) { firstStopped = WaitForStop(stop); }));
    ASSERT_TRUE(loader.Stop(5s));
    EXPECT_TRUE(firstStopped.load());
    // The next loads see tokens nobody stopped, both at their start and after running a while.
    for (int load = 0; load < 3; ++load) {
        std::promise<bool> seen;
        ASSERT_TRUE(loader.Start([&](std::stop_token stop) {
            const bool atStart = stop.stop_requested();
            std::this_thread::sleep_for(2ms);
            seen.set_value(atStart || stop.stop_requested());
        }));
        std::future<bool> stopped = seen.get_future();
        ASSERT_EQ(stopped.wait_for(5s), std::future_status::ready);
        EXPECT_FALSE(stopped.get()) << "load " << load;
        ASSERT_TRUE(loader.Stop(5s));
    }
}

TEST(ChartLoader, ALoadThatOutlivesStopsTimeoutKeepsTheNextTickWaitingUntilItEnds) {
    CChartLoader loader;
    Gate gate;
    std::atomic<bool> sawStop{false};
    ASSERT_TRUE(loader.Start([&](std::stop_token stop) {
        gate.opened.wait_for(5s);  // ignores the request until the test lets it go
        sawStop = stop.stop_requested();
    }));
    EXPECT_FALSE(loader.Stop(10ms));
    EXPECT_FALSE(loader.Stop(10ms));
    EXPECT_TRUE(loader.IsRunning());
    EXPECT_FALSE(loader.Start([](std::stop_token) { ADD_FAILURE() << "a skipped tick ran"; }));
    EXPECT_EQ(loader.GetSkippedCount(), 1);
    gate.open.set_value();
    ASSERT_TRUE(loader.Stop(5s));
    EXPECT_TRUE(sawStop.load());
    std::promise<bool> nextSeen;
    ASSERT_TRUE(
        loader.Start([&](std::stop_token stop) { nextSeen.set_value(stop.stop_requested()); }));
    std::future<bool> nextStopped = nextSeen.get_future();
    ASSERT_EQ(nextStopped.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(nextStopped.get());
    ASSERT_TRUE(loader.Stop(5s));
    EXPECT_EQ(loader.GetStartedCount(), 2);
}

TEST(ChartLoader, AnEndedLoadHasLetGoOfWhatItsWorkHeld) {
    CChartLoader loader;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    ASSERT_TRUE(loader.Start([held = std::move(held)](std::stop_token) {}));
    ASSERT_TRUE(loader.Stop(5s));
    EXPECT_TRUE(watch.expired());
}

// The destructor in each state the loader can be in; each case ends (no hang), the worker joined
// (LeakSanitizer sees what it would leak).
TEST(ChartLoader, TheDestructorEndsTheWorkerInEveryState) {
    enum class State { NeverStarted, IdleAfterLoads, RunningUntilStopped, RunningAWhileIgnoring };
    for (const State state : {State::NeverStarted, State::IdleAfterLoads,
                              State::RunningUntilStopped, State::RunningAWhileIgnoring}) {
        SCOPED_TRACE(static_cast<int>(state));
        std::atomic<int> ended{0};
        std::atomic<bool> sawStop{false};
        int expectEnded = 0;
        {
            CChartLoader loader;
            switch (state) {
                case State::NeverStarted:
                    break;
                case State::IdleAfterLoads:
                    for (int load = 0; load < 3; ++load) {
                        ASSERT_TRUE(loader.Start([&](std::stop_token) { ++ended; }));
                        ASSERT_TRUE(loader.Stop(5s));
                    }
                    expectEnded = 3;
                    break;
                case State::RunningUntilStopped:
                    ASSERT_TRUE(loader.Start([&](std::stop_token stop) {
                        sawStop = WaitForStop(stop);
                        ++ended;
                    }));
                    expectEnded = 1;
                    break;
                case State::RunningAWhileIgnoring:
                    ASSERT_TRUE(loader.Start([&](std::stop_token stop) {
                        std::this_thread::sleep_for(30ms);
                        sawStop = stop.stop_requested();
                        ++ended;
                    }));
                    loader.Stop(1ms);  // asked, not waited for
                    expectEnded = 1;
                    break;
            }
        }
        EXPECT_EQ(ended.load(), expectEnded);
        EXPECT_EQ(sawStop.load(), expectEnded == 1);
    }
}

}  // namespace
