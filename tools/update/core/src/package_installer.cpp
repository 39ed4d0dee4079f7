/*
 * Extracts a package and puts its files over the program folder one by one. Unpack goes through
 * the archive twice, first to check all entries and then to write them. Install walks the unpacked
 * tree with a stack of its own; each file passes MakeTargetFolders and InstallFile, which copies
 * with WriteBeside, swaps with Rename and falls back on MoveAside. Errors travel as errno values,
 * so they are saved before any cleanup call. A failed file does not end the walk, but a false from
 * m_bKeepGoing does.
 */
#include "update/package_installer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "outside_zip/zip_archive.h"

namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names in a folder but "." and "..", sorted so that an install runs in one order.
bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = opendir(folder.c_str());
    // errno from opendir is left as it is, because Install reports it.
    if (dir == nullptr) return false;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

// Makes each missing level of `relative` below the program folder; a level that exists must be
// a real folder, never a link that could lead elsewhere.
bool MakeTargetFolders(const std::string& programFolder, const std::string& relative, int& error) {
    std::string path = programFolder;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        path = JoinPath(path, relative.substr(start, slash - start));
        start = slash + 1;
        struct stat info {};
        // lstat looks at the link itself, so a link to a folder is not S_ISDIR and ends in
        // ENOTDIR.
        if (lstat(path.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                error = ENOTDIR;
                return false;
            }
            continue;
        }
        if (errno != ENOENT || (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)) {
            error = errno;
            return false;
        }
    }
    return true;
}

// Copies `source` into a new file beside `target` and gives its name; false with errno.
bool WriteBeside(const std::string& source, const std::string& target, std::string& temporary) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = JoinPath(folder, "." + name + ".new-XXXXXX");
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat info {};
    if (fstat(in, &info) != 0) {
        const int saved = errno;
        close(in);
        errno = saved;
        return false;
    }
    // Replaces the X's in place, so from here on `pattern` holds the real name of the new file.
    const int out = mkostemp(pattern.data(), O_CLOEXEC);
    if (out < 0) {
        const int saved = errno;
        close(in);
        errno = saved;
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            // write may take fewer bytes than asked, so the loop goes on from `done` until the
            // whole block is out.
            const ssize_t w = write(out, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0)
                ok = false;
            else
                done += w;
        }
        if (!ok) break;
    }
    // mkostemp creates the file for its owner alone, so the source's mode is set here. The mask
    // drops the set-id and sticky bits.
    if (ok && fchmod(out, info.st_mode & 0777) != 0) ok = false;
    // Flushed before the caller renames it, so that after a crash the target's name does not lead
    // to data that never reached the disk.
    if (ok && fsync(out) != 0) ok = false;
    // close and unlink below may change errno, which the caller reads.
    const int saved = errno;
    if (close(out) != 0 && ok) ok = false;
    close(in);
    if (!ok) {
        unlink(pattern.c_str());
        errno = saved;
        return false;
    }
    temporary = pattern;
    return true;
}

}  // namespace

// Nothing is written until each entry has passed the first loop, so a bad last entry still leaves
// the folder untouched. A failure in the second loop leaves the entries extracted so far.
bool CPackageInstaller::Unpack(const std::string& archivePath, const std::string& folder) {
    CZipArchive zip;
    try {
        zip.Open(archivePath.c_str(), CZipArchive::zipOpenReadOnly);
    } catch (const CZipException&) {
        return false;
    }
    const int count = zip.GetCount();
    if (count > m_limits.maxEntries) return false;
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        if (!CZipArchive::IsSafeEntryName(zip.GetEntryName(i))) return false;
        if (zip.IsDirectory(i)) continue;
        if (!zip.IsRegularFile(i)) return false;
        const std::uint64_t size = zip.GetEntrySize(i);
        // Compared with what is left of the limit, so the sum cannot overflow. With a limit of 100
        // and 70 already counted, an entry of 40 is more than the remaining 30 and is refused.
        if (size > static_cast<std::uint64_t>(m_limits.maxUnpackedBytes - total)) return false;
        total += static_cast<std::int64_t>(size);
    }
    for (int i = 0; i < count; ++i) {
        std::string entry = zip.GetEntryName(i);
        // Brings both separators to one form for the comparison and for the chmod path below.
        std::replace(entry.begin(), entry.end(), '\\', '/');
        // An entry of the package's own name would overwrite the archive while it is read; it
        // is never installed anyway.
        if (entry == "update.zip") continue;
        if (!zip.ExtractFile(i, folder.c_str())) return false;
        // Programs stay executable; nothing becomes set-id or writable by others.
        const unsigned permissions = zip.GetUnixPermissions(i) & 0755u;
        // With no permission bits left after the mask, the file keeps the mode it was extracted
        // with.
        if (permissions == 0 || zip.IsDirectory(i)) continue;
        // The owner can always read and write the result, which Install needs for its copy: 0555
        // becomes 0555 | 0600 = 0755.
        if (chmod(JoinPath(folder, entry).c_str(), permissions | 0600u) != 0) return false;
    }
    return true;
}

int CPackageInstaller::Rename(const std::string& from, const std::string& to) {
    if (m_rename) return m_rename(from, to);
    return std::rename(from.c_str(), to.c_str());
}

// Frees the target's name by renaming the file there to the first slot that works, so "app"
// normally becomes "app_1". A slot whose old file cannot be removed is passed over.
bool CPackageInstaller::MoveAside(const std::string& target) {
    for (int i = 1; i <= 4; ++i) {
        const std::string aside = target + "_" + std::to_string(i);
        if (unlink(aside.c_str()) != 0 && errno != ENOENT) continue;
        if (Rename(target, aside) == 0) return true;
    }
    return false;
}

bool CPackageInstaller::InstallFile(const std::string& source, const std::string& target,
                                    int& error) {
    struct stat info {};
    // A folder in the file's place must be refused here. Otherwise the rename would fail and
    // MoveAside would push the whole folder away.
    if (lstat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = EISDIR;
        return false;
    }
    std::string temporary;
    if (!WriteBeside(source, target, temporary)) {
        error = errno;
        return false;
    }
    if (Rename(temporary, target) == 0) return true;
    error = errno;
    if (MoveAside(target) && Rename(temporary, target) == 0) return true;
    // The error of the last failed step replaces that of the first rename.
    if (errno != 0) error = errno;
    unlink(temporary.c_str());
    return false;
}

bool CPackageInstaller::Install(const std::string& sourceFolder, const std::string& programFolder,
                                std::vector<InstallFailure>& failures) {
    failures.clear();
    bool stopped = false;
    // Depth first over (source folder, path below the program folder).
    std::vector<std::pair<std::string, std::string>> folders = {{sourceFolder, ""}};
    while (!folders.empty() && !stopped) {
        // These are copies, not references, because pop_back destroys the element.
        auto [folder, relative] = folders.back();
        folders.pop_back();
        // Folders of the package are made even when they hold no file.
        int folderError = 0;
        // If the folder cannot be made, its whole subtree is skipped and counts as one failure.
        if (!relative.empty() && !MakeTargetFolders(programFolder, relative, folderError)) {
            failures.push_back({folder, folderError});
            continue;
        }
        std::vector<std::string> names;
        if (!ListFolder(folder, names)) {
            failures.push_back({folder, errno});
            continue;
        }
        std::vector<std::pair<std::string, std::string>> below;
        for (const std::string& name : names) {
            const std::string source = JoinPath(folder, name);
            const std::string targetRelative = relative.empty() ? name : relative + "/" + name;
            struct stat info {};
            if (lstat(source.c_str(), &info) != 0) {
                failures.push_back({source, errno});
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                below.emplace_back(source, targetRelative);
                continue;
            }
            // Links and devices are passed over without being counted as failures. The archive
            // itself lies in the folder being walked, so its name has to be left out.
            if (!S_ISREG(info.st_mode) || name == "update.zip") continue;
            // Asked between files, so a file already begun is finished before the install stops.
            if (m_bKeepGoing && !m_bKeepGoing()) {
                stopped = true;
                break;
            }
            int error = 0;
            // The levels are checked again for each file, since one may have changed after the
            // folder was entered.
            if (!MakeTargetFolders(programFolder, relative, error) ||
                !InstallFile(source, JoinPath(programFolder, targetRelative), error))
                failures.push_back({source, error});
        }
        // Pushed in reverse so that the first name is on top of the stack: for "a" and "b" the
        // order pushed is b, a, and "a" is walked next.
        folders.insert(folders.end(), below.rbegin(), below.rend());
    }
    // A stopped install is not complete, even with an empty failure list.
    return failures.empty() && !stopped;
}
