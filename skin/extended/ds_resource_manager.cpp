#include "skin/extended/ds_resource_manager.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "skin/extended/module_release.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_text.h"
#include "skin/resources/skin_values.h"
#include "skinpack/skin_text_reader.h"

namespace {

const char* const kSectionFiles[skin::kSectionCount] = {
    "StringConfig", "ColorConfig", "BufferConfig", "IconConfig",
    "CursorConfig", "FontConfig",  "ArrayConfig"};

void ReleaseCaches() { skin::FreeSkinCaches(); }
void ReleaseSkinpack() { skin::FreeSkinpack(); }
void ReleasePathStrings() { skin::FreeAppPathStrings(); }

void CopyKey(char* out, const std::string& text) {
    std::string cut = skin::CopyBounded(text.c_str(), CDSResourceManager::kKeySize - 1);
    std::memcpy(out, cut.c_str(), cut.size() + 1);
}

const char* const kStateWords[6] = {"WHITE", "GREEN", "YELLOW", "PERP", "RED", "GRAY"};
const char* const kStateFiles[6] = {"white.tga", "green.tga", "yellow.tga",
                                    "perp.tga",  "red.tga",   "gray.tga"};

}  // namespace

int CDSResourceManager::Init() { return InitSkinCaches(); }

void CDSResourceManager::Exit() { FreeSkinCaches(); }

int CDSResourceManager::InitSkinCaches() {
    skin::extended::AddModuleRelease(&ReleaseCaches);
    return skin::InitSkinCaches();
}

int CDSResourceManager::LoadSkinpack() {
    skin::extended::AddModuleRelease(&ReleaseSkinpack);
    return skin::LoadSkinpack();
}

int CDSResourceManager::FreeSkinpack() {
    bool loaded = skin::SkinpackLoaded();
    skin::FreeSkinpack();
    return loaded ? 1 : 0;
}

int CDSResourceManager::SetSkinFolder(const char* folder) { return skin::SetSkinFolder(folder); }

void CDSResourceManager::ClearSkinTables() { skin::ClearSkinTables(); }

void CDSResourceManager::FreeSkinCaches() { skin::FreeSkinCaches(); }

int CDSResourceManager::LoadSkinConfigSection(SkinTableKind kind) {
    return skin::LoadSkinConfigSection(kind);
}

int CDSResourceManager::MakeSkinFilePath(const char* relative, char out[kPathSize]) {
    return skin::MakeSkinFilePath(relative, out);
}

int CDSResourceManager::GetSkinString(const char* key, const char** out) {
    return skin::GetSkinString(key, out);
}

const char* CDSResourceManager::GetSkinString(const char* key) {
    const char* text = nullptr;
    return skin::GetSkinString(key, &text) ? text : nullptr;
}

int CDSResourceManager::GetSkinColor(const char* key, std::uint32_t* out) {
    return skin::GetSkinColor(key, out);
}

std::uint32_t CDSResourceManager::GetSkinColor(const char* key) {
    std::uint32_t colour = 0;
    return skin::GetSkinColor(key, &colour) ? colour : 0;
}

COLORREF CDSResourceManager::GetSkinColorRef(const char* key) {
    return GetSkinColor(key) & 0x00FFFFFFu;
}

std::uint32_t CDSResourceManager::GetSkinColorPixel(const char* key) {
    std::uint32_t c = GetSkinColor(key);
    return (c & 0xFF00FF00u) | (c & 0xFFu) << 16 | (c >> 16 & 0xFFu);
}

int CDSResourceManager::GetSkinImage(const char* key, std::uint32_t** pixels,
                                     SkinImageInfo** info) {
    return skin::GetSkinImage(key, pixels, info);
}

int CDSResourceManager::GetSkinImagePixels(const char* key, std::uint32_t** pixels) {
    return skin::GetSkinImage(key, pixels, nullptr);
}

int CDSResourceManager::GetSkinImageSize(const char* key, std::uint32_t** pixels, int* width,
                                         int* height) {
    SkinImageInfo* info = nullptr;
    int result = skin::GetSkinImage(key, pixels, &info);
    if (info != nullptr) {
        if (width) *width = info->width;
        if (height) *height = info->height;
    }
    return result;
}

std::uint32_t* CDSResourceManager::GetSkinImageData(const char* key) {
    std::uint32_t* pixels = nullptr;
    skin::GetSkinImage(key, &pixels, nullptr);
    return pixels;
}

int CDSResourceManager::GetSkinImageFilePath(const char* key, char** path) {
    if (key == nullptr || path == nullptr) return 0;
    char value[1024];
    if (!skin::GetSkinRawValue(skin::kBufferConfig, key, value, sizeof value)) return 0;
    char full[kPathSize];
    if (!skin::MakeSkinFilePath(skin::ParseBufferValue(value).path.c_str(), full)) return 0;
    char* copy = static_cast<char*>(std::malloc(std::strlen(full) + 1));
    if (copy == nullptr) return 0;
    std::strcpy(copy, full);
    *path = copy;
    return 1;
}

int CDSResourceManager::GetSkinIcon(const char* key, SkinIconInfo** out) {
    return skin::GetSkinIcon(key, out);
}

SkinIconInfo* CDSResourceManager::GetSkinIcon(const char* key) {
    SkinIconInfo* icon = nullptr;
    return skin::GetSkinIcon(key, &icon) ? icon : nullptr;
}

int CDSResourceManager::GetSkinIconKeys(const char* key, char keys[5][kKeySize]) {
    if (keys == nullptr) return 0;
    std::string found[5];
    if (!skin::GetSkinIconKeys(key, found)) return 0;
    for (int i = 0; i < 5; ++i) CopyKey(keys[i], found[i]);
    return 1;
}

int CDSResourceManager::GetSkinCursor(const char* key, HCURSOR* out) {
    return skin::GetSkinCursor(key, out);
}

HCURSOR CDSResourceManager::GetSkinCursor(const char* key) {
    HCURSOR cursor = nullptr;
    return skin::GetSkinCursor(key, &cursor) ? cursor : nullptr;
}

int CDSResourceManager::GetSkinFont(const char* key, HFONT* out) {
    return skin::GetSkinFont(key, out);
}

HFONT CDSResourceManager::GetSkinFont(const char* key) { return skin::GetSkinFontHandle(key); }

int CDSResourceManager::GetSkinResource(SkinTableKind kind, const char* key, void** out) {
    if (out == nullptr) return 0;
    switch (kind) {
        case skin::kStringConfig: {
            const char* text = nullptr;
            if (!skin::GetSkinString(key, &text)) return 0;
            *out = const_cast<char*>(text);
            return 1;
        }
        case skin::kColorConfig: {
            // The colour itself in the pointer's place, as a GDI colour travels in a handle.
            std::uint32_t colour = 0;
            if (!skin::GetSkinColor(key, &colour)) return 0;
            *out = reinterpret_cast<void*>(static_cast<std::uintptr_t>(colour));
            return 1;
        }
        case skin::kBufferConfig: {
            std::uint32_t* pixels = nullptr;
            int result = skin::GetSkinImage(key, &pixels, nullptr);
            *out = pixels;
            return result;
        }
        case skin::kIconConfig:
            return skin::GetSkinIcon(key, reinterpret_cast<SkinIconInfo**>(out));
        case skin::kCursorConfig:
            return skin::GetSkinCursor(key, reinterpret_cast<HCURSOR*>(out));
        case skin::kFontConfig:
            return skin::GetSkinFont(key, reinterpret_cast<HFONT*>(out));
        default:
            return 0;
    }
}

int CDSResourceManager::ReleaseSkinString(const char* key) { return skin::ReleaseSkinString(key); }
int CDSResourceManager::ReleaseSkinColor(const char* key) { return skin::ReleaseSkinColor(key); }
int CDSResourceManager::ReleaseSkinImage(const char* key) { return skin::ReleaseSkinImage(key); }
int CDSResourceManager::ReleaseSkinIcon(const char* key) { return skin::ReleaseSkinIcon(key); }
int CDSResourceManager::ReleaseSkinCursor(const char* key) { return skin::ReleaseSkinCursor(key); }
int CDSResourceManager::ReleaseSkinFont(const char* key) { return skin::ReleaseSkinFont(key); }
int CDSResourceManager::ReleaseSkinResource(SkinTableKind kind, const char* key) {
    return skin::ReleaseSkinResource(kind, key);
}

int CDSResourceManager::GetDialogModelRect(int dialogId, int out[4]) {
    return skin::GetDialogModelRect(dialogId, out);
}

int CDSResourceManager::GetDialogModelItemRect(int dialogId, int controlId, int out[4]) {
    return skin::GetDialogModelItemRect(dialogId, controlId, out);
}

int CDSResourceManager::LoadArrangeConfig() {
    char path[kPathSize];
    if (!skin::MakeSkinFilePath("ArrangeConfig.txt", path)) return 0;
    skin::DSSkinModelRef current = nullptr;
    bool stored = true;
    bool read = skinpack::ReadLayoutFile(
        path, [&](bool model, std::string_view name, std::string_view numbers) {
            int rect[4] = {0, 0, 0, 0};
            std::string list(numbers);
            skin::ParseIntList(list.c_str(), rect, 4);
            std::string id(name);
            if (model) {
                current = skin::AddDialogModel(id.c_str(), rect);
                stored = stored && current != nullptr;
            } else if (current != nullptr) {
                stored = skin::AddDialogModelItem(current, id.c_str(), rect) && stored;
            }
        });
    return read && stored ? 1 : 0;
}

int CDSResourceManager::LoadSkinConfigFile(SkinTableKind kind) {
    if (kind < 0 || kind >= skin::kSectionCount) return 0;
    // The file is named after its section; skins ship it with ".txt", so both names are tried.
    const std::string name = kSectionFiles[kind];
    bool stored = true;
    auto sink = [&](std::string_view key, std::string_view value) {
        std::string k(key), v(value);
        stored = skin::AddSkinRawValue(kind, k.c_str(), v.c_str()) && stored;
    };
    for (const std::string& file : {name, name + ".txt"}) {
        char path[kPathSize];
        if (!skin::MakeSkinFilePath(file.c_str(), path)) continue;
        if (skinpack::ReadSectionFile(path, sink)) return stored ? 1 : 0;
    }
    return 0;
}

std::string CDSResourceManager::MakeStateIconKey(const char* name, int colour, bool big, bool bell,
                                                 bool forbidden) {
    std::string key = name ? name : "";
    key += !big ? "_S_" : forbidden ? "_B_BELL_FORBIDDEN_" : bell ? "_B_BELL_" : "_B_";
    if (colour >= 0 && colour < 6) key += kStateWords[colour];
    return key;
}

std::string CDSResourceManager::MakeStateIconPath(const char* prefix, const char* name, int colour,
                                                  bool big, bool bell, bool forbidden) {
    std::string path = prefix ? prefix : "";
    path += name ? name : "";
    path += "/icon";
    path += !big ? "_s_" : forbidden ? "_bbf_" : bell ? "_bb_" : "_b_";
    if (colour >= 0 && colour < 6) path += kStateFiles[colour];
    path += '"';
    return path;
}

int CDSResourceManager::RegisterStateIcons(const char* name, const char* prefix) {
    if (name == nullptr || prefix == nullptr) return 0;
    struct Form {
        bool big, bell, forbidden;
    };
    const Form forms[4] = {
        {false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
    int stored = 1;
    for (const Form& f : forms)
        for (int colour = 0; colour < 6; ++colour) {
            std::string key = MakeStateIconKey(name, colour, f.big, f.bell, f.forbidden);
            std::string value = MakeStateIconPath(prefix, name, colour, f.big, f.bell, f.forbidden);
            if (!skin::AddSkinRawValue(skin::kBufferConfig, key.c_str(), value.c_str())) stored = 0;
        }
    return stored;
}

void CDSResourceManager::SetModulePathString(int n, const char* text) {
    skin::extended::AddModuleRelease(&ReleasePathStrings);
    skin::SetAppFolder(n, text);
}

const char* CDSResourceManager::GetModulePathString(int n) { return skin::GetAppFolder(n); }

void CDSResourceManager::FreeModulePathStrings() { skin::FreeAppPathStrings(); }

void CDSResourceManager::ClearModulePathStrings() { skin::FreeAppPathStrings(); }
