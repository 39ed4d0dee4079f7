// The program folder, file-path spelling and the few folder calls the product makes.
//
// The product writes paths with '\' (a folder text ends in '\', names are joined to it); on
// disk they are native. Every platform call that takes a file path accepts either spelling and
// passes it through tarvex::native_path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/handles.h"
#include "platform/win_types.h"

namespace tarvex {

// Turns '\' into '/' and folds runs of separators into one ("a\\b\" -> "a/b/"). A trailing
// separator is kept: the product uses it to mark folder texts.
std::string native_path(std::string_view path);

// The folder of the running program without a trailing separator, taken from /proc/self/exe
// (read once per process)
// unless set_program_folder overrides it.
std::string program_folder();
// The full path of the running program (in the overridden folder, when one is set).
std::string program_file();
// Makes `folder` the program folder (for tests and relocated installs); empty restores the
// folder of the executable.
void set_program_folder(std::string_view folder);
// How many times set_program_folder has been called. It grows after the new folder is in place,
// so a caller that reads it before asking for the folder and keeps what it built from the folder
// (a log file's path...) knows that is stale once this has changed. Safe from any thread.
std::uint64_t program_folder_changes();

// `folder` + '/' + `name`, with exactly one separator between them.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace tarvex

// The temporary folder ($TMPDIR, else /tmp) with a trailing '/'. Returns its length without
// NUL; when `size` is too small, nothing is copied and the size needed including NUL returns.
DWORD GetTempPathA(DWORD size, LPSTR buffer);
inline DWORD GetTempPath(DWORD size, LPSTR buffer) { return GetTempPathA(size, buffer); }

// Creates one folder; its parent must exist. FALSE with ERROR_ALREADY_EXISTS or
// ERROR_PATH_NOT_FOUND as the system would.
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES attributes);
inline BOOL CreateDirectory(LPCSTR path, LPSECURITY_ATTRIBUTES attributes) {
    return CreateDirectoryA(path, attributes);
}

// The current folder, without trailing separator. Same size rules as GetTempPathA.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
inline DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
    return GetCurrentDirectoryA(size, buffer);
}
BOOL SetCurrentDirectoryA(LPCSTR path);
inline BOOL SetCurrentDirectory(LPCSTR path) { return SetCurrentDirectoryA(path); }
