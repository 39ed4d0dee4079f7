#include "pages/large_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace arb {

namespace {
size_t Rounded(size_t bytes) { return (bytes + kLargeRegion - 1) / kLargeRegion * kLargeRegion; }
}  // namespace

void* AllocateLarge(size_t bytes) noexcept {
    if (bytes == 0) bytes = 1;
    if (bytes < kLargeRegion) return std::malloc(bytes);
    const size_t size = Rounded(bytes);
    void* memory = std::aligned_alloc(kLargeRegion, size);
    if (memory == nullptr) return nullptr;
    // Both are hints: a kernel without them leaves the memory to be faulted in as it is used.
    (void)::madvise(memory, size, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    (void)::madvise(memory, size, MADV_POPULATE_WRITE);
#endif
    return memory;
}

void FreeLarge(void* memory, size_t /*bytes*/) noexcept { std::free(memory); }

}  // namespace arb
