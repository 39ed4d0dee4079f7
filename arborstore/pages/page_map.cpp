/*
 * Finds cached pages by number in one flat slot array whose size is a power of two, so that a mask
 * turns a hash into a slot index. Locate does the probing for Find, Put and the erase calls, and
 * Put keeps at least half of the slots empty, which is what makes every probe end.
 */
#include "pages/page_map.h"

namespace arb {

size_t PageMap::Hash(int64_t number) {
    // Page numbers are dense: spread them so that neighbours do not share one probe run.
    uint64_t h = uint64_t(number) * 0x9E3779B97F4A7C15ull;
    return size_t(h ^ (h >> 29));
}

size_t PageMap::Locate(int64_t number) const {
    // The count test also covers a table without slots, where size() - 1 would wrap around.
    if (count_ == 0 || number <= 0) return SIZE_MAX;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Hash(number) & mask;; i = (i + 1) & mask) {
        if (slots_[i].number == number) return i;
        if (slots_[i].number == kEmpty) return SIZE_MAX;
    }
}

Page* PageMap::Find(int64_t number) const {
    const size_t i = Locate(number);
    if (i == SIZE_MAX) return nullptr;
    const Slot& slot = slots_[i];
    // The page header, the node record and the first records behind it.
    if (slot.data != nullptr) {
        for (int line = 0; line < 5; ++line) __builtin_prefetch(slot.data + line * 64);
    }
    return slot.page;
}

void PageMap::Prefetch(int64_t number) const {
    if (slots_.empty() || number <= 0) return;
    __builtin_prefetch(&slots_[Hash(number) & (slots_.size() - 1)]);
}

void PageMap::Put(int64_t number, Page* page, const uint8_t* data) {
    if (number <= 0) return;
    const size_t found = Locate(number);
    if (found != SIZE_MAX) {
        slots_[found].page = page;
        slots_[found].data = data;
        return;
    }
    // Entries and markers together at most half the slots: probe runs stay short.
    if ((count_ + removed_ + 1) * 2 > slots_.size()) {
        // The size stays when markers filled the table and grows when entries did: of 64 slots, 10
        // entries and 22 markers rebuild at 64, while 32 entries move to 256.
        size_t capacity = slots_.empty() ? 64 : slots_.size();
        while ((count_ + 1) * 4 > capacity) capacity *= 2;
        Rebuild(capacity);
    }
    const size_t mask = slots_.size() - 1;
    // Locate found no such number, so the first empty or removed slot on the run can take it.
    size_t i = Hash(number) & mask;
    while (slots_[i].number > 0) i = (i + 1) & mask;
    if (slots_[i].number == kRemoved) --removed_;
    slots_[i] = Slot{number, page, data};
    ++count_;
}

void PageMap::EraseAt(size_t i) {
    if (i >= slots_.size() || slots_[i].number <= 0) return;
    // Marking the slot empty would end the probe runs that pass through it and hide the entries
    // behind.
    slots_[i] = Slot{kRemoved, nullptr, nullptr};
    --count_;
    ++removed_;
}

bool PageMap::Erase(int64_t number) {
    const size_t i = Locate(number);
    if (i == SIZE_MAX) return false;
    EraseAt(i);
    return true;
}

bool PageMap::EraseIf(int64_t number, const Page* page) {
    const size_t i = Locate(number);
    if (i == SIZE_MAX || slots_[i].page != page) return false;
    EraseAt(i);
    return true;
}

void PageMap::clear() {
    slots_.clear();
    count_ = 0;
    removed_ = 0;
}

void PageMap::Rebuild(size_t capacity) {
    // Allocated before the swap, so a failed allocation leaves the map unchanged.
    Slots old(capacity);
    old.swap(slots_);
    removed_ = 0;
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.number <= 0) continue;
        size_t i = Hash(slot.number) & mask;
        while (slots_[i].number != kEmpty) i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

}  // namespace arb
