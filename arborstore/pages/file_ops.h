// The file system calls of the page files, behind one replaceable object, so that tests can make
// any of them fail (an error, a short write, a full disk) or stop the process at a chosen call.
//
// Every call has the contract of the POSIX function it is named after: it returns what that
// function returns and sets errno the same way. The installed object is process-wide; install
// one before a store is opened and remove it (Install(nullptr)) after the store is closed.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace arb {

class FileOps {
public:
    virtual ~FileOps() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t PRead(int fd, void* buffer, size_t length, off_t position);
    virtual ssize_t PWrite(int fd, const void* buffer, size_t length, off_t position);
    virtual int Sync(int fd);
    virtual int Truncate(int fd, off_t size);
    virtual int Rename(const char* from, const char* to);
    // As renameat2 with RENAME_NOREPLACE: fails with EEXIST, changing nothing, when `to` exists.
    virtual int RenameNoReplace(const char* from, const char* to);
    virtual int Stat(int fd, struct stat* st);
    virtual int Close(int fd);
    virtual int Unlink(const char* path);

    // The installed object; the plain system calls when none is installed.
    static FileOps& Current();
    // Installs `ops` (not owned); nullptr goes back to the plain system calls.
    static void Install(FileOps* ops);
};

}  // namespace arb
