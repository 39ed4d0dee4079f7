// Skinpack as the toolkit sees it: loaded by name, its sections and its packed images.
#include "skinpack/skinpack.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "outside_zip/zip_archive.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "testing/test_paths.h"

namespace {

class SkinpackTest : public ::testing::Test {
protected:
    void SetUp() override {
        module = LoadLibraryA("Skinpack.dll");
        ASSERT_NE(module, nullptr) << tarvex::last_load_error();
        get_map = reinterpret_cast<GetResMapFn>(GetProcAddress(module, "GetResMap"));
        get_config = reinterpret_cast<GetResConfigFn>(GetProcAddress(module, "GetResConfig"));
        ASSERT_NE(get_map, nullptr);
        ASSERT_NE(get_config, nullptr);
    }
    void TearDown() override {
        if (module) FreeLibrary(module);
    }

    std::vector<std::pair<std::string, std::string>> Section(const char* name, int* result) {
        std::vector<std::pair<std::string, std::string>> out;
        *result = get_config(
            [](void* ctx, const char* k, const char* v) {
                static_cast<std::vector<std::pair<std::string, std::string>>*>(ctx)->emplace_back(
                    k, v);
            },
            &out, name);
        return out;
    }
    std::map<std::string, std::string> SectionMap(const char* name) {
        int result = 0;
        auto pairs = Section(name, &result);
        EXPECT_EQ(result, 1) << name;
        return {pairs.begin(), pairs.end()};
    }

    HMODULE module = nullptr;
    GetResMapFn get_map = nullptr;
    GetResConfigFn get_config = nullptr;
};

TEST_F(SkinpackTest, EverySectionIsServedAndUnknownOnesAreRefused) {
    for (const char* s : {"StringConfig", "ColorConfig", "BufferConfig", "IconConfig",
                          "CursorConfig", "FontConfig", "ArrayConfig"}) {
        int result = 0;
        auto pairs = Section(s, &result);
        EXPECT_EQ(result, 1) << s;
        EXPECT_FALSE(pairs.empty()) << s;
    }
    int result = 1;
    EXPECT_TRUE(Section("NoSuchConfig", &result).empty());
    EXPECT_EQ(result, 0);
}

TEST_F(SkinpackTest, LayoutModelsComeBeforeTheirItems) {
    int result = 0;
    auto pairs = Section("ArrayConfig", &result);
    ASSERT_EQ(result, 1);
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ(pairs.front().first, "BEGIN_IDD_MODEL_DLG");
    EXPECT_EQ(pairs.front().second, "2000 0, 0, 284, 160");
    for (std::size_t i = 1; i < pairs.size(); ++i)
        EXPECT_NE(pairs[i].second.find(' '), std::string::npos) << pairs[i].second;
}

// Colours read both as a pixel and as a GDI colour must look the same either way: their second
// and fourth numbers (blue and red of the two readings) are equal.
TEST_F(SkinpackTest, ColoursReadBothWaysHaveEqualBlueAndRed) {
    auto colours = SectionMap("ColorConfig");
    for (const char* key : {"COLOR_STATIC_TEXT", "COLOR_DIALOG_BACK_A", "COLOR_DIALOG_BACK",
                            "COLOR_TEXT_DISABLE", "COLOR_EDIT_TEXT", "COLOR_EDIT_BACK"}) {
        ASSERT_TRUE(colours.count(key)) << key;
        int a = 0, b = 0, c = 0, d = 0;
        ASSERT_EQ(std::sscanf(colours[key].c_str(), "(%d,%d,%d,%d)", &a, &b, &c, &d), 4) << key;
        EXPECT_EQ(b, d) << key;
    }
    EXPECT_EQ(colours["COLOR_DIALOG_BACK"], colours["COLOR_DIALOG_BACK_A"]);
}

// Every image the name map lists is a "ZIP" resource whose first member is a 32-bit TGA of the
// size its description gives.
TEST_F(SkinpackTest, PackedImagesDecodeToTheirDescribedSizes) {
    std::map<std::string, std::pair<int, int>> described;  // path -> size
    std::ifstream in(tarvex_test::SourcePath("outside/skinpack/images.txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key, path, size;
        if (!(words >> key >> path >> size) || key[0] == '#') continue;
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(size.c_str(), "%dx%d", &w, &h), 2) << line;
        described[path] = {w, h};
    }
    std::vector<std::pair<std::string, int>> names;
    get_map(
        [](void* ctx, const char* name, int id) {
            static_cast<std::vector<std::pair<std::string, int>>*>(ctx)->emplace_back(name, id);
        },
        &names);
    ASSERT_EQ(names.size(), described.size());
    auto buffers = SectionMap("BufferConfig");
    EXPECT_EQ(buffers.size(), described.size());
    for (const auto& [name, id] : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(described.count(name));
        std::string_view bytes = tarvex::res::load_data(module, MAKEINTRESOURCE(id), "ZIP");
        ASSERT_FALSE(bytes.empty());
        CZipMemFile file(bytes.data(), bytes.size());
        CZipArchive archive;
        archive.Open(file, CZipArchive::zipOpenReadOnly);
        CZipMemFile tga;
        ASSERT_TRUE(archive.ExtractFile(0, tga));
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load_from_memory(
            tga.GetData(), static_cast<int>(tga.GetLength()), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        stbi_image_free(pixels);
        EXPECT_EQ(std::make_pair(w, h), described[name]);
        EXPECT_EQ(channels, 4);
    }
}

}  // namespace
