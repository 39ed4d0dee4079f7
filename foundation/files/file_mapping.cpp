#include "foundation/files/file_mapping.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/values/exception.h"
#include "platform/paths.h"

namespace vorn {

namespace {

bool SameObject(int fd, const std::string& sharedName) {
    struct stat byFd {
    }, byName{};
    if (::fstat(fd, &byFd) != 0) return false;
    if (::stat(("/dev/shm" + sharedName).c_str(), &byName) != 0) return false;
    return byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

std::uint64_t SizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

}  // namespace

std::int64_t FileMapping::GetAllocationGranularity() {
    static const std::int64_t granularity = ::sysconf(_SC_PAGESIZE);
    return granularity;
}

std::string FileMapping::SharedObjectName(const std::string& name) {
    // One flat name per mapping name; separators (as in "Local\name") become '_'.
    std::string out = "/tarvex.";
    for (char c : name) out.push_back(c == '/' || c == '\\' ? '_' : c);
    return out;
}

FileMapping::FileMapping() = default;

FileMapping::FileMapping(std::string name) : m_name(std::move(name)) {}

FileMapping::FileMapping(std::string path, std::string name)
    : m_path(std::move(path)), m_name(std::move(name)) {}

FileMapping::~FileMapping() {
    Close();
    for (const auto& [start, length] : m_views) ::munmap(start, length);
    m_views.clear();
}

bool FileMapping::Fail(int error) {
    Close();
    m_error = error;
    return false;
}

void FileMapping::Close() {
    if (m_mapFd >= 0) {
        if (!m_sharedName.empty()) {
            // Every holder keeps a shared lock; whoever can take it exclusively is the last one
            // and removes the name, unless the name has meanwhile been given to a new object.
            if (::flock(m_mapFd, LOCK_EX | LOCK_NB) == 0 && SameObject(m_mapFd, m_sharedName)) {
                ::shm_unlink(m_sharedName.c_str());
            }
        }
        ::close(m_mapFd);
        m_mapFd = -1;
    }
    if (m_fileFd >= 0) {
        ::close(m_fileFd);
        m_fileFd = -1;
    }
    m_sharedName.clear();
    m_path.clear();
    m_name.clear();
    m_error = kErrorNone;
    m_alreadyExisted = false;
    m_readOnly = false;
    m_size = 0;
}

// Opens (and, when allowed, creates) the shared-memory object of m_name and takes its shared
// holder lock. The name check after locking catches an object whose last holder removed the
// name between our open and our lock.
bool FileMapping::OpenSharedObject(bool mayCreate, bool readOnly, std::uint64_t size,
                                   bool* created) {
    const std::string shared = SharedObjectName(m_name);
    *created = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = -1;
        if (mayCreate) {
            fd = ::shm_open(shared.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::flock(fd, LOCK_SH);
                ::fchmod(fd, 0600);
                if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
                    ::shm_unlink(shared.c_str());
                    ::close(fd);
                    return false;
                }
                *created = true;
                m_mapFd = fd;
                m_sharedName = shared;
                return true;
            }
            if (errno != EEXIST) return false;
        }
        fd = ::shm_open(shared.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == ENOENT && mayCreate) continue;  // removed meanwhile: create it anew
            return false;
        }
        ::flock(fd, LOCK_SH);
        if (!SameObject(fd, shared)) {
            ::close(fd);
            if (!mayCreate) return false;
            continue;
        }
        m_mapFd = fd;
        m_sharedName = shared;
        return true;
    }
    return false;
}

bool FileMapping::Create(DWORD sizeLow, DWORD sizeHigh, int flags) {
    if (m_mapFd >= 0) {
        m_error = kErrorAlreadyCreated;
        return false;
    }
    if (m_fileFd >= 0) {
        m_error = kErrorFailed;
        return false;
    }
    const bool readOnly = (flags & kReadOnly) != 0;
    const std::uint64_t size = (static_cast<std::uint64_t>(sizeHigh) << 32) | sizeLow;

    if (flags & kOpenNamed) {
        if (m_name.empty()) {
            m_error = kErrorNoName;
            return false;
        }
        bool created = false;
        if (!OpenSharedObject(false, readOnly, 0, &created)) {
            m_error = kErrorFailed;
            return false;
        }
        m_readOnly = readOnly;
        m_size = SizeOf(m_mapFd);
        return true;
    }

    if (!m_path.empty()) {
        const std::string native = tarvex::native_path(m_path);
        const int access = readOnly ? O_RDONLY : O_RDWR;
        const int creation = (flags & kCreateAlways) ? (O_CREAT | O_TRUNC) : 0;
        struct stat st {};
        const bool isFolder = ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        m_fileFd = isFolder ? -1 : ::open(native.c_str(), access | creation | O_CLOEXEC, 0666);
        if (m_fileFd < 0) {
            if (!(flags & kCreateIfMissing)) return Fail(kErrorOpenFile);
            m_fileFd = ::open(native.c_str(), access | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fileFd < 0) return Fail(kErrorCreateFile);
            if (::ftruncate(m_fileFd, static_cast<off_t>(size)) != 0) return Fail(kErrorFileSize);
        }
        const std::uint64_t fileSize = SizeOf(m_fileFd);
        const std::uint64_t mapSize = size == 0 ? fileSize : size;
        // An empty mapping cannot exist; a writable mapping longer than its file grows the file.
        if (mapSize == 0) return Fail(kErrorFailed);
        if (mapSize > fileSize &&
            (readOnly || ::ftruncate(m_fileFd, static_cast<off_t>(mapSize)) != 0))
            return Fail(kErrorFailed);
        m_mapFd = ::fcntl(m_fileFd, F_DUPFD_CLOEXEC, 0);
        if (m_mapFd < 0) return Fail(kErrorFailed);
        m_readOnly = readOnly;
        m_size = mapSize;
        return true;
    }

    // Memory only.
    if (size == 0) return Fail(kErrorFailed);
    if (m_name.empty()) {
        m_mapFd = ::memfd_create("vorn-mapping", MFD_CLOEXEC);
        if (m_mapFd < 0 || ::ftruncate(m_mapFd, static_cast<off_t>(size)) != 0)
            return Fail(kErrorFailed);
        m_size = size;
        m_readOnly = readOnly;
        return true;
    }
    bool created = false;
    if (!OpenSharedObject(true, readOnly, size, &created)) return Fail(kErrorFailed);
    m_alreadyExisted = !created;
    if (m_alreadyExisted && (flags & kMustBeNew)) return Fail(kErrorExists);
    if (!m_alreadyExisted && (flags & kMustExist)) return Fail(kErrorNotExists);
    m_readOnly = readOnly;
    m_size = SizeOf(m_mapFd);
    return true;
}

void* FileMapping::MapRange(std::uint64_t start, std::uint64_t length, int access) {
    const bool write = (access & (kMapWrite | kMapAllAccess)) != 0;
    if ((write && m_readOnly) || length == 0 || start > m_size || length > m_size - start)
        return nullptr;
    const int prot = write ? (PROT_READ | PROT_WRITE) : PROT_READ;
    void* p = ::mmap(nullptr, static_cast<std::size_t>(length), prot, MAP_SHARED, m_mapFd,
                     static_cast<off_t>(start));
    if (p == MAP_FAILED) return nullptr;
    m_views[p] = static_cast<std::size_t>(length);
    return p;
}

void* FileMapping::MapView(int access) {
    if (m_mapFd < 0) {
        m_error = kErrorNoMapping;
        return nullptr;
    }
    return MapRange(0, m_size, access);
}

void* FileMapping::MapViewAt(std::int64_t offset, DWORD length, std::int64_t* delta, int access) {
    if (m_mapFd < 0) {
        m_error = kErrorNoMapping;
        return nullptr;
    }
    if (offset < 0) return nullptr;
    const std::int64_t granularity = GetAllocationGranularity();
    const std::int64_t shift = offset % granularity;
    const std::uint64_t start = static_cast<std::uint64_t>(offset - shift);
    const std::uint64_t span =
        length == 0 ? (m_size > start ? m_size - start : 0)
                    : static_cast<std::uint64_t>(length) + static_cast<std::uint64_t>(shift);
    void* p = MapRange(start, span, access);
    if (p != nullptr && delta != nullptr) *delta = shift;
    return p;
}

bool FileMapping::UnmapView(void* start) {
    auto it = m_views.find(start);
    if (it == m_views.end()) return false;
    const bool ok = ::munmap(it->first, it->second) == 0;
    m_views.erase(it);
    return ok;
}

bool FileMapping::FlushView(void* start, std::size_t count) {
    // The view that holds start; flushing begins at the page of start.
    auto it = m_views.upper_bound(start);
    if (it == m_views.begin()) return false;
    --it;
    auto* base = static_cast<char*>(it->first);
    auto* at = static_cast<char*>(start);
    if (at >= base + it->second) return false;
    const std::size_t pageShift =
        static_cast<std::size_t>(at - base) % static_cast<std::size_t>(GetAllocationGranularity());
    char* from = at - pageShift;
    std::size_t length =
        count == 0 ? it->second - static_cast<std::size_t>(from - base) : count + pageShift;
    if (from + length > base + it->second)
        length = it->second - static_cast<std::size_t>(from - base);
    return ::msync(from, length, MS_SYNC) == 0;
}

void* FileMapping::OpenNamed(std::string name, DWORD size) {
    m_name = std::move(name);
    m_path.clear();
    // The flags callers pass for a memory-only mapping: open it when it exists, else make it.
    if (!Create(size, 0, 0x028)) return nullptr;
    return MapView(kMapAllAccess);
}

// ---- FileMappingView ----

FileMappingView::FileMappingView(FileMapping* owner, bool mapNow, int access) : m_owner(owner) {
    if (mapNow && owner != nullptr) m_start = owner->MapView(access);
}

FileMappingView::FileMappingView(FileMapping* owner, std::int64_t offset, DWORD length, int access)
    : m_owner(owner) {
    if (owner != nullptr) m_start = owner->MapViewAt(offset, length, &m_delta, access);
}

FileMappingView::~FileMappingView() { Unmap(); }

void FileMappingView::Unmap() {
    if (m_owner != nullptr && m_start != nullptr) m_owner->UnmapView(m_start);
    m_start = nullptr;
    m_delta = 0;
    m_owner = nullptr;
}

bool FileMappingView::MapRange(std::int64_t offset, DWORD length, int access) {
    FileMapping* owner = m_owner;
    Unmap();
    m_owner = owner;
    if (owner != nullptr) m_start = owner->MapViewAt(offset, length, &m_delta, access);
    return m_start != nullptr;
}

bool FileMappingView::MapAll(int access) {
    FileMapping* owner = m_owner;
    Unmap();
    m_owner = owner;
    if (owner != nullptr) m_start = owner->MapView(access);
    return m_start != nullptr;
}

void* FileMappingView::GetData() const {
    return m_start != nullptr ? static_cast<char*>(m_start) + m_delta : nullptr;
}

void* FileMappingView::GetDataChecked() const { return GetDataChecked(0); }

void* FileMappingView::GetDataChecked(std::size_t offset) const {
    if (m_start == nullptr) throw exception("Meomory error", "Execption");
    return static_cast<char*>(m_start) + m_delta + offset;
}

}  // namespace vorn
