// Loading shared libraries by the names the product gives them.
//
// One name rule for the whole process: "X.dll" (or plain "X") is the file "libX.so", a name
// that already ends in ".so" is taken as it is. The file is looked for only in the program
// folder and then in the plug-in folder. A name that holds a path ('/' or '\') or ".." is
// refused, so a module name that comes from a server or a file never reaches an arbitrary path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/last_error.h"
#include "platform/win_types.h"

// Callers cast it to the real function type; `void (*)()` is the one pointer type that casts to
// any other function pointer without a warning.
using FARPROC = void (*)();

// The reasons a module's entry function is called with.
constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD ERROR_DLL_INIT_FAILED = 1114;

// A module's entry function: called with the module's own handle and DLL_PROCESS_ATTACH when
// LoadLibrary loads it (FALSE fails the load) and with DLL_PROCESS_DETACH before its last
// FreeLibrary unloads it (the answer is ignored). A module names it with a
// tarvex::ModuleEntryRegistration (below).
using ModuleEntryFn = BOOL (*)(HINSTANCE module, DWORD reason, LPVOID reserved);

// Loads (or counts one more use of) a module. NULL with the last error set: ERROR_INVALID_NAME
// for a refused name, ERROR_MOD_NOT_FOUND when no such file is in either folder or it cannot be
// loaded (tarvex::last_load_error tells why), ERROR_DLL_INIT_FAILED when the module's entry
// function refused the load (the module is unloaded again).
//
// Loads, unloads and entry functions are serialised by one process-wide loader lock that the
// same thread may take again: an entry function may load and free other modules.
HMODULE LoadLibraryA(LPCSTR name);
inline HMODULE LoadLibrary(LPCSTR name) { return LoadLibraryA(name); }

// Drops one use; the module is unloaded after its last, once its entry function has been told.
// FALSE for an unknown handle.
BOOL FreeLibrary(HMODULE module);

// The address of an exported function or variable; NULL with ERROR_PROC_NOT_FOUND.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// The handle of a module that is already loaded (no use is counted), NULL for the program.
HMODULE GetModuleHandleA(LPCSTR name);
inline HMODULE GetModuleHandle(LPCSTR name) { return GetModuleHandleA(name); }

// Full path of a loaded module, NULL for the program itself. The path is copied truncated to
// size - 1 characters plus NUL; the result is the number of characters copied without NUL, or
// `size` with ERROR_INSUFFICIENT_BUFFER when the path did not fit; 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
inline DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
    return GetModuleFileNameA(module, buffer, size);
}

namespace tarvex {

// The file name a module name maps to ("Cipherpad.dll" -> "libCipherpad.so"); empty for a
// refused name.
std::string module_file_name(std::string_view name);

// The plug-in folder: set_plugin_folder's, else "plugins" in the program folder.
std::string plugin_folder();
void set_plugin_folder(std::string_view folder);

// Why the calling thread's last LoadLibrary failed, for logs.
std::string last_load_error();

// How many modules have been unloaded so far: each last FreeLibrary and each load that an entry
// function refused. It grows once the module is out of the table (GetModuleFileName and
// GetModuleHandle no longer know its handle) and before the call returns. Whatever a caller keeps
// per module handle (a resolved file name...) is stale once this has changed: the handle may
// name nothing now, or later another module. Safe from any thread.
std::uint64_t module_unloads();

// Names the entry function of the module that holds this (static) object: a module defines
//   static tarvex::ModuleEntryRegistration entry(&MyEntry, &entry);
// `anchor` is any address inside the module. Modules loaded otherwise than through LoadLibrary
// (the program, libraries linked at build time) are never called.
class ModuleEntryRegistration {
public:
    ModuleEntryRegistration(ModuleEntryFn entry, const void* anchor);
    ~ModuleEntryRegistration();
    ModuleEntryRegistration(const ModuleEntryRegistration&) = delete;
    ModuleEntryRegistration& operator=(const ModuleEntryRegistration&) = delete;

private:
    ModuleEntryFn m_entry;
};

}  // namespace tarvex
