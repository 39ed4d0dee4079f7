// The map pictures module: every picture name the map nodes use, and every large entity icon of
// the skin, is an "IMAGE" resource that decodes; nothing else is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/image_codecs.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "testing/test_paths.h"

namespace {

bool Decodes(HMODULE module, const std::string& name, int* width) {
    HRSRC found = FindResource(module, name.c_str(), "IMAGE");
    if (found == nullptr) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
    tarvex::DecodedImage image;
    if (bytes == nullptr ||
        tarvex::DecodePng(bytes, SizeofResource(module, found), &image) != tarvex::ImageError::None)
        return false;
    *width = image.width;
    return true;
}

// The skin's large entity icon keys: "<icon>_B_<colour>" (the alert-off variants aside).
std::set<std::string> LargeIconKeys() {
    std::ifstream in(tarvex_test::SourcePath("outside/skinpack/images.txt"));
    std::set<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key.empty() || key[0] == '#' || key == "FILE") continue;
        if (key.find("_B_") != std::string::npos &&
            key.find("_B_BELL_FORBIDDEN_") == std::string::npos)
            keys.insert(key);
    }
    return keys;
}

TEST(ArddTest, EveryMapPictureNameIsAnImageResource) {
    HMODULE ardd = LoadLibraryA("ardd.dll");
    ASSERT_NE(ardd, nullptr) << tarvex::last_load_error();
    std::set<std::string> names = LargeIconKeys();
    EXPECT_GT(names.size(), 20u);
    for (const char* named : {"SWITCH_B_WHITE", "PC_B_GREEN"}) names.insert(named);
    for (const char* kind : {"REPOSITORY_", "SUBLOGIC_"})
        for (const char* colour : {"GREEN", "YELLOW", "RED"})
            names.insert(std::string(kind) + colour);
    for (const std::string& name : names) {
        int width = 0;
        EXPECT_TRUE(Decodes(ardd, name, &width)) << name;
        EXPECT_GT(width, 0) << name;
    }
    int width = 0;
    EXPECT_FALSE(Decodes(ardd, "NO_SUCH_PICTURE", &width));
    // The module has no "brdd" sibling: that name stays unloaded.
    EXPECT_EQ(LoadLibraryA("brdd.dll"), nullptr);
    FreeLibrary(ardd);
}

}  // namespace
