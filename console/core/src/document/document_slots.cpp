/*
 * Keeps one erased type per type index; registering again replaces the entry, and a failed Find
 * leaves out untouched. The function-local static is built on first use, so registration during
 * static initialisation works.
 */
#include "console/core/document_slots.h"

#include <unordered_map>

namespace {

std::unordered_map<std::type_index, document_slots::ErasedType>& SlotTypes() {
    static std::unordered_map<std::type_index, document_slots::ErasedType> types;
    return types;
}

}  // namespace

namespace document_slots {

void Register(std::type_index type, ErasedType erased) { SlotTypes()[type] = std::move(erased); }

bool Find(std::type_index type, ErasedType& out) {
    const auto it = SlotTypes().find(type);
    if (it == SlotTypes().end()) return false;
    out = it->second;
    return true;
}

}  // namespace document_slots

void ClearDocumentSlotTypes() { SlotTypes().clear(); }
