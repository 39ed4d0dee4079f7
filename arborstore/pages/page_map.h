// Pages by number: an open-addressing table (linear probing), so that finding a page among 100k
// cached ones touches one cache line. Removed entries leave a marker that lookups step over;
// the table is rebuilt when markers and entries fill it.
//
// Not thread safe: the page pool guards each of its maps with its own locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pages/large_memory.h"

namespace arb {

class Page;

class PageMap {
public:
    // The page of that number, or nullptr. The first lines of a page found are fetched into the
    // processor's cache meanwhile (its image's address is kept beside it), so that the caller's
    // first look at the page and at its header do not each wait on memory in turn.
    Page* Find(int64_t number) const;
    // Starts fetching the slot where the number's lookup begins, for a Find soon after.
    void Prefetch(int64_t number) const;
    // Sets the page of that number (number above 0); `data` is its image, fetched early by Find.
    void Put(int64_t number, Page* page, const uint8_t* data = nullptr);
    // Removes the number; false when it was not there.
    bool Erase(int64_t number);
    // Removes the number only while it maps to `page`.
    bool EraseIf(int64_t number, const Page* page);
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear();

    // Walking the slots: for i below SlotCount(), PageAt(i) is the page there or nullptr;
    // EraseAt(i) removes it without moving any other entry, so a walk may remove as it goes.
    size_t SlotCount() const { return slots_.size(); }
    Page* PageAt(size_t i) const { return slots_[i].number > 0 ? slots_[i].page : nullptr; }
    void EraseAt(size_t i);
    template <typename F>
    void ForEach(F&& f) const {
        for (const Slot& slot : slots_) {
            if (slot.number > 0) f(slot.number, slot.page);
        }
    }

private:
    static constexpr int64_t kEmpty = 0;
    static constexpr int64_t kRemoved = -1;
    struct Slot {
        int64_t number = kEmpty;
        Page* page = nullptr;
        const uint8_t* data = nullptr;  // the page's image
    };
    static size_t Hash(int64_t number);
    // The slot of the number, or SIZE_MAX.
    size_t Locate(int64_t number) const;
    void Rebuild(size_t capacity);

    using Slots = std::vector<Slot, LargeAllocator<Slot>>;
    Slots slots_;
    size_t count_ = 0;
    size_t removed_ = 0;
};

}  // namespace arb
