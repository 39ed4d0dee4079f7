#include "platform/critical_section.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

BOOL try_from_other_thread(CCriticalSection& cs) {
    std::atomic<BOOL> got{-1};
    tarvex::Thread t([&] {
        got = TryEnterCriticalSection(cs);
        if (got) LeaveCriticalSection(cs);
    });
    t.join();
    return got.load();
}

TEST(SyncObjectsTest, SingleLockHoldsTheSectionForItsScope) {
    CCriticalSection cs;
    {
        CSingleLock lock(&cs, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(try_from_other_thread(cs));
        {
            CSingleLock again(&cs, TRUE);  // recursive on the same thread
            EXPECT_TRUE(again.IsLocked());
        }
        EXPECT_FALSE(try_from_other_thread(cs));
        EXPECT_TRUE(lock.Unlock());
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(try_from_other_thread(cs));
        EXPECT_TRUE(lock.Lock());
    }
    EXPECT_TRUE(try_from_other_thread(cs));
}

TEST(SyncObjectsTest, EventLockWaitsWithTimeOut) {
    CEvent manual(FALSE, TRUE);
    EXPECT_FALSE(manual.Lock(10));
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    CSingleLock lock(&manual);
    EXPECT_FALSE(lock.Lock(10));

    CEvent automatic(TRUE);  // starts signalled, resets after one wait
    EXPECT_TRUE(automatic.Lock(0));
    EXPECT_FALSE(automatic.Lock(10));
    tarvex::Thread t([&] { automatic.SetEvent(); });
    EXPECT_TRUE(automatic.Lock(10000));
}

}  // namespace
