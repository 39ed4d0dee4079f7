// The child names of one parent: name to child page, an open-addressing table sized for the
// lookups of a list of 100k children. A lookup touches one slot for the usual short name (it is
// held in the slot itself), so the cost stays the same however many siblings there are. Names
// are only added; where a name comes twice, the first child added keeps it.
//
// Not thread safe: the ChildIndex that holds it takes its own lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pages/large_memory.h"

namespace arb {

class ChildNames {
public:
    ChildNames() = default;

    // The child of that name, or 0.
    int64_t Find(std::string_view name) const;
    // Adds the name unless it is already there; true when added. `child` is above 0.
    bool Add(std::string_view name, int64_t child);
    size_t size() const { return count_; }
    // Room for `n` names without growing.
    void Reserve(size_t n);

private:
    // Names up to this length live in the slot; longer ones in `long_`, the slot holding the
    // index there.
    static constexpr size_t kInline = 18;
    struct Slot {
        int64_t child = 0;  // 0: empty
        uint32_t hash = 0;
        uint16_t length = 0;
        char text[kInline] = {};
    };
    static_assert(sizeof(Slot) == 32, "two slots per cache line");

    static uint32_t Hash(std::string_view name);
    std::string_view NameOf(const Slot& slot) const;
    // The slot holding the name, or the empty one where it would go.
    size_t Probe(std::string_view name, uint32_t hash) const;
    void Grow(size_t capacity);

    using Slots = std::vector<Slot, LargeAllocator<Slot>>;
    Slots slots_;
    std::vector<std::string> long_;
    size_t count_ = 0;
};

}  // namespace arb
