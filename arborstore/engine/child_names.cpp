/*
 * An open-addressing hash table with linear probing. Find and Add both go through Probe, which
 * ends at the name or at the first empty slot; Add keeps half the slots empty, so there is one to
 * end at. There is no removal, so a probe needs no markers for deleted slots.
 */
#include "engine/child_names.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace arb {

uint32_t ChildNames::Hash(std::string_view name) {
    const size_t h = std::hash<std::string_view>{}(name);
    return uint32_t(h ^ (h >> 32));
}

std::string_view ChildNames::NameOf(const Slot& slot) const {
    if (slot.length <= kInline) return std::string_view(slot.text, slot.length);
    uint32_t at = 0;
    std::memcpy(&at, slot.text, sizeof(at));
    return long_[at];
}

// Needs a table that is not empty and whose size is a power of two, since mask replaces a
// division. Find guards this with count_, Add by growing first.
size_t ChildNames::Probe(std::string_view name, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.child == 0) return i;
        // The cheap comparisons come first, so the text is seldom read for a different name.
        if (slot.hash == hash && slot.length == std::min<size_t>(name.size(), 0xffff) &&
            NameOf(slot) == name) {
            return i;
        }
    }
}

int64_t ChildNames::Find(std::string_view name) const {
    if (count_ == 0) return 0;
    return slots_[Probe(name, Hash(name))].child;
}

bool ChildNames::Add(std::string_view name, int64_t child) {
    if (child <= 0) return false;
    // Kept at most half full: probes stay short.
    if ((count_ + 1) * 2 > slots_.size()) Grow(slots_.empty() ? 16 : slots_.size() * 2);
    const uint32_t hash = Hash(name);
    Slot& slot = slots_[Probe(name, hash)];
    if (slot.child != 0) return false;
    slot.child = child;
    slot.hash = hash;
    if (name.size() <= kInline) {
        slot.length = uint16_t(name.size());
        std::memcpy(slot.text, name.data(), name.size());
    } else {
        // Longer names are rare (a name is below 256 bytes): their text lives beside the table.
        slot.length = uint16_t(std::min<size_t>(name.size(), 0xffff));
        const uint32_t at = uint32_t(long_.size());
        long_.emplace_back(name);
        std::memcpy(slot.text, &at, sizeof(at));
    }
    ++count_;
    return true;
}

// For n = 100 the capacity doubles from 16 to 256, the first that reaches 200.
void ChildNames::Reserve(size_t n) {
    size_t capacity = 16;
    while (capacity < n * 2) capacity *= 2;
    if (capacity > slots_.size()) Grow(capacity);
}

void ChildNames::Grow(size_t capacity) {
    Slots old(capacity);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    // The stored hash places each slot again without reading its name, and indexes into long_ stay
    // valid because long_ is not touched.
    for (const Slot& slot : old) {
        if (slot.child == 0) continue;
        size_t i = slot.hash & mask;
        while (slots_[i].child != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace arb
