#include "console/data/compact_mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "console/data/compact_recursive_mutex.h"

namespace {

template <class Mutex>
class CompactMutexTest : public ::testing::Test {};

using Mutexes = ::testing::Types<CompactMutex, CompactRecursiveMutex>;
TYPED_TEST_SUITE(CompactMutexTest, Mutexes);

// Threads that bump a plain counter under the lock lose no step and never overlap.
TYPED_TEST(CompactMutexTest, ThreadsNeverHoldItTogether) {
    TypeParam mutex;
    int counter = 0;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> go{false};
    constexpr int kThreads = 8;
    constexpr int kSteps = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kSteps; ++i) {
                std::lock_guard<TypeParam> lock(mutex);
                if (inside.fetch_add(1) != 0) overlapped = true;
                ++counter;
                inside.fetch_sub(1);
            }
        });
    go = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(counter, kThreads * kSteps);
    EXPECT_FALSE(overlapped.load());
}

// try_lock fails while another thread holds the mutex, and a thread waiting in lock() gets it
// once the holder lets go.
TYPED_TEST(CompactMutexTest, AHeldMutexRefusesOthersUntilReleased) {
    TypeParam mutex;
    std::promise<void> held, release;
    std::thread holder([&] {
        std::lock_guard<TypeParam> lock(mutex);
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    EXPECT_FALSE(mutex.try_lock());

    std::atomic<bool> waiterIn{false};
    std::thread waiter([&] {
        std::lock_guard<TypeParam> lock(mutex);
        waiterIn = true;
    });
    EXPECT_FALSE(waiterIn.load()) << "the waiter got in while the holder held the mutex";
    release.set_value();
    holder.join();
    waiter.join();
    EXPECT_TRUE(waiterIn.load());
    ASSERT_TRUE(mutex.try_lock());
    mutex.unlock();
}

TEST(CompactMutexSizeTest, TheLocksStaySmall) {
    EXPECT_EQ(sizeof(CompactMutex), 4u);
    EXPECT_LE(sizeof(CompactRecursiveMutex), 12u);
}

// The holder may lock again; the mutex is free for others only after the last unlock.
TEST(CompactRecursiveMutexTest, FreeOnlyAfterEveryLockIsUndone) {
    CompactRecursiveMutex mutex;
    mutex.lock();
    ASSERT_TRUE(mutex.try_lock());
    mutex.lock();
    auto otherGets = [&] {
        return std::async(std::launch::async,
                          [&] {
                              if (!mutex.try_lock()) return false;
                              mutex.unlock();
                              return true;
                          })
            .get();
    };
    for (int held = 3; held > 0; --held) {
        EXPECT_FALSE(otherGets()) << "free to others with " << held << " locks held";
        mutex.unlock();
    }
    EXPECT_TRUE(otherGets());
    // The mutex can be taken again by its first holder afterwards.
    ASSERT_TRUE(mutex.try_lock());
    mutex.unlock();
}

}  // namespace
