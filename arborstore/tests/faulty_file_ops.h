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
    // Performs a write longer than `bytes` as writes of `bytes` each, one after the other, every
    // one counted: a kill or fault then lands between the pages of a write that covers several,
    // as a kill during one long write can leave its first part written. 0 writes as asked.
    void SplitWritesAt(size_t bytes) { split_ = bytes; }

    int Open(const char* path, int flags, mode_t mode) override {
        if (Hit(kOpen)) return -1;
        return FileOps::Open(path, flags, mode);
    }
    ssize_t PRead(int fd, void* buffer, size_t length, off_t position) override {
        if (Hit(kRead)) return -1;
        return FileOps::PRead(fd, buffer, length, position);
    }
    ssize_t PWrite(int fd, const void* buffer, size_t length, off_t position) override {
        if (split_ > 0 && length > split_) {
            const auto* bytes = static_cast<const char*>(buffer);
            size_t done = 0;
            while (done < length) {
                const size_t part = length - done < split_ ? length - done : split_;
                ssize_t n = PWriteOne(fd, bytes + done, part, off_t(position + off_t(done)));
                if (n < 0) return done > 0 ? ssize_t(done) : n;
                done += size_t(n);
                if (size_t(n) < part) break;
            }
            return ssize_t(done);
        }
        return PWriteOne(fd, buffer, length, position);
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
    int RenameNoReplace(const char* from, const char* to) override {
        if (Hit(kRename)) return -1;
        return FileOps::RenameNoReplace(from, to);
    }

private:
    ssize_t PWriteOne(int fd, const void* buffer, size_t length, off_t position) {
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
    size_t split_ = 0;
};

}  // namespace arb::test
