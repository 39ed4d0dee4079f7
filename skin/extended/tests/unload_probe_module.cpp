// A plug-in module for the unload test: loading it sets the toolkit up the way a plug-in's
// start-up does (folders, the pixel engine, image codecs, skin caches, Skinpack, the skin folder,
// the window classes), each step registering its undoing; unloading it calls the module's one
// release. Its export reports what the module sees, so the test can tell a fresh load from a
// reused one.
#include <cstdint>
#include <string>

#include "platform/modules.h"
#include "platform/paths.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/blend_blit.h"
#include "skin/engine/pixel_engine.h"
#include "skin/extended/dib_pixels.h"
#include "skin/extended/ds_resource_manager.h"
#include "skin/extended/module_release.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"

namespace {

HINSTANCE g_module = nullptr;
int g_loads = 0;  // loads this copy of the module has seen: 1 when each load is fresh

void UnloadCodecs() { skin::UnloadImageCodecs(); }
void UnregisterClasses() { skin::UnregisterDSWindowClasses(g_module); }

bool StartSkin() {
    using skin::extended::AddModuleRelease;
    skin::RegisterAppFolders(tarvex::program_folder().c_str());
    AddModuleRelease(&skin::FreeAppPathStrings);
    if (!skin::engine::InitPixelEngine()) return false;
    AddModuleRelease(&skin::engine::FreePixelEngine);
    skin::InitImageConstants();
    if (skin::LoadImageCodecs() != skin::kImageOk) return false;
    AddModuleRelease(&UnloadCodecs);
    if (!CDSResourceManager::InitSkinCaches()) return false;
    if (!CDSResourceManager::LoadSkinpack()) return false;
    std::string res = tarvex::join_path(skin::GetAppFolder(skin::kFolderProgram), "res");
    if (!CDSResourceManager::SetSkinFolder(res.c_str())) return false;
    if (!skin::RegisterDSWindowClasses(g_module)) return false;
    AddModuleRelease(&UnregisterClasses);
    return true;
}

BOOL ProbeEntry(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        ++g_loads;
        if (StartSkin()) return TRUE;
    }
    skin::extended::ReleaseSkinModule();
    g_module = nullptr;
    return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}

tarvex::ModuleEntryRegistration g_entry(&ProbeEntry, &g_entry);

}  // namespace

// out[0] loads seen by this copy, out[1] the releases pending after start-up, out[2] the
// reference count of a colour after one lookup, out[3] the width of a skin image, out[4] 1 when
// a nearest resize (with its kept tables) was drawn, out[5] 1 when a state-icon set registered,
// out[6] the green of half-opaque white drawn source-over onto opaque black (0 without the
// engine's table).
extern "C" __attribute__((visibility("default"))) void SkinUnloadProbe(int out[7]) {
    out[0] = g_loads;
    out[1] = skin::extended::PendingModuleReleases();
    std::uint32_t colour = 0;
    CDSResourceManager::GetSkinColor("COLOR_STATIC_TEXT", &colour);
    out[2] = skin::SkinCacheCount(skin::kColorConfig, "COLOR_STATIC_TEXT");
    int w = 0, h = 0;
    std::uint32_t* pixels = nullptr;
    CDSResourceManager::GetSkinImageSize("DSIMGTREE_ACCEPT", &pixels, &w, &h);
    out[3] = w;
    std::uint32_t target[3 * 3];
    out[4] = pixels != nullptr && skin::ResizeNearest(target, 3, 3, pixels, w, h);
    out[5] = CDSResourceManager::RegisterStateIcons("Probe", "\"state/");
    CDSResourceManager::SetModulePathString(20, "per-load text");
    HCURSOR cursor = CDSResourceManager::GetSkinCursor("CURSOR_DRAG");
    (void)cursor;
    std::uint32_t black = 0xFF000000, white = 0x80FFFFFF;
    skin::engine::DrawPixelsPlain(&black, 0, 0, 1, 1, 1, 1, &white, 0, 0, 1, 1, 1, 1, 1, 0,
                                  nullptr);
    out[6] = static_cast<int>((black >> 8) & 255);
}
