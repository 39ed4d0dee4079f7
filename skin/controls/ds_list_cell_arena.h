// DSListCellArena: where a list keeps the cell blocks of its rows, and DSListCellAllocator, the
// allocator through which a row's vector of cells takes its block from the arena.
//
// A list fills row after row, usually tens of thousands of them: blocks are cut one after the
// other from large chunks, so a fill writes memory in order and costs one allocation per chunk
// instead of one per row. Chunks start small (a list of a few rows costs a few kilobytes) and
// double up to 2 MiB; chunks of that size are mapped on 2 MiB boundaries and asked for huge
// pages, so that first touching a big list's rows costs one page fault per 2 MiB rather than per
// 4 KiB. A block given back (a row deleted, a row that grew by a column) goes on a free list of
// its size and is handed out again before the chunk is cut further. Blocks above 4 KiB come from
// the ordinary heap.
//
// Release frees every chunk at once: the list calls it when its last row is gone, so emptying a
// list of any size costs the cells' own destructors and a handful of unmaps.
//
// Not thread-safe: a list and its arena belong to the user-interface thread.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

class DSListCellArena {
public:
    // Blocks above this many bytes bypass the arena.
    static constexpr std::size_t kLargestBlock = 4096;

    DSListCellArena() = default;
    ~DSListCellArena() { Release(); }
    DSListCellArena(const DSListCellArena&) = delete;
    DSListCellArena& operator=(const DSListCellArena&) = delete;

    // A block of at least `bytes` bytes, aligned to 16; throws std::bad_alloc when memory is out.
    void* Allocate(std::size_t bytes);
    // Gives back a block of `bytes` bytes that Allocate returned.
    void Deallocate(void* block, std::size_t bytes) noexcept;
    // Frees every chunk. Only when no block handed out is still in use.
    void Release() noexcept;
    // Before freeing every block on the way to Release: blocks given back meanwhile are not kept
    // for reuse (emptying a big list then costs no bookkeeping per block). Release ends it.
    void DiscardFreedBlocks() noexcept { m_discarding = true; }

    // Bytes held in chunks (whether handed out or not).
    std::size_t ReservedBytes() const { return m_reserved; }
    std::size_t ChunkCount() const { return m_chunks.size(); }

private:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kFirstChunk = 16 * 1024;
    static constexpr std::size_t kHugeChunk = 2 * 1024 * 1024;

    struct Chunk {
        void* base;
        std::size_t size;
        bool mapped;
    };

    // Starts a new chunk that holds at least `bytes`.
    void Grow(std::size_t bytes);

    std::vector<Chunk> m_chunks;
    std::vector<std::vector<void*>> m_free;  // blocks given back, by size in grains
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_nextChunk = kFirstChunk;
    std::size_t m_reserved = 0;
    bool m_discarding = false;
};

// The allocator of a row's cells: the arena's blocks, or the heap when made without an arena.
template <class T>
class DSListCellAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    DSListCellAllocator() noexcept = default;
    explicit DSListCellAllocator(DSListCellArena* arena) noexcept : m_arena(arena) {}
    template <class U>
    DSListCellAllocator(const DSListCellAllocator<U>& other) noexcept : m_arena(other.Arena()) {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= 16, "the arena aligns blocks to 16 bytes");
        const std::size_t bytes = n * sizeof(T);
        if (m_arena == nullptr) return static_cast<T*>(::operator new(bytes));
        return static_cast<T*>(m_arena->Allocate(bytes));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        if (m_arena == nullptr)
            ::operator delete(block);
        else
            m_arena->Deallocate(block, n * sizeof(T));
    }

    DSListCellArena* Arena() const { return m_arena; }
    template <class U>
    bool operator==(const DSListCellAllocator<U>& other) const {
        return m_arena == other.Arena();
    }

private:
    DSListCellArena* m_arena = nullptr;
};
