/*
 * Keeps one static table of malloc'd folder texts, which RegisterAppFolders fills, SetAppFolder
 * overrides by kind and GetAppFolder lends out. The table has no lock, and a lent pointer is valid
 * only until its entry is replaced or freed.
 */
#include "skin/resources/app_folders.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/paths.h"

namespace skin {

namespace {
char* g_folders[kAppFolderKinds] = {};

char* Copy(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    // A failed allocation leaves null, which reads as no folder registered.
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
}  // namespace

void FreeAppPathStrings() {
    for (char*& folder : g_folders) {
        std::free(folder);
        folder = nullptr;
    }
}

void RegisterAppFolders(const char* programFolder) {
    // Held as a separate string because the chosen text may itself be entry 0, which is freed
    // before the new entries are made.
    std::string program;
    if (programFolder != nullptr && *programFolder != '\0')
        program = programFolder;
    else if (g_folders[0] != nullptr)
        program = g_folders[0];
    else
        program = tarvex::program_folder();
    bool filled = false;
    for (char* folder : g_folders) filled = filled || folder != nullptr;
    if (filled) FreeAppPathStrings();
    g_folders[kFolderProgram] = Copy(program);
    g_folders[kFolderRes] = Copy(tarvex::join_path(program, "res"));
    g_folders[kFolderLog] = Copy(tarvex::join_path(program, "log"));
    g_folders[kFolderConf] = Copy(tarvex::join_path(program, "conf"));
    g_folders[kFolderHelp] = Copy(tarvex::join_path(program, "help"));
}

void SetAppFolder(int kind, const char* folder) {
    if (kind < 0 || kind >= kAppFolderKinds) return;
    std::free(g_folders[kind]);
    g_folders[kind] = folder != nullptr ? Copy(folder) : nullptr;
}

const char* GetAppFolder(int kind) {
    if (kind < 0 || kind >= kAppFolderKinds) return nullptr;
    return g_folders[kind];
}

}  // namespace skin
