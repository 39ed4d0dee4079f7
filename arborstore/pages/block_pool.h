// Fixed-block buffers: blocks of a fixed number of elements, created on demand up to an optional
// maximum, handed out and taken back, with idle blocks kept for reuse up to a limit. The page
// pool draws its page images and its page objects from two of these, never from the heap on the
// page path.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

#include "pages/large_memory.h"

namespace arb {

template <typename T>
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Blocks still handed out die with the buffer too (their arenas go with it): the owner, the
    // page pool, is gone.
    ~BlockPool() = default;

    // Stores the sizes and creates up to `initial` idle blocks (capped by maximum and kept).
    bool Init(int initial, int blockSize, int maxBlocks, int keptBlocks) {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (blockSize <= 0) return false;
        blockSize_ = blockSize;
        maxBlocks_ = maxBlocks;
        keptBlocks_ = keptBlocks;
        if (initial <= 0) return true;
        int capped = initial;
        if (maxBlocks_ != 0 && capped > maxBlocks_) capped = maxBlocks_;
        if (capped > keptBlocks_) capped = keptBlocks_;
        return Preallocate(capped) == capped;
    }

    int Preallocate(int n) {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (n <= 0) return 0;
        if (maxBlocks_ != 0 && count_ + n >= maxBlocks_) n = maxBlocks_ - count_;
        int idle = int(idle_.size());
        if (idle + n >= keptBlocks_) n = keptBlocks_ - idle;
        int made = 0;
        for (int i = 0; i < n; ++i) {
            Block* block = MakeBlock();
            if (block == nullptr) break;
            idle_.push_back(block);
            ++made;
        }
        return made;
    }

    T* Alloc() {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        Block* block = nullptr;
        if (!idle_.empty()) {
            // The block given back last is reused first: its memory is the most likely in cache.
            block = idle_.back();
            idle_.pop_back();
        } else {
            if (maxBlocks_ != 0 && count_ >= maxBlocks_ - 1) return nullptr;
            block = MakeBlock();
            if (block == nullptr) return nullptr;
        }
        block->inUse = true;
        return block->elements;
    }

    // Gives a block back and clears the caller's pointer; an address that did not come from
    // this buffer changes nothing.
    void Free(T*& address) {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (address == nullptr) return;
        Block* block = Find(address);
        if (block == nullptr) return;
        if (!block->inUse) {
            address = nullptr;
            return;
        }
        block->inUse = false;
        if (int(idle_.size()) < keptBlocks_) {
            idle_.push_back(block);
        } else {
            // Over the kept count the block stops counting; its memory waits in its arena for
            // the next block made.
            spare_.push_back(block);
            --count_;
        }
        address = nullptr;
    }

    int BlockSize() const { return blockSize_; }
    int Count() {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        return count_;
    }
    int IdleCount() {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        return int(idle_.size());
    }

private:
    struct Block {
        bool inUse = false;
        T* elements = nullptr;
    };
    // Blocks are carved from arenas, so that making one is not a heap allocation of its own (a
    // page pool makes one per page it reads). The first arena holds this many; each next one
    // twice as many as the last, up to a large region, so that a pool of 100k pages takes its
    // memory in a few large regions rather than a fault at a time.
    static constexpr int kFirstArenaBlocks = 64;
    static_assert(std::is_trivially_destructible_v<T>, "arenas are freed without destructors");

    int NextArenaBlocks() const {
        const size_t blockBytes = size_t(blockSize_) * sizeof(T);
        const size_t most = std::max<size_t>(kFirstArenaBlocks, kLargeRegion / blockBytes);
        if (arenas_.empty()) return kFirstArenaBlocks;
        return int(std::min<size_t>(most, size_t(lastArenaBlocks_) * 2));
    }

    Block* MakeBlock() {
        if (!spare_.empty()) {
            Block* block = spare_.back();
            spare_.pop_back();
            ++count_;
            return block;
        }
        if (arenaLeft_ == 0) {
            // Not cleared: a block is handed out with whatever it last held, as an idle one is.
            const int blocks = NextArenaBlocks();
            const size_t elements = size_t(blockSize_) * size_t(blocks);
            Arena arena;
            arena.count = blocks;
            arena.memory.reset(static_cast<T*>(AllocateLarge(elements * sizeof(T))));
            arena.memory.get_deleter().bytes = elements * sizeof(T);
            arena.blocks.reset(new (std::nothrow) Block[size_t(blocks)]);
            if (!arena.memory || !arena.blocks) return nullptr;
            std::uninitialized_default_construct_n(arena.memory.get(), elements);
            try {
                // Arenas sorted by address, so that a block is found from its address.
                auto at =
                    std::upper_bound(arenas_.begin(), arenas_.end(), arena.memory.get(),
                                     [](const T* address, const Arena& a) {
                                         return std::less<const T*>()(address, a.memory.get());
                                     });
                arenaNext_ = arena.memory.get();
                arenaBlocks_ = arena.blocks.get();
                arenas_.insert(at, std::move(arena));
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
            arenaLeft_ = blocks;
            lastArenaBlocks_ = blocks;
        }
        Block* block = arenaBlocks_ + (lastArenaBlocks_ - arenaLeft_);
        block->elements = arenaNext_;
        arenaNext_ += blockSize_;
        --arenaLeft_;
        ++count_;
        return block;
    }

    // The block that begins at `address`, or nullptr when none made here does.
    Block* Find(const T* address) const {
        auto at = std::upper_bound(arenas_.begin(), arenas_.end(), address,
                                   [](const T* a, const Arena& arena) {
                                       return std::less<const T*>()(a, arena.memory.get());
                                   });
        if (at == arenas_.begin()) return nullptr;
        const Arena& arena = *(at - 1);
        const auto offset =
            reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(arena.memory.get());
        const uintptr_t span = uintptr_t(blockSize_) * sizeof(T);
        if (offset >= span * size_t(arena.count) || offset % span != 0) return nullptr;
        Block* block = &arena.blocks[offset / span];
        return block->elements == address ? block : nullptr;
    }

    struct LargeFree {
        size_t bytes = 0;
        void operator()(T* memory) const noexcept { FreeLarge(memory, bytes); }
    };
    struct Arena {
        std::unique_ptr<T, LargeFree> memory;
        std::unique_ptr<Block[]> blocks;  // one per block of the arena, made as they are carved
        int count = 0;
    };

    std::recursive_mutex lock_;
    int blockSize_ = 1;
    int maxBlocks_ = 100000;
    int keptBlocks_ = 10000;
    int count_ = 0;
    std::vector<Block*> idle_;
    std::vector<Block*> spare_;  // blocks given up over the kept count, memory kept for reuse
    std::vector<Arena> arenas_;  // by address
    T* arenaNext_ = nullptr;
    Block* arenaBlocks_ = nullptr;
    int arenaLeft_ = 0;
    int lastArenaBlocks_ = 0;
};

// Scoped holder of one block of a buffer.
template <typename T>
class BlockRef {
public:
    explicit BlockRef(BlockPool<T>& pool) : pool_(pool), block_(pool.Alloc()) {}
    ~BlockRef() { Release(); }
    BlockRef(const BlockRef&) = delete;
    BlockRef& operator=(const BlockRef&) = delete;
    T* Get() const { return block_; }
    bool IsNull() const { return block_ == nullptr; }
    void Release() { pool_.Free(block_); }

private:
    BlockPool<T>& pool_;
    T* block_;
};

}  // namespace arb
