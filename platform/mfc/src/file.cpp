/*
 * Implements file access on POSIX descriptors, with errors reported as CFileException. Open
 * translates the mode and share flags, takes an advisory lock if asked and stores the descriptor
 * in m_fd, which is negative while the object is closed. Reading, writing and positioning first
 * check m_fd and throw on failure, whereas Open and GetStatus answer with FALSE. Errno values pass
 * through OsErrorToException, and the exception carries both the portable cause and the system's
 * number. Names go through disk_path before they reach the system.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/paths.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

// ---- CFileException
// -------------------------------------------------------------------------------

const char* CFileException::what() const noexcept {
    switch (m_cause) {
        case none:
            return "no error";
        case fileNotFound:
            return "file not found";
        case badPath:
            return "bad path";
        case tooManyOpenFiles:
            return "too many open files";
        case accessDenied:
            return "access denied";
        case invalidFile:
            return "invalid file";
        case removeCurrentDir:
            return "cannot remove the current folder";
        case directoryFull:
            return "folder full";
        case badSeek:
            return "bad seek";
        case hardIO:
            return "hardware input/output error";
        case sharingViolation:
            return "sharing violation";
        case lockViolation:
            return "lock violation";
        case diskFull:
            return "disk full";
        case endOfFile:
            return "end of file";
        default:
            return "file error";
    }
}

// Folds many errno values into the few portable causes, so the exact reason is to be read from
// m_lOsError. An unlisted error becomes genericException.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
        case 0:
            return none;
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            return badPath;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case EEXIST:
        case EBADF:
            return accessDenied;
        case EBUSY:
            return removeCurrentDir;
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return diskFull;
        case ESPIPE:
        case EOVERFLOW:
            return badSeek;
        case EIO:
            return hardIO;
        case EWOULDBLOCK:
            return sharingViolation;
        case EDEADLK:
        case ENOLCK:
            return lockViolation;
        default:
            return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCSTR lpszFileName) {
    throw CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::Throw(int cause, LONG lOsError, LPCSTR lpszFileName) {
    throw CFileException(cause, lOsError, lpszFileName);
}

// ---- CFile
// ----------------------------------------------------------------------------------------

namespace {

// A null name becomes an empty path and does not reach std::string, which may not be built from
// null.
std::string disk_path(LPCSTR name) { return tarvex::native_path(name ? name : ""); }

// Fills the status from stat data, plus the path for what that data lacks: write access, the
// hidden mark and the full name.
void fill_status(const struct stat& st, const std::string& path, CFileStatus& out) {
    out.m_ctime = CTime(static_cast<__time64_t>(st.st_ctime));
    out.m_mtime = CTime(static_cast<__time64_t>(st.st_mtime));
    out.m_atime = CTime(static_cast<__time64_t>(st.st_atime));
    // For folders, devices and pipes st_size is no byte count of content, so they report 0.
    out.m_size = S_ISREG(st.st_mode) ? static_cast<ULONGLONG>(st.st_size) : 0;
    BYTE attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= CFile::directory;
    // Just a denied permission marks the file read-only; access can fail for other reasons, such
    // as a missing path.
    if (access(path.c_str(), W_OK) != 0 && errno == EACCES) attributes |= CFile::readOnly;
    std::size_t slash = path.find_last_of('/');
    std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    // Unix hides names that start with a dot. The entries "." and ".." are folder references and
    // are left out.
    if (!leaf.empty() && leaf[0] == '.' && leaf != "." && leaf != "..") attributes |= CFile::hidden;
    out.m_attribute = attributes;
    char full[PATH_MAX];
    // If the path cannot be resolved, the name is kept as given.
    out.m_strFullName = realpath(path.c_str(), full) ? full : path.c_str();
}

}  // namespace

// A constructor cannot return a result, so the error that Open reports is thrown here.
CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) throw error;
}

CFile::~CFile() {
    // Abort and not Close, because Close can throw and an exception leaving a destructor would end
    // the program.
    if (m_fd >= 0) Abort();
}

// Opens the file and reports failure by returning FALSE, with details in pError when one is given.
// The order is open, folder check, lock, truncate, and each failing step closes the descriptor
// again.
BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    auto refuse = [&](int cause, LONG os) {
        if (pError) {
            pError->m_cause = cause;
            pError->m_lOsError = os;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    };
    // An object that already has a file open refuses, so the descriptor it holds is not lost.
    if (m_fd >= 0) return refuse(CFileException::invalidFile, -1);
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        return refuse(CFileException::badPath, -1);
    int flags = O_CLOEXEC;
    // The access mode is in the low two bits; the fourth value, 3, has no meaning and is refused.
    switch (nOpenFlags & 3) {
        case modeRead:
            flags |= O_RDONLY;
            break;
        case modeWrite:
            flags |= O_WRONLY;
            break;
        case modeReadWrite:
            flags |= O_RDWR;
            break;
        default:
            return refuse(CFileException::invalidFile, -1);
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        // Truncation is just noted in flags here; the open call masks it out and ftruncate carries
        // it out later, under the lock.
        if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    std::string path = disk_path(lpszFileName);
    // The lock is taken before anything is truncated: an open that meets a conflicting lock
    // leaves the file as it was.
    int fd = ::open(path.c_str(), flags & ~O_TRUNC, 0666);
    if (fd < 0) return refuse(CFileException::OsErrorToException(errno), errno);
    struct stat st;
    // The system lets a folder be opened for reading, so it has to be turned away explicitly.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return refuse(CFileException::accessDenied, EISDIR);
    }
    int lock = 0;
    // Denying reads needs an exclusive lock, while openers that deny writes can share one. These
    // locks are advisory: they hold back other opens that ask for a lock too, not programs that
    // ignore them.
    switch (nOpenFlags & 0x70) {
        case shareExclusive:
        case shareDenyRead:
            lock = LOCK_EX;
            break;
        case shareDenyWrite:
            lock = LOCK_SH;
            break;
        default:
            break;
    }
    // LOCK_NB makes a conflict fail at once instead of waiting for the other holder.
    if (lock != 0 && flock(fd, lock | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        int e = errno;
        ::close(fd);
        return refuse(e == EWOULDBLOCK ? CFileException::sharingViolation
                                       : CFileException::OsErrorToException(e),
                      e);
    }
    if ((flags & O_TRUNC) && ftruncate(fd, 0) != 0) {
        int e = errno;
        ::close(fd);
        return refuse(CFileException::OsErrorToException(e), e);
    }
    // Set after every step has succeeded, so a refused Open leaves the object closed and ready for
    // another try.
    m_fd = fd;
    m_strFileName = lpszFileName;
    return TRUE;
}

void CFile::fail(int error) const { CFileException::ThrowOsError(error, m_strFileName); }

void CFile::require_open() const {
    if (m_fd < 0) CFileException::Throw(CFileException::invalidFile, -1, m_strFileName);
}

// Reads until nCount bytes have arrived or the file ends, since one system call may deliver less.
// Asking for 100 bytes with 60 left returns 60; at the end of the file it returns 0 and does not
// throw.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    require_open();
    if (nCount == 0) return 0;
    if (lpBuf == nullptr)
        CFileException::Throw(CFileException::genericException, EFAULT, m_strFileName);
    auto* out = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::read(m_fd, out + done, nCount - done);
        if (n < 0) {
            // A signal interrupted the call before any data was moved, so it is simply repeated.
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

// Returns normally only when every byte was handed to the system; a partial write continues from
// where it stopped.
void CFile::Write(const void* lpBuf, UINT nCount) {
    require_open();
    if (nCount == 0) return;
    if (lpBuf == nullptr)
        CFileException::Throw(CFileException::genericException, EFAULT, m_strFileName);
    const auto* in = static_cast<const char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_fd, in + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        // Without this a write that accepts nothing would repeat forever.
        if (n == 0) CFileException::Throw(CFileException::diskFull, ENOSPC, m_strFileName);
        done += static_cast<UINT>(n);
    }
}

// Returns the new position from the start of the file. The offset may be negative when counted
// from the current position or the end, but a result before the start throws badSeek.
ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    require_open();
    int whence = nFrom == begin     ? SEEK_SET
                 : nFrom == current ? SEEK_CUR
                 : nFrom == end     ? SEEK_END
                                    : -1;
    if (whence < 0) CFileException::Throw(CFileException::badSeek, EINVAL, m_strFileName);
    off_t at = lseek(m_fd, static_cast<off_t>(lOff), whence);
    if (at < 0) CFileException::Throw(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::GetLength() const {
    require_open();
    struct stat st;
    if (fstat(m_fd, &st) != 0) fail(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    require_open();
    // Larger values would turn negative in the signed off_t.
    if (dwNewLen > static_cast<ULONGLONG>(LLONG_MAX))
        CFileException::Throw(CFileException::badSeek, EINVAL, m_strFileName);
    // Growing the file fills the new part with zeros. The current position does not move, even
    // when the file becomes shorter than it.
    if (ftruncate(m_fd, static_cast<off_t>(dwNewLen)) != 0) fail(errno);
}

ULONGLONG CFile::GetPosition() const {
    require_open();
    off_t at = lseek(m_fd, 0, SEEK_CUR);
    if (at < 0) fail(errno);
    return static_cast<ULONGLONG>(at);
}

void CFile::Flush() {
    if (m_fd < 0) return;
    // EINVAL and EROFS come from descriptors that have no syncing to do, such as pipes, and are
    // not treated as errors.
    if (fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) fail(errno);
}

void CFile::Close() {
    if (m_fd < 0) return;
    int fd = m_fd;
    // Cleared before closing so that, if fail throws, the destructor does not close the same
    // number again; by then it could belong to another file.
    m_fd = -1;
    // The advisory lock goes with the descriptor.
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

// Closes without reporting errors, which makes it usable in the destructor and a no-op on a closed
// object.
void CFile::Abort() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    if (m_fd < 0) return FALSE;
    struct stat st;
    if (fstat(m_fd, &st) != 0) return FALSE;
    // Size and times come from the open descriptor, while the attributes and full name are looked
    // up through the stored name.
    fill_status(st, disk_path(m_strFileName), rStatus);
    return TRUE;
}

// Needs no open file. A symbolic link is followed, so the status describes its target.
BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
    if (lpszFileName == nullptr || *lpszFileName == '\0') return FALSE;
    std::string path = disk_path(lpszFileName);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return FALSE;
    fill_status(st, path, rStatus);
    return TRUE;
}

void CFile::Remove(LPCSTR lpszFileName) {
    if (lpszFileName == nullptr || *lpszFileName == '\0')
        CFileException::Throw(CFileException::badPath, -1, lpszFileName);
    std::string path = disk_path(lpszFileName);
    struct stat st;
    // Refuses folders up front, so the cause is the same whichever error unlink would give for
    // one.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        CFileException::Throw(CFileException::accessDenied, EISDIR, lpszFileName);
    if (unlink(path.c_str()) != 0) CFileException::ThrowOsError(errno, lpszFileName);
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
    if (lpszOldName == nullptr || *lpszOldName == '\0' || lpszNewName == nullptr ||
        *lpszNewName == '\0')
        CFileException::Throw(CFileException::badPath, -1, lpszOldName);
    std::string from = disk_path(lpszOldName), to = disk_path(lpszNewName);
    // Like the original platform, an existing target is not replaced.
    struct stat st;
    // lstat does not follow links, so even a link whose target is missing counts as an existing
    // name. The check is needed because rename itself would replace the target silently.
    if (lstat(to.c_str(), &st) == 0)
        CFileException::Throw(CFileException::accessDenied, EEXIST, lpszOldName);
    if (rename(from.c_str(), to.c_str()) != 0) CFileException::ThrowOsError(errno, lpszOldName);
}

CString CFile::GetFileName() const {
    std::string path = m_strFileName.GetString();
    // Accepts both separators, so names written in either style work. A name ending in a separator
    // gives an empty result.
    std::size_t cut = path.find_last_of("/\\");
    return CString(cut == std::string::npos ? path.c_str() : path.c_str() + cut + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // Cuts at the last dot, so "a.tar.gz" gives "a.tar". A dot in first place is part of the name,
    // and ".profile" stays whole.
    return dot > 0 ? name.Left(dot) : name;
}
