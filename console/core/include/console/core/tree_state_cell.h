// A tree node's shown state: an atomic value that, when written, moves the node from its old
// state to its new one in its parent's counts (tree_child_states.h), so the parent's roll-up
// never walks its children. Reads are plain atomic loads; a write takes the parent's children
// lock (never hold a node's children lock while writing one of its children's states).
//
// A cell lives only as the first member of TreeDataHead, TreeData's first base, which is how a
// write finds its node.
#pragma once

#include <atomic>
#include <cstdint>

struct TreeDataHead;

class TreeStateCell {
public:
    TreeStateCell(const TreeStateCell&) = delete;
    TreeStateCell& operator=(const TreeStateCell&) = delete;

    int32_t load(std::memory_order order = std::memory_order_seq_cst) const {
        return m_value.load(order);
    }
    operator int32_t() const { return load(); }
    void store(int32_t state);
    int32_t operator=(int32_t state) {
        store(state);
        return state;
    }

private:
    friend struct TreeDataHead;
    TreeStateCell() = default;
    std::atomic<int32_t> m_value{0};
};

// The head of every TreeData: its shown state and whether its parent's counts include it.
struct TreeDataHead {
    // 1 green, 2 yellow, 3 red, 5 gray, anything else white.
    TreeStateCell m_nState;
    // 1 while the parent's counts hold this node's state; guarded by the parent's children lock.
    int32_t m_nCounted = 0;

protected:
    TreeDataHead() = default;
};
