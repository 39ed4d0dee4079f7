#include "platform/resources.h"

#include <dlfcn.h>
#include <link.h>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/codepage.h"
#include "platform/last_error.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/threads.h"

namespace {

using tarvex::res::Entry;

struct Table {
    const Entry* entries;
    std::size_t count;
};

// The entries of a module's tables by (type, name), each list in table order, and the types
// present; built at the first lookup after a table came or went, so that a lookup costs a hash
// rather than a pass over every entry the module holds.
struct Index {
    bool built = false;
    std::unordered_map<std::string, std::vector<const Entry*>> entries;
    std::unordered_set<std::string> types;
};

// All tables of one module file ("" is the program).
struct Module {
    std::vector<Table> tables;
    Index index;
    bool extension = false;
    std::uint64_t order = 0;  // load order among extension modules
    HMODULE held = nullptr;   // a handle this layer took to name the module
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, Module> modules;
    std::map<const Entry*, std::string> owner;  // table -> module file
    std::uint64_t next_order = 0;
    HINSTANCE resource_handle = nullptr;  // null: the program
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

std::string canonical(const std::string& path) {
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer)) return buffer;
    return path;
}

// The file of the module holding `address`; "" for the program.
std::string module_file_of(const void* address) {
    Dl_info info;
    void* extra = nullptr;
    if (dladdr1(address, &info, &extra, RTLD_DL_LINKMAP) == 0 || extra == nullptr) return {};
    const auto* map = static_cast<const link_map*>(extra);
    if (map->l_name == nullptr || map->l_name[0] == '\0') return {};
    std::string file = canonical(map->l_name);
    if (file == canonical(tarvex::program_file())) return {};
    return file;
}

HMODULE program_handle() { return GetModuleHandleA(nullptr); }

// The module file a loaded module's handle names, asked of the loader; false for a handle that
// names no loaded module.
bool resolve_module_file(HMODULE module, std::string& file) {
    char buffer[PATH_MAX];
    DWORD n = GetModuleFileNameA(module, buffer, sizeof buffer);
    if (n == 0 || n >= sizeof buffer) return false;
    file = canonical(std::string(buffer, n));
    if (file == canonical(tarvex::program_file())) file.clear();
    return true;
}

// The files of module handles resolved so far. Resolving costs a loader call and two realpath
// calls, more than the lookup itself, and every LoadString asks. Only loaded modules are kept,
// and everything is dropped as soon as any module has been unloaded, so a handle that names
// nothing any more, or later another module, never finds the file it named before. Its own
// mutex, never held while the loader is called and never taken with the registry's.
struct FileNames {
    std::mutex mutex;
    std::uint64_t unloads = 0;  // tarvex::module_unloads() the entries were resolved under
    std::unordered_map<HMODULE, std::string> files;
};

FileNames& file_names() {
    static FileNames* f = new FileNames;
    return *f;
}

// The module file an HMODULE names ("" for the program); false for a handle that names no loaded
// module.
bool module_file_of_handle(HMODULE module, std::string& file) {
    if (module == nullptr || module == program_handle()) {
        file.clear();
        return true;
    }
    FileNames& names = file_names();
    // Read before resolving: a file resolved after this reading is tagged with it, so an unload
    // that races with the resolution makes the entry stale for every later lookup.
    const std::uint64_t unloads = tarvex::module_unloads();
    {
        std::lock_guard<std::mutex> lock(names.mutex);
        if (names.unloads < unloads) {
            names.files.clear();
            names.unloads = unloads;
        }
        if (names.unloads == unloads) {
            auto it = names.files.find(module);
            if (it != names.files.end()) {
                file = it->second;
                return true;
            }
        }
    }
    if (!resolve_module_file(module, file)) return false;
    std::lock_guard<std::mutex> lock(names.mutex);
    if (names.unloads == unloads) names.files.insert_or_assign(module, file);
    return true;
}

bool is_int_resource(LPCSTR p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

// A type or name as given by a caller: an id, or a text ("#123" counts as the id 123).
struct Key {
    bool is_id = true;
    WORD id = 0;
    std::string text;
};

bool make_key(LPCSTR p, Key& key) {
    if (p == nullptr) return false;
    if (is_int_resource(p)) {
        key.is_id = true;
        key.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(p));
        return true;
    }
    if (p[0] == '#') {
        char* end = nullptr;
        unsigned long v = std::strtoul(p + 1, &end, 10);
        if (end == p + 1 || *end != '\0' || v > 0xFFFF) return false;
        key.is_id = true;
        key.id = static_cast<WORD>(v);
        return true;
    }
    key.is_id = false;
    key.text = p;
    return true;
}

enum class Miss { None, Type, Name, Lang };

// The preferred languages of the calling thread, most preferred first.
std::vector<LANGID> preferred_languages() {
    LANGID thread = LANGIDFROMLCID(GetThreadLocale());
    std::vector<LANGID> order{thread};
    if (thread != 0) order.push_back(0);
    if (thread != 1033) order.push_back(1033);
    return order;
}

// The index form of a type or name: ids and texts never meet, and texts compare without case.
std::string index_key(bool is_id, WORD id, const char* text) {
    if (is_id) return "#" + std::to_string(id);
    std::string key = "$";
    for (const char* c = text; *c != '\0'; ++c)
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    return key;
}

std::string index_key(const Key& key) {
    return index_key(key.is_id, key.id, key.is_id ? nullptr : key.text.c_str());
}

std::string entry_type_key(const Entry& e) {
    return index_key(e.type_text == nullptr, e.type_id, e.type_text);
}

std::string entry_key(const std::string& type, const Entry& e) {
    return type + '\0' + index_key(e.name_text == nullptr, e.name_id, e.name_text);
}

const Index& index_of(Module& m) {
    if (!m.index.built) {
        m.index.entries.clear();
        m.index.types.clear();
        for (const Table& t : m.tables) {
            for (std::size_t i = 0; i < t.count; ++i) {
                const Entry& e = t.entries[i];
                const std::string type = entry_type_key(e);
                m.index.entries[entry_key(type, e)].push_back(&e);
                m.index.types.insert(type);
            }
        }
        m.index.built = true;
    }
    return m.index;
}

// Looks up in one module (registry locked). With `language` < 0 the thread's preference order
// applies, then any language.
const Entry* find_in(Module& m, const Key& type, const Key& name, int language, Miss& miss) {
    const Index& index = index_of(m);
    const std::string type_key = index_key(type);
    const auto it = index.entries.find(type_key + '\0' + index_key(name));
    if (it == index.entries.end()) {
        miss = index.types.count(type_key) != 0 ? Miss::Name : Miss::Type;
        return nullptr;
    }
    const std::vector<const Entry*>& found = it->second;
    if (language >= 0) {
        for (const Entry* e : found)
            if (e->language == language) return e;
        miss = Miss::Lang;
        return nullptr;
    }
    for (LANGID want : preferred_languages())
        for (const Entry* e : found)
            if (e->language == want) return e;
    LANGID primary = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale()));
    for (const Entry* e : found)
        if (PRIMARYLANGID(e->language) == primary) return e;
    return found.front();
}

const Entry* find_in_handle(HMODULE module, LPCSTR type_p, LPCSTR name_p, int language) {
    Key type, name;
    if (!make_key(type_p, type) || !make_key(name_p, name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string file;
    if (!module_file_of_handle(module, file)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.modules.find(file);
    if (it == r.modules.end() || it->second.tables.empty()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    Miss miss = Miss::None;
    const Entry* e = find_in(it->second, type, name, language, miss);
    if (e == nullptr) {
        SetLastError(miss == Miss::Type   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                     : miss == Miss::Name ? ERROR_RESOURCE_NAME_NOT_FOUND
                                          : ERROR_RESOURCE_LANG_NOT_FOUND);
    }
    return e;
}

// The modules of the search order: resource module, extension modules by load order, program.
std::vector<HMODULE> search_order() {
    Registry& r = registry();
    std::vector<HMODULE> order;
    std::vector<std::pair<std::uint64_t, std::string>> extensions;
    HINSTANCE resource;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        resource = r.resource_handle;
        for (auto& [file, m] : r.modules)
            if (m.extension && !m.tables.empty() && !file.empty())
                extensions.emplace_back(m.order, file);
    }
    std::sort(extensions.begin(), extensions.end());
    order.push_back(resource ? resource : program_handle());
    for (auto& [n, file] : extensions) {
        (void)n;
        HMODULE h = nullptr;
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.modules.find(file);
            if (it == r.modules.end()) continue;
            h = it->second.held;
            if (h == nullptr) {
                // LoadLibrary may run the library's initialisers, which register here: unlock.
                std::string base = file.substr(file.find_last_of('/') + 1);
                h = GetModuleHandleA(base.c_str());
            }
        }
        if (h == nullptr) {
            std::string base = file.substr(file.find_last_of('/') + 1);
            h = LoadLibraryA(base.c_str());
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.modules.find(file);
            if (it != r.modules.end() && it->second.held == nullptr) {
                it->second.held = h;
            } else if (h) {
                FreeLibrary(h);
                h = it != r.modules.end() ? it->second.held : nullptr;
            }
        }
        if (h && std::find(order.begin(), order.end(), h) == order.end()) order.push_back(h);
    }
    if (std::find(order.begin(), order.end(), program_handle()) == order.end())
        order.push_back(program_handle());
    return order;
}

const unsigned char kEmpty[1] = {0};

BOOL load_string_hook(UINT id, CString& out) {
    return tarvex::res::load_string(nullptr, id, out) ? TRUE : FALSE;
}

struct HookInstaller {
    HookInstaller() { CString::SetLoadStringHook(&load_string_hook); }
} g_hook_installer;

}  // namespace

namespace tarvex::res {

ModuleRegistration::ModuleRegistration(const Entry* entries, std::size_t count, const void* anchor,
                                       bool extension)
    : m_entries(entries) {
    std::string file = module_file_of(anchor);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    Module& m = r.modules[file];
    if (m.tables.empty()) m.order = r.next_order++;
    m.tables.push_back(Table{entries, count});
    m.index.built = false;
    m.extension = m.extension || extension;
    r.owner[entries] = file;
}

ModuleRegistration::~ModuleRegistration() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto o = r.owner.find(m_entries);
    if (o == r.owner.end()) return;
    auto it = r.modules.find(o->second);
    if (it != r.modules.end()) {
        auto& tables = it->second.tables;
        tables.erase(std::remove_if(tables.begin(), tables.end(),
                                    [&](const Table& t) { return t.entries == m_entries; }),
                     tables.end());
        it->second.index.built = false;
        // The module is being unloaded: a use this layer held is gone with it.
        if (tables.empty()) r.modules.erase(it);
    }
    r.owner.erase(o);
}

std::vector<std::string> registered_modules() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [file, m] : r.modules)
        if (!m.tables.empty()) out.push_back(file);
    return out;
}

std::string_view load_data(HINSTANCE module, LPCSTR name, LPCSTR type) {
    if (module == nullptr) module = AfxFindResourceHandle(name, type);
    if (module == nullptr) return {};
    const Entry* e = find_in_handle(module, type, name, -1);
    if (e == nullptr) return {};
    return std::string_view(reinterpret_cast<const char*>(e->data ? e->data : kEmpty), e->size);
}

bool load_string(HINSTANCE module, UINT id, CString& out) {
    if (id > 0xFFFF) return false;
    LPCSTR name = MAKEINTRESOURCE(id);
    if (module == nullptr) module = AfxFindResourceHandle(name, RT_STRING);
    if (module == nullptr) return false;
    const Entry* e = find_in_handle(module, RT_STRING, name, -1);
    if (e == nullptr) return false;
    out = tarvex::from_utf8(
        std::string_view(reinterpret_cast<const char*>(e->data ? e->data : kEmpty), e->size));
    return true;
}

bool load_dialog(HINSTANCE module, LPCSTR name, DialogTemplate& out) {
    std::string_view bytes = load_data(module, name, RT_DIALOG);
    return bytes.data() != nullptr && decode_dialog(bytes.data(), bytes.size(), out);
}

bool load_menu(HINSTANCE module, LPCSTR name, MenuTemplate& out) {
    std::string_view bytes = load_data(module, name, RT_MENU);
    return bytes.data() != nullptr && decode_menu(bytes.data(), bytes.size(), out);
}

bool load_accelerators(HINSTANCE module, LPCSTR name, std::vector<Accelerator>& out) {
    std::string_view bytes = load_data(module, name, RT_ACCELERATOR);
    return bytes.data() != nullptr && decode_accelerators(bytes.data(), bytes.size(), out);
}

}  // namespace tarvex::res

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    return reinterpret_cast<HRSRC>(const_cast<Entry*>(find_in_handle(module, type, name, -1)));
}

HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
    return reinterpret_cast<HRSRC>(
        const_cast<Entry*>(find_in_handle(module, type, name, language)));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const Entry* e = reinterpret_cast<const Entry*>(resource);
    return const_cast<unsigned char*>(e->data ? e->data : kEmpty);
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(reinterpret_cast<const Entry*>(resource)->size);
}

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    buffer[0] = '\0';
    CString text;
    if (module == nullptr) module = program_handle();
    if (!tarvex::res::load_string(module, id, text)) return 0;
    int n = std::min(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

HINSTANCE AfxGetResourceHandle() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.resource_handle ? r.resource_handle : program_handle();
}

void AfxSetResourceHandle(HINSTANCE module) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.resource_handle = module;
}

HINSTANCE AfxGetInstanceHandle() { return program_handle(); }

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
    Key type_key, name_key;
    if (!make_key(type, type_key) || !make_key(name, name_key)) return nullptr;
    DWORD saved = GetLastError();
    for (HMODULE h : search_order()) {
        std::string file;
        if (!module_file_of_handle(h, file)) continue;
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.modules.find(file);
        if (it == r.modules.end()) continue;
        Miss miss = Miss::None;
        if (find_in(it->second, type_key, name_key, -1, miss)) {
            SetLastError(saved);
            return h;
        }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}
