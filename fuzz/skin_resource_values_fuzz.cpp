// Feeds arbitrary values to the skin store's lookups, one section per input (its first byte),
// and the same text to the value syntax's parsers: nothing may be written past a buffer, and a
// value the plug-ins' build cannot draw gives its placeholder, never an exit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "skin/image/image_files.h"
#include "skin/image/image_library.h"
#include "skin/resources/skin_store.h"
#include "skin/resources/skin_text.h"

namespace {

void NoWait(int) {}

bool SetUp() {
    skin::LoadImageCodecs();
    skin::SetImageFileWait(&NoWait);
    skin::InitSkinCaches();
    // Paths below an empty folder: files named by the input are looked for under it.
    skin::SetSkinFolder("/nonexistent-skin");
    return true;
}

void Parsers(const char* text) {
    int ints[8];
    float floats[8];
    std::string items[5], fields[4], first, rest;
    if (skin::ParseParenIntList(text, ints, 8) > 8) std::abort();
    if (skin::ParseParenFloatList(text, floats, 8) > 8) std::abort();
    if (skin::ParseParenStringList(text, items, 5) > 5) std::abort();
    for (const std::string& item : items)
        if (item.size() > skin::kMaxListItem) std::abort();
    if (skin::ParseIntList(text, ints, 4) > 4) std::abort();
    skin::SplitAtChar(text, &first, &rest, ',');
    skin::SplitAtDelimiters(text, &first, &rest, " \t");
    skin::CountFields(text, ',');
    if (skin::SplitFields(text, fields, 4, ',') > 4) std::abort();
    skin::ExtractBetween(text, '"', '"');
    skin::CountOccurrences(text, "//");
    skin::FindText(text, "//");
    skin::CollapseBackslashes(text, &first, 259);
    if (first.size() > 259) std::abort();
    if (skin::GetFileNameOfPath(text, false).size() > skin::kMaxPath) std::abort();
    skin::GetFileTitleOfPath(text);
    skin::GetFolderOfPath(text);
    skin::GetFileExtensionOfPath(text);
    skin::ParseColorValueOf(text);
    skin::ParseRectValueOf(text);
    skin::ParsePairValueOf(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = SetUp();
    (void)ready;
    if (size == 0) return 0;
    const int section = data[0] % 6;
    std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
    value = value.substr(0, std::strlen(value.c_str()));  // a text ends at its first NUL
    Parsers(value.c_str());
    skin::AddSkinRawValue(section, "K", value.c_str());
    // The icon's images and their keys come from the same text: let each key name the value.
    skin::AddSkinRawValue(skin::kBufferConfig, "K", value.c_str());
    switch (section) {
        case skin::kStringConfig: {
            const char* text = nullptr;
            if (skin::GetSkinString("K", &text) && std::strlen(text) > value.size()) std::abort();
            break;
        }
        case skin::kColorConfig: {
            std::uint32_t colour = 0;
            skin::GetSkinColor("K", &colour);
            break;
        }
        case skin::kBufferConfig: {
            std::uint32_t* pixels = nullptr;
            skin::DSSkinImage* info = nullptr;
            skin::GetSkinImage("K", &pixels, &info);
            if (pixels == nullptr || info == nullptr) std::abort();
            break;
        }
        case skin::kIconConfig: {
            std::string keys[5];
            skin::GetSkinIconKeys("K", keys);
            skin::DSSkinIcon* icon = nullptr;
            skin::GetSkinIcon("K", &icon);
            break;
        }
        case skin::kCursorConfig: {
            HCURSOR cursor = nullptr;
            skin::GetSkinCursor("K", &cursor);
            break;
        }
        case skin::kFontConfig: {
            HFONT font = nullptr;
            skin::GetSkinFont("K", &font);
            break;
        }
    }
    skin::ReleaseSkinResource(section, "K");
    skin::ClearSkinTables();  // nothing kept for the next input
    skin::SetSkinFolder("/nonexistent-skin");
    return 0;
}
