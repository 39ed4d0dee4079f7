// A loadable module with an entry function, for the module-loading tests. It appends what it was
// told to the file named by TARVEX_TEST_ENTRY_LOG, refuses to load while TARVEX_TEST_ENTRY_FAIL
// is set, and holds the plain test module loaded from its start-up to its exit.
#include <cstdio>
#include <cstdlib>

#include "platform/modules.h"

namespace {

HMODULE g_inner = nullptr;

void note(const char* what) {
    const char* log = std::getenv("TARVEX_TEST_ENTRY_LOG");
    if (log == nullptr) return;
    if (FILE* f = std::fopen(log, "a")) {
        std::fprintf(f, "%s\n", what);
        std::fclose(f);
    }
}

BOOL Entry(HINSTANCE module, DWORD reason, LPVOID) {
    bool own = GetModuleHandleA("TarvexTestEntryModule.dll") == module;
    if (reason == DLL_PROCESS_ATTACH) {
        note(own ? "attach own-handle" : "attach other-handle");
        if (std::getenv("TARVEX_TEST_ENTRY_FAIL") != nullptr) return FALSE;
        g_inner = LoadLibraryA("TarvexTestModule.dll");
        return g_inner != nullptr;
    }
    note(own ? "detach own-handle" : "detach other-handle");
    if (g_inner) FreeLibrary(g_inner);
    g_inner = nullptr;
    return TRUE;
}

tarvex::ModuleEntryRegistration g_entry(&Entry, &g_entry);

}  // namespace
