// The plug-ins' resource manager over the real Skinpack of the build, in the plug-ins' build
// (a skin image that cannot be drawn gives a placeholder).
#include "skin/extended/ds_resource_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/icons.h"
#include "skin/engine/alpha_table.h"
#include "skin/extended/module_release.h"
#include "skin/image/image_files.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"

namespace ds_resource_manager_test {
namespace {

using RM = CDSResourceManager;

int g_waits = 0;
int g_waited = 0;
void FakeWait(int ms) {
    ++g_waits;
    g_waited += ms;
}

class ResourceManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::internal::CaptureStdout();
        skin::LoadImageCodecs();
        testing::internal::GetCapturedStdout();
        skin::BuildAlphaTable();
    }
    static void TearDownTestSuite() {
        skin::UnloadImageCodecs();
        skin::FreeAlphaTable();
    }
    void SetUp() override {
        skin::RegisterAppFolders(nullptr);
        ASSERT_EQ(RM::InitSkinCaches(), 1);
        ASSERT_EQ(RM::LoadSkinpack(), 1);
        ASSERT_EQ(RM::SetSkinFolder(skin::GetAppFolder(skin::kFolderRes)), 1);
        g_waits = g_waited = 0;
        skin::SetImageFileWait(&FakeWait);
    }
    void TearDown() override {
        skin::SetImageFileWait(nullptr);
        skin::extended::ReleaseSkinModule();
        skin::FreeAppPathStrings();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    // A skin folder of the test's own with the given files.
    std::string MakeFolder(const std::vector<std::pair<std::string, std::string>>& files) {
        folder_ = (std::filesystem::temp_directory_path() /
                   ("resmgr_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                      .string();
        std::filesystem::create_directories(folder_);
        for (const auto& [name, text] : files) std::ofstream(folder_ + "/" + name) << text;
        return folder_;
    }
    std::string folder_;
};

TEST_F(ResourceManagerTest, StringsAreTheQuotedTextCountedAndStayValidWhenReleased) {
    const char* title = nullptr;
    ASSERT_EQ(RM::GetSkinString("STRING_SKIN_TITLE", &title), 1);
    EXPECT_STREQ(title, "Tarvex Slate");
    EXPECT_EQ(RM::GetSkinString("STRING_SKIN_TITLE"), title);  // the same cached text
    EXPECT_EQ(skin::SkinCacheCount(skin::kStringConfig, "STRING_SKIN_TITLE"), 2);
    EXPECT_EQ(RM::ReleaseSkinString("STRING_SKIN_TITLE"), 1);
    EXPECT_EQ(RM::ReleaseSkinString("STRING_SKIN_TITLE"), 1);
    EXPECT_EQ(RM::ReleaseSkinString("STRING_SKIN_TITLE"), 0);
    EXPECT_EQ(skin::SkinCacheCount(skin::kStringConfig, "STRING_SKIN_TITLE"), 0);
    EXPECT_STREQ(title, "Tarvex Slate");  // retired, not freed (ASan reads it)
    // A value without a pair of quotes reads as an empty text; an absent key leaves out alone.
    EXPECT_STREQ(RM::GetSkinString("SKIN_NAME"), "");
    const char* untouched = "x";
    EXPECT_EQ(RM::GetSkinString("STRING_NONE", &untouched), 0);
    EXPECT_STREQ(untouched, "x");
}

TEST_F(ResourceManagerTest, ColoursComeInGdiAndPixelOrder) {
    ASSERT_EQ(skin::AddSkinRawValue(skin::kColorConfig, "COLOR_PROBE", "(255,1,2,3)"), 1);
    EXPECT_EQ(RM::GetSkinColor("COLOR_PROBE"), 0xFF030201u);
    EXPECT_EQ(RM::GetSkinColorRef("COLOR_PROBE"), 0x030201u);
    EXPECT_EQ(RM::GetSkinColorPixel("COLOR_PROBE"), 0xFF010203u);
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, "COLOR_PROBE"), 3);
    EXPECT_EQ(RM::GetSkinColorRef("COLOR_NONE"), 0u);
    EXPECT_EQ(RM::GetSkinColorPixel("COLOR_NONE"), 0u);
}

TEST_F(ResourceManagerTest, AReleasedFontStaysUsableUntilTheTablesClear) {
    HFONT font = RM::GetSkinFont("FONT_SELECT");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(RM::ReleaseSkinFont("FONT_SELECT"), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, "FONT_SELECT"), 0);
    LOGFONT lf{};
    ASSERT_NE(GetObject(font, sizeof lf, &lf), 0);  // still a live font
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
    HFONT again = RM::GetSkinFont("FONT_SELECT");  // parsed anew
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, "FONT_SELECT"), 1);
    RM::ClearSkinTables();  // frees both, the retired one too (LSan sees no leak)
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), 0);
}

TEST_F(ResourceManagerTest, AReleasedImageIsFreedAndMadeAgain) {
    std::uint32_t* pixels = nullptr;
    int w = 0, h = 0;
    ASSERT_EQ(RM::GetSkinImageSize("DSIMGTREE_ACCEPT", &pixels, &w, &h), 1);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 12);
    EXPECT_EQ(pixels[6 * 12 + 6] >> 24, 0xFFu);  // the mark's opaque middle
    EXPECT_EQ(RM::GetSkinImageData("DSIMGTREE_ACCEPT"), pixels);
    EXPECT_EQ(RM::ReleaseSkinResource(skin::kBufferConfig, "DSIMGTREE_ACCEPT"), 1);
    EXPECT_EQ(RM::ReleaseSkinImage("DSIMGTREE_ACCEPT"), 1);
    EXPECT_EQ(RM::ReleaseSkinImage("DSIMGTREE_ACCEPT"), 0);
    std::uint32_t* again = nullptr;
    ASSERT_EQ(RM::GetSkinImagePixels("DSIMGTREE_ACCEPT", &again), 1);
    EXPECT_EQ(again[6 * 12 + 6] >> 24, 0xFFu);
}

TEST_F(ResourceManagerTest, AMissingImageGivesATransparentPlaceholderAndIsLoggedOnce) {
    testing::internal::CaptureStderr();
    std::uint32_t* pixels = nullptr;
    SkinImageInfo* info = nullptr;
    EXPECT_EQ(RM::GetSkinImage("NO_SUCH_IMAGE", &pixels, &info), 0);
    ASSERT_NE(pixels, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(info->width, 1);
    EXPECT_EQ(info->height, 1);
    int w = 0, h = 0;
    std::uint32_t* same = nullptr;
    EXPECT_EQ(RM::GetSkinImageSize("NO_SUCH_IMAGE", &same, &w, &h), 0);
    EXPECT_EQ(same, pixels);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    // A key whose image cannot be loaded is treated alike.
    ASSERT_EQ(skin::AddSkinRawValue(skin::kBufferConfig, "IMAGE_UNREADABLE", "\"no/such.zip\",1"),
              1);
    EXPECT_EQ(RM::GetSkinImagePixels("IMAGE_UNREADABLE", &pixels), 0);
    EXPECT_EQ(pixels[0], 0u);
    std::string log = testing::internal::GetCapturedStderr();
    auto count = [&](const std::string& what) {
        int n = 0;
        for (auto at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("NO_SUCH_IMAGE"), 1) << log;
    EXPECT_EQ(count("no/such.zip"), 1) << log;
    EXPECT_EQ(RM::ReleaseSkinImage("NO_SUCH_IMAGE"), 1);
}

TEST_F(ResourceManagerTest, IconsHoldTheirFiveImagesAndTheirKeysReadWithoutCaching) {
    SkinIconInfo* icon = RM::GetSkinIcon("ICON_TREE_MARKS");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width1, 12);
    EXPECT_EQ(icon->height1, 12);
    EXPECT_EQ(icon->width3, 16);
    EXPECT_EQ(icon->height3, 16);
    for (int i = 0; i < 5; ++i) EXPECT_NE(icon->pixels[i], nullptr) << i;
    EXPECT_EQ(icon->pixels[0], RM::GetSkinImageData("DSIMGTREE_ACCEPT"));
    // Images 1 and 3 are looked up twice (size and pixels), the others once; one more above.
    EXPECT_EQ(skin::SkinCacheCount(skin::kBufferConfig, "DSIMGTREE_ACCEPT"), 3);
    EXPECT_EQ(skin::SkinCacheCount(skin::kBufferConfig, "Device_S_GREEN"), 2);
    EXPECT_EQ(skin::SkinCacheCount(skin::kBufferConfig, "DSIMGTREE_REFAUSE"), 1);
    SkinIconInfo* again = nullptr;
    ASSERT_EQ(
        RM::GetSkinResource(skin::kIconConfig, "ICON_TREE_MARKS", reinterpret_cast<void**>(&again)),
        1);
    EXPECT_EQ(again, icon);
    EXPECT_EQ(RM::ReleaseSkinIcon("ICON_TREE_MARKS"), 1);
    EXPECT_EQ(RM::ReleaseSkinIcon("ICON_TREE_MARKS"), 1);
    EXPECT_EQ(RM::ReleaseSkinIcon("ICON_TREE_MARKS"), 0);
    EXPECT_EQ(icon->width1, 12);  // the record stays valid after its last release

    char keys[5][RM::kKeySize];
    ASSERT_EQ(RM::GetSkinIconKeys("ICON_TREE_MARKS", keys), 1);
    EXPECT_STREQ(keys[0], "DSIMGTREE_ACCEPT");
    EXPECT_STREQ(keys[4], "Device_S_GRAY");
    EXPECT_EQ(skin::SkinCacheCount(skin::kIconConfig, "ICON_TREE_MARKS"), 0);
    EXPECT_EQ(RM::GetSkinIconKeys("ICON_NONE", keys), 0);
}

TEST_F(ResourceManagerTest, OverLongIconKeysAreCutAtTheirBuffersAndDrawAsPlaceholders) {
    const std::string key(200, 'K');
    const std::string value = "(" + key + "," + key + "X,DSIMGTREE_ACCEPT)";
    ASSERT_EQ(skin::AddSkinRawValue(skin::kIconConfig, "ICON_LONG", value.c_str()), 1);
    char keys[5][RM::kKeySize];
    std::memset(keys, 0x55, sizeof keys);
    ASSERT_EQ(RM::GetSkinIconKeys("ICON_LONG", keys), 1);
    EXPECT_EQ(std::string(keys[0]), key.substr(0, 127));
    EXPECT_STREQ(keys[2], "DSIMGTREE_ACCEPT");
    EXPECT_STREQ(keys[3], "");  // fewer than five keys
    testing::internal::CaptureStderr();
    SkinIconInfo* icon = RM::GetSkinIcon("ICON_LONG");  // the process goes on
    testing::internal::GetCapturedStderr();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width1, 1);  // the placeholder's size
    EXPECT_EQ(icon->pixels[3][0], 0u);
}

TEST_F(ResourceManagerTest, CursorsComeFromImageFilesWithTheirHotSpot) {
    HCURSOR cursor = RM::GetSkinCursor("CURSOR_DRAG");
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 3u);
    EXPECT_EQ(info.yHotspot, 2u);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(g_waits, 0);
    // Asked twice and released once, it stays cached.
    EXPECT_EQ(RM::GetSkinCursor("CURSOR_DRAG"), cursor);
    EXPECT_EQ(RM::ReleaseSkinCursor("CURSOR_DRAG"), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kCursorConfig, "CURSOR_DRAG"), 1);
}

TEST_F(ResourceManagerTest, AMissingCursorFileGivesNothingAfterThreeTries) {
    ASSERT_EQ(skin::AddSkinRawValue(skin::kCursorConfig, "CURSOR_GONE", "\"cursor/gone.tga\",1,1"),
              1);
    HCURSOR untouched = reinterpret_cast<HCURSOR>(7);
    EXPECT_EQ(RM::GetSkinCursor("CURSOR_GONE", &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<HCURSOR>(7));
    EXPECT_EQ(g_waits, 3);
    EXPECT_EQ(g_waited, 150);
    EXPECT_EQ(RM::GetSkinCursor("CURSOR_NONE"), nullptr);
    EXPECT_EQ(g_waits, 3);  // an absent key reads no file
}

TEST_F(ResourceManagerTest, LookupsAndReleasesByKind) {
    struct Case {
        int kind;
        const char* key;
        int found;
    };
    const Case cases[] = {
        {skin::kStringConfig, "STRING_SKIN_TITLE", 1},
        {skin::kColorConfig, "COLOR_STATIC_TEXT", 1},
        {skin::kBufferConfig, "DSIMGTREE_REFAUSE", 1},
        {skin::kIconConfig, "ICON_TREE_MARKS", 1},
        {skin::kCursorConfig, "CURSOR_DRAG", 1},
        {skin::kFontConfig, "FONT_SELECT", 1},
        {skin::kStringConfig, "NONE", 0},
        {skin::kColorConfig, "NONE", 0},
        {skin::kFontConfig, "NONE", 0},
        {skin::kArrayConfig, "2000", 0},
        {-1, "FONT_SELECT", 0},
        {7, "FONT_SELECT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.key);
        void* out = nullptr;
        EXPECT_EQ(RM::GetSkinResource(c.kind, c.key, &out), c.found);
        if (c.kind != skin::kColorConfig) {
            EXPECT_EQ(out != nullptr, c.found == 1);
        }
        EXPECT_EQ(RM::ReleaseSkinResource(c.kind, c.key), c.found);
        EXPECT_EQ(RM::ReleaseSkinResource(c.kind, c.key), 0);
    }
}

TEST_F(ResourceManagerTest, OverLongValuePartsAreCutNeverWrittenPast) {
    const std::string token(600, '7');
    struct Case {
        int kind;
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {skin::kColorConfig, "COLOR_LONG", "(" + token + ",1,2,3)"},
        {skin::kFontConfig, "FONT_LONG", token + "," + token + ",400,\"" + token + "\""},
        {skin::kStringConfig, "STRING_LONG", "\"" + token + "\""},
        {skin::kCursorConfig, "CURSOR_LONG", "\"" + token + "\"," + token + "," + token},
        {skin::kIconConfig, "ICON_LONGER", "(" + token + ")"},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(skin::AddSkinRawValue(c.kind, c.key, c.value.c_str()), 1);
        void* out = nullptr;
        RM::GetSkinResource(c.kind, c.key, &out);  // ASan watches every buffer
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::strlen(RM::GetSkinString("STRING_LONG")), 600u);
    EXPECT_EQ(RM::GetSkinCursor("CURSOR_LONG"), nullptr);  // its path is refused, never cut
    EXPECT_EQ(g_waits, 0);
}

TEST_F(ResourceManagerTest, PathsBelowTheSkinFolderAreRefusedWhenTooLong) {
    char path[RM::kPathSize];
    ASSERT_EQ(RM::MakeSkinFilePath("a\\b.tga", path), 1);
    EXPECT_EQ(std::string(path), std::string(skin::GetAppFolder(skin::kFolderRes)) + "/a/b.tga");
    char* image = nullptr;
    ASSERT_EQ(RM::GetSkinImageFilePath("DSIMGTREE_ACCEPT", &image), 1);
    EXPECT_EQ(std::string(image),
              std::string(skin::GetAppFolder(skin::kFolderRes)) + "/tree/drag_accept.zip");
    std::free(image);
    EXPECT_EQ(RM::GetSkinImageFilePath("NONE", &image), 0);

    EXPECT_EQ(RM::MakeSkinFilePath(std::string(300, 'p').c_str(), path), 0);
    EXPECT_STREQ(path, "");
    const std::string deep = "/tmp/" + std::string(300, 'd');
    ASSERT_EQ(RM::SetSkinFolder(deep.c_str()), 1);
    EXPECT_EQ(RM::MakeSkinFilePath("x", path), 0);
    EXPECT_EQ(RM::GetSkinImageFilePath("DSIMGTREE_ACCEPT", &image), 0);
    EXPECT_EQ(RM::LoadSkinConfigFile(skin::kColorConfig), 0);
    EXPECT_EQ(RM::LoadArrangeConfig(), 0);
}

TEST_F(ResourceManagerTest, StateIconKeysAndPathsFollowTheirForms) {
    struct Case {
        int colour;
        bool big, bell, forbidden;
        const char* key;
        const char* path;
    };
    const Case cases[] = {
        {0, false, false, false, "Device_S_WHITE", "\"Device/icon_s_white.tga\""},
        {1, false, true, true, "Device_S_GREEN", "\"Device/icon_s_green.tga\""},
        {2, true, false, false, "Device_B_YELLOW", "\"Device/icon_b_yellow.tga\""},
        {3, true, true, false, "Device_B_BELL_PERP", "\"Device/icon_bb_perp.tga\""},
        {4, true, false, true, "Device_B_BELL_FORBIDDEN_RED", "\"Device/icon_bbf_red.tga\""},
        {5, true, true, true, "Device_B_BELL_FORBIDDEN_GRAY", "\"Device/icon_bbf_gray.tga\""},
        {6, false, false, false, "Device_S_", "\"Device/icon_s_\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RM::MakeStateIconKey("Device", c.colour, c.big, c.bell, c.forbidden), c.key);
        EXPECT_EQ(RM::MakeStateIconPath("\"", "Device", c.colour, c.big, c.bell, c.forbidden),
                  c.path);
    }
}

TEST_F(ResourceManagerTest, RegisteredStateIconsAreDrawnFromTheSkin) {
    EXPECT_EQ(RM::RegisterStateIcons(nullptr, "\""), 0);
    EXPECT_EQ(RM::RegisterStateIcons("Probe", nullptr), 0);
    ASSERT_EQ(RM::RegisterStateIcons("Probe", "\"state/"), 1);
    char value[128];
    ASSERT_TRUE(skin::GetSkinRawValue(skin::kBufferConfig, "Probe_S_WHITE", value, sizeof value));
    EXPECT_STREQ(value, "\"state/Probe/icon_s_white.tga\"");
    ASSERT_TRUE(skin::GetSkinRawValue(skin::kBufferConfig, "Probe_B_BELL_FORBIDDEN_GRAY", value,
                                      sizeof value));
    EXPECT_STREQ(value, "\"state/Probe/icon_bbf_gray.tga\"");
    // The skin ships the set for Device: registered keys find their images.
    ASSERT_EQ(RM::RegisterStateIcons("Device", "\"state/"), 1);
    int w = 0, h = 0;
    std::uint32_t* pixels = nullptr;
    ASSERT_EQ(RM::GetSkinImageSize("Device_B_BELL_RED", &pixels, &w, &h), 1);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(pixels[16 * 32 + 4], 0xFFC84040u);  // the disc's red
}

TEST_F(ResourceManagerTest, SectionFilesAreReadUnderEitherName) {
    std::string folder = MakeFolder({
        {"ColorConfig", "COLOR_FILE_A\t(255,10,20,30)\nX\n\nCOLOR_FILE_B (1,2,3,4) // a // note\n"},
        {"StringConfig.txt", "STRING_FILE\t\"from the file\"\r\nURL\t\"http://host/x\"\r\n"},
    });
    ASSERT_EQ(RM::SetSkinFolder(folder.c_str()), 1);
    EXPECT_EQ(RM::LoadSkinConfigFile(skin::kColorConfig), 1);
    EXPECT_EQ(RM::LoadSkinConfigFile(skin::kStringConfig), 1);
    EXPECT_EQ(RM::LoadSkinConfigFile(skin::kFontConfig), 0);  // neither name exists
    EXPECT_EQ(RM::LoadSkinConfigFile(7), 0);
    EXPECT_EQ(RM::GetSkinColor("COLOR_FILE_A"), 0xFF1E140Au);
    EXPECT_EQ(RM::GetSkinColor("COLOR_FILE_B"), 0x01040302u);
    char raw[64];
    ASSERT_TRUE(skin::GetSkinRawValue(skin::kColorConfig, "COLOR_FILE_B", raw, sizeof raw));
    EXPECT_STREQ(raw, "(1,2,3,4) ");  // cut at the first of two "//"
    EXPECT_STREQ(RM::GetSkinString("STRING_FILE"), "from the file");
    EXPECT_STREQ(RM::GetSkinString("URL"), "http://host/x");  // one "//" stays
    EXPECT_EQ(RM::GetSkinColor("X"), 0u);                     // a key without a value
}

TEST_F(ResourceManagerTest, ArrangeConfigAddsModelsAndTheirItems) {
    std::string folder = MakeFolder({{"ArrangeConfig.txt",
                                      "// layouts\n"
                                      "DIALOG 9100 1, 2, 300, 200\n"
                                      "BEGIN\n"
                                      "CONTROL 17 10, 20, 30, 40\n"
                                      "CONTROL 18 5, 6 // commented out\n"
                                      "CONTROL 19 5, 6\n"
                                      "CONTROL 20\n"
                                      "END\n"
                                      "begin 9200 7, 8, 9, 10\n"
                                      " 9300 1, 1, 1, 1\n"}});
    ASSERT_EQ(RM::SetSkinFolder(folder.c_str()), 1);
    ASSERT_EQ(RM::LoadArrangeConfig(), 1);
    int r[4] = {};
    ASSERT_EQ(RM::GetDialogModelRect(9100, r), 1);
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int>{1, 2, 300, 200}));
    ASSERT_EQ(RM::GetDialogModelItemRect(9100, 17, r), 1);
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int>{10, 20, 30, 40}));
    ASSERT_EQ(RM::GetDialogModelItemRect(9100, 19, r), 1);
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int>{5, 6, 0, 0}));
    EXPECT_EQ(RM::GetDialogModelItemRect(9100, 18, r), 0);
    EXPECT_EQ(RM::GetDialogModelItemRect(9100, 20, r), 0);
    EXPECT_EQ(RM::GetDialogModelRect(9200, r), 1);  // "begin" is an ordinary word
    EXPECT_EQ(RM::GetDialogModelRect(9300, r), 1);  // an empty first word
    // The skin's own models came from Skinpack and stay.
    EXPECT_EQ(RM::GetDialogModelRect(2000, r), 1);
}

TEST_F(ResourceManagerTest, AnArrangeItemBeforeAnyModelStopsTheReadKeepingWhatCameBefore) {
    std::string folder = MakeFolder(
        {{"ArrangeConfig.txt", "BEGIN\nCONTROL 1 1, 1, 1, 1\nEND\nDIALOG 9400 0, 0, 1, 1\n"}});
    ASSERT_EQ(RM::SetSkinFolder(folder.c_str()), 1);
    EXPECT_EQ(RM::LoadArrangeConfig(), 0);
    int r[4];
    EXPECT_EQ(RM::GetDialogModelRect(9400, r), 0);
    std::string second = MakeFolder(
        {{"ArrangeConfig.txt", "DIALOG 9500 0, 0, 1, 1\nEND\nBEGIN\nCONTROL 3 1,1,1,1\n"}});
    ASSERT_EQ(RM::SetSkinFolder(second.c_str()), 1);
    EXPECT_EQ(RM::LoadArrangeConfig(), 1);
    EXPECT_EQ(RM::GetDialogModelItemRect(9500, 3, r), 1);
}

TEST_F(ResourceManagerTest, PathStringsAreOwnedCopiesFreedTogether) {
    std::string text = "/opt/tarvex";
    RM::SetModulePathString(14, text.c_str());
    text[1] = 'X';
    EXPECT_STREQ(RM::GetModulePathString(14), "/opt/tarvex");
    RM::SetModulePathString(14, "/other");  // the first copy is freed
    EXPECT_STREQ(RM::GetModulePathString(14), "/other");
    EXPECT_EQ(RM::GetModulePathString(113), nullptr);
    RM::SetModulePathString(-1, "ignored");
    RM::FreeModulePathStrings();
    EXPECT_EQ(RM::GetModulePathString(14), nullptr);
    EXPECT_EQ(RM::GetModulePathString(0), nullptr);
}

}  // namespace
}  // namespace ds_resource_manager_test
