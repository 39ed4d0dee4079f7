// Loading shared libraries by the names the product gives them.
//
// One name rule for the whole process: "X.dll" (or plain "X") is the file "libX.so", a name
// that already ends in ".so" is taken as it is. The file is looked for only in the program
// folder and then in the plug-in folder. A name that holds a path ('/' or '\') or ".." is
// refused, so a module name that comes from a server or a file never reaches an arbitrary path.
#pragma once

#include <string>
#include <string_view>

#include "platform/last_error.h"
#include "platform/win_types.h"

// Callers cast it to the real function type; `void (*)()` is the one pointer type that casts to
// any other function pointer without a warning.
using FARPROC = void (*)();

// Loads (or counts one more use of) a module. NULL with the last error set: ERROR_INVALID_NAME
// for a refused name, ERROR_MOD_NOT_FOUND when no such file is in either folder or it cannot be
// loaded (tarvex::last_load_error tells why).
HMODULE LoadLibraryA(LPCSTR name);
inline HMODULE LoadLibrary(LPCSTR name) { return LoadLibraryA(name); }

// Drops one use; the module is unloaded after its last. FALSE for an unknown handle.
BOOL FreeLibrary(HMODULE module);

// The address of an exported function or variable; NULL with ERROR_PROC_NOT_FOUND.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// The handle of a module that is already loaded (no use is counted), NULL for the program.
HMODULE GetModuleHandleA(LPCSTR name);
inline HMODULE GetModuleHandle(LPCSTR name) { return GetModuleHandleA(name); }

namespace tarvex {

// The file name a module name maps to ("Cipherpad.dll" -> "libCipherpad.so"); empty for a
// refused name.
std::string module_file_name(std::string_view name);

// The plug-in folder: set_plugin_folder's, else "plugins" in the program folder.
std::string plugin_folder();
void set_plugin_folder(std::string_view folder);

// Why the calling thread's last LoadLibrary failed, for logs.
std::string last_load_error();

}  // namespace tarvex
