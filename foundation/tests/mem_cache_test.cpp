#include "foundation/net/mem_cache.h"

#include <gtest/gtest.h>

#include <cstring>

using vorn::MemCache;

TEST(MemCacheTest, EmptyAndCopiesOfEmpty) {
    MemCache zero(0);
    EXPECT_EQ(zero.GetData(), nullptr);
    EXPECT_EQ(zero.GetSize(), 0);
    MemCache copy(zero);
    EXPECT_EQ(copy.GetData(), nullptr);
    EXPECT_EQ(copy.GetSize(), 0);
    EXPECT_THROW(MemCache bad(-1), MemCache*);
}

TEST(MemCacheTest, AllocKeepsLargerBlockAndResizeKeepsContents) {
    MemCache m(20);
    std::memset(m.GetData(), 'x', 20);
    char* before = m.GetData();
    EXPECT_TRUE(m.Alloc(10));
    EXPECT_EQ(m.GetData(), before);
    EXPECT_EQ(m.GetSize(), 20);
    EXPECT_FALSE(m.Alloc(-1));
    EXPECT_TRUE(m.Resize(30));
    EXPECT_EQ(m.GetSize(), 30);
    EXPECT_EQ(std::string(m.GetData(), 20), std::string(20, 'x'));
    EXPECT_TRUE(m.Resize(0));
    EXPECT_TRUE(m.Resize(5));
    EXPECT_EQ(m.GetSize(), 30);
    EXPECT_FALSE(m.Resize(0xFFFFFFFFu));
    EXPECT_EQ(m.GetSize(), 30);
}

TEST(MemCacheTest, SizesBeyondThirtyTwoBitsThrowThePointer) {
    MemCache m(8);
    try {
        m.Resize(0x80000000u);
        FAIL() << "no exception";
    } catch (MemCache* thrown) {
        EXPECT_EQ(thrown, &m);
    }
    EXPECT_EQ(m.GetSize(), 8);  // the old block stays
    EXPECT_THROW(m.Alloc(-2), MemCache*);
}

TEST(MemCacheTest, ZeroClearsPrefixOrWholeBlock) {
    struct Case {
        unsigned count;
        int cleared;
    } cases[] = {{0, 16}, {4, 4}, {16, 16}, {100, 16}};
    for (const Case& c : cases) {
        MemCache m(16);
        std::memset(m.GetData(), 'a', 16);
        m.Zero(c.count);
        int zeros = 0;
        for (int i = 0; i < 16; ++i) zeros += m.GetData()[i] == 0;
        EXPECT_EQ(zeros, c.cleared) << c.count;
    }
    MemCache empty;
    empty.Zero(0);  // no block: nothing to clear
    EXPECT_EQ(empty.GetData(), nullptr);
}

TEST(MemCacheTest, AssignmentCopiesAndSelfAssignmentKeeps) {
    MemCache a(4);
    std::memcpy(a.GetData(), "abcd", 4);
    MemCache b(100);
    b = a;
    EXPECT_EQ(b.GetSize(), 4);
    EXPECT_NE(b.GetData(), a.GetData());
    EXPECT_EQ(std::memcmp(b.GetData(), "abcd", 4), 0);
    MemCache& alias = b;
    b = alias;
    EXPECT_EQ(std::memcmp(b.GetData(), "abcd", 4), 0);
    b = MemCache();
    EXPECT_EQ(b.GetSize(), 0);
    EXPECT_EQ(b.GetData(), nullptr);
}
