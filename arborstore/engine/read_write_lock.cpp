#include "engine/read_write_lock.h"

namespace arb {

bool ReadWriteLock::ReadLock() {
    std::unique_lock<std::mutex> lock(state_);
    const auto me = std::this_thread::get_id();
    if (writer_ == me) {
        ++readers_;
        return true;
    }
    if (writer_ == std::thread::id{}) {
        ++readers_;
        return true;
    }
    // Had to wait for a writer: give way to every writer that is waiting, too.
    ++waitingReaders_;
    changed_.wait(lock, [this] { return writer_ == std::thread::id{} && waitingWriters_ == 0; });
    --waitingReaders_;
    ++readers_;
    return true;
}

bool ReadWriteLock::ReadUnlock() {
    std::lock_guard<std::mutex> lock(state_);
    if (readers_ > 0) --readers_;
    if (readers_ == 0) changed_.notify_all();
    return true;
}

bool ReadWriteLock::WriteLock() {
    std::unique_lock<std::mutex> lock(state_);
    const auto me = std::this_thread::get_id();
    if (writer_ == me) {
        ++depth_;
        return true;
    }
    ++waitingWriters_;
    changed_.wait(lock, [this] { return writer_ == std::thread::id{} && readers_ == 0; });
    --waitingWriters_;
    writer_ = me;
    depth_ = 1;
    return true;
}

bool ReadWriteLock::WriteUnlock() {
    std::lock_guard<std::mutex> lock(state_);
    if (writer_ != std::this_thread::get_id()) return false;
    if (--depth_ == 0) {
        writer_ = std::thread::id{};
        changed_.notify_all();
    }
    return true;
}

int ReadWriteLock::Readers() {
    std::lock_guard<std::mutex> lock(state_);
    return readers_;
}

int ReadWriteLock::WaitingWriters() {
    std::lock_guard<std::mutex> lock(state_);
    return waitingWriters_;
}

int ReadWriteLock::WaitingReaders() {
    std::lock_guard<std::mutex> lock(state_);
    return waitingReaders_;
}

bool ReadWriteLock::HeldForWritingByMe() {
    std::lock_guard<std::mutex> lock(state_);
    return writer_ == std::this_thread::get_id();
}

}  // namespace arb
