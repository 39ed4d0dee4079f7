// In-memory index of child names per parent node: name to child page, so that finding a child
// by name costs the same among 100k siblings as among ten. It is a cache of the child list on
// disk, never a second truth: a parent's map is built from one walk of its children the first
// time it is asked for, kept in step by every change of that list, and dropped whenever a change
// is not worth following (a rename, a delete). Where two children share a name the first in
// child order wins, as the walk answers.
//
// Memory is bounded: only parents that were used have a map, and when the names held exceed the
// budget the least recently used parents lose theirs. A budget of 0 turns the index off.
//
// Thread safety: every member takes the index's own lock. Callers hold the main key's lock (or
// the engine lock for the root's children), so a parent's list does not change while its map is
// built from a walk.
#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/child_names.h"

namespace arb {

class ChildIndex {
public:
    using Names = ChildNames;

    explicit ChildIndex(size_t budget = 1000000) : budget_(budget) {}

    // Whether lookups are answered at all (budget above 0).
    bool Enabled() const;
    // True when the parent's map is held; `child` is then the first child of that name, or 0.
    bool Find(int64_t parent, const std::string& name, int64_t& child);
    // Takes the map built from a walk of the parent's children.
    void Put(int64_t parent, Names names);
    // A child appended at the end of the parent's list; a name already present keeps its child.
    void Added(int64_t parent, const std::string& name, int64_t child);
    // The parent's list changed in a way the map does not follow, or the node itself is gone.
    void Drop(int64_t parent);
    void Clear();
    // Changes the budget (names over all maps); maps over it are evicted, 0 drops them all.
    void SetBudget(size_t budget);
    size_t NamesHeld() const;

private:
    struct Entry {
        Names names;
        std::list<int64_t>::iterator recent;
    };
    void EvictLocked();

    mutable std::mutex lock_;
    std::unordered_map<int64_t, Entry> maps_;
    std::list<int64_t> recent_;  // most recently used first
    size_t held_ = 0;
    size_t budget_;
};

}  // namespace arb
