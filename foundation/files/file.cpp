#include "foundation/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/files/file_finder.h"
#include "platform/paths.h"

namespace vorn {

namespace {

// Read-only is the absence of the owner's write bit; checked by hand so that it holds for a
// privileged user too, as the attribute does on the product's home platform.
bool IsReadOnlyMode(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

bool LockRange(int fd, short type, std::uint64_t offset, std::uint64_t count) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(offset);
    lock.l_len = static_cast<off_t>(count);
    // Locks of the open file description: two opens conflict even within one process.
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool WriteAll(int fd, const void* data, std::uint32_t count) {
    const auto* p = static_cast<const char*>(data);
    std::uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::uint32_t>(n);
    }
    return true;
}

}  // namespace

DWORD GetPathAttributes(const std::string& nativePath, bool* exists) {
    struct stat st {};
    if (::stat(nativePath.c_str(), &st) != 0) {
        if (exists) *exists = false;
        return 0;
    }
    if (exists) *exists = true;
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= kFileAttributeDirectory;
    if (IsReadOnlyMode(st)) attributes |= kFileAttributeReadOnly;
    const auto slash = nativePath.find_last_of('/');
    const std::string name = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
    if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= kFileAttributeHidden;
    if (attributes == 0) attributes = kFileAttributeNormal;
    return attributes;
}

File::~File() { Close(); }

int File::Open(std::string path, int flags, DWORD attributes) {
    if (IsOpen()) return kNotOpen;
    const std::string native = tarvex::native_path(path);
    const bool readOnly = (flags & kReadOnly) != 0;
    int oflags = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    if (flags & kCreateAlways) {
        oflags |= O_CREAT | O_TRUNC;
    } else if (flags & kOpenAlways) {
        oflags |= O_CREAT;
    } else if (flags & kCreateNew) {
        oflags |= O_CREAT | O_EXCL;
    }
    struct stat st {};
    if (::stat(native.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return kFailed;
        if (!readOnly && IsReadOnlyMode(st)) return kFailed;
    }
    const mode_t mode = (attributes & kFileAttributeReadOnly) ? 0444 : 0666;
    int fd = ::open(native.c_str(), oflags, mode);
    if (fd < 0) return kFailed;
    m_fd = fd;
    return kOk;
}

int File::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    return kOk;
}

int File::GetLength(std::uint64_t* length) {
    if (!IsOpen()) return kNotOpen;
    struct stat st {};
    if (length == nullptr || ::fstat(m_fd, &st) != 0) return kFailed;
    *length = static_cast<std::uint64_t>(st.st_size);
    return kOk;
}

int File::Seek(std::int64_t distance, std::uint8_t origin) {
    if (!IsOpen()) return kNotOpen;
    int whence = origin == 0 ? SEEK_SET : (origin == 1 ? SEEK_CUR : (origin == 2 ? SEEK_END : -1));
    if (whence < 0) return kFailed;
    return ::lseek(m_fd, static_cast<off_t>(distance), whence) < 0 ? kFailed : kOk;
}

int File::GetPosition(std::uint64_t* position) {
    if (!IsOpen()) return kNotOpen;
    off_t at = ::lseek(m_fd, 0, SEEK_CUR);
    if (at < 0 || position == nullptr) return kFailed;
    *position = static_cast<std::uint64_t>(at);
    return kOk;
}

int File::SeekToBegin() { return Seek(0, 0); }
int File::SeekToEnd() { return Seek(0, 2); }

int File::ReadAt(std::uint64_t position, void* buffer, std::uint32_t count) {
    if (!IsOpen()) return kNotOpen;
    if (buffer == nullptr) return kFailed;
    if (::lseek(m_fd, static_cast<off_t>(position), SEEK_SET) < 0) return kFailed;
    auto* p = static_cast<char*>(buffer);
    std::uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return kFailed;  // an error, or the file ended before the count
        done += static_cast<std::uint32_t>(n);
    }
    return kOk;
}

int File::WriteAt(std::uint64_t position, const void* data, std::uint32_t count) {
    if (!IsOpen()) return kNotOpenForWrite;
    if (data == nullptr) return kFailed;
    if (::lseek(m_fd, static_cast<off_t>(position), SEEK_SET) < 0) return kFailed;
    return WriteAll(m_fd, data, count) ? kOk : kFailed;
}

int File::Append(const void* data, std::uint32_t count) {
    if (!IsOpen()) return kNotOpenForWrite;
    if (data == nullptr) return kFailed;
    if (::lseek(m_fd, 0, SEEK_END) < 0) return kFailed;
    return WriteAll(m_fd, data, count) ? kOk : kFailed;
}

int File::AppendText(std::string text) {
    return Append(text.data(), static_cast<std::uint32_t>(text.size()));
}

int File::SetLength(std::uint64_t length) {
    if (!IsOpen()) return kNotOpen;
    std::uint64_t current = 0;
    if (GetLength(&current) != kOk) return kFailed;
    if (current == length) return kOk;
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) return kFailed;
    // A growth leaves the position at the old end, a shrink at the new one.
    const std::uint64_t at = length > current ? current : length;
    return ::lseek(m_fd, static_cast<off_t>(at), SEEK_SET) < 0 ? kFailed : kOk;
}

int File::Lock(std::uint64_t offset, std::uint64_t count) {
    if (!IsOpen()) return kNotOpenForWrite;
    const int access = fcntl(m_fd, F_GETFL) & O_ACCMODE;
    return LockRange(m_fd, access == O_RDONLY ? F_RDLCK : F_WRLCK, offset, count) ? kOk : kFailed;
}

int File::Unlock(std::uint64_t offset, std::uint64_t count) {
    if (!IsOpen()) return kNotOpenForWrite;
    return LockRange(m_fd, F_UNLCK, offset, count) ? kOk : kFailed;
}

int File::Flush() {
    if (!IsOpen()) return kOk;
    return ::fsync(m_fd) == 0 ? kOk : kFailed;
}

int RemoveFile(std::string path) {
    const std::string native = tarvex::native_path(path);
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0) return 0;
    if (S_ISDIR(st.st_mode)) return 0;
    if (!S_ISLNK(st.st_mode) && IsReadOnlyMode(st)) return 0;
    return ::unlink(native.c_str()) == 0 ? 1 : 0;
}

int RenameFile(std::string oldPath, std::string newPath) {
    const std::string from = tarvex::native_path(oldPath);
    const std::string to = tarvex::native_path(newPath);
    struct stat st {};
    // Moving never replaces an existing entry.
    if (::lstat(to.c_str(), &st) == 0) return 0;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 1 : 0;
}

int SetFileTimes(std::string path, const TimeFace* creation, const TimeFace* lastWrite,
                 const TimeFace* lastAccess) {
    const std::string native = tarvex::native_path(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || IsReadOnlyMode(st)) return 0;
    int fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return 0;
    struct FieldsOnly {
        WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
    } fields{};
    // Every given time must be a valid calendar time.
    for (const TimeFace* t : {creation, lastWrite, lastAccess}) {
        if (t != nullptr && !t->GetAsSystemTime(&fields)) {
            ::close(fd);
            return 0;
        }
    }
    struct timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_nsec = UTIME_OMIT;
    if (lastAccess) {
        times[0].tv_sec = static_cast<time_t>(lastAccess->GetTime());
        times[0].tv_nsec = 0;
    }
    if (lastWrite) {
        times[1].tv_sec = static_cast<time_t>(lastWrite->GetTime());
        times[1].tv_nsec = 0;
    }
    const bool ok = ::futimens(fd, times) == 0;
    ::close(fd);
    return ok ? 1 : 0;
}

int SetAttributes(std::string path, DWORD attributes) {
    const std::string native = tarvex::native_path(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return 0;
    mode_t mode = st.st_mode & 07777;
    if (attributes & kFileAttributeReadOnly) {
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    } else {
        mode |= S_IWUSR;
    }
    return ::chmod(native.c_str(), mode) == 0 ? 1 : 0;
}

int CreateFolder(std::string path) {
    return ::mkdir(tarvex::native_path(path).c_str(), 0777) == 0 ? 1 : 0;
}

int DeleteFolder(std::string path) {
    return ::rmdir(tarvex::native_path(path).c_str()) == 0 ? 1 : 0;
}

int DeleteFolderTree(std::string path) {
    {
        FileFinder finder;
        if (finder.FindFirst(path + "/*.*")) {
            do {
                if (finder.IsDots()) continue;
                const std::string entry = path + "/" + finder.GetFileName();
                if (finder.IsDirectory()) {
                    if (DeleteFolderTree(entry) != 1) return 0;
                } else if (RemoveFile(entry) != 1) {
                    return 0;
                }
            } while (finder.FindNext());
        }
    }
    return DeleteFolder(path);
}

}  // namespace vorn
