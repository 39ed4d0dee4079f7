#include "foundation/containers/hash_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vorn;

void* IntValue(int v) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(v)); }
void NoFree(void*) {}

struct TableFixture {
    HashTable* table;
    TableFixture() : table(HashTableCreate(0, nullptr, nullptr, nullptr, nullptr, NoFree)) {}
    ~TableFixture() { HashTableDestroy(table, 0); }
};

TEST(HashTableTest, BucketCountFromHint) {
    struct Case {
        std::uint32_t hint, buckets;
    };
    const std::vector<Case> cases = {
        {0, 53},
        {32, 53},
        {53, 53},
        {54, 97},
        {98, 193},
        {1610612741u / 2 + 1, 805306457},
        {1u << 30, 1610612741u},
        {(1u << 30) + 1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HashTablePrimeForHint(c.hint), c.buckets) << c.hint;
    EXPECT_EQ(HashTableCreate((1u << 30) + 1, nullptr, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    HashTable* table = HashTableCreate(54, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->bucketCount, 97u);
    EXPECT_EQ(table->growThreshold, 64u);
    EXPECT_EQ(table->shrinkThreshold, 15u);
    HashTableDestroy(table, 1);
}

TEST(HashTableTest, TextHashAndMixedHash) {
    EXPECT_EQ(HashTableTextHash("ab"), 3105u);
    EXPECT_EQ(HashTableTextHash(""), 0u);
    EXPECT_EQ(HashTableTextHash("\xFF"), 0xFFFFFFFFu);  // a byte above 0x7F counts as negative
    EXPECT_EQ(HashTableTextHash("a\x80"), 97u * 31u - 128u);
    TableFixture f;
    std::uint32_t i = 3105;
    i += ~(i << 9);
    i ^= (i >> 14) | (i << 18);
    i += i << 4;
    i ^= (i >> 10) | (i << 22);
    EXPECT_EQ(HashTableHash(f.table, "ab"), i);
}

TEST(HashTableTest, DuplicateKeysStackNewestFirst) {
    TableFixture f;
    EXPECT_EQ(HashTableInsert(f.table, "a", IntValue(1)), 1);
    EXPECT_EQ(HashTableInsert(f.table, "a", IntValue(2)), 1);
    EXPECT_EQ(f.table->entryCount, 2u);
    EXPECT_EQ(HashTableSearch(f.table, "a"), IntValue(2));
    EXPECT_EQ(HashTableRemove(f.table, "a", 0), IntValue(2));
    EXPECT_EQ(HashTableSearch(f.table, "a"), IntValue(1));
    EXPECT_EQ(HashTableRemove(f.table, "a", 0), IntValue(1));
    EXPECT_EQ(HashTableSearch(f.table, "a"), nullptr);
    EXPECT_EQ(HashTableRemove(f.table, "a", 0), nullptr);
}

TEST(HashTableTest, KeysAreCopiedAndComparedByText) {
    TableFixture f;
    char key[] = "TOOL_SE";
    HashTableInsert(f.table, key, IntValue(7));
    std::strcpy(key, "CHANGED");
    EXPECT_EQ(HashTableSearch(f.table, "TOOL_SE"), IntValue(7));
    EXPECT_EQ(HashTableSearch(f.table, "CHANGED"), nullptr);
}

TEST(HashTableTest, GrowsAndShrinksAtThresholds) {
    TableFixture f;
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) keys.push_back("key" + std::to_string(i));
    for (int i = 0; i < 35; ++i) HashTableInsert(f.table, keys[i].c_str(), IntValue(i));
    EXPECT_EQ(f.table->bucketCount, 53u);
    HashTableInsert(f.table, keys[35].c_str(), IntValue(35));
    EXPECT_EQ(f.table->bucketCount, 97u);
    EXPECT_EQ(f.table->primeIndex, 1);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(HashTableSearch(f.table, keys[i].c_str()), IntValue(i));

    int i = 0;
    while (f.table->entryCount > 15) HashTableRemove(f.table, keys[i++].c_str(), 0);
    EXPECT_EQ(f.table->bucketCount, 97u);
    HashTableRemove(f.table, keys[i++].c_str(), 0);  // 14 left: below 15
    EXPECT_EQ(f.table->bucketCount, 53u);
    for (; i < 36; ++i) EXPECT_EQ(HashTableSearch(f.table, keys[i].c_str()), IntValue(i));
    HashTableShrink(f.table);
    EXPECT_EQ(f.table->bucketCount, 53u);  // never below the first prime
}

TEST(HashTableTest, ExpandStopsAtLastPrime) {
    TableFixture f;
    f.table->primeIndex = 25;  // pretend: the last prime; expansion must refuse without allocating
    EXPECT_EQ(HashTableExpand(f.table), 0);
    f.table->primeIndex = 0;
    EXPECT_EQ(HashTableExpand(f.table), 1);
    EXPECT_EQ(f.table->bucketCount, 97u);
}

TEST(HashTableTest, RemoveAndClearFreeThroughCallbacks) {
    static int keysFreed, valuesFreed;
    keysFreed = valuesFreed = 0;
    auto keyFree = [](void* k) {
        ++keysFreed;
        std::free(k);
    };
    auto valueFree = [](void* v) {
        ++valuesFreed;
        std::free(v);
    };
    HashTable* table = HashTableCreate(0, nullptr, nullptr, nullptr, keyFree, valueFree);
    ASSERT_NE(table, nullptr);
    for (const char* k : {"x", "y", "z"}) HashTableInsert(table, k, std::malloc(4));
    EXPECT_EQ(HashTableRemove(table, "x", 1), nullptr);
    EXPECT_EQ(keysFreed, 1);
    EXPECT_EQ(valuesFreed, 1);
    void* kept = HashTableRemove(table, "y", 0);
    EXPECT_NE(kept, nullptr);
    std::free(kept);
    EXPECT_EQ(valuesFreed, 1);
    HashTableClear(table, 1);
    EXPECT_EQ(table->entryCount, 0u);
    EXPECT_EQ(table->bucketCount, 53u);
    EXPECT_EQ(keysFreed, 3);
    EXPECT_EQ(valuesFreed, 2);
    HashTableInsert(table, "w", std::malloc(4));
    HashTableDestroy(table, 1);
    EXPECT_EQ(valuesFreed, 3);
    HashTableDestroy(nullptr, 1);
}

TEST(HashTableTest, CustomCallbacksKeyByInteger) {
    auto hash = [](const void* k) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(k));
    };
    auto compare = [](const void* s, const void* t) { return s == t ? 1 : 0; };
    auto copy = [](const void* k) { return const_cast<void*>(k); };
    HashTable* table = HashTableCreate(100, hash, compare, copy, NoFree, NoFree);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->bucketCount, 193u);
    for (int i = 1; i <= 500; ++i)
        ASSERT_EQ(HashTableInsert(table, IntValue(i), IntValue(i * 2)), 1);
    EXPECT_EQ(table->bucketCount, 769u);
    for (int i = 1; i <= 500; ++i) ASSERT_EQ(HashTableSearch(table, IntValue(i)), IntValue(i * 2));
    HashTableDestroy(table, 0);
}

TEST(HashTableTest, KeyCopyFailureIsReported) {
    auto failingCopy = [](const void*) -> void* { return nullptr; };
    HashTable* table = HashTableCreate(0, nullptr, nullptr, failingCopy, NoFree, NoFree);
    EXPECT_EQ(HashTableInsert(table, "k", IntValue(1)), 0);
    EXPECT_EQ(table->entryCount, 0u);
    HashTableDestroy(table, 0);
}

}  // namespace
