// A table of values by id for documents that hold one entry per monitored entity and never drop
// one: the entries sit in fixed chunks that never move, and an open-addressing index of 32-bit
// slots finds them, each with eight more bits of its key's hash, so a look-up reads a key only
// where those agree. Per id it costs the entry (the key, one IdText pointer, and the value) and
// a few bytes of index, where a node-based hash map paid a node, its allocation head and a
// bucket.
//
// Contract. `FindOrAdd` files a missing id with the caller's IdText as its key (a copy of the
// holder's text, not a new one). An entry, once made, stays for the table's life: its address
// and its key never change, so references to values and views of keys stay valid while the
// table lives, across any number of later additions. Lookups by plain text find what was filed
// under an equal text. `ForEach` visits the entries in the order they were made.
//
// Threads. None of its own: the owner guards it (readers may share, a writer is alone).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "console/data/id_text.h"

template <class T>
class FlatIdTable {
public:
    // Entries per chunk: a chunk stays well below the size the allocator maps on its own.
    static constexpr std::size_t kChunkEntries = 1024;

    FlatIdTable() = default;
    FlatIdTable(const FlatIdTable&) = delete;
    FlatIdTable& operator=(const FlatIdTable&) = delete;

    // The value filed under `id`; null when there is none.
    T* Find(std::string_view id) { return FindEntry(id); }
    const T* Find(std::string_view id) const { return FindEntry(id); }

    // The value filed under `id`; when missing, a value-initialised one is filed first with
    // `id` (the caller's copy of the text) as its key. Throws std::bad_alloc or
    // std::length_error and leaves the table as it was when it cannot grow.
    T& FindOrAdd(const IdText& id) {
        const std::size_t hash = Hash(id.view());
        if (m_capacity != 0) {
            const std::size_t slot = Probe(id.view(), hash);
            if (m_slots[slot] != 0) return At(m_slots[slot] - 1).value;
        }
        if (m_size >= kMaxEntries) throw std::length_error("FlatIdTable: too many ids");
        // Room first (either step may throw), then the entry: a failure changes nothing.
        if (m_size == m_chunks.size() * kChunkEntries) {
            m_chunks.reserve(m_chunks.size() + 1);
            m_chunks.push_back(std::make_unique<Entry[]>(kChunkEntries));
        }
        if ((m_size + 1) * 4 > m_capacity * 3)
            Grow(m_capacity == 0 ? kFirstCapacity : m_capacity * 2);
        Entry& entry = At(m_size);
        entry.key = id;
        const std::size_t slot = Probe(id.view(), hash);
        m_slots[slot] = static_cast<std::uint32_t>(++m_size);
        m_tags[slot] = Tag(hash);
        return entry.value;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // Calls `visit(const IdText& key, const T& value)` for every entry, oldest first.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t n = 0; n < m_size; ++n) {
            const Entry& entry = At(n);
            visit(entry.key, entry.value);
        }
    }

private:
    struct Entry {
        IdText key;
        T value{};
    };
    static constexpr std::size_t kFirstCapacity = 16;
    static constexpr std::size_t kMaxEntries = 0xFFFFFFFEu;

    static std::size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }
    // Eight bits of the hash that the slot's position does not use (for any index below 2^56
    // slots): a probe compares the key only where the tags agree, so a miss rarely reads a key.
    static std::uint8_t Tag(std::size_t hash) {
        return static_cast<std::uint8_t>(hash >> (sizeof(std::size_t) * 8 - 8));
    }

    Entry& At(std::size_t n) { return m_chunks[n / kChunkEntries][n % kChunkEntries]; }
    const Entry& At(std::size_t n) const { return m_chunks[n / kChunkEntries][n % kChunkEntries]; }

    // The slot holding `id`, else the empty slot where it would go. The index is never full.
    std::size_t Probe(std::string_view id, std::size_t hash) const {
        const std::size_t mask = m_capacity - 1;
        const std::uint8_t tag = Tag(hash);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = m_slots[slot];
            if (held == 0) return slot;
            if (m_tags[slot] == tag && At(held - 1).key.view() == id) return slot;
        }
    }

    const T* FindEntry(std::string_view id) const {
        if (m_capacity == 0) return nullptr;
        const std::uint32_t held = m_slots[Probe(id, Hash(id))];
        return held == 0 ? nullptr : &At(held - 1).value;
    }
    T* FindEntry(std::string_view id) { return const_cast<T*>(std::as_const(*this).FindEntry(id)); }

    // A new index of `capacity` slots (a power of two) with every entry filed again.
    void Grow(std::size_t capacity) {
        auto slots = std::make_unique<std::uint32_t[]>(capacity);  // zeroed: every slot empty
        auto tags = std::make_unique<std::uint8_t[]>(capacity);
        const std::size_t mask = capacity - 1;
        for (std::size_t n = 0; n < m_size; ++n) {
            const std::size_t hash = Hash(At(n).key.view());
            std::size_t slot = hash & mask;
            while (slots[slot] != 0) slot = (slot + 1) & mask;
            slots[slot] = static_cast<std::uint32_t>(n + 1);
            tags[slot] = Tag(hash);
        }
        m_slots = std::move(slots);
        m_tags = std::move(tags);
        m_capacity = capacity;
    }

    std::vector<std::unique_ptr<Entry[]>> m_chunks;  // the chunks move, their entries never do
    std::unique_ptr<std::uint32_t[]> m_slots;        // entry number + 1; 0 is an empty slot
    std::unique_ptr<std::uint8_t[]> m_tags;          // per slot, the Tag of its key's hash
    std::size_t m_capacity = 0;                      // slots, a power of two (0 before the first)
    std::size_t m_size = 0;
};
