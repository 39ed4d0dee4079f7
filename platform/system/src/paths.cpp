/*
 * Turns Windows-style paths into native ones and answers where the program, its temporary folder
 * and its current folder are. The program folder comes from the running executable's link unless
 * set_program_folder has put an override in its place, which program_file follows as well. The
 * override is shared by all threads under one mutex, and a counter tells callers that it has been
 * set again.
 */
#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/last_error.h"
#include "text_out.h"

namespace tarvex {
namespace {

std::mutex& folder_mutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Use the reference only while folder_mutex() is held; an empty string means no override.
std::string& folder_override() {
    static std::string* s = new std::string;
    return *s;
}
std::atomic<std::uint64_t> g_folder_changes{0};

// The running program's file does not change while it runs: read once (the program folder is
// asked for on hot paths, such as a log line per notice).
std::string executable_path() {
    static const std::string* path = [] {
        char buffer[PATH_MAX + 1];
        // readlink() writes no terminator, so the string is built from the returned length.
        ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
        return new std::string(n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string());
    }();
    return *path;
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

// C:\dir\\file becomes C:/dir/file: separators are unified and runs of them collapse, but a drive
// letter stays.
std::string native_path(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out.push_back(c);
    }
    return out;
}

// "a" with "b" and "a/" with "/b" both give "a/b". An empty folder adds no slash in front of the
// name, and "a" with an empty name gives "a/".
std::string join_path(std::string_view folder, std::string_view name) {
    std::string out = native_path(folder);
    std::string tail = native_path(name);
    if (!out.empty() && out.back() != '/' && !(tail.size() && tail.front() == '/'))
        out.push_back('/');
    if (!out.empty() && out.back() == '/' && !tail.empty() && tail.front() == '/') tail.erase(0, 1);
    return out + tail;
}

std::string program_folder() {
    {
        std::lock_guard<std::mutex> lock(folder_mutex());
        if (!folder_override().empty()) return folder_override();
    }
    return folder_of(executable_path());
}

std::string program_file() {
    std::string exe = executable_path();
    {
        std::lock_guard<std::mutex> lock(folder_mutex());
        if (!folder_override().empty()) {
            size_t slash = exe.rfind('/');
            return join_path(folder_override(),
                             slash == std::string::npos ? exe : exe.substr(slash + 1));
        }
    }
    return exe;
}

void set_program_folder(std::string_view folder) {
    // An empty folder removes the override.
    std::string native = native_path(folder);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    std::lock_guard<std::mutex> lock(folder_mutex());
    folder_override() = native;
    // Rises on each call, even when the folder is the same as before.
    g_folder_changes.fetch_add(1);
}

std::uint64_t program_folder_changes() { return g_folder_changes.load(); }

}  // namespace tarvex

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
    const char* env = std::getenv("TMPDIR");
    std::string folder = tarvex::native_path(env && *env ? env : "/tmp");
    // folder has at least one character here, because an empty TMPDIR falls back to "/tmp".
    if (folder.back() != '/') folder.push_back('/');
    return tarvex::detail::copy_out_or_size(folder, size, buffer);
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
    if (path == nullptr || *path == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    std::string native = tarvex::native_path(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    if (mkdir(native.c_str(), 0777) == 0) return TRUE;
    int err = errno;
    // mkdir() makes one level, so ENOENT means a missing parent folder.
    SetLastError(err == ENOENT ? ERROR_PATH_NOT_FOUND : tarvex::error_from_errno(err));
    return FALSE;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    char cwd[PATH_MAX + 1];
    if (getcwd(cwd, sizeof cwd) == nullptr) {
        SetLastError(tarvex::error_from_errno(errno));
        return 0;
    }
    return tarvex::detail::copy_out_or_size(cwd, size, buffer);
}

// The current folder belongs to the whole process, so this also moves relative paths in other
// threads.
BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (path == nullptr || chdir(tarvex::native_path(path).c_str()) != 0) {
        SetLastError(path ? tarvex::error_from_errno(errno) : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
