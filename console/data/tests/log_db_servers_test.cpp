// The log DB server cache: its refresh rules on an injected clock, with the HqU's answers
// scripted and counted.
#include "console/data/log_db_servers.h"

#include <gtest/gtest.h>

#include "hubclient/hubclient.h"
#include "test_host.h"

namespace {

// The fetcher is a plain function pointer and cannot carry state, so its script and its counter
// live at file level and SetUp resets them.
int g_fetches = 0;
bool g_hquAnswers = true;
std::string g_listed = "DB1";

int ScriptedFetch(const char*, DBSInfoList** out) {
    ++g_fetches;
    *out = nullptr;
    if (!g_hquAnswers) return 261;
    auto* node = new DBSInfoList;
    node->name = g_listed;
    node->address = "10.0.0.9";
    *out = node;
    return 0;
}

class LogDBServerCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_fetches = 0;
        g_hquAnswers = true;
        g_listed = "DB1";
        // The cache outlives each test object, so a DB1 remembered from an earlier test would
        // spoil the fetch counts.
        ClearLogDBServerCaches();
        SetDBServerListFetcher(&ScriptedFetch);
    }
    void TearDown() override {
        ClearLogDBServerCaches();
        SetDBServerListFetcher(nullptr);
    }
    bool Resolve(const std::string& name) {
        // Emptied first, so an address from an earlier lookup cannot pass for the answer to this
        // one.
        address_.clear();
        return ResolveLogDBServer(name, "hqu", address_);
    }
    TestDataHost host_;
    std::string address_;
};

TEST_F(LogDBServerCacheTest, KnownNamesAreAnsweredFromMemory) {
    EXPECT_TRUE(Resolve("DB1"));
    EXPECT_EQ(address_, "10.0.0.9");
    EXPECT_EQ(g_fetches, 1) << "the first lookup always fetches";
    EXPECT_TRUE(Resolve("DB1"));
    EXPECT_EQ(g_fetches, 1);
}

TEST_F(LogDBServerCacheTest, AMissedNameIsRefetchedOnlyAfterTwoMinutes) {
    EXPECT_FALSE(Resolve("DB2"));
    EXPECT_EQ(g_fetches, 1);
    host_.now += 119;
    EXPECT_FALSE(Resolve("DB2"));
    EXPECT_EQ(g_fetches, 1);
    // This makes 120 seconds since the fetch, which is already enough; at 119 the miss was
    // answered from memory.
    host_.now += 1;
    g_listed = "DB2";
    EXPECT_TRUE(Resolve("DB2"));
    EXPECT_EQ(g_fetches, 2);
    g_listed = "DB3";
    host_.now += 1;
    EXPECT_TRUE(Resolve("DB2")) << "answered from the list held";
    EXPECT_EQ(g_fetches, 2);
}

TEST_F(LogDBServerCacheTest, AnUnreachableHqUIsAskedAgainOnlyAfterMoreThanTwoMinutes) {
    g_hquAnswers = false;
    EXPECT_FALSE(Resolve("DB1"));
    EXPECT_EQ(g_fetches, 1);
    g_hquAnswers = true;
    // After a failed fetch the wait is longer than after a missed name: 179 seconds still send
    // nothing, and 180 do.
    host_.now += 179;
    EXPECT_FALSE(Resolve("DB1"));
    EXPECT_EQ(g_fetches, 1);
    host_.now += 1;
    EXPECT_TRUE(Resolve("DB1"));
    EXPECT_EQ(g_fetches, 2);
}

TEST_F(LogDBServerCacheTest, EachHqUAddressHasItsOwnEntry) {
    EXPECT_TRUE(Resolve("DB1"));
    std::string other;
    // The same name under another address does not use the entry of "hqu", so it costs a second
    // fetch.
    EXPECT_TRUE(ResolveLogDBServer("DB1", "hqu2", other));
    EXPECT_EQ(g_fetches, 2);
}

}  // namespace
