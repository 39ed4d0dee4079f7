// The DB handle cache against the stand-in data server: one open per server, the retries of a
// refused open on the test host's tick count, and the retry of a failed server after the back-off.
#include "console/data/db_handle_cache.h"

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"

namespace {

const auto kClosed = reinterpret_cast<void*>(-1);

class DBHandleCacheTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        tarvex::set_debug_output_sink([this](std::string_view text) {
            std::lock_guard<std::mutex> g(traceLock_);
            trace_.emplace_back(text);
        });
    }
    void TearDown() override {
        tarvex::set_debug_output_sink({});
        SetDBHandleRetryBackoff(60);
        DataServerFixture::TearDown();
    }
    // The "==<elapsed>==" lines: one per failed try.
    std::vector<std::string> FailureLines() {
        std::lock_guard<std::mutex> g(traceLock_);
        std::vector<std::string> lines;
        for (const auto& t : trace_)
            if (t.rfind("==", 0) == 0) lines.push_back(t);
        return lines;
    }
    bool Traced(const std::string& text) {
        std::lock_guard<std::mutex> g(traceLock_);
        for (const auto& t : trace_)
            if (t == text) return true;
        return false;
    }
    std::mutex traceLock_;
    std::vector<std::string> trace_;
};

TEST_F(DBHandleCacheTest, SecondOpenKeepsTheFirstHandle) {
    CDBHandleCache cache;
    void** cell = nullptr;
    CCriticalSection* lock = nullptr;
    EXPECT_EQ(cache.Find(server, cell, lock), 0);
    cache.Open(server);
    ASSERT_EQ(cache.Find(server, cell, lock), 1);
    void* first = *cell;
    EXPECT_NE(first, kClosed);
    void** cell2 = nullptr;
    CCriticalSection* lock2 = nullptr;
    cache.Open(server);
    ASSERT_EQ(cache.Find(server, cell2, lock2), 1);
    EXPECT_EQ(cell2, cell);
    EXPECT_EQ(lock2, lock);
    EXPECT_EQ(*cell2, first);
    EXPECT_TRUE(FailureLines().empty());

    // The handle reads the server's tables.
    lock->Lock();
    std::list<std::string> tables;
    EXPECT_EQ(GetAllTables(*cell, tables), 1);
    lock->Unlock();
}

TEST_F(DBHandleCacheTest, EmptyNameCachesNothing) {
    CDBHandleCache cache;
    cache.Open("");
    void** cell = nullptr;
    CCriticalSection* lock = nullptr;
    EXPECT_EQ(cache.Find("", cell, lock), 0);
    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(host_.sleeps.load(), 0);
}

// How a refused server is retried, by how long each failed try appears to take on the host's
// tick count.
TEST_F(DBHandleCacheTest, RefusedOpenIsRetriedByTheElapsedTime) {
    struct Case {
        std::int64_t tickStep;  // ms the tick count moves at each reading
        int failures;           // tries made
        int pauses;             // 2 s pauses between them
    };
    const Case cases[] = {
        // Quick refusals: a pause after the first (0 ms) and the second (2000 ms, still under
        // 2001), none after the third; the fourth failure ends it.
        {0, 4, 2},
        // A first try that took 2500 ms is retried at once, and so is every later one.
        {2500, 4, 0},
        // Slow tries: the third ends past 30 s, before a fourth is made.
        {11000, 3, 0},
    };
    server_.reset();  // the port now refuses connections
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickStep);
        {
            std::lock_guard<std::mutex> g(traceLock_);
            trace_.clear();
        }
        host_.sleeps = 0;
        host_.tickStep = c.tickStep;
        CDBHandleCache cache;
        cache.Open(server);
        host_.tickStep = 0;
        EXPECT_EQ(static_cast<int>(FailureLines().size()), c.failures);
        EXPECT_EQ(host_.sleeps.load(), c.pauses);
        EXPECT_TRUE(Traced(server + " open zqdb failed 105 \r\n"));

        // Cached with -1; a read through it fails as on a closed handle, and no new try is made.
        void** cell = nullptr;
        CCriticalSection* lock = nullptr;
        ASSERT_EQ(cache.Find(server, cell, lock), 1);
        EXPECT_EQ(*cell, kClosed);
        std::list<std::string> tables;
        EXPECT_EQ(GetAllTables(*cell, tables), 109);
        cache.Open(server);
        EXPECT_EQ(static_cast<int>(FailureLines().size()), c.failures);
    }
}

TEST_F(DBHandleCacheTest, FailedServerIsOpenedAgainAfterTheBackoff) {
    SetDBHandleRetryBackoff(60);
    server_.reset();
    CDBHandleCache cache;
    cache.Open(server);
    void** cell = nullptr;
    CCriticalSection* lock = nullptr;
    ASSERT_EQ(cache.Find(server, cell, lock), 1);
    ASSERT_EQ(*cell, kClosed);

    // The server comes back on its port; within the back-off the failure stays cached.
    Start(false);
    host_.ticks += 59000;
    void** again = nullptr;
    CCriticalSection* againLock = nullptr;
    EXPECT_EQ(cache.Find(server, again, againLock), 1);
    EXPECT_EQ(*again, kClosed);

    // Past it, Find answers 0 and Open tries again, into the same cell and lock.
    host_.ticks += 1000;
    EXPECT_EQ(cache.Find(server, again, againLock), 0);
    cache.Open(server);
    ASSERT_EQ(cache.Find(server, again, againLock), 1);
    EXPECT_EQ(again, cell);
    EXPECT_EQ(againLock, lock);
    EXPECT_NE(*again, kClosed);
    std::list<std::string> tables;
    EXPECT_EQ(GetAllTables(*again, tables), 1);
}

// Threads that find a server missing all call Open; only one open reaches the server and all
// end with the same handle.
TEST_F(DBHandleCacheTest, ConcurrentOpensShareOneHandle) {
    CDBHandleCache cache;
    std::vector<void*> seen(6, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            void** cell = nullptr;
            CCriticalSection* lock = nullptr;
            if (cache.Find(server, cell, lock) == 0) cache.Open(server);
            if (cache.Find(server, cell, lock) == 1) seen[i] = *cell;
        });
    }
    for (auto& t : threads) t.join();
    for (void* handle : seen) {
        EXPECT_NE(handle, nullptr);
        EXPECT_EQ(handle, seen[0]);
    }
}

}  // namespace
