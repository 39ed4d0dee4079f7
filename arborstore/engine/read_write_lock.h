// Readers-writer lock of the store engine and of every main key: any number of readers, one
// writer; the writer may take the lock again for writing or for reading; readers that had to wait
// for a writer give way while other writers wait, so writers are not starved.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace arb {

class ReadWriteLock {
public:
    ReadWriteLock() = default;
    ReadWriteLock(const ReadWriteLock&) = delete;
    ReadWriteLock& operator=(const ReadWriteLock&) = delete;

    bool ReadLock();
    // Every ReadUnlock must match a ReadLock of the same thread.
    bool ReadUnlock();
    bool WriteLock();
    // False, with nothing changed, when the calling thread is not the writer.
    bool WriteUnlock();

    int Readers();
    int WaitingWriters();
    int WaitingReaders();
    bool HeldForWritingByMe();

private:
    std::mutex state_;
    std::condition_variable changed_;
    int readers_ = 0;
    int waitingWriters_ = 0;
    int waitingReaders_ = 0;
    std::thread::id writer_{};
    int depth_ = 0;
};

// Holds a lock for the scope, for reading or writing.
class LockGuard {
public:
    LockGuard(ReadWriteLock& lock, bool write) : lock_(lock), write_(write) {
        if (write_) {
            lock_.WriteLock();
        } else {
            lock_.ReadLock();
        }
    }
    ~LockGuard() {
        if (write_) {
            lock_.WriteUnlock();
        } else {
            lock_.ReadUnlock();
        }
    }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    ReadWriteLock& lock_;
    bool write_;
};

}  // namespace arb
