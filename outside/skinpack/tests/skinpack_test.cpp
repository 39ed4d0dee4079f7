// Skinpack as the toolkit sees it: loaded by name, its sections and its packed images.
#include "skinpack/skinpack.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "outside_zip/zip_archive.h"
#include "platform/modules.h"
#include "platform/paths.h"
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
        if (!(words >> key >> path >> size) || key[0] == '#' || key == "FILE") continue;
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

// The output page's marks are drawn as PNG files beside the program, not packed: the success
// mark green, the failure mark red, both round (transparent corners) with a white sign inside.
TEST_F(SkinpackTest, ProgramPicturesArePngFilesBesideTheProgram) {
    EXPECT_EQ(SectionMap("BufferConfig").count("FILE"), 0u);
    const struct {
        const char* file;
        bool green;
    } cases[] = {{"Report/Success.png", true}, {"Report/Failed.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = tarvex::join_path(tarvex::program_folder(), c.file);
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 8u);
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels =
            stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(14, 14));
        EXPECT_EQ(pixels[3], 0);  // a corner outside the disc
        int marked = 0, white = 0;
        for (int i = 0; i < w * h; ++i) {
            const unsigned char* p = pixels + i * 4;
            if (p[3] < 255) continue;
            if (p[0] > 240 && p[1] > 240 && p[2] > 240) ++white;
            if (c.green ? (p[1] > p[0] + 60) : (p[0] > p[1] + 60)) ++marked;
        }
        stbi_image_free(pixels);
        EXPECT_GT(marked, 40);
        EXPECT_GT(white, 6);
    }
}

// The relative luminance of a colour and the contrast ratio of two, as the usual accessibility
// rules define them.
double Luminance(int r, int g, int b) {
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double Contrast(double first, double second) {
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Text drawn in a skin colour (or a colour the code fixes) over a skin image or colour: the
// contrast of the text with the palest and the darkest pixel behind it (rows `top` to `bottom`
// of an image, where the text stands) reaches the floor: 4.5:1 for text an operator reads,
// 3:1 for the text of a disabled control.
TEST_F(SkinpackTest, TextColoursStandOutFromWhatTheyAreDrawnOn) {
    auto colours = SectionMap("ColorConfig");
    auto buffers = SectionMap("BufferConfig");
    std::map<std::string, int> ids;
    get_map([](void* ctx, const char* name,
               int id) { (*static_cast<std::map<std::string, int>*>(ctx))[name] = id; },
            &ids);
    // A colour key is read as a GDI colour (its second, third and fourth numbers red, green and
    // blue) or as a pixel (blue, green, red): the code reads some keys one way, some the other,
    // so both readings must stand out. Fixed colours are written "#RRGGBB".
    const auto textLuminances = [&](const std::string& key) {
        int a = 0, r = 0, g = 0, b = 0;
        if (key[0] == '#') {
            EXPECT_EQ(std::sscanf(key.c_str(), "#%02x%02x%02x", &r, &g, &b), 3) << key;
            return std::vector<double>{Luminance(r, g, b)};
        }
        EXPECT_TRUE(colours.count(key)) << key;
        EXPECT_EQ(std::sscanf(colours[key].c_str(), "(%d,%d,%d,%d)", &a, &r, &g, &b), 4) << key;
        return std::vector<double>{Luminance(r, g, b), Luminance(b, g, r)};
    };
    // The lowest and highest luminance of an image's opaque pixels in rows [top, bottom).
    const auto imageRange = [&](const std::string& key, int top, int bottom) {
        std::pair<double, double> range{2.0, -1.0};
        EXPECT_TRUE(buffers.count(key)) << key;
        const std::string& value = buffers[key];
        const std::string path = value.substr(1, value.find('"', 1) - 1);
        EXPECT_TRUE(ids.count(path)) << path;
        std::string_view bytes = tarvex::res::load_data(module, MAKEINTRESOURCE(ids[path]), "ZIP");
        CZipMemFile file(bytes.data(), bytes.size());
        CZipArchive archive;
        archive.Open(file, CZipArchive::zipOpenReadOnly);
        CZipMemFile tga;
        EXPECT_TRUE(archive.ExtractFile(0, tga)) << key;
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load_from_memory(
            tga.GetData(), static_cast<int>(tga.GetLength()), &w, &h, &channels, 4);
        EXPECT_NE(pixels, nullptr) << key;
        if (pixels == nullptr) return range;
        for (int y = std::max(0, top); y < std::min(h, bottom); ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
                if (p[3] < 128) continue;
                const double l = Luminance(p[0], p[1], p[2]);
                range = {std::min(range.first, l), std::max(range.second, l)};
            }
        stbi_image_free(pixels);
        return range;
    };
    const auto colourRange = [&](const std::string& key) {
        const std::vector<double> l = textLuminances(key);
        return std::make_pair(*std::min_element(l.begin(), l.end()),
                              *std::max_element(l.begin(), l.end()));
    };
    constexpr int kAllRows = 1 << 20;
    struct Pair {
        const char* where;
        const char* text;    // colour key or "#RRGGBB"
        const char* behind;  // image key, or colour key when `colour`
        bool colour;
        int top, bottom;  // rows of the image behind the text
        double floor;
    } pairs[] = {
        {"main frame caption", "COLOR_MENU_TEXT", "TITLEBAR_BACK", false, 0, kAllRows, 4.5},
        {"dialog caption", "COLOR_MENU_TEXT", "DIALOG_TITLE_BACK", false, 0, kAllRows, 4.5},
        {"home page caption", "HOMEPAGE_TITEL", "TITLEBACK_NOR", false, 0, kAllRows, 4.5},
        {"home page title", "HOMEPAGE_TITEL", "HOMEPAGE_BACK", false, 0, 135, 4.5},
        {"home page lines", "HOMEPAGE_LABEL", "HOMEPAGE_BACK", false, 136, kAllRows, 4.5},
        {"add device button", "#FFFFFF", "HOMEPAGE_BBTN_NOR", false, 1, 48, 4.5},
        {"add device button, hovered", "#FFFFFF", "HOMEPAGE_BBTN_OVER", false, 1, 48, 4.5},
        {"add device button, pressed", "#FFFFFF", "HOMEPAGE_BBTN_DOWN", false, 1, 48, 4.5},
        {"add device button, disabled", "COLOR_TEXT_DISABLE", "HOMEPAGE_BBTN_NOR", false, 1, 48,
         3.0},
        {"dialog text", "COLOR_STATIC_TEXT", "COLOR_DIALOG_BACK_A", true, 0, 0, 4.5},
        {"edit text", "COLOR_EDIT_TEXT", "COLOR_EDIT_BACK", true, 0, 0, 4.5},
        {"list text", "LISTBOX_TEXT_NOR", "LISTBOX_BACK_NOR", true, 0, 0, 4.5},
        {"menu text", "COLOR_MENU_TEXT", "COLOR_DIALOG_BACK_A", true, 0, 0, 4.5},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.where);
        const auto [darkest, palest] =
            p.colour ? colourRange(p.behind) : imageRange(p.behind, p.top, p.bottom);
        ASSERT_LE(darkest, palest) << p.behind << " has no pixel there";
        for (double text : textLuminances(p.text)) {
            const double worst = std::min(Contrast(text, darkest), Contrast(text, palest));
            EXPECT_GE(worst, p.floor) << p.text << " over " << p.behind;
        }
    }
}

}  // namespace
