// What the TopN device and TopN alert definition stores share: a main key of ZQ_INI whose items
// are the sub-keys <prefix><n>, numbered from the counter "maxId" (the last number given), each
// item's properties written in one order. Every call moves the caller's key handle with full
// paths from the table root (flags 8).
#pragma once

#include <functional>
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

}  // namespace numbered_store
