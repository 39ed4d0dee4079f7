#include "pages/block_pool.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace arb
