// The pool of key handles against a stand-in data server: leases, FIFO reuse, the bounded wait
// on a virtual clock, reopening after a failed repositioning, and the handle log.
#include "console/data/key_handle_pool.h"

#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "console/data/key_properties.h"
#include "data_server_fixture.h"

namespace {

// Adds pool cleanup and a log count to the data server fixture; the number of log lines tells the
// tests how often a handle was really opened.
class KeyHandlePoolTest : public DataServerFixture {
protected:
    void TearDown() override {
        // The pools go first, while the server they are connected to still exists. It also lets
        // the next test begin with closed handles, on which the expected log counts depend.
        DestroyKeyPoolRegistry();
        DataServerFixture::TearDown();
    }
    // Adds up the lines of all files in the folder, so the count does not depend on the dated file
    // name.
    int LogLines() {
        int lines = 0;
        for (const auto& entry : std::filesystem::directory_iterator(LogFolder())) {
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) ++lines;
        }
        return lines;
    }
};

TEST_F(KeyHandlePoolTest, LeaseOpensAtTheRootAndLogsEachRealOpenOnce) {
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
        EXPECT_EQ(lease.m_pHandle->m_nMode, 8u);
        // Moves the handle away from the root and leaves it there when the lease ends, which the
        // eleventh lease below relies on.
        ASSERT_EQ(ReopenSubKey(lease.Key(), "Config", 8), 1);
        EXPECT_EQ(GetKeyPropertyInt("WebPort", 0, lease.Key()), 8121);
    }
    EXPECT_EQ(LogLines(), 1);
    // Nine more leases take the other nine closed handles in turn, the eleventh the first one
    // again, still open (left at Config) and pointed back at the root without a log line.
    for (int i = 0; i < 9; ++i) {
        // The lease ends with each round, and its handle goes behind the unused ones. So every
        // round opens another handle: 1 + 9 gives 10 lines.
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
    }
    EXPECT_EQ(LogLines(), 10);
    CKeyHandleLease again;
    ASSERT_EQ(AcquireKeyHandle(&again, "ZQ_INI", server), 1);
    EXPECT_EQ(LogLines(), 10);
    // Config is a subkey of the root, so finding it proves that the handle no longer stands at
    // Config itself.
    std::list<std::string> keys;
    ASSERT_EQ(SelectSubKeys(again.Key(), keys), 1);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Config"), keys.end()) << "back at the root";
    // The name is built from the host's clock without leading zeros: 5 March 2024 would give
    // handle202435.log.
    std::ifstream log(LogFolder() /
                      ("handle" + std::to_string(vorn::TimeFace(host_.now).GetYear()) +
                       std::to_string(vorn::TimeFace(host_.now).GetMonth()) +
                       std::to_string(vorn::TimeFace(host_.now).GetDay()) + ".log"));
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first.substr(first.find('\t') + 1), "ZQ_INI OpenKey");
    EXPECT_EQ(first.find('\t'), 19u) << "the time pattern gives the second";
}

TEST_F(KeyHandlePoolTest, OnlyTheFiveMainKeysSpelledExactlyHavePools) {
    // Wrong case, a trailing space, another name and an empty one all fail before any handle is
    // taken, so the lease stays null and nothing is logged.
    for (const char* table : {"zqse", "ZQSE ", "USER", ""}) {
        CKeyHandleLease lease;
        EXPECT_EQ(AcquireKeyHandle(&lease, table, server), 0) << table;
        EXPECT_EQ(lease.m_pHandle, nullptr);
    }
    EXPECT_EQ(LogLines(), 0);
    CKeyHandleLease zqse;
    ASSERT_EQ(AcquireKeyHandle(&zqse, "ZQSE", server), 1);
    // The open mode depends on the main key: 40 here, 8 for ZQ_INI above.
    EXPECT_EQ(zqse.m_pHandle->m_nMode, 40u);
}

TEST_F(KeyHandlePoolTest, TheEleventhLeaseWaitsForAReturnedHandle) {
    // Held through pointers so that one lease can be ended while the other nine go on.
    std::vector<std::unique_ptr<CKeyHandleLease>> held;
    for (int i = 0; i < 10; ++i) {
        held.push_back(std::make_unique<CKeyHandleLease>());
        ASSERT_EQ(AcquireKeyHandle(held.back().get(), "ZQSE", server), 1);
    }
    // Noted before the lease ends, to show later that the waiting caller got this very handle.
    CConfHadnle* returned = held.front()->m_pHandle;
    {
        std::lock_guard<std::mutex> g(host_.lock);
        // The thread is joined inside the hook, so the handle is back before the first wait
        // returns and one sleep is enough.
        host_.onSleep = [&] {
            // Another thread ends its lease during the first wait.
            std::thread([&] { held.front().reset(); }).join();
        };
    }
    CKeyHandleLease eleventh;
    EXPECT_EQ(AcquireKeyHandle(&eleventh, "ZQSE", server), 1);
    EXPECT_EQ(eleventh.m_pHandle, returned);
    EXPECT_EQ(host_.sleeps.load(), 1);
    {
        std::lock_guard<std::mutex> g(host_.lock);
        // From here on no lease ends during a wait, so the next request has to run out of time.
        host_.onSleep = nullptr;
    }
    CKeyHandleLease twelfth;
    EXPECT_EQ(AcquireKeyHandle(&twelfth, "ZQSE", server), 0);
    // The counter runs on from the earlier wait: 1 + 5 = 6.
    EXPECT_EQ(host_.sleeps.load(), 6) << "five one-second waits, then no handle";
    EXPECT_EQ(twelfth.m_pHandle, nullptr);
}

TEST_F(KeyHandlePoolTest, ConcurrentLeasesNeverShareAHandle) {
    std::mutex lock;
    std::set<CConfHadnle*> inUse;
    std::atomic<bool> shared{false};
    std::atomic<int> got{0};
    std::vector<std::thread> threads;
    // One thread more than the ten handles, so that threads may have to wait for each other.
    for (int t = 0; t < 11; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                CKeyHandleLease lease;
                // A lease may fail when its waits run out, so failures are skipped and only a
                // total above zero is asked for.
                if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) continue;
                {
                    std::lock_guard<std::mutex> g(lock);
                    // insert() reports false when the handle is already in the set, meaning that
                    // two leases hold it at once.
                    if (!inUse.insert(lease.m_pHandle).second) shared = true;
                }
                ++got;
                std::lock_guard<std::mutex> g(lock);
                // The entry must go while the lease still holds the handle; otherwise the next
                // holder could insert it first and raise a false alarm.
                inUse.erase(lease.m_pHandle);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_FALSE(shared.load());
    EXPECT_GT(got.load(), 0);
}

TEST_F(KeyHandlePoolTest, AFailedRepositioningReopensAndLogsOnce) {
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
    }
    // Opens the other nine handles, so that the next lease gets the first one again, already open.
    // Without this it would take a closed handle and test a plain first open.
    for (int i = 0; i < 9; ++i) {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
    }
    ASSERT_EQ(LogLines(), 10);
    // The data server restarts: every pooled connection is gone.
    server_->Stop();
    server_.reset();
    Start(false);
    CKeyHandleLease lease;
    ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", server), 1);
    EXPECT_EQ(LogLines(), 11);
}

TEST_F(KeyHandlePoolTest, AFailedOpenStillReturnsTheHandle) {
    // A host with no data server expected behind it, so that every open fails.
    const std::string nobody = "127.0.0.2";
    {
        CKeyHandleLease lease;
        EXPECT_EQ(AcquireKeyHandle(&lease, "ZQSE", nobody), 0);
        // Here the result is 0 and yet a handle is attached, unlike an unknown key or a timed-out
        // wait. Callers must go by the result, not by the pointer.
        ASSERT_NE(lease.m_pHandle, nullptr);
        // A key that is not open reads as -1, so a test for null would miss it.
        EXPECT_EQ(lease.Key(), reinterpret_cast<void*>(-1));
    }
    EXPECT_EQ(LogLines(), 1) << "the failed open is logged all the same";
    std::vector<std::unique_ptr<CKeyHandleLease>> held;
    // Holds ten leases at once. Had the failed lease above kept its handle, only nine would be
    // left and the tenth request would have to sleep.
    for (int i = 0; i < 10; ++i) {
        held.push_back(std::make_unique<CKeyHandleLease>());
        AcquireKeyHandle(held.back().get(), "ZQSE", nobody);
        EXPECT_NE(held.back()->m_pHandle, nullptr);
    }
    EXPECT_EQ(host_.sleeps.load(), 0) << "the pool still owns ten handles";
}

}  // namespace
