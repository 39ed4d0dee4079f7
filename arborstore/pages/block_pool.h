// Fixed-block buffers: blocks of a fixed number of elements, created on demand up to an optional
// maximum, handed out and taken back, with idle blocks kept for reuse up to a limit. The page
// pool draws its page images and its page objects from two of these, never from the heap on the
// page path.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace arb {

template <typename T>
class BlockPool {
public:
    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    ~BlockPool() {
        // Blocks still handed out die with the buffer too: the owner (the page pool) is gone.
        for (auto& [address, block] : index_) delete block;
        index_.clear();
        idle_.clear();
    }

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
            block = idle_.front();
            idle_.pop_front();
        } else {
            if (maxBlocks_ != 0 && count_ >= maxBlocks_ - 1) return nullptr;
            block = MakeBlock();
            if (block == nullptr) return nullptr;
        }
        block->inUse = true;
        return block->elements.get();
    }

    // Gives a block back and clears the caller's pointer; an address that did not come from
    // this buffer changes nothing.
    void Free(T*& address) {
        std::lock_guard<std::recursive_mutex> guard(lock_);
        if (address == nullptr) return;
        auto found = index_.find(address);
        if (found == index_.end()) return;
        Block* block = found->second;
        if (!block->inUse) {
            address = nullptr;
            return;
        }
        block->inUse = false;
        if (int(idle_.size()) < keptBlocks_) {
            idle_.push_back(block);
        } else {
            index_.erase(found);
            delete block;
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
        std::unique_ptr<T[]> elements;
    };

    Block* MakeBlock() {
        auto* block = new (std::nothrow) Block;
        if (block == nullptr) return nullptr;
        block->elements.reset(new (std::nothrow) T[size_t(blockSize_)]());
        if (!block->elements) {
            delete block;
            return nullptr;
        }
        index_[block->elements.get()] = block;
        ++count_;
        return block;
    }

    std::recursive_mutex lock_;
    int blockSize_ = 1;
    int maxBlocks_ = 100000;
    int keptBlocks_ = 10000;
    int count_ = 0;
    std::map<T*, Block*> index_;
    std::list<Block*> idle_;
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
