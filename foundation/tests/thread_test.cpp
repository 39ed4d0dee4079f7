#include "foundation/thread/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/threads.h"

namespace {

constexpr DWORD kBoundMs = 10000;

// Records the hooks in the order they ran and on which thread.
class RecordingThread : public vorn::Thread {
public:
    explicit RecordingThread(bool throwInRun = false) : m_throw(throwInRun) {}
    explicit RecordingThread(SIZE_T stackSize) : vorn::Thread(stackSize) {}
    ~RecordingThread() override { Wait(kBoundMs); }

    std::vector<std::string> Events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    DWORD startThread = 0, runThread = 0;
    std::atomic<int> runsSeenStartFlag{-1};

protected:
    void OnStart() override {
        startThread = ::GetCurrentThreadId();
        m_startDone = true;
        Note("OnStart");
    }
    void Run() override {
        runThread = ::GetCurrentThreadId();
        runsSeenStartFlag = m_startDone ? 1 : 0;
        Note("Run");
        if (m_throw) throw std::runtime_error("run failed");
    }
    void OnException() override { Note("OnException"); }
    void OnExit() override { Note("OnExit"); }

private:
    void Note(const char* what) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(what);
    }
    bool m_throw = false;
    bool m_startDone = false;
    std::mutex m_mutex;
    std::vector<std::string> m_events;
};

TEST(ThreadTest, StartRunsHooksInOrder) {
    RecordingThread t;
    EXPECT_NE(t.GetHandle(), nullptr);
    EXPECT_NE(t.GetThreadId(), 0u);
    EXPECT_EQ(t.GetExitCode(), STILL_ACTIVE);  // made, held until Start
    EXPECT_TRUE(t.Events().empty());
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.Wait(kBoundMs));
    EXPECT_EQ(t.Events(), (std::vector<std::string>{"OnStart", "Run", "OnExit"}));
    EXPECT_EQ(t.startThread, ::GetCurrentThreadId());
    EXPECT_EQ(t.runThread, t.GetThreadId());
    EXPECT_EQ(t.runsSeenStartFlag.load(), 1);  // what OnStart set up is visible to Run
    EXPECT_EQ(t.GetExitCode(), 1u);
    EXPECT_FALSE(t.Start());  // never twice
}

TEST(ThreadTest, ExceptionFromRunGoesToOnExceptionThenOnExit) {
    RecordingThread t(true);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.Wait(kBoundMs));
    EXPECT_EQ(t.Events(), (std::vector<std::string>{"OnStart", "Run", "OnException", "OnExit"}));
    EXPECT_EQ(t.GetExitCode(), 1u);
}

TEST(ThreadTest, FailedCreationStartsNothing) {
    // No system can give a thread a stack of a petabyte.
    RecordingThread t(static_cast<SIZE_T>(1) << 50);
    EXPECT_EQ(t.GetHandle(), nullptr);
    EXPECT_FALSE(t.Start());
    EXPECT_TRUE(t.Events().empty());
    EXPECT_TRUE(t.Wait(0));
}

class FlagThread : public vorn::Thread {
public:
    explicit FlagThread(std::atomic<int>& hooks) : m_hooks(hooks) {}

protected:
    void Run() override { ++m_hooks; }
    void OnExit() override { ++m_hooks; }

private:
    std::atomic<int>& m_hooks;
};

TEST(ThreadTest, NeverStartedThreadEndsWithItsObjectWithoutRunning) {
    std::atomic<int> hooks{0};
    for (int i = 0; i < 20; ++i) {
        FlagThread t(hooks);
        EXPECT_NE(t.GetThreadId(), 0u);
    }
    // Each destructor released its held thread and waited for it; no hook ran.
    EXPECT_EQ(hooks.load(), 0);
    {
        FlagThread started(hooks);
        ASSERT_TRUE(started.Start());
        ASSERT_TRUE(started.Wait(kBoundMs));
    }
    EXPECT_EQ(hooks.load(), 2);
}

// A worker that runs until its owner asks it to stop, as the product's background checks do.
class LoopingThread : public vorn::Thread {
public:
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
    }
    std::atomic<int> rounds{0};

protected:
    void Run() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            ++rounds;
            m_wake.wait_for(lock, std::chrono::milliseconds(50));
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

TEST(ThreadTest, OwnerStopsAndWaits) {
    LoopingThread t;
    ASSERT_TRUE(t.Start());
    EXPECT_FALSE(t.Wait(20));  // still running
    t.Stop();
    ASSERT_TRUE(t.Wait(kBoundMs));
    EXPECT_GE(t.rounds.load(), 1);
    EXPECT_EQ(t.GetExitCode(), 1u);
}

}  // namespace
