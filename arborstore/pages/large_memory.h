// Memory for the store's big, long-lived tables and page arenas. A region of 2 MB or more is
// aligned to 2 MB, asked to be backed by huge pages and made present in one go: touching fresh
// memory page by page costs one fault per 4 KB, which on some hosts (virtual machines above
// all) outweighs everything else a call does. Smaller regions come from the heap as usual.
#pragma once

#include <cstddef>
#include <new>

namespace arb {

constexpr size_t kLargeRegion = size_t(2) << 20;

// At least `bytes` bytes (a region of kLargeRegion or more is rounded up to a multiple of it);
// nullptr when there is no memory. Free with FreeLarge and the same size.
void* AllocateLarge(size_t bytes) noexcept;
void FreeLarge(void* memory, size_t bytes) noexcept;

// An allocator for the standard containers that draws from AllocateLarge.
template <typename T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (n > size_t(-1) / sizeof(T)) throw std::bad_alloc();
        void* memory = AllocateLarge(n * sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t n) noexcept { FreeLarge(memory, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LargeAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace arb
