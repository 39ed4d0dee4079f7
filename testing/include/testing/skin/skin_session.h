// The skin toolkit started and stopped as a program does it, for the window tests and the
// benchmarks: the folder table (the program folder and its res folder), the alpha table, the
// image codecs, the skin caches, Skinpack, the skin folder and the toolkit's window classes of
// this process's module. Header only: whoever includes it links the skin.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/resources.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"

namespace tarvex_test {

namespace skin_session_detail {

// Loads the image codecs with standard output closed: they print a line of their own there.
inline int LoadImageCodecsQuietly() {
    std::fflush(stdout);
    const int kept = ::dup(STDOUT_FILENO);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (kept >= 0 && sink >= 0) ::dup2(sink, STDOUT_FILENO);
    if (sink >= 0) ::close(sink);
    const int loaded = skin::LoadImageCodecs();
    std::fflush(stdout);
    if (kept >= 0) {
        ::dup2(kept, STDOUT_FILENO);
        ::close(kept);
    }
    return loaded;
}

}  // namespace skin_session_detail

// Starts the skin. Empty when every step succeeded, else the name of the step that failed (the
// steps after it are not taken; StopSkin still undoes the others).
inline std::string StartSkin() {
    skin::RegisterAppFolders(nullptr);
    skin::BuildAlphaTable();
    if (skin_session_detail::LoadImageCodecsQuietly() == 0) return "LoadImageCodecs";
    if (skin::InitSkinCaches() != 1) return "InitSkinCaches";
    if (skin::LoadSkinpack() != 1) return "LoadSkinpack (Skinpack beside the program?)";
    if (skin::SetSkinFolder(skin::GetAppFolder(skin::kFolderRes)) != 1) return "SetSkinFolder";
    if (skin::RegisterDSWindowClasses(AfxGetInstanceHandle()) != 1)
        return "RegisterDSWindowClasses";
    return std::string();
}

// Stops it in the order a program exits.
inline void StopSkin() {
    skin::UnregisterDSWindowClasses(AfxGetInstanceHandle());
    skin::FreeSkinCaches();
    skin::UnloadImageCodecs();
    skin::FreeAlphaTable();
    skin::FreeSkinpack();
    skin::FreeAppPathStrings();
}

}  // namespace tarvex_test
