// Feeds arbitrary bytes as the skin folder's text files: "ArrangeConfig.txt" (dialog models) and
// a section file under either of its names, read through the plug-ins' resource manager. The
// read models and values are looked up afterwards; nothing may be written past a buffer.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "skin/extended/ds_resource_manager.h"
#include "skin/resources/skin_store.h"

namespace {

char g_folder[] = "/tmp/skin-layout-fuzz-XXXXXX";

std::string Folder() {
    static const bool made = [] {
        if (mkdtemp(g_folder) == nullptr) std::abort();
        CDSResourceManager::InitSkinCaches();
        std::atexit([] {
            CDSResourceManager::FreeSkinCaches();
            rmdir(g_folder);
        });
        return true;
    }();
    (void)made;
    return g_folder;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = Folder();
    const std::string arrange = folder + "/ArrangeConfig.txt";
    // The first byte chooses the section file's name: with or without ".txt".
    const std::string section =
        folder + ((size > 0 && data[0] & 1) ? "/ColorConfig.txt" : "/ColorConfig");
    Write(arrange, data, size);
    Write(section, data, size);
    CDSResourceManager::SetSkinFolder(folder.c_str());
    CDSResourceManager::LoadArrangeConfig();
    if (CDSResourceManager::LoadSkinConfigFile(skin::kColorConfig) != 1) std::abort();
    int rect[4];
    for (int id : {0, 1, 2, 100, 1001, 2000})
        for (int item : {0, 1, 2, 1001}) CDSResourceManager::GetDialogModelItemRect(id, item, rect);
    CDSResourceManager::GetSkinColor("COLOR_DIALOG_BACK");
    CDSResourceManager::ClearSkinTables();
    std::remove(arrange.c_str());
    std::remove(section.c_str());
    return 0;
}
