/*
 * Keeps a least-recently-used cache of name tables per parent under one mutex. maps_ and recent_
 * hold the same parents, each entry pointing at its place in the list, and held_ is the sum of the
 * table sizes; a change to one must be made to all three.
 */
#include "engine/child_index.h"

namespace arb {

bool ChildIndex::Enabled() const {
    std::lock_guard<std::mutex> guard(lock_);
    return budget_ > 0;
}

bool ChildIndex::Find(int64_t parent, const std::string& name, int64_t& child) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = maps_.find(parent);
    if (it == maps_.end()) return false;
    // splice moves the list node without copying it, so the iterator kept in the entry stays
    // valid.
    recent_.splice(recent_.begin(), recent_, it->second.recent);
    child = it->second.names.Find(name);
    return true;
}

void ChildIndex::Put(int64_t parent, Names names) {
    std::lock_guard<std::mutex> guard(lock_);
    if (budget_ == 0 || names.size() > budget_) return;
    auto it = maps_.find(parent);
    if (it != maps_.end()) {
        // An older table is taken out first, or its names would be counted twice in held_.
        held_ -= it->second.names.size();
        recent_.erase(it->second.recent);
        maps_.erase(it);
    }
    recent_.push_front(parent);
    // Counted before the next line moves names away.
    held_ += names.size();
    maps_.emplace(parent, Entry{std::move(names), recent_.begin()});
    EvictLocked();
}

void ChildIndex::Added(int64_t parent, const std::string& name, int64_t child) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = maps_.find(parent);
    if (it == maps_.end()) return;
    // Add returns false for a name already there, and held_ must not grow then.
    if (it->second.names.Add(name, child)) ++held_;
    EvictLocked();
}

void ChildIndex::Drop(int64_t parent) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = maps_.find(parent);
    if (it == maps_.end()) return;
    held_ -= it->second.names.size();
    recent_.erase(it->second.recent);
    maps_.erase(it);
}

void ChildIndex::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    maps_.clear();
    recent_.clear();
    held_ = 0;
}

void ChildIndex::SetBudget(size_t budget) {
    std::lock_guard<std::mutex> guard(lock_);
    budget_ = budget;
    EvictLocked();
}

size_t ChildIndex::NamesHeld() const {
    std::lock_guard<std::mutex> guard(lock_);
    return held_;
}

void ChildIndex::EvictLocked() {
    // The map just used sits first: it goes last, and only when it alone is over the budget.
    while (held_ > budget_ && !recent_.empty()) {
        int64_t oldest = recent_.back();
        recent_.pop_back();
        auto it = maps_.find(oldest);
        held_ -= it->second.names.size();
        maps_.erase(it);
    }
}

}  // namespace arb
