// File operations that fail on purpose: the call numbered N (counting only the kinds asked for)
// reports an error, writes short, or ends the process on the spot, as a full disk, a failing
// device or a kill would.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "pages/file_ops.h"

namespace arb::test {

class FaultyFileOps : public FileOps {
public:
    enum Kind : unsigned {
        kOpen = 1,
        kRead = 2,
        kWrite = 4,
        kSync = 8,
        kTruncate = 16,
        kRename = 32,
        kAll = 63,
        kChanges = kWrite | kSync | kTruncate | kRename,
    };
    enum class Fault {
        kError,        // the call fails with `error`, later calls work
        kErrorOnward,  // the call and every later one of the kinds fails with `error`
        kShortWrite,   // a write stores half its bytes, then every later call fails with `error`
        kKill,         // the process is killed before the call
    };

    FaultyFileOps() { FileOps::Install(this); }
    ~FaultyFileOps() override { FileOps::Install(nullptr); }

    // Arms the fault at the `at`-th call of the kinds in `kinds`, counted from now (1 = next).
    void Arm(int at, Fault fault, unsigned kinds = kAll, int error = EIO) {
        count_ = 0;
        at_ = at;
        fault_ = fault;
        kinds_ = kinds;
        error_ = error;
        failing_ = false;
        fired_ = false;
    }
    void Disarm() {
        at_ = 0;
        failing_ = false;
    }
    // Calls of the armed kinds counted since Arm (also when disarmed: counts a dry run).
    int Count() const { return count_; }
    bool Fired() const { return fired_; }
    void CountOnly(unsigned kinds) { Arm(0, Fault::kError, kinds); }

    int Open(const char* path, int flags, mode_t mode) override {
        if (Hit(kOpen)) return -1;
        return FileOps::Open(path, flags, mode);
    }
    ssize_t PRead(int fd, void* buffer, size_t length, off_t position) override {
        if (Hit(kRead)) return -1;
        return FileOps::PRead(fd, buffer, length, position);
    }
    ssize_t PWrite(int fd, const void* buffer, size_t length, off_t position) override {
        if (failing_ && (kinds_ & kWrite)) {
            ++count_;
            errno = error_;
            return -1;
        }
        if (Counts(kWrite) && ++count_ == at_) {
            fired_ = true;
            if (fault_ == Fault::kKill) ::kill(::getpid(), SIGKILL);
            if (fault_ == Fault::kShortWrite && length > 1) {
                failing_ = true;
                return FileOps::PWrite(fd, buffer, length / 2, position);
            }
            if (fault_ != Fault::kError) failing_ = true;
            errno = error_;
            return -1;
        }
        return FileOps::PWrite(fd, buffer, length, position);
    }
    int Sync(int fd) override {
        if (Hit(kSync)) return -1;
        return FileOps::Sync(fd);
    }
    int Truncate(int fd, off_t size) override {
        if (Hit(kTruncate)) return -1;
        return FileOps::Truncate(fd, size);
    }
    int Rename(const char* from, const char* to) override {
        if (Hit(kRename)) return -1;
        return FileOps::Rename(from, to);
    }

private:
    bool Counts(unsigned kind) const { return (kinds_ & kind) != 0; }
    // True when this call is to fail (errno set); kills the process for a kill fault.
    bool Hit(unsigned kind) {
        if (!Counts(kind)) return false;
        ++count_;
        if (failing_) {
            errno = error_;
            return true;
        }
        if (count_ != at_) return false;
        fired_ = true;
        if (fault_ == Fault::kKill) ::kill(::getpid(), SIGKILL);
        if (fault_ != Fault::kError) failing_ = true;
        errno = error_;
        return true;
    }

    int count_ = 0;
    int at_ = 0;
    Fault fault_ = Fault::kError;
    unsigned kinds_ = 0;
    int error_ = EIO;
    bool failing_ = false;
    bool fired_ = false;
};

}  // namespace arb::test
