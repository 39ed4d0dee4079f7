// Write half of the page pool: the writes of one call held back and written together, in the
// order the pages were released, and every other file call of the pool put behind them.
#include <cstring>
#include <new>

#include "pages/page_pool.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {
// The pool whose writes this thread holds back, if any.
thread_local PagePool* deferringPool = nullptr;
}  // namespace

PagePool::CallWrites::CallWrites(PagePool* pool) : pool_(pool), outer_(deferringPool) {
    if (pool_ != nullptr) deferringPool = pool_;
}

PagePool::CallWrites::~CallWrites() {
    if (pool_ == nullptr) return;
    deferringPool = outer_;
    pool_->FlushWrites();
}

bool PagePool::Deferring() const { return deferringPool == this; }

size_t PagePool::PendingWrites() {
    std::lock_guard<std::mutex> guard(writeLock_);
    return pending_.size();
}

bool PagePool::EmitWrite(const uint8_t* bytes, int length, int fileId, int64_t position) {
    if (length <= 0) return false;
    if (Deferring()) {
        std::lock_guard<std::mutex> guard(writeLock_);
        try {
            // The same place written again right after itself: only the newer bytes matter.
            if (!pending_.empty()) {
                PendingWrite& last = pending_.back();
                if (last.fileId == fileId && last.position == position && last.length == length) {
                    std::memcpy(pendingBytes_.data() + last.offset, bytes, size_t(length));
                    return true;
                }
            }
            const size_t offset = pendingBytes_.size();
            pendingBytes_.insert(pendingBytes_.end(), bytes, bytes + length);
            pending_.push_back(PendingWrite{fileId, length, position, offset});
            pendingCount_ = pending_.size();
            return true;
        } catch (const std::bad_alloc&) {
            // No room to hold it back: it goes out now, behind what is pending.
        }
    }
    return FileWrite(bytes, length, fileId, position);
}

bool PagePool::FlushWrites() {
    std::lock_guard<std::mutex> guard(writeLock_);
    return FlushLocked();
}

bool PagePool::FlushLocked() {
    if (pending_.empty()) return true;
    if (refuseWrites_) return false;
    size_t done = 0;
    bool ok = true;
    while (done < pending_.size()) {
        // A run: writes that follow each other in one file, their bytes side by side.
        const PendingWrite& first = pending_[done];
        size_t end = done + 1;
        int64_t length = first.length;
        while (end < pending_.size() && pending_[end].fileId == first.fileId &&
               pending_[end].position == first.position + length &&
               length + pending_[end].length <= (int64_t(1) << 30)) {
            length += pending_[end].length;
            ++end;
        }
        if (!files_.Write(pendingBytes_.data() + first.offset, int(length), first.fileId,
                          first.position)) {
            ok = NoteWriteFailure();
            break;
        }
        done = end;
    }
    if (done == pending_.size()) {
        pending_.clear();
        pendingBytes_.clear();
    } else if (done > 0) {
        // What was not written stays, first in line, for the next flush.
        const size_t from = pending_[done].offset;
        pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(done));
        for (PendingWrite& write : pending_) write.offset -= from;
        pendingBytes_.erase(pendingBytes_.begin(), pendingBytes_.begin() + std::ptrdiff_t(from));
    }
    pendingCount_ = pending_.size();
    return ok;
}

bool PagePool::FileWrite(const void* bytes, int length, int fileId, int64_t position) {
    std::lock_guard<std::mutex> guard(writeLock_);
    if (!FlushLocked()) return false;
    if (refuseWrites_) return false;
    if (!files_.Write(bytes, length, fileId, position)) return NoteWriteFailure();
    return true;
}

bool PagePool::FileRead(void* bytes, int length, int fileId, int64_t position) {
    if (pendingCount_.load() != 0) {
        std::lock_guard<std::mutex> guard(writeLock_);
        // The newest pending copy of exactly these bytes is what the file is about to hold.
        for (size_t i = pending_.size(); i-- > 0;) {
            const PendingWrite& write = pending_[i];
            if (write.fileId == fileId && write.position == position && write.length == length) {
                std::memcpy(bytes, pendingBytes_.data() + write.offset, size_t(length));
                return true;
            }
        }
    }
    return files_.Read(bytes, length, fileId, position);
}

bool PagePool::FileSetSize(int64_t size, int fileId) {
    std::lock_guard<std::mutex> guard(writeLock_);
    if (!FlushLocked()) return false;
    return files_.SetSize(size, fileId);
}

bool PagePool::FileSync(int fileId) {
    std::lock_guard<std::mutex> guard(writeLock_);
    if (!FlushLocked()) return false;
    return files_.Flush(fileId);
}

}  // namespace arb
