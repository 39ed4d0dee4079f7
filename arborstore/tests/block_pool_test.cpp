#include "pages/block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace arb {
namespace {

TEST(BlockPoolTest, InitCapsInitialBlocksByMaximumAndKept) {
    struct Case {
        int initial, blockSize, maxBlocks, kept;
        bool ok;
        int count;
    };
    const Case cases[] = {
        {5, 1024, 0, 3, true, 3},   // capped by kept
        {0, 1024, 0, 10, true, 0},  // nothing made
        {10, 16, 4, 100, true, 4},  // capped by maximum
        {2, 0, 0, 10, false, 0},    // block size 0 refused
    };
    for (const auto& c : cases) {
        BlockPool<uint8_t> pool;
        EXPECT_EQ(pool.Init(c.initial, c.blockSize, c.maxBlocks, c.kept), c.ok) << c.initial;
        EXPECT_EQ(pool.Count(), c.count) << c.initial;
        EXPECT_EQ(pool.IdleCount(), c.count) << c.initial;
    }
}

TEST(BlockPoolTest, AllocCreatesBlocksOnlyBelowMaximumMinusOne) {
    BlockPool<uint8_t> pool;
    ASSERT_TRUE(pool.Init(0, 64, 4, 100));
    uint8_t* a = pool.Alloc();
    uint8_t* b = pool.Alloc();
    uint8_t* c = pool.Alloc();
    uint8_t* d = pool.Alloc();
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(pool.Count(), 3);
    pool.Free(a);
    EXPECT_EQ(a, nullptr);
    EXPECT_NE(pool.Alloc(), nullptr);  // the idle block is reused
    EXPECT_EQ(pool.Count(), 3);
    BlockPool<uint8_t> filled;
    ASSERT_TRUE(filled.Init(0, 64, 4, 100));
    EXPECT_EQ(filled.Preallocate(4), 4);
    EXPECT_EQ(filled.Count(), 4);
}

TEST(BlockPoolTest, FreeOfForeignAddressChangesNothing) {
    BlockPool<uint8_t> pool;
    ASSERT_TRUE(pool.Init(1, 64, 0, 10));
    uint8_t foreign[4];
    uint8_t* p = foreign;
    pool.Free(p);
    EXPECT_EQ(p, foreign);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.IdleCount(), 1);
}

TEST(BlockPoolTest, FreeKeepsAtMostKeptIdleBlocks) {
    BlockPool<uint8_t> pool;
    ASSERT_TRUE(pool.Init(0, 32, 0, 2));
    uint8_t* blocks[3] = {pool.Alloc(), pool.Alloc(), pool.Alloc()};
    EXPECT_EQ(pool.Count(), 3);
    for (auto*& b : blocks) pool.Free(b);
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.Count(), 2);
}

// Thousands of page-sized blocks come from arenas of growing size, the last ones large regions:
// every block is distinct and whole, each is taken back by its own address (also one inside a
// large region), and a foreign address within an arena's span is still refused.
TEST(BlockPoolTest, BlocksFromGrowingArenasAreDistinctAndTakenBack) {
    constexpr int kBlocks = 6000;
    constexpr int kSize = 1024;
    BlockPool<uint8_t> pool;
    ASSERT_TRUE(pool.Init(0, kSize, 0, kBlocks));
    std::vector<uint8_t*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        uint8_t* b = pool.Alloc();
        ASSERT_NE(b, nullptr) << i;
        std::memset(b, i & 0xff, kSize);
        blocks.push_back(b);
    }
    EXPECT_EQ(std::set<uint8_t*>(blocks.begin(), blocks.end()).size(), size_t(kBlocks));
    for (int i = 0; i < kBlocks; ++i) {
        ASSERT_EQ(blocks[i][0], uint8_t(i & 0xff)) << i;
        ASSERT_EQ(blocks[i][kSize - 1], uint8_t(i & 0xff)) << i;
    }
    uint8_t* inside = blocks.back() + 1;  // not the start of a block
    pool.Free(inside);
    EXPECT_NE(inside, nullptr);
    EXPECT_EQ(pool.IdleCount(), 0);
    for (auto*& b : blocks) {
        pool.Free(b);
        ASSERT_EQ(b, nullptr);
    }
    EXPECT_EQ(pool.IdleCount(), kBlocks);
    EXPECT_EQ(pool.Count(), kBlocks);
    EXPECT_NE(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.Count(), kBlocks);  // an idle block, no new one
}

}  // namespace
}  // namespace arb
