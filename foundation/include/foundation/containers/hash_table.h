// A chained hash table with caller-supplied callbacks, by default keyed by NUL-terminated text:
// keys are copied with malloc, freed with free, and values are freed with free when asked to.
// The bucket count is always a prime of a fixed list; the table grows when the entries exceed
// 65 % of the buckets and shrinks below 15 %. No locking.
#pragma once

#include <cstdint>

namespace vorn {

using HashTableHashFn = std::uint32_t (*)(const void* key);
using HashTableCompareFn = int (*)(const void* searched,
                                   const void* stored);  // non-zero when equal
using HashTableKeyCopyFn = void* (*)(const void* key);
using HashTableKeyFreeFn = void (*)(void* key);
using HashTableValueFreeFn = void (*)(void* value);

struct HashTableNode {
    void* key;
    void* value;
    std::uint32_t hash;  // the key's mixed hash
    HashTableNode* next;
};

struct HashTable {
    std::uint32_t bucketCount;
    HashTableNode** buckets;
    std::uint32_t entryCount;
    std::uint32_t growThreshold;
    std::uint32_t shrinkThreshold;
    int primeIndex;
    HashTableHashFn hash;
    HashTableCompareFn compare;
    HashTableKeyCopyFn keyCopy;
    HashTableKeyFreeFn keyFree;
    HashTableValueFreeFn valueFree;
};

// The bucket count a table gets for a size hint: the first listed prime not below the hint;
// 0 for a hint above 2^30.
std::uint32_t HashTablePrimeForHint(std::uint32_t hint);
// The default text hash: h = h * 31 + byte over the text, bytes taken as signed.
std::uint32_t HashTableTextHash(const void* key);

// A new table; any callback may be null for its default. Null for a hint above 2^30 or when out
// of memory.
HashTable* HashTableCreate(std::uint32_t sizeHint, HashTableHashFn hash, HashTableCompareFn compare,
                           HashTableKeyCopyFn keyCopy, HashTableKeyFreeFn keyFree,
                           HashTableValueFreeFn valueFree);
// Adds an entry in front of any earlier one of the same key; 1, or 0 when memory runs out.
int HashTableInsert(HashTable* table, const void* key, void* value);
// The value of the newest entry of key, or null.
void* HashTableSearch(const HashTable* table, const void* key);
// Removes the newest entry of key and returns its value; null when none matched or when
// freeValue is set (the value is then freed).
void* HashTableRemove(HashTable* table, const void* key, int freeValue);
void HashTableClear(HashTable* table, int freeValues);
void HashTableDestroy(HashTable* table, int freeValues);
std::uint32_t HashTableHash(const HashTable* table, const void* key);
// Grows to the next prime; 1, or 0 when it did not grow.
int HashTableExpand(HashTable* table);
// Shrinks to the previous prime; the table stays as it is when that is impossible.
void HashTableShrink(HashTable* table);

}  // namespace vorn
