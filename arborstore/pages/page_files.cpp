/*
 * Opens, locks, reads, writes, grows and deletes the numbered files of a store, with the system
 * calls other than flock going through FileOps::Current(). Open or OpenStaging fills the
 * descriptor slots from 1 to count_ and sets opened_; the calls that follow take a file id and
 * check it against count_ and its slot before they touch the file. Transfers, size changes and
 * flushes hold that file's own mutex, so work on different files can run in parallel, while
 * opening, adding and closing take no lock. Closing keeps count_ and opened_, so Reset has to
 * follow before the same object can open a store again.
 */
#include "pages/page_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "pages/file_ops.h"
#include "pages/qd_exception.h"

namespace arb {

PageFiles::PageFiles() {
    for (int& fd : fds_) fd = -1;
    Reset();
}

PageFiles::~PageFiles() { CloseAll(); }

std::string PageFiles::FileName(const std::string& basePath, int fileId) {
    // Three digits are a minimum width: id 7 gives 007 and id 300 gives 300. The 16 bytes hold any
    // int.
    char suffix[16];
    std::snprintf(suffix, sizeof(suffix), "%03d", fileId);
    return basePath + suffix;
}

std::string PageFiles::FileName(int fileId) const { return FileName(basePath_, fileId); }

int PageFiles::OpenOne(const std::string& name, bool createNew) {
    int flags = O_RDWR | O_CLOEXEC;
    // O_EXCL makes the open fail when the name exists, so creating a file never takes over an old
    // one.
    if (createNew) flags |= O_CREAT | O_EXCL;
    FileOps& ops = FileOps::Current();
    int fd = ops.Open(name.c_str(), flags, 0644);
    if (fd < 0) return -1;
    // The exclusive lock stands in for a share mode that admits no second writer.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Closing may change errno, and the callers log the errno of the failed lock.
        int saved = errno;
        ops.Close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

std::string PageFiles::StagingName(const std::string& basePath) {
    return FileName(basePath, 1) + ".part";
}

int PageFiles::OpenEmptied(const std::string& name) {
    FileOps& ops = FileOps::Current();
    int fd = ops.Open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // The file is emptied only once the lock is held. O_TRUNC in the open would wipe a file that
    // another creator still has locked.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ops.Truncate(fd, 0) != 0) {
        int saved = errno;
        ops.Close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

bool PageFiles::OpenStaging(const std::string& basePath, int64_t maxSize) {
    if (opened_ || basePath.empty() || maxSize == 0) return false;
    int fd = OpenEmptied(StagingName(basePath));
    if (fd < 0) {
        TraceLine("Create file failed errorid:%d\n", errno);
        return false;
    }
    fds_[1] = fd;
    count_ = 1;
    basePath_ = basePath;
    maxSize_ = maxSize;
    opened_ = true;
    staging_ = true;
    return true;
}

bool PageFiles::Publish() {
    if (!opened_ || !staging_) return false;
    const std::string staged = StagingName(basePath_);
    // Only the name changes: the descriptor in slot 1 and its lock stay valid. staging_ is cleared
    // after success alone, so after a failed rename DeleteAll still aims at the staging name.
    if (FileOps::Current().RenameNoReplace(staged.c_str(), FileName(basePath_, 1).c_str()) != 0) {
        TraceLine("Create file failed errorid:%d\n", errno);
        return false;
    }
    staging_ = false;
    return true;
}

bool PageFiles::Open(const std::string& basePath, int count, bool createNew, int64_t maxSize) {
    if (opened_ || basePath.empty() || count < 1 || count > kMaxFiles || maxSize == 0) return false;
    for (int k = 1; k <= count; ++k) {
        int fd = OpenOne(FileName(basePath, k), createNew);
        if (fd < 0) {
            TraceLine("Create file failed errorid:%d\n", errno);
            // count_ has followed each file as it was opened, so this closes exactly those.
            CloseAll();
            count_ = 0;
            return false;
        }
        fds_[k] = fd;
        count_ = k;
    }
    basePath_ = basePath;
    maxSize_ = maxSize;
    opened_ = true;
    return true;
}

bool PageFiles::Read(void* buffer, int length, int fileId, int64_t position) {
    if (buffer == nullptr || length <= 0 || fileId < 1 || fileId > count_ || position < 0 ||
        position > maxSize_ || fds_[fileId] < 0) {
        return false;
    }
    bool ok = true;
    {
        std::lock_guard<std::mutex> guard(locks_[fileId]);
        auto* out = static_cast<uint8_t*>(buffer);
        int done = 0;
        // One call may deliver fewer bytes than asked, so the loop goes on behind them: if 4096
        // bytes are wanted and 1000 arrive, the next call asks for 3096 at position + 1000.
        while (done < length) {
            ssize_t n = FileOps::Current().PRead(fds_[fileId], out + done, size_t(length - done),
                                                 off_t(position + done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                TraceLine("Read file error -- ReadFile errorid:%d", errno);
                ok = false;
                break;
            }
            if (n == 0) {
                TraceLine("Read file error -- short read at %lld, %d of %d bytes",
                          static_cast<long long>(position), done, length);
                ok = false;
                break;
            }
            done += int(n);
        }
    }
    if (!ok) TraceLine("Read file error fileid:%d", fileId);
    return ok;
}

bool PageFiles::Write(const void* buffer, int length, int fileId, int64_t position) {
    // Unlike a read, a write must also end within maxSize_: with a limit of 10000, 4096 bytes fit
    // at 5904 but not at 5905.
    if (buffer == nullptr || length <= 0 || fileId < 1 || fileId > count_ || position < 0 ||
        position > maxSize_ || fds_[fileId] < 0 || position + length > maxSize_) {
        return false;
    }
    bool ok = true;
    {
        std::lock_guard<std::mutex> guard(locks_[fileId]);
        auto* in = static_cast<const uint8_t*>(buffer);
        int done = 0;
        while (done < length) {
            ssize_t n = FileOps::Current().PWrite(fds_[fileId], in + done, size_t(length - done),
                                                  off_t(position + done));
            if (n < 0 && errno == EINTR) continue;
            // Zero bytes written counts as a failure too, otherwise the loop could spin without
            // progress.
            if (n <= 0) {
                TraceLine("Write file error -- WriteFile errorid:%d,", errno);
                ok = false;
                break;
            }
            done += int(n);
        }
    }
    if (!ok) TraceLine("Write file error fileid:%d", fileId);
    return ok;
}

bool PageFiles::GetSize(int fileId, int64_t& size) {
    if (!ValidId(fileId)) return false;
    std::lock_guard<std::mutex> guard(locks_[fileId]);
    struct stat st;
    if (FileOps::Current().Stat(fds_[fileId], &st) != 0) return false;
    size = st.st_size;
    return true;
}

bool PageFiles::SetSize(int64_t size, int fileId) {
    if (!ValidId(fileId) || size < 0) return false;
    std::lock_guard<std::mutex> guard(locks_[fileId]);
    struct stat st;
    if (FileOps::Current().Stat(fds_[fileId], &st) != 0) return false;
    if (st.st_size == size) return true;
    if (FileOps::Current().Truncate(fds_[fileId], off_t(size)) != 0) {
        TraceLine("Reset file error -- Seek file failed errorid:%d", errno);
        return false;
    }
    return true;
}

bool PageFiles::Flush(int fileId) {
    if (!ValidId(fileId)) return false;
    std::lock_guard<std::mutex> guard(locks_[fileId]);
    return FileOps::Current().Sync(fds_[fileId]) == 0;
}

int PageFiles::AddFile() {
    if (count_ >= kMaxFiles) return -1;
    std::string name = FileName(basePath_, count_ + 1);
    // count_ and the slot change only after the file is open, so a failed call leaves the set as
    // it was.
    int fd = OpenOne(name, true);
    if (fd < 0) {
        TraceLine("Create new file failed--%s", name.c_str());
        return 0;
    }
    ++count_;
    fds_[count_] = fd;
    return count_;
}

void PageFiles::Close(int fileId) {
    if (fileId < 0 || fileId > count_) return;
    if (fds_[fileId] >= 0) {
        FileOps::Current().Close(fds_[fileId]);
        fds_[fileId] = -1;
    }
}

void PageFiles::CloseAll() {
    for (int k = 1; k <= count_; ++k) Close(k);
}

bool PageFiles::DeleteAll() {
    for (int k = 1; k <= count_; ++k) {
        Close(k);
        // A staging set has one file, still under its staging name. The final name may belong to
        // an existing store and must not be unlinked.
        const std::string name = staging_ ? StagingName(basePath_) : FileName(basePath_, k);
        if (FileOps::Current().Unlink(name.c_str()) != 0) return false;
    }
    Reset();
    return true;
}

void PageFiles::Reset() {
    // Descriptors are forgotten here, not closed, so closing them comes first.
    for (int k = 0; k <= kMaxFiles; ++k) fds_[k] = -1;
    count_ = 0;
    maxSize_ = 0;
    opened_ = false;
    staging_ = false;
    basePath_.clear();
}

}  // namespace arb
