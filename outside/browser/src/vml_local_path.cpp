/*
 * Turns an address or a link target into the canonical path of an existing regular file, and
 * returns it only when it lies below a given root. FileInside and LinkedPageInside first reject
 * spellings they do not take, then pass through ExistingFile and last through IsInside; that order
 * matters, because IsInside compares plain text and needs links and ".." resolved. The drawings
 * folder is one process-wide string, read and written under one mutex.
 */
#include "vml_local_path.h"

#include <cctype>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "browser/vml_viewer.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

// `prefix` must be lower case, as only `text` is folded.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// "name:" at the start, the name two characters or more (one letter is not a scheme here).
bool HasScheme(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) ||
                               text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    return i >= 2 && i < text.size() && text[i] == ':' &&
           std::isalpha(static_cast<unsigned char>(text[0]));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Decodes once, left to right: "%2541" becomes "%41", not "A". An escape that is cut short
        // or not hexadecimal, such as "%2" at the end or "%zz", stays as written.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The canonical regular file at `path`, empty when there is none.
std::string ExistingFile(const std::string& path) {
    // "%00" decodes to a NUL, where the system calls would end the name early and open another
    // file than the string says.
    if (path.empty() || path.find('\0') != std::string::npos) return {};
    std::error_code error;
    const fs::path canonical = fs::canonical(fs::path(path), error);
    if (error) return {};
    if (!fs::is_regular_file(canonical, error) || error) return {};
    return canonical.string();
}

// LinkedPageInside passes the canonical name, so a symbolic link "a.htm" to "a.txt" is judged as
// ".txt".
bool IsPageName(const std::string& file) {
    const std::string extension = fs::path(file).extension().string();
    std::string lower;
    for (char c : extension)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == ".htm" || lower == ".html";
}

// A static inside a function is made at first use, so the setting also works when called during
// another file's static initialisation.
std::mutex& DrawingsFolderLock() {
    static std::mutex lock;
    return lock;
}

std::string& DrawingsFolderSetting() {
    static std::string folder;
    return folder;
}

}  // namespace

void SetVmlDrawingsFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(DrawingsFolderLock());
    DrawingsFolderSetting() = folder;
}

namespace vml {

std::string DrawingsFolder() {
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(DrawingsFolderLock());
        folder = DrawingsFolderSetting();
    }
    if (folder.empty()) return folder;
    std::error_code error;
    // Resolved at each call, outside the lock, so the file system never holds up a setter. The
    // weak form accepts a folder that does not exist yet.
    const fs::path canonical = fs::weakly_canonical(fs::path(folder), error);
    return error ? folder : canonical.string();
}

bool IsInside(const std::string& file, const std::string& root) {
    // An empty root contains nothing, so with no folder set every file is refused.
    if (root.empty() || file.size() < root.size() || file.compare(0, root.size(), root) != 0)
        return false;
    // The character after the prefix must be a separator: "/d/export/a" starts with "/d/ex" but is
    // not below it. The last test serves a root such as "/", which ends in the separator itself.
    return file.size() == root.size() || file[root.size()] == '/' || root.back() == '/';
}

std::string FileInside(const std::string& address, const std::string& root) {
    std::string path = address;
    if (StartsWithNoCase(path, "file:")) {
        path = PercentDecoded(path.substr(5));
        // Each branch leaves one leading slash: "//localhost/p" loses 11 characters and "///p"
        // loses 2, both giving "/p". "file:/p" matches none of them and is "/p" already.
        if (path.rfind("//localhost/", 0) == 0)
            path.erase(0, 11);
        else if (path.rfind("///", 0) == 0)
            path.erase(0, 2);
        else if (path.rfind("//", 0) == 0)
            return {};  // a host of its own: another machine
    } else if (HasScheme(path)) {
        return {};
    }
    path = tarvex::native_path(path);
    if (path.empty() || path.front() != '/') return {};
    const std::string file = ExistingFile(path);
    return IsInside(file, root) ? file : std::string();
}

std::string LinkedPageInside(const std::string& target, const std::string& fromFolder,
                             const std::string& root) {
    std::string relative = target.substr(0, target.find('#'));
    if (relative.empty() || HasScheme(relative)) return {};
    relative = tarvex::native_path(relative);
    if (relative.front() == '/') return {};
    // The spelling as written goes first because a file name may itself contain "%20". The first
    // spelling that names a file decides, even when that file is then refused.
    for (const std::string& spelling : {relative, PercentDecoded(relative)}) {
        const std::string file = ExistingFile(tarvex::join_path(fromFolder, spelling));
        if (!file.empty()) return IsInside(file, root) && IsPageName(file) ? file : std::string();
    }
    return {};
}

}  // namespace vml
