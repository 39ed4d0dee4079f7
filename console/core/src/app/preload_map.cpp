#include "console/core/preload_map.h"

#include <exception>

#include "console/data/console_utilities.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"
#include "platform/last_error.h"

namespace {

using PreloadedFunction = bool (*)(void*);

void LogRefusedLibrary(const std::string& name) {
    const std::string line = "PreLoad: library name refused: " + name;
    OutputDebugStringA((line + "\n").c_str());
    WriteClientLog(line, true);
}

}  // namespace

PreloadDllMap& GetPreloadDllMap() {
    static PreloadDllMap* map = new PreloadDllMap();
    return *map;
}

void ReadPreloadEntry(const PropertyPairs& properties, std::string& library,
                      std::list<std::string>& functions) {
    library.clear();
    functions.clear();
    for (const auto& [name, value] : properties) {
        if (name == "dllname") {
            library = VariableDataToString(value);
        } else if (name == "function") {
            std::string text = VariableDataToString(value);
            for (char& c : text)
                if (c == ';') c = ',';
            SplitString(text, ',', functions);
        }
    }
}

void RegisterPreloadEntry(PreloadDllMap& map, const PropertyPairs& properties) {
    std::string library;
    std::list<std::string> functions;
    ReadPreloadEntry(properties, library, functions);
    tagDLLPath*& entry = map[library];
    if (entry == nullptr) {
        entry = new tagDLLPath();
        entry->module = LoadLibraryA(library.c_str());
        if (entry->module == nullptr && GetLastError() == ERROR_INVALID_NAME)
            LogRefusedLibrary(library);
    }
    for (const std::string& function : functions)
        entry->functions[function] =
            entry->module != nullptr ? GetProcAddress(entry->module, function.c_str()) : nullptr;
}

void LoadPreloadDlls(const std::string& server, void*& key, PreloadDllMap& map,
                     const std::string& keyPath) {
    if (ReopenSubKey(key, keyPath, 8) != 1) {
        CloseCTHandle(key);
        key = nullptr;
        if (OpenKey(server, "ZQ_INI", keyPath, key, 8) != 1) return;
    }
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != 1) return;
    for (const std::string& name : names) {
        if (ReopenSubKey(key, keyPath + "\\" + name, 8) != 1) continue;
        PropertyPairs properties;
        SelectKeyPropertys(key, properties);
        RegisterPreloadEntry(map, properties);
    }
}

bool CallPreloadedFunction(PreloadDllMap& map, const std::string& library,
                           const std::string& function, void* argument) {
    auto entry = map.find(library);
    if (entry == map.end() || entry->second == nullptr) return true;
    auto found = entry->second->functions.find(function);
    if (found == entry->second->functions.end() || found->second == nullptr) return true;
    try {
        return reinterpret_cast<PreloadedFunction>(found->second)(argument);
    } catch (const std::exception&) {
        return false;
    }
}

void ClearPreloadDllMapForTests() {
    PreloadDllMap& map = GetPreloadDllMap();
    for (auto& [name, entry] : map) {
        if (entry != nullptr && entry->module != nullptr) FreeLibrary(entry->module);
        delete entry;
    }
    map.clear();
}
