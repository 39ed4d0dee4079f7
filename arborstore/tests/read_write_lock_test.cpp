/*
 * Runs the lock against real threads. A test takes the lock on its own thread, starts another that
 * must block, and in two cases polls the lock's waiting counters through WaitUntil, so the order
 * of events rests on the lock's state and not on sleeps. Joining the other thread comes before the
 * final assertions, which read what it recorded.
 */
#include "engine/read_write_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace arb {
namespace {

// Spins (yielding) until the condition holds; fails the test after a generous bound.
template <typename F>
bool WaitUntil(F condition) {
    for (long i = 0; i < 50'000'000; ++i) {
        if (condition()) return true;
        std::this_thread::yield();
    }
    return false;
}

TEST(ReadWriteLockTest, WriterWaitsForEveryReader) {
    ReadWriteLock lock;
    ASSERT_TRUE(lock.ReadLock());
    std::thread other([&] { lock.ReadLock(); });
    // The thread ends with its read lock still held. The two ReadUnlock calls below, both from the
    // main thread, release both holds.
    other.join();
    EXPECT_EQ(lock.Readers(), 2);
    std::atomic<bool> written{false};
    std::thread writer([&] {
        lock.WriteLock();
        written = true;
        lock.WriteUnlock();
    });
    ASSERT_TRUE(WaitUntil([&] { return lock.WaitingWriters() == 1; }));
    EXPECT_FALSE(written);
    lock.ReadUnlock();
    EXPECT_FALSE(written);
    lock.ReadUnlock();
    writer.join();
    EXPECT_TRUE(written);
}

TEST(ReadWriteLockTest, WriterReentersForReadingAndWriting) {
    ReadWriteLock lock;
    ASSERT_TRUE(lock.WriteLock());
    ASSERT_TRUE(lock.ReadLock());
    ASSERT_TRUE(lock.ReadUnlock());
    // The second write lock nests: one WriteUnlock still keeps the reader out, and the second lets
    // it in.
    ASSERT_TRUE(lock.WriteLock());
    std::atomic<bool> read{false};
    std::thread reader([&] {
        lock.ReadLock();
        read = true;
        lock.ReadUnlock();
    });
    EXPECT_TRUE(lock.WriteUnlock());
    EXPECT_FALSE(read);
    EXPECT_TRUE(lock.WriteUnlock());
    reader.join();
    EXPECT_TRUE(read);
}

TEST(ReadWriteLockTest, OnlyTheWriterUnlocks) {
    ReadWriteLock lock;
    ASSERT_TRUE(lock.WriteLock());
    bool result = true;
    std::thread other([&] { result = lock.WriteUnlock(); });
    other.join();
    EXPECT_FALSE(result);
    EXPECT_TRUE(lock.HeldForWritingByMe());
    EXPECT_TRUE(lock.WriteUnlock());
    EXPECT_FALSE(lock.WriteUnlock());
}

TEST(ReadWriteLockTest, ReaderThatWaitedGivesWayToWaitingWriters) {
    ReadWriteLock lock;
    ASSERT_TRUE(lock.WriteLock());
    std::atomic<int> order{0};
    std::atomic<int> readerAt{0}, writerAt{0};
    std::thread reader([&] {
        lock.ReadLock();
        readerAt = ++order;
        lock.ReadUnlock();
    });
    // Let the reader block on the writer first, then queue a second writer.
    ASSERT_TRUE(WaitUntil([&] { return lock.WaitingReaders() == 1; }));
    std::thread writer([&] {
        lock.WriteLock();
        writerAt = ++order;
        lock.WriteUnlock();
    });
    ASSERT_TRUE(WaitUntil([&] { return lock.WaitingWriters() == 1; }));
    // Both a reader and a writer are queued now. The release must serve the writer first, so it
    // draws 1 and the reader 2.
    lock.WriteUnlock();
    reader.join();
    writer.join();
    EXPECT_EQ(writerAt.load(), 1);
    EXPECT_EQ(readerAt.load(), 2);
}

}  // namespace
}  // namespace arb
