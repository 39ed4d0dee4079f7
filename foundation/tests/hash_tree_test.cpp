#include "foundation/values/hash_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Handle {
    int id;
};
using Element = vorn::hashelement<std::uint32_t, Handle*>;
using Pool = vorn::hashtree<Element>;

// The first n keys (ascending) that fall into the given bucket.
std::vector<std::uint32_t> KeysOfBucket(const Pool& pool, std::uint32_t bucket, size_t n) {
    std::vector<std::uint32_t> keys;
    for (std::uint32_t k = 0; keys.size() < n; ++k) {
        if (pool.BucketIndex(k) == bucket) keys.push_back(k);
    }
    return keys;
}

TEST(HashTreeTest, BucketIndexIsMultiplicativeHash) {
    Pool pool;
    EXPECT_EQ(pool.GetBucketCount(), 13u);
    EXPECT_EQ(pool.BucketIndex(0), 0u);
    EXPECT_EQ(pool.BucketIndex(1), 3u);
    EXPECT_EQ(pool.BucketIndex(15), 3u);
    EXPECT_EQ(pool.BucketIndex(2), (2u * 2654435761u) % 13u);
}

TEST(HashTreeTest, FirstElementStaysInPlaceOthersGoToTree) {
    Pool pool;
    Handle a{1}, b{15};
    Handle* pa = &a;
    Handle* pb = &b;
    pool.Insert(1, pa);
    pool.Insert(15, pb);
    const Pool::bucket* bucket = pool.GetBucket(3);
    ASSERT_NE(bucket, nullptr);
    EXPECT_EQ(bucket->first.key, 1u);
    EXPECT_EQ(bucket->first.value, &a);
    ASSERT_NE(bucket->tree.root, nullptr);
    EXPECT_EQ(bucket->tree.root->element.key, 15u);
    EXPECT_EQ(bucket->tree.root->element.value, &b);
    EXPECT_EQ(pool.GetCount(), 2u);
}

TEST(HashTreeTest, SameKeyReturnsSameSlotWithNewValue) {
    Pool pool;
    Handle a{1}, b{2};
    const std::vector<std::uint32_t> same = KeysOfBucket(pool, 4, 2);
    for (std::uint32_t key : same) {  // the second key lives in the bucket's tree
        Handle* first = &a;
        Handle* second = &b;
        pool.Insert(same[0], first);
        const std::size_t before = pool.GetCount();
        Handle*& slot1 = pool.Insert(key, first);
        const std::size_t afterFirst = pool.GetCount();
        Handle*& slot2 = pool.Insert(key, second);
        EXPECT_EQ(&slot1, &slot2);
        EXPECT_EQ(slot2, &b);
        EXPECT_EQ(pool.GetCount(), afterFirst);
        EXPECT_GE(afterFirst, before);
    }
}

TEST(HashTreeTest, TreeOrdersKeysWithinBucket) {
    Pool pool;
    const std::vector<std::uint32_t> k = KeysOfBucket(pool, 0, 6);  // k[0] < k[1] < ... < k[5]
    Handle h{0};
    Handle* ph = &h;
    for (size_t i : {0u, 4u, 2u, 5u, 1u, 3u}) pool.Insert(k[i], ph);
    EXPECT_EQ(pool.GetBucket(0)->first.key, k[0]);
    const auto* root = pool.GetBucket(0)->tree.root;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->element.key, k[4]);
    ASSERT_NE(root->left, nullptr);
    EXPECT_EQ(root->left->element.key, k[2]);
    EXPECT_EQ(root->left->left->element.key, k[1]);
    EXPECT_EQ(root->left->right->element.key, k[3]);
    EXPECT_EQ(root->right->element.key, k[5]);
    EXPECT_EQ(pool.GetCount(), 6u);
}

TEST(HashTreeTest, ClearFreesNodesButNotValuesAndPoolIsReusable) {
    Pool pool;
    std::vector<std::unique_ptr<Handle>> handles;
    for (int i = 0; i < 200; ++i) {
        handles.push_back(std::make_unique<Handle>(Handle{i}));
        Handle* p = handles.back().get();
        pool.Insert(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)), p);
    }
    EXPECT_EQ(pool.GetCount(), 200u);
    pool.Clear();
    for (std::uint32_t i = 0; i < pool.GetBucketCount(); ++i) EXPECT_EQ(pool.GetBucket(i), nullptr);
    EXPECT_EQ(handles[7]->id, 7);  // the stored pointers were not freed
    Handle* p = handles[0].get();
    EXPECT_EQ(pool.Insert(1, p), p);
    EXPECT_EQ(pool.GetCount(), 1u);
}

TEST(HashTreeTest, DeepDegenerateTreeIsFreedWithoutRecursion) {
    Pool pool;
    Handle h{0};
    Handle* ph = &h;
    // Ascending keys of one bucket build a single right-leaning chain.
    const std::vector<std::uint32_t> keys = KeysOfBucket(pool, 7, 10000);
    for (std::uint32_t key : keys) pool.Insert(key, ph);
    EXPECT_EQ(pool.GetCount(), keys.size());
}

TEST(HashTreeTest, ResizeBucketsAndZeroCountRecovery) {
    Pool pool;
    pool.ResizeBuckets(50);
    EXPECT_EQ(pool.GetBucketCount(), 50u);
    EXPECT_EQ(pool.BucketIndex(1), 2654435761u % 50u);
    Handle h{0};
    Handle* ph = &h;
    pool.Insert(3, ph);
    pool.ResizeBuckets(0);
    EXPECT_EQ(pool.GetBucketCount(), 0u);
    EXPECT_EQ(pool.GetCount(), 0u);
    pool.Insert(1, ph);
    EXPECT_EQ(pool.GetBucketCount(), 13u);
    EXPECT_NE(pool.GetBucket(3), nullptr);
}

}  // namespace
