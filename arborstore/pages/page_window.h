// Copies of pages for walks that read many pages once (the repair's walk of the tree, the first
// look at a parent's children): pages are read from the files in windows of consecutive pages,
// one read per window, since the pages of a list or a tree were mostly taken in file order. A
// window begins at a fixed place (a multiple of its size), so a walk downwards reuses it too.
//
// A window holds the files' bytes as they were when it was read; the walker must hold the locks
// that keep the pages it reads from changing meanwhile, or Forget() after a change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arb {

class PagePool;

class PageWindow {
public:
    static constexpr int kPages = 256;

    // With preferMemory a page the pool holds in memory is copied from there (it may be newer
    // than its file); otherwise every page comes from the files.
    PageWindow(PagePool* pool, bool preferMemory);
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // Copies page n, its data area plain, into `block` (page-size bytes); false when it cannot
    // be read or the bytes there are not page n.
    bool Copy(int64_t n, uint8_t* block);
    // Drops the window, after a write through the pool.
    void Forget() { count_ = 0; }

private:
    PagePool* pool_;
    bool preferMemory_;
    size_t pageSize_;
    // The thread's window buffer when no other window of the thread holds it (fresh memory is
    // costly to touch, and a walk is short), else one of its own.
    std::vector<uint8_t>* window_ = nullptr;
    std::vector<uint8_t> own_;
    bool borrowed_ = false;
    int64_t first_ = 0;
    int count_ = 0;
};

}  // namespace arb
