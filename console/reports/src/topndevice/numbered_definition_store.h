// What the TopN device and TopN alert definition stores share: a main key of ZQ_INI whose items
// are the sub-keys <prefix><n>, numbered from the counter "maxId" (the last number given), each
// item's properties written in one order. Every call moves the caller's key handle with full
// paths from the table root (flags 8).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/data/packed_values.h"
#include "foundation/values/variable_data.h"

namespace numbered_store {

struct Scheme {
    const char* mainKey;
    const char* prefix;
};

using Writes = std::vector<std::pair<std::string, vorn::VariableData>>;

// "<main key>\<prefix><id>".
std::string ItemPath(const Scheme& scheme, int id);
// Reads every sub-key of the main key and hands each one's properties to `take`; sub-keys that
// do not open or read are skipped. False when the main key or its list cannot be had.
bool LoadAll(void*& key, const Scheme& scheme,
             const std::function<void(const PropertyList&)>& take);
// Makes the item's sub-key for a new number (the main key too, with "maxId" -1, when missing)
// and writes its properties with AppendProperty; the number given, or -1 when a step failed (a
// main key without "maxId" refuses).
int AddItem(void*& key, const Scheme& scheme, const std::function<Writes(int id)>& properties);
// Rewrites the properties of item `id` with EditProperty.
bool SaveItem(void*& key, const Scheme& scheme, int id, const Writes& properties);
// Deletes item `id`'s key.
bool DeleteItem(void*& key, const Scheme& scheme, int id);

// The collections of such items, each item numbered by its `nId`.
template <class Item>
using Items = std::vector<std::unique_ptr<Item>>;

// Stores `item` as a new item (its properties by `writes`, which sees the number it is to get)
// and, on success, gives it the number and moves it into `items`; on failure `item` stays the
// caller's.
template <class Item, class WritesOf>
bool AddOwned(Items<Item>& items, std::unique_ptr<Item>& item, void*& key, const Scheme& scheme,
              WritesOf writes) {
    if (item == nullptr) return false;
    Item& adding = *item;
    const int id = AddItem(key, scheme, [&adding, &writes](int number) {
        const std::int32_t before = adding.nId;
        adding.nId = number;
        Writes made = writes(adding);
        adding.nId = before;
        return made;
    });
    if (id < 0) return false;
    item->nId = id;
    items.push_back(std::move(item));
    return true;
}

// Deletes the key of `item`, one of `items`, and hands it back; null (the item kept) when it is
// not one of them or the delete fails.
template <class Item>
std::unique_ptr<Item> DeleteOwned(Items<Item>& items, const Item* item, void*& key,
                                  const Scheme& scheme) {
    if (item == nullptr) return nullptr;
    const auto found = std::find_if(items.begin(), items.end(),
                                    [item](const auto& held) { return held.get() == item; });
    if (found == items.end()) return nullptr;
    if (!DeleteItem(key, scheme, item->nId)) return nullptr;
    std::unique_ptr<Item> taken = std::move(*found);
    items.erase(found);
    return taken;
}

template <class Item>
Item* FindOwned(const Items<Item>& items, int id) {
    for (const auto& item : items)
        if (item->nId == id) return item.get();
    return nullptr;
}

}  // namespace numbered_store
