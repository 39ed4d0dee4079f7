// What a node of the object tree knows of its children's shown states without walking them: a
// count per state (-1 to 5, the values the roll-up produces) and one count for every other
// value. A group of 10k devices then finds its worst child in a few steps whatever one of them
// did, where a walk over the children per change made a burst of changes quadratic.
//
// The counts are kept by the writes (TreeStateCell::store moves a child from its old state to
// its new one) and by the list's insertions and removals through TreeData::AddChild and
// RemoveChild, all under the parent's children lock. A list changed past them (a copy filled
// by hand, a test clearing it) is caught by the total no longer matching the list, or by a
// count that would fall below zero, and is counted afresh from the children.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TreeData;

class TreeChildStates {
public:
    static constexpr int32_t kLowest = -1;
    static constexpr int32_t kHighest = 5;

    void Add(int32_t state);
    void Remove(int32_t state);
    void Move(int32_t from, int32_t to) {
        if (from == to) return;
        Remove(from);
        Add(to);
    }
    void Clear();

    // Whether the counts still describe a list of `children` entries.
    bool Matches(std::size_t children) const { return !m_broken && m_total == children; }
    // Whether some child shows a value outside -1..5 (the roll-up then walks the children, whose
    // order decides the outcome for such values).
    bool HasOtherStates() const { return m_other != 0; }
    bool Has(int32_t state) const;
    // The highest state below `limit` that some child shows, or -1 when none does.
    int32_t HighestBelow(int32_t limit) const;

private:
    std::array<uint32_t, kHighest - kLowest + 1> m_counts{};
    uint32_t m_other = 0;
    std::size_t m_total = 0;
    bool m_broken = false;
};

// A node's children in order, with the counts of their states (guarded by the node's children
// lock, as the list is). It is the list everywhere a list is read.
struct TreeChildList : std::vector<TreeData*> {
    TreeChildStates states;
};
