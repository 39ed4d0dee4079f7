// What every load of a plug-in module sets up, and the one release at its last unload.
//
// Start-up (from the module's entry function): the folders by kind from the host program's
// folder F (0 F, 2 the parent of F + "Plug_In", 8 F + "Config", 9 F + "temp", 14 F), the pixel
// engine, the image codecs, the skin caches, Skinpack (missing: a plain message box with the
// module's text 1), the skin folder F + "res" and the skinned window classes, then the module's
// data-access host. Each step registers its undoing; a failing step stops the start-up, and the
// module stays loaded: its dialogs then run without the skin.
//
// Release (the last FreeLibrary): everything start-up made, the kept NoticeBox handle, the
// cluster object, the key and web handle pools of the module's copy of console/data.
#pragma once

#include "platform/win_types.h"

namespace tarvex::plugins {

// Resource id of the text shown when Skinpack cannot be loaded.
constexpr unsigned kTextSkinpackMissing = 1;

// 1 when every step succeeded, else 0 (the steps before stay set up until the release).
int StartPluginModule(HINSTANCE module);
void ReleasePluginModule();

// The folders of the kinds above for a program folder, registered in the skin's folder table.
void RegisterPluginFolders(const char* programFolder);

// The module handle start-up was given (null before and after).
HINSTANCE GetPluginModule();

}  // namespace tarvex::plugins
