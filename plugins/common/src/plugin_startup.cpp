#include "plugins/common/plugin_startup.h"

#include <string>

#include "console/data/key_handle_pool.h"
#include "console/data/web_handle_pool.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "plugins/common/hqu_server_entry.h"
#include "plugins/common/plugin_data_host.h"
#include "plugins/common/plugin_notice.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/pixel_engine.h"
#include "skin/extended/ds_resource_manager.h"
#include "skin/extended/module_release.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"

namespace tarvex::plugins {

namespace {

HINSTANCE g_pluginModule = nullptr;

void UnloadPluginCodecs() { skin::UnloadImageCodecs(); }
void UnregisterPluginClasses() { skin::UnregisterDSWindowClasses(g_pluginModule); }
void ReleasePluginData() {
    FreePluginNoticeBox();
    FreePluginCluster();
    DestroyKeyPoolRegistry();
    FreeWebHandlePool();
    RemovePluginDataHost();
}

// A start-up that stops early still leaves dialogs that make the toolkit's controls. Their
// classes are registered for this module, so that the unload takes them: made on first use they
// would belong to the program and keep procedures of a library that is gone by the next load.
int StopKeepingClasses(HINSTANCE module) {
    if (skin::RegisterDSWindowClasses(module))
        skin::extended::AddModuleRelease(&UnregisterPluginClasses);
    return 0;
}

std::string ParentFolder(const std::string& folder) {
    const std::size_t cut = folder.find_last_of("/\\");
    return cut == std::string::npos || cut == 0 ? folder : folder.substr(0, cut);
}

}  // namespace

void RegisterPluginFolders(const char* programFolder) {
    std::string f = programFolder ? programFolder : "";
    while (f.size() > 1 && (f.back() == '/' || f.back() == '\\')) f.pop_back();
    skin::FreeAppPathStrings();
    skin::SetAppFolder(0, f.c_str());
    skin::SetAppFolder(2, join_path(ParentFolder(f), "Plug_In").c_str());
    skin::SetAppFolder(8, join_path(f, "Config").c_str());
    skin::SetAppFolder(9, join_path(f, "temp").c_str());
    skin::SetAppFolder(14, f.c_str());
}

int StartPluginModule(HINSTANCE module) {
    using skin::extended::AddModuleRelease;
    g_pluginModule = module;
    InstallPluginDataHost();
    InitWebHandlePool();
    InitKeyPoolRegistry();
    AddModuleRelease(&ReleasePluginData);

    RegisterPluginFolders(program_folder().c_str());
    AddModuleRelease(&skin::FreeAppPathStrings);
    if (skin::engine::InitPixelEngine()) AddModuleRelease(&skin::engine::FreePixelEngine);
    skin::InitImageConstants();
    const int codecs = skin::LoadImageCodecs();
    if (codecs == skin::kImageOk) AddModuleRelease(&UnloadPluginCodecs);
    if (codecs != skin::kImageOk && codecs != skin::kImageAlready)
        return StopKeepingClasses(module);
    if (!CDSResourceManager::InitSkinCaches()) return StopKeepingClasses(module);
    if (!CDSResourceManager::LoadSkinpack()) {
        CString text;
        text.LoadString(kTextSkinpackMissing);
        AfxMessageBox(text.GetString(), MB_OK);
        return StopKeepingClasses(module);
    }
    const std::string res = join_path(skin::GetAppFolder(0), "res");
    if (!CDSResourceManager::SetSkinFolder(res.c_str())) return StopKeepingClasses(module);
    if (!skin::RegisterDSWindowClasses(module)) return 0;
    AddModuleRelease(&UnregisterPluginClasses);
    return 1;
}

void ReleasePluginModule() {
    skin::extended::ReleaseSkinModule();
    g_pluginModule = nullptr;
}

HINSTANCE GetPluginModule() { return g_pluginModule; }

}  // namespace tarvex::plugins
