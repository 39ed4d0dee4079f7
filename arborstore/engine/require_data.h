// Internal: the check every tree operation makes on a page before it touches the page's data.
#pragma once

#include "pages/page_pool.h"
#include "pages/qd_exception.h"

namespace arb {

// Throws the store's memory exception when the page, or its data buffer, could not be had.
inline void RequireData(const PageRef& ref) {
    if (ref.IsNull()) throw QdException("Alloc page buffer error", "MemoryException");
    if (ref->data == nullptr) throw QdException("Alloc page data buffer error", "MemoryException");
}

}  // namespace arb
