// Plug-in functions the console preloads at start-up: the server's settings tree lists, under
// ZQ_INI Config\PreLoad, one sub-key per library with its "dllname" and its "function" names.
// Each library is loaded once, only through the platform loader (program and plug-in folders;
// a name holding a path is refused and logged), and its functions are resolved and kept for the
// whole run in one process-wide map. Filled on the UI thread before any caller; read only after.
#pragma once

#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "foundation/values/variable_data.h"
#include "platform/modules.h"

using PropertyPairs = std::list<std::pair<std::string, vorn::VariableData>>;

struct tagDLLPath {
    HMODULE module = nullptr;                  // null when the load failed
    std::map<std::string, FARPROC> functions;  // null address: not found
};

using PreloadDllMap = std::unordered_map<std::string, tagDLLPath*>;

// The process-wide map, created empty on the first call and never released.
PreloadDllMap& GetPreloadDllMap();

// Reads one entry's library name and function names (see RegisterPreloadEntry); nothing loaded.
void ReadPreloadEntry(const PropertyPairs& properties, std::string& library,
                      std::list<std::string>& functions);

// Registers one entry: "dllname" (a later one replaces an earlier), every "function" text split
// at ';' and ',' (empty pieces skipped). A library named by several entries is loaded once.
void RegisterPreloadEntry(PreloadDllMap& map, const PropertyPairs& properties);

// Reads the entries below `keyPath` through the open key handle (reopened on `server` when the
// move fails) and registers each. A failure ends the load silently; entries before it stay.
void LoadPreloadDlls(const std::string& server, void*& key, PreloadDllMap& map,
                     const std::string& keyPath);

// Calls a preloaded function with one pointer argument and answers its one-byte result. True
// without calling anything when the library or the function is not in the map, or was not
// found; false when the function throws.
bool CallPreloadedFunction(PreloadDllMap& map, const std::string& library,
                           const std::string& function, void* argument);

// Frees the map's entries (tests only; the console keeps its libraries to the end).
void ClearPreloadDllMapForTests();
