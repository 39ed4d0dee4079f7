#include "console/common/private_temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/paths.h"

namespace {

constexpr mode_t kPrivateMode = 0700;

// Closes a descriptor when it goes.
class FolderDescriptor {
public:
    explicit FolderDescriptor(int fd) : m_fd(fd) {}
    ~FolderDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderDescriptor(const FolderDescriptor&) = delete;
    FolderDescriptor& operator=(const FolderDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Checks the folder at `path` through a descriptor opened without following a link, so what is
// checked is what stands there, not what a link names.
PrivateFolderStatus CheckFolder(const std::string& path) {
    FolderDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0)
        return errno == ENOENT ? PrivateFolderStatus::kCannotMake
                               : PrivateFolderStatus::kNotAFolder;
    struct stat seen {};
    if (::fstat(folder.Get(), &seen) != 0 || !S_ISDIR(seen.st_mode))
        return PrivateFolderStatus::kNotAFolder;
    if (seen.st_uid != ::geteuid()) return PrivateFolderStatus::kOtherOwner;
    if ((seen.st_mode & 077) != 0) return PrivateFolderStatus::kOpenToOthers;
    // Ours and closed to everybody else: nobody else can have written in it, so missing owner
    // bits (a umask at its making) are only put back.
    if ((seen.st_mode & 0777) != kPrivateMode && ::fchmod(folder.Get(), kPrivateMode) != 0)
        return PrivateFolderStatus::kCannotMake;
    return PrivateFolderStatus::kReady;
}

}  // namespace

PrivateFolderStatus OpenPrivateFolder(const std::string& parent, std::string& path) {
    std::string folder = tarvex::native_path(parent);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty()) return PrivateFolderStatus::kCannotMake;
    const std::string candidate =
        tarvex::join_path(folder, "tarvex-" + std::to_string(::geteuid()));
    // mkdir never follows a link at the last component: a planted link makes it fail with
    // EEXIST, and the check below refuses it. The umask may take bits away, never add any.
    if (::mkdir(candidate.c_str(), kPrivateMode) != 0 && errno != EEXIST)
        return PrivateFolderStatus::kCannotMake;
    const PrivateFolderStatus status = CheckFolder(candidate);
    if (status == PrivateFolderStatus::kReady) path = candidate;
    return status;
}

std::string GetPrivateTempFolder() {
    char temp[4096] = {};
    const DWORD length = ::GetTempPathA(sizeof temp, temp);
    if (length == 0 || length >= sizeof temp) return {};
    std::string path;
    if (OpenPrivateFolder(std::string(temp, length), path) != PrivateFolderStatus::kReady)
        return {};
    return path + "/";
}

const char* DescribePrivateFolderStatus(PrivateFolderStatus status) {
    switch (status) {
        case PrivateFolderStatus::kReady:
            return "ready";
        case PrivateFolderStatus::kCannotMake:
            return "cannot be made";
        case PrivateFolderStatus::kNotAFolder:
            return "something else stands in its place";
        case PrivateFolderStatus::kOtherOwner:
            return "another user owns it";
        case PrivateFolderStatus::kOpenToOthers:
            return "others may use it";
    }
    return "unknown";
}
