/*
 * Serves single pages from a buffered run; the files are read only when a page is neither taken
 * from the pool's memory nor inside the window.
 */
#include "pages/page_window.h"

#include <cstring>

#include "pages/page_pool.h"

namespace arb {

namespace {
thread_local std::vector<uint8_t> threadWindow;
thread_local bool threadWindowHeld = false;
}  // namespace

PageWindow::PageWindow(PagePool* pool, bool preferMemory)
    : pool_(pool), preferMemory_(preferMemory), pageSize_(size_t(pool->PageSize())) {
    if (!threadWindowHeld) {
        threadWindowHeld = true;
        borrowed_ = true;
        window_ = &threadWindow;
    } else {
        window_ = &own_;
    }
}

PageWindow::~PageWindow() {
    if (borrowed_) threadWindowHeld = false;
}

bool PageWindow::Copy(int64_t n, uint8_t* block) {
    if (n <= 0 || block == nullptr) return false;
    if (preferMemory_ && pool_->CopyCached(n, block)) return true;
    if (n < first_ || n >= first_ + count_) {
        if (window_->size() < pageSize_ * kPages) window_->resize(pageSize_ * kPages);
        count_ = 0;
        // Page 300 gives 299 / 256 * 256 + 1 = 257, so the window spans 257 to 512.
        first_ = (n - 1) / kPages * kPages + 1;
        count_ = pool_->PeekRun(first_, kPages, window_->data());
        // The run ended before n, so n is tried alone.
        if (n >= first_ + count_) {
            first_ = n;
            count_ = pool_->PeekRun(n, 1, window_->data());
        }
        if (count_ == 0) return false;
    }
    // ReadyPeeked unscrambles in place, so it gets the caller's copy and the window's bytes stay
    // raw for later calls.
    std::memcpy(block, window_->data() + size_t(n - first_) * pageSize_, pageSize_);
    return pool_->ReadyPeeked(n, block);
}

}  // namespace arb
