#include "platform/modules.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/paths.h"
#include "text_out.h"

namespace {

struct Module {
    std::string path;
    void* library = nullptr;
    long uses = 0;
};

struct ModuleTable {
    std::mutex mutex;
    std::map<std::uintptr_t, Module> modules;
    std::uintptr_t next = 0x20000;
    std::string plugin_folder;
};

ModuleTable& table() {
    static ModuleTable* t = new ModuleTable;
    return *t;
}

// The handle that stands for the program itself.
HMODULE program_module() { return reinterpret_cast<HMODULE>(std::uintptr_t{0x10000}); }

thread_local std::string t_load_error;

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
        ModuleTable& t = table();
        std::lock_guard<std::mutex> lock(t.mutex);
        if (!t.plugin_folder.empty()) return t.plugin_folder;
    }
    return join_path(program_folder(), "plugins");
}

void set_plugin_folder(std::string_view folder) {
    ModuleTable& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    t.plugin_folder = native_path(folder);
}

std::string last_load_error() { return t_load_error; }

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
        ModuleTable& t = table();
        std::lock_guard<std::mutex> lock(t.mutex);
        if (HMODULE known = find_by_path(t, path)) {
            ++find_by_handle(t, known)->uses;
            return known;
        }
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            const char* why = dlerror();
            t_load_error = why ? why : path + " could not be loaded";
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        std::uintptr_t id = t.next;
        t.next += 4;
        t.modules.emplace(id, Module{path, library, 1});
        return reinterpret_cast<HMODULE>(id);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

BOOL FreeLibrary(HMODULE module) {
    if (module == program_module()) return TRUE;
    void* unload = nullptr;
    {
        ModuleTable& t = table();
        std::lock_guard<std::mutex> lock(t.mutex);
        Module* m = find_by_handle(t, module);
        if (m == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (--m->uses == 0) {
            unload = m->library;
            t.modules.erase(reinterpret_cast<std::uintptr_t>(module));
        }
    }
    if (unload) dlclose(unload);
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
        ModuleTable& t = table();
        std::lock_guard<std::mutex> lock(t.mutex);
        if (module == nullptr || module == program_module()) {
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

HMODULE GetModuleHandleA(LPCSTR name) {
    if (name == nullptr) return program_module();
    std::string file = tarvex::module_file_name(name);
    if (file.empty()) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    std::string path = find_module(file);
    ModuleTable& t = table();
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
        ModuleTable& t = table();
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
    SetLastError(ERROR_SUCCESS);
    return n;
}
