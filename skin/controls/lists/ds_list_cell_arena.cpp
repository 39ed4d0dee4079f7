#include "skin/controls/ds_list_cell_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Under AddressSanitizer every byte of a chunk that is not handed out is poisoned, so a row read
// after it was freed is reported as it would be on the heap.
void Poison(const void* at, std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(at, n);
#else
    (void)at;
    (void)n;
#endif
}

void Unpoison(const void* at, std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(at, n);
#else
    (void)at;
    (void)n;
#endif
}

// `size` bytes on a `size` boundary (a power of two), asked for huge pages; null when the
// mapping fails.
void* MapAligned(std::size_t size) {
    const std::size_t span = size * 2;
    void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + size - 1) & ~(static_cast<std::uintptr_t>(size) - 1);
    const std::size_t head = aligned - start;
    if (head != 0) ::munmap(raw, head);
    const std::size_t tail = span - head - size;
    if (tail != 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    auto* base = reinterpret_cast<void*>(aligned);
    // Only advice: without huge pages the chunk still works, page by page.
    ::madvise(base, size, MADV_HUGEPAGE);
    return base;
}

}  // namespace

void* DSListCellArena::Allocate(std::size_t bytes) {
    if (bytes > kLargestBlock) return ::operator new(bytes);
    const std::size_t grains = std::max<std::size_t>(1, (bytes + kGrain - 1) / kGrain);
    const std::size_t size = grains * kGrain;
    if (grains < m_free.size() && !m_free[grains].empty()) {
        void* block = m_free[grains].back();
        m_free[grains].pop_back();
        Unpoison(block, size);
        return block;
    }
    if (static_cast<std::size_t>(m_end - m_next) < size) Grow(size);
    void* block = m_next;
    m_next += size;
    Unpoison(block, size);
    return block;
}

void DSListCellArena::Deallocate(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const std::size_t grains = std::max<std::size_t>(1, (bytes + kGrain - 1) / kGrain);
    Poison(block, grains * kGrain);
    if (m_discarding) return;  // the whole arena goes next
    try {
        if (grains >= m_free.size()) m_free.resize(grains + 1);
        m_free[grains].push_back(block);
    } catch (...) {
        // Out of memory for the list of free blocks: the block stays unused in its chunk until
        // the arena is released.
    }
}

void DSListCellArena::Grow(std::size_t bytes) {
    // The rest of the current chunk is left unused: blocks are small next to a chunk.
    std::size_t size = m_nextChunk;
    while (size < bytes) size *= 2;
    m_chunks.reserve(m_chunks.size() + 1);
    void* base = nullptr;
    bool mapped = false;
    if (size >= kHugeChunk) {
        base = MapAligned(size);
        mapped = base != nullptr;
    }
    if (base == nullptr) base = std::malloc(size);
    if (base == nullptr) throw std::bad_alloc();
    m_chunks.push_back(Chunk{base, size, mapped});
    Poison(base, size);
    m_reserved += size;
    m_next = static_cast<char*>(base);
    m_end = m_next + size;
    m_nextChunk = std::min(size * 2, kHugeChunk);
}

void DSListCellArena::Release() noexcept {
    for (const Chunk& chunk : m_chunks) {
        Unpoison(chunk.base, chunk.size);
        if (chunk.mapped)
            ::munmap(chunk.base, chunk.size);
        else
            std::free(chunk.base);
    }
    m_chunks.clear();
    m_free.clear();
    m_next = m_end = nullptr;
    m_nextChunk = kFirstChunk;
    m_reserved = 0;
    m_discarding = false;
}
