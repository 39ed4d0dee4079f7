#include "foundation/containers/hash_table.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vorn {

namespace {

constexpr std::uint32_t kPrimes[] = {
    53,       97,       193,      389,       769,       1543,      3079,      6151,       12289,
    24593,    49157,    98317,    196613,    393241,    786433,    1572869,   3145739,    6291469,
    12582917, 25165843, 50331653, 100663319, 201326611, 402653189, 805306457, 1610612741,
};
constexpr int kLastPrime = static_cast<int>(sizeof kPrimes / sizeof kPrimes[0]) - 1;

// Thresholds are computed in single precision, as the tables always were.
std::uint32_t Threshold(std::uint32_t buckets, float factor) {
    const float product = static_cast<float>(buckets) * factor;
    return static_cast<std::uint32_t>(std::ceil(product));
}

void SetSize(HashTable* table, int primeIndex, HashTableNode** buckets) {
    table->buckets = buckets;
    table->primeIndex = primeIndex;
    table->bucketCount = kPrimes[primeIndex];
    table->growThreshold = Threshold(table->bucketCount, 0.65f);
    table->shrinkThreshold = Threshold(table->bucketCount, 0.15f);
}

int DefaultCompare(const void* searched, const void* stored) {
    if (searched == stored) return 1;
    if (searched == nullptr || stored == nullptr) return 0;
    return std::strcmp(static_cast<const char*>(searched), static_cast<const char*>(stored)) == 0
               ? 1
               : 0;
}

void* DefaultKeyCopy(const void* key) {
    return key ? strdup(static_cast<const char*>(key)) : nullptr;
}
void DefaultFree(void* p) { std::free(p); }

// Moves every node of the old chains to the head of its chain in the new array.
void Rehash(HashTableNode** oldBuckets, std::uint32_t oldCount, HashTableNode** newBuckets,
            std::uint32_t newCount) {
    for (std::uint32_t i = 0; i < oldCount; ++i) {
        HashTableNode* node = oldBuckets[i];
        while (node != nullptr) {
            HashTableNode* next = node->next;
            const std::uint32_t index = node->hash % newCount;
            node->next = newBuckets[index];
            newBuckets[index] = node;
            node = next;
        }
    }
}

HashTableNode** ChainOf(const HashTable* table, std::uint32_t hash) {
    return &table->buckets[hash % table->bucketCount];
}

}  // namespace

std::uint32_t HashTablePrimeForHint(std::uint32_t hint) {
    if (hint > (1u << 30)) return 0;
    for (std::uint32_t prime : kPrimes) {
        if (prime >= hint) return prime;
    }
    return 0;
}

std::uint32_t HashTableTextHash(const void* key) {
    std::uint32_t h = 0;
    for (const char* p = static_cast<const char*>(key); p && *p; ++p) {
        h = h * 31u +
            static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
    }
    return h;
}

HashTable* HashTableCreate(std::uint32_t sizeHint, HashTableHashFn hash, HashTableCompareFn compare,
                           HashTableKeyCopyFn keyCopy, HashTableKeyFreeFn keyFree,
                           HashTableValueFreeFn valueFree) {
    const std::uint32_t prime = HashTablePrimeForHint(sizeHint);
    if (prime == 0) return nullptr;
    int index = 0;
    while (kPrimes[index] != prime) ++index;
    auto* table = static_cast<HashTable*>(std::malloc(sizeof(HashTable)));
    if (table == nullptr) return nullptr;
    auto* buckets = static_cast<HashTableNode**>(std::calloc(prime, sizeof(HashTableNode*)));
    if (buckets == nullptr) {
        std::free(table);
        return nullptr;
    }
    SetSize(table, index, buckets);
    table->entryCount = 0;
    table->hash = hash ? hash : HashTableTextHash;
    table->compare = compare ? compare : DefaultCompare;
    table->keyCopy = keyCopy ? keyCopy : DefaultKeyCopy;
    table->keyFree = keyFree ? keyFree : DefaultFree;
    table->valueFree = valueFree ? valueFree : DefaultFree;
    return table;
}

std::uint32_t HashTableHash(const HashTable* table, const void* key) {
    std::uint32_t i = table->hash(key);
    i += ~(i << 9);
    i ^= (i >> 14) | (i << 18);
    i += i << 4;
    i ^= (i >> 10) | (i << 22);
    return i;
}

int HashTableInsert(HashTable* table, const void* key, void* value) {
    if (table == nullptr) return 0;
    if (++table->entryCount > table->growThreshold) HashTableExpand(table);
    auto* node = static_cast<HashTableNode*>(std::malloc(sizeof(HashTableNode)));
    if (node == nullptr) {
        --table->entryCount;
        return 0;
    }
    void* stored = table->keyCopy(key);
    if (stored == nullptr && key != nullptr) {
        // The key could not be copied: an entry without a key could never be found again.
        std::free(node);
        --table->entryCount;
        return 0;
    }
    node->hash = HashTableHash(table, key);
    node->key = stored;
    node->value = value;
    HashTableNode** chain = ChainOf(table, node->hash);
    node->next = *chain;
    *chain = node;
    return 1;
}

void* HashTableSearch(const HashTable* table, const void* key) {
    if (table == nullptr) return nullptr;
    const std::uint32_t hash = HashTableHash(table, key);
    for (HashTableNode* node = *ChainOf(table, hash); node != nullptr; node = node->next) {
        if (node->hash == hash && table->compare(key, node->key)) return node->value;
    }
    return nullptr;
}

void* HashTableRemove(HashTable* table, const void* key, int freeValue) {
    if (table == nullptr) return nullptr;
    const std::uint32_t hash = HashTableHash(table, key);
    for (HashTableNode** link = ChainOf(table, hash); *link != nullptr; link = &(*link)->next) {
        HashTableNode* node = *link;
        if (node->hash != hash || !table->compare(key, node->key)) continue;
        *link = node->next;
        --table->entryCount;
        void* value = node->value;
        if (freeValue) {
            table->valueFree(value);
            value = nullptr;
        }
        table->keyFree(node->key);
        std::free(node);
        if (table->entryCount < table->shrinkThreshold) HashTableShrink(table);
        return value;
    }
    return nullptr;
}

void HashTableClear(HashTable* table, int freeValues) {
    if (table == nullptr) return;
    for (std::uint32_t i = 0; i < table->bucketCount; ++i) {
        HashTableNode* node = table->buckets[i];
        while (node != nullptr) {
            HashTableNode* next = node->next;
            table->keyFree(node->key);
            if (freeValues) table->valueFree(node->value);
            std::free(node);
            node = next;
        }
        table->buckets[i] = nullptr;
    }
    table->entryCount = 0;
}

void HashTableDestroy(HashTable* table, int freeValues) {
    if (table == nullptr) return;
    HashTableClear(table, freeValues);
    std::free(table->buckets);
    std::free(table);
}

int HashTableExpand(HashTable* table) {
    if (table == nullptr || table->primeIndex >= kLastPrime) return 0;
    const int newIndex = table->primeIndex + 1;
    const std::uint32_t newCount = kPrimes[newIndex];
    const std::uint32_t oldCount = table->bucketCount;
    auto* fresh = static_cast<HashTableNode**>(std::calloc(newCount, sizeof(HashTableNode*)));
    if (fresh != nullptr) {
        Rehash(table->buckets, oldCount, fresh, newCount);
        std::free(table->buckets);
        SetSize(table, newIndex, fresh);
        return 1;
    }
    // No room for a second array: enlarge the old one in place and move only the nodes whose
    // chain changes.
    auto* grown = static_cast<HashTableNode**>(
        std::realloc(table->buckets, newCount * sizeof(HashTableNode*)));
    if (grown == nullptr) return 0;
    for (std::uint32_t i = oldCount; i < newCount; ++i) grown[i] = nullptr;
    for (std::uint32_t i = 0; i < oldCount; ++i) {
        HashTableNode** link = &grown[i];
        while (*link != nullptr) {
            HashTableNode* node = *link;
            const std::uint32_t index = node->hash % newCount;
            if (index == i) {
                link = &node->next;
                continue;
            }
            *link = node->next;
            node->next = grown[index];
            grown[index] = node;
        }
    }
    SetSize(table, newIndex, grown);
    return 1;
}

void HashTableShrink(HashTable* table) {
    if (table == nullptr || table->primeIndex <= 0) return;
    const int newIndex = table->primeIndex - 1;
    const std::uint32_t newCount = kPrimes[newIndex];
    auto* fresh = static_cast<HashTableNode**>(std::calloc(newCount, sizeof(HashTableNode*)));
    if (fresh == nullptr) return;
    Rehash(table->buckets, table->bucketCount, fresh, newCount);
    std::free(table->buckets);
    SetSize(table, newIndex, fresh);
}

}  // namespace vorn
