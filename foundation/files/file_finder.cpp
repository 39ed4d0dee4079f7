#include "foundation/files/file_finder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

#include "foundation/files/file.h"
#include "platform/paths.h"

namespace vorn {

namespace {

// Turns a name pattern into an fnmatch pattern: '*' and '?' keep their meaning, everything else
// is literal, and "*.*" stands for every name.
std::string MatchPattern(const std::string& namePattern) {
    if (namePattern == "*.*") return "*";
    std::string out;
    for (char c : namePattern) {
        if (c == '[' || c == ']') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

// The creation time where the file system keeps one, else the last status change.
std::int64_t BirthTime(const std::string& path, const struct stat& st) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) == 0 &&
        (sx.stx_mask & STATX_BTIME))
        return sx.stx_btime.tv_sec;
    return st.st_ctim.tv_sec;
}

}  // namespace

bool FileFinder::FindFirst(std::string pattern) {
    Close();
    const auto cut = pattern.find_last_of("\\/");
    const std::string folder =
        cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    const std::string namePattern = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    if (namePattern.empty()) return false;
    const std::string nativeFolder =
        folder.empty() ? std::string("./") : tarvex::native_path(folder);
    const std::string matcher = MatchPattern(namePattern);

    DIR* dir = ::opendir(nativeFolder.c_str());
    if (dir == nullptr) return false;
    std::vector<Entry> found;
    while (const dirent* d = ::readdir(dir)) {
        if (::fnmatch(matcher.c_str(), d->d_name, 0) != 0) continue;
        Entry entry;
        entry.name = d->d_name;
        const std::string full =
            nativeFolder + (nativeFolder.back() == '/' ? "" : "/") + entry.name;
        struct stat st {};
        // A symbolic link is an entry of its own: never followed, so a tree walk stays inside.
        if (::lstat(full.c_str(), &st) != 0) continue;
        bool exists = false;
        entry.attributes =
            S_ISLNK(st.st_mode) ? kFileAttributeNormal : GetPathAttributes(full, &exists);
        if (entry.name == "." || entry.name == "..") entry.attributes = kFileAttributeDirectory;
        entry.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::uint64_t>(st.st_size);
        entry.lastAccess = st.st_atim.tv_sec;
        entry.lastWrite = st.st_mtim.tv_sec;
        entry.creation = BirthTime(full, st);
        found.push_back(std::move(entry));
    }
    ::closedir(dir);
    if (found.empty()) return false;
    std::sort(found.begin(), found.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    m_entries = std::move(found);
    m_index = 0;
    m_open = true;
    m_pattern = pattern;
    return true;
}

bool FileFinder::FindNext() {
    if (!m_open || m_index + 1 >= m_entries.size()) return false;
    ++m_index;
    return true;
}

void FileFinder::Close() {
    m_open = false;
    m_entries.clear();
    m_index = 0;
}

const FileFinder::Entry* FileFinder::Current() const {
    return m_index < m_entries.size() ? &m_entries[m_index] : nullptr;
}

std::string FileFinder::GetFileName() const {
    const Entry* e = Current();
    return e ? e->name : std::string();
}

bool FileFinder::IsDots() const {
    const Entry* e = Current();
    return e && (e->name == "." || e->name == "..");
}

std::string FileFinder::GetFileTitle() const {
    const std::string name = GetFileName();
    if (IsDirectory() || IsDots()) return name;
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

std::string FileFinder::GetFileExt() const {
    const std::string name = GetFileName();
    const auto dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return std::string();
    return name.substr(dot + 1);
}

std::string FileFinder::GetFilePath() const {
    const auto cut = m_pattern.find_last_of("\\/");
    if (cut == std::string::npos) return GetFileName();
    return m_pattern.substr(0, cut + 1) + GetFileName();
}

DWORD FileFinder::GetAttributes() const {
    const Entry* e = Current();
    return e ? e->attributes : 0;
}

DWORD FileFinder::GetFileSize(DWORD* high) const {
    const Entry* e = Current();
    const std::uint64_t size = e ? e->size : 0;
    if (high) *high = static_cast<DWORD>(size >> 32);
    return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

TimeFace FileFinder::GetCreationTime() const {
    const Entry* e = Current();
    return TimeFace(e ? e->creation : 0);
}

TimeFace FileFinder::GetLastAccessTime() const {
    const Entry* e = Current();
    return TimeFace(e ? e->lastAccess : 0);
}

TimeFace FileFinder::GetLastWriteTime() const {
    const Entry* e = Current();
    return TimeFace(e ? e->lastWrite : 0);
}

}  // namespace vorn
