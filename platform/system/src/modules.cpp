/*
 * Loads shared objects from the program and plug-in folders behind the Win32 module calls. A name
 * is turned into a file name and looked up in the two folders; a counted record in the module
 * table then gives the handle, and a repeated load just raises the count. While dlopen() runs, a
 * library's ModuleEntryRegistration can put its entry function in a second table, which the first
 * load and the last free consult to call it. The loader lock covers the loading or freeing as a
 * whole, while neither table's mutex is held as an entry function runs.
 */
#include "platform/modules.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "platform/paths.h"
#include "text_out.h"

namespace {

// path is the joined name that find_module gave, which find_by_path compares as text. uses counts
// successful loads not yet freed; the record goes when it would reach zero.
struct Module {
    std::string path;
    void* library = nullptr;
    long uses = 0;
};

struct ModuleTable {
    std::mutex mutex;
    std::map<std::uintptr_t, Module> modules;
    // Grows by 4 and is not wound back, so the first module is 0x20000, the next 0x20004, and
    // neither meets the program's 0x10000. A handle that was freed finds no record.
    std::uintptr_t next = 0x20000;
    std::string plugin_folder;
};

ModuleTable& module_table() {
    static ModuleTable* t = new ModuleTable;
    return *t;
}

// The loader lock: one load or unload (with its entry function) at a time; recursive so that an
// entry function may load and free modules itself. Taken before the table's mutex, never after.
std::recursive_mutex& loader_lock() {
    static auto* m = new std::recursive_mutex;
    return *m;
}

struct EntryRecord {
    ModuleEntryFn entry;
    std::string file;  // the real path of the module that holds it
};

struct EntryTable {
    std::mutex mutex;
    std::vector<EntryRecord> entries;
};

EntryTable& entry_table() {
    static auto* t = new EntryTable;
    return *t;
}

std::string real_path(const std::string& path) {
    char buffer[PATH_MAX];
    return realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// The entry function the module at `path` registered while it was being loaded, or null.
ModuleEntryFn entry_of(const std::string& path) {
    // The registration stored a resolved path too, so a plug-in folder reached through a link
    // still matches.
    std::string real = real_path(path);
    EntryTable& t = entry_table();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const EntryRecord& r : t.entries)
        if (r.file == real) return r.entry;
    return nullptr;
}

// Counts unloads, for tarvex::module_unloads.
std::atomic<std::uint64_t> g_unloads{0};

// The handle that stands for the program itself.
HMODULE program_module() { return reinterpret_cast<HMODULE>(std::uintptr_t{0x10000}); }

// Set by failed loads on this thread and not cleared by a later success, so it is worth reading
// only right after LoadLibraryA fails. Running out of memory leaves it unchanged.
thread_local std::string t_load_error;

// tail must be lower case, since only the characters of s are folded.
bool ends_with_nocase(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char a = s[s.size() - tail.size() + i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != tail[i]) return false;
    }
    return true;
}

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The path a module name resolves to, or empty when no such file is in either folder.
std::string find_module(const std::string& file) {
    // plugin_folder() takes the module table's mutex, which is not recursive, so callers run this
    // before they lock it. The program folder wins when both hold the file.
    std::string in_program = tarvex::join_path(tarvex::program_folder(), file);
    if (is_file(in_program)) return in_program;
    std::string in_plugins = tarvex::join_path(tarvex::plugin_folder(), file);
    if (is_file(in_plugins)) return in_plugins;
    return {};
}

Module* find_by_handle(ModuleTable& t, HMODULE module) {
    auto it = t.modules.find(reinterpret_cast<std::uintptr_t>(module));
    return it == t.modules.end() ? nullptr : &it->second;
}

HMODULE find_by_path(ModuleTable& t, const std::string& path) {
    for (auto& [id, m] : t.modules)
        if (m.path == path) return reinterpret_cast<HMODULE>(id);
    return nullptr;
}

}  // namespace

namespace tarvex {

// Gives a bare file name, or an empty string for a refusal. "Foo.DLL" becomes "libFoo.so",
// "libfoo.so" stays as it is, and ".dll" alone is refused, as are names with a separator, a NUL or
// "..". Just the extension is compared without case; the rest keeps the caller's spelling.
std::string module_file_name(std::string_view name) {
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return {};
    if (ends_with_nocase(name, ".so")) return std::string(name);
    if (ends_with_nocase(name, ".dll")) name.remove_suffix(4);
    if (name.empty()) return {};
    return "lib" + std::string(name) + ".so";
}

std::string plugin_folder() {
    {
        ModuleTable& t = module_table();
        std::lock_guard<std::mutex> lock(t.mutex);
        if (!t.plugin_folder.empty()) return t.plugin_folder;
    }
    return join_path(program_folder(), "plugins");
}

// An empty folder brings back the default, "plugins" under the program folder.
void set_plugin_folder(std::string_view folder) {
    ModuleTable& t = module_table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.plugin_folder = native_path(folder);
}

std::string last_load_error() { return t_load_error; }

std::uint64_t module_unloads() { return g_unloads.load(); }

// dladdr() finds which shared object holds anchor, so anchor must be an address inside the module
// itself. When that fails, m_entry becomes null and the destructor has nothing to remove.
ModuleEntryRegistration::ModuleEntryRegistration(ModuleEntryFn entry, const void* anchor)
    : m_entry(entry) {
    Dl_info info{};
    if (entry == nullptr || dladdr(anchor, &info) == 0 || info.dli_fname == nullptr) {
        m_entry = nullptr;
        return;
    }
    EntryTable& t = entry_table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.entries.push_back(EntryRecord{entry, real_path(info.dli_fname)});
}

ModuleEntryRegistration::~ModuleEntryRegistration() {
    if (m_entry == nullptr) return;
    EntryTable& t = entry_table();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (auto it = t.entries.begin(); it != t.entries.end(); ++it)
        if (it->entry == m_entry) {
            t.entries.erase(it);
            break;
        }
}

}  // namespace tarvex

HMODULE LoadLibraryA(LPCSTR name) {
    try {
        std::string file = tarvex::module_file_name(name ? name : "");
        if (file.empty()) {
            t_load_error = std::string("refused module name \"") + (name ? name : "") + "\"";
            SetLastError(ERROR_INVALID_NAME);
            return nullptr;
        }
        std::string path = find_module(file);
        if (path.empty()) {
            t_load_error = file + " is neither in the program folder nor in the plug-in folder";
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> loader(loader_lock());
        ModuleTable& t = module_table();
        void* library = nullptr;
        HMODULE handle = nullptr;
        {
            std::lock_guard<std::mutex> lock(t.mutex);
            // A known module is not opened again and its entry function is not called again; two
            // loads need two calls of FreeLibrary.
            if (HMODULE known = find_by_path(t, path)) {
                ++find_by_handle(t, known)->uses;
                return known;
            }
            // RTLD_NOW makes an unresolved function fail here and not at a later call; RTLD_LOCAL
            // keeps the library's symbols from satisfying libraries loaded later.
            library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr) {
                const char* why = dlerror();
                t_load_error = why ? why : path + " could not be loaded";
                SetLastError(ERROR_MOD_NOT_FOUND);
                return nullptr;
            }
            std::uintptr_t id = t.next;
            t.next += 4;
            // The record goes in before the entry function runs, so the handle passed to it
            // already works in calls such as GetProcAddress.
            t.modules.emplace(id, Module{path, library, 1});
            handle = reinterpret_cast<HMODULE>(id);
        }
        // The entry function runs without the table's mutex: it may load other modules.
        if (ModuleEntryFn entry = entry_of(path)) {
            if (!entry(reinterpret_cast<HINSTANCE>(handle), DLL_PROCESS_ATTACH, nullptr)) {
                {
                    std::lock_guard<std::mutex> lock(t.mutex);
                    t.modules.erase(reinterpret_cast<std::uintptr_t>(handle));
                }
                ++g_unloads;
                dlclose(library);
                t_load_error = path + ": its start-up failed";
                SetLastError(ERROR_DLL_INIT_FAILED);
                return nullptr;
            }
        }
        return handle;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

BOOL FreeLibrary(HMODULE module) {
    if (module == program_module()) return TRUE;
    std::lock_guard<std::recursive_mutex> loader(loader_lock());
    ModuleTable& t = module_table();
    void* unload = nullptr;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        Module* m = find_by_handle(t, module);
        if (m == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (m->uses > 1) {
            --m->uses;
            return TRUE;
        }
        // This is the last use. The library and path are copied out because the entry function
        // runs without the mutex and may change the table, so nothing below depends on m.
        unload = m->library;
        path = m->path;
    }
    // The module is still usable (its handle too) while its entry function takes its leave.
    if (ModuleEntryFn entry = entry_of(path))
        entry(reinterpret_cast<HINSTANCE>(module), DLL_PROCESS_DETACH, nullptr);
    {
        std::lock_guard<std::mutex> lock(t.mutex);
        t.modules.erase(reinterpret_cast<std::uintptr_t>(module));
    }
    ++g_unloads;
    // dlclose() comes last, since the entry function's code lives in the library.
    dlclose(unload);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // Small values stand for export ordinals, which shared objects do not have.
    if (name == nullptr || reinterpret_cast<std::uintptr_t>(name) < 0x10000) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* library = nullptr;
    {
        ModuleTable& t = module_table();
        std::lock_guard<std::mutex> lock(t.mutex);
        if (module == nullptr || module == program_module()) {
            // RTLD_DEFAULT searches the program and the libraries with global scope; modules from
            // LoadLibraryA are opened RTLD_LOCAL and are looked up through their own handle.
            library = RTLD_DEFAULT;
        } else if (Module* m = find_by_handle(t, module)) {
            library = m->library;
        } else {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
    }
    void* address = dlsym(library, name);
    if (address == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

// Finds a module that is already loaded and does not raise its count, so the handle lasts no
// longer than the loads that own it.
HMODULE GetModuleHandleA(LPCSTR name) {
    if (name == nullptr) return program_module();
    std::string file = tarvex::module_file_name(name);
    if (file.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    std::string path = find_module(file);
    ModuleTable& t = module_table();
    std::lock_guard<std::mutex> lock(t.mutex);
    HMODULE known = path.empty() ? nullptr : find_by_path(t, path);
    if (known == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
    return known;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
    std::string path;
    if (module == nullptr || module == program_module()) {
        path = tarvex::program_file();
    } else {
        ModuleTable& t = module_table();
        std::lock_guard<std::mutex> lock(t.mutex);
        Module* m = find_by_handle(t, module);
        if (m == nullptr) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        path = m->path;
    }
    if (buffer == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    bool truncated = false;
    DWORD n = tarvex::detail::copy_truncated(path, size, buffer, &truncated);
    if (truncated) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    // Cleared so that a caller who tests the last error for truncation does not meet an older
    // code.
    SetLastError(ERROR_SUCCESS);
    return n;
}
