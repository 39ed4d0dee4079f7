/*
 * Reads and replaces whole files through POSIX descriptors and creates folder chains, handing
 * failures back as errno values. A replacement goes through a sibling temporary file that is
 * filled, flushed and renamed, in that order, so a failure before the rename leaves the old file
 * in place. The functions share no state and do not call each other, though folder creation
 * recurses on the parent path.
 */
#include "file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/threads.h"

namespace tarvex::detail {

int read_whole_file(const std::string& path, std::string& content) {
    content.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buffer[16384];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close() may change errno. The part read so far stays in
            // content, so a caller must go by the return value.
            int err = errno;
            close(fd);
            return err;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return 0;
}

int replace_file_atomically(const std::string& given_path, const std::string& content) {
    // A link is followed, so the file it names is replaced and the link stays a link.
    std::string path = given_path;
    if (char* real = realpath(given_path.c_str(), nullptr)) {
        path = real;
        free(real);
    }
    mode_t mode = 0666;
    struct stat st;
    bool existed = stat(path.c_str(), &st) == 0;
    if (existed) mode = st.st_mode & 07777;
    // The same folder means the same file system, which rename() needs. The process and thread ids
    // keep concurrent writers off each other's temporary file.
    std::string temp =
        path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(GetCurrentThreadId());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, existed ? mode : 0666);
    if (fd < 0) return errno;
    // open() applied the umask to mode, so the old permission bits are set again here.
    if (existed) fchmod(fd, mode);
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            close(fd);
            unlink(temp.c_str());
            return err;
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return err;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return err;
    }
    // Make the rename itself durable.
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : path.substr(0, slash);
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return 0;
}

int make_folders(const std::string& path) {
    if (path.empty()) return 0;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    // For "/a/b/c" with just "/a" present, the calls descend to "/a", then mkdir() runs for "/a/b"
    // and "/a/b/c" on the way back.
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        int err = make_folders(path.substr(0, slash));
        if (err != 0) return err;
    }
    // Another process may create the folder after the stat() above, so EEXIST is no failure.
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    return 0;
}

}  // namespace tarvex::detail
