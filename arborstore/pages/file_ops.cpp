#include "pages/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace arb {

namespace {
FileOps& SystemOps() {
    static FileOps ops;
    return ops;
}
std::atomic<FileOps*> installed{nullptr};
}  // namespace

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileOps::PRead(int fd, void* buffer, size_t length, off_t position) {
    return ::pread(fd, buffer, length, position);
}

ssize_t FileOps::PWrite(int fd, const void* buffer, size_t length, off_t position) {
    return ::pwrite(fd, buffer, length, position);
}

int FileOps::Sync(int fd) { return ::fdatasync(fd); }
int FileOps::Truncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int FileOps::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileOps::RenameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a hard link fails on an existing name just the same.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}
int FileOps::Stat(int fd, struct stat* st) { return ::fstat(fd, st); }
int FileOps::Close(int fd) { return ::close(fd); }
int FileOps::Unlink(const char* path) { return ::unlink(path); }

FileOps& FileOps::Current() {
    FileOps* ops = installed.load(std::memory_order_acquire);
    return ops != nullptr ? *ops : SystemOps();
}

void FileOps::Install(FileOps* ops) { installed.store(ops, std::memory_order_release); }

}  // namespace arb
