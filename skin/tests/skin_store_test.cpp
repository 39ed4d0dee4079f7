// The skin store over the real Skinpack of the build.
#include "skin/resources/skin_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_colour.h"
#include "testing/temp_folder.h"

namespace {

// Every test starts with fresh caches, a loaded Skinpack and the res folder as skin, so reference
// counts begin at zero and tests can assert exact numbers. A fatal failure in SetUp skips the test
// body, but TearDown still runs.
class SkinStoreTest : public ::testing::Test {
protected:
    // Codecs and the alpha table are set up once per suite, not per test. The death tests use the
    // same class under another suite name, so this runs again for them.
    static void SetUpTestSuite() {
        // Whatever LoadImageCodecs prints is captured and dropped, which keeps it out of the
        // test's own output.
        testing::internal::CaptureStdout();
        skin::LoadImageCodecs();
        testing::internal::GetCapturedStdout();
        skin::BuildAlphaTable();
    }
    void SetUp() override {
        // The folders are registered first because GetAppFolder supplies the path that
        // SetSkinFolder reads below. Skinpack has to be loaded before SetSkinFolder, which reads
        // the folder through it.
        skin::RegisterAppFolders(nullptr);
        ASSERT_EQ(skin::InitSkinCaches(), 1);
        ASSERT_EQ(skin::LoadSkinpack(), 1);
        ASSERT_EQ(skin::SetSkinFolder(skin::GetAppFolder(skin::kFolderRes)), 1);
    }
    // Some tests have already freed Skinpack or the caches when this runs, so both calls must
    // tolerate being made a second time.
    void TearDown() override {
        skin::FreeSkinCaches();
        skin::FreeSkinpack();
        skin::FreeAppPathStrings();
    }
};

TEST_F(SkinStoreTest, ColoursAreParsedOnceAndCounted) {
    std::uint32_t colour = 0;
    ASSERT_EQ(skin::GetSkinColor("COLOR_STATIC_TEXT", &colour), 1);
    EXPECT_EQ(colour, 0xFF202020u);
    // Each successful GetSkinColor adds one reference, so the count goes from 1 here to 2 after
    // the next lookup, while the text is parsed just once.
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, "COLOR_STATIC_TEXT"), 1);
    ASSERT_EQ(skin::GetSkinColor("COLOR_STATIC_TEXT", &colour), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, "COLOR_STATIC_TEXT"), 2);
    // A recognisable start value shows that a failed lookup returns 0 without writing to its
    // output.
    std::uint32_t untouched = 0x12345678;
    EXPECT_EQ(skin::GetSkinColor("COLOR_NO_SUCH_KEY", &untouched), 0);
    EXPECT_EQ(untouched, 0x12345678u);
    // Keys that share their first characters with many others are still told apart exactly.
    std::uint32_t back = 0, back_a = 0;
    // One key is a prefix of the other, so a lookup that stopped comparing at the shorter length
    // could take one for the other.
    ASSERT_EQ(skin::GetSkinColor("COLOR_DIALOG_BACK", &back), 1);
    ASSERT_EQ(skin::GetSkinColor("COLOR_DIALOG_BACK_A", &back_a), 1);
    EXPECT_EQ(back, back_a);
    // This is an existing key without its last letter. A partial match must count as a miss.
    EXPECT_EQ(skin::GetSkinColor("COLOR_DIALOG_BAC", &untouched), 0);
    EXPECT_EQ(skin::GetSkinColor("color_dialog_back", &untouched), 0);  // case counts
    // Where char is signed, 0xE4 reads as -28, so a lookup that computed a position from the first
    // character would have to treat it as unsigned.
    EXPECT_EQ(skin::GetSkinColor("\xe4\xb8\xad", &untouched), 0);       // non-ASCII first byte
    // A key of 300 characters has to be an ordinary miss, whatever length the stored keys have.
    EXPECT_EQ(skin::GetSkinColor(std::string(300, 'C').c_str(), &untouched), 0);
}

TEST_F(SkinStoreTest, ImagesDecodeOnceAndReleaseToZeroLoadsThemAgain) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    // The caller receives pointers into the cache's own data, not a buffer to free.
    // ReleaseSkinImage is the way to give the reference back.
    ASSERT_EQ(skin::GetSkinImage("PUSHBUTTON_NOR", &pixels, &info), 1);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(info->width, 24);
    EXPECT_EQ(info->height, 24);
    EXPECT_EQ(info->mode, 7);
    EXPECT_EQ(info->margin1, 3);
    EXPECT_EQ(info->margin4, 3);
    // Opaque frame colour in the middle of the top edge, read top row first.
    EXPECT_EQ(pixels[12], 0xFF8A9AAAu);
    std::uint32_t* again = nullptr;
    // The info pointer is optional: null means the caller wants the pixels alone.
    ASSERT_EQ(skin::GetSkinImage("PUSHBUTTON_NOR", &again, nullptr), 1);
    // The second lookup returns the same block, which shows that the image was not decoded again.
    EXPECT_EQ(again, pixels);
    EXPECT_EQ(skin::SkinCacheCount(skin::kBufferConfig, "PUSHBUTTON_NOR"), 2);
    // Two lookups need two releases, taking the count from 2 to 1 to 0. After the second one the
    // old pixel pointer must not be used.
    EXPECT_EQ(skin::ReleaseSkinImage("PUSHBUTTON_NOR"), 1);
    EXPECT_EQ(skin::ReleaseSkinImage("PUSHBUTTON_NOR"), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kBufferConfig, "PUSHBUTTON_NOR"), 0);
    // A release at zero is refused with 0, so the count cannot become negative.
    EXPECT_EQ(skin::ReleaseSkinImage("PUSHBUTTON_NOR"), 0);
    // The block may now lie at another address, so the test compares the count and a pixel's value
    // rather than the pointer.
    ASSERT_EQ(skin::GetSkinImage("PUSHBUTTON_NOR", &again, &info), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kBufferConfig, "PUSHBUTTON_NOR"), 1);
    EXPECT_EQ(again[12], 0xFF8A9AAAu);
}

TEST_F(SkinStoreTest, FontsComeFromTheirQuotedFaceAndCanBeGivenBack) {
    HFONT font = nullptr;
    ASSERT_EQ(skin::GetSkinFont("FONT_SELECT", &font), 1);
    ASSERT_NE(font, nullptr);
    LOGFONT lf{};
    ASSERT_NE(GetObject(font, sizeof lf, &lf), 0);
    // In a LOGFONT a negative height asks for a character height, here 12 units, instead of a cell
    // height.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
    // GetSkinFontHandle takes a reference just as GetSkinFont does, so the count becomes 2 and
    // both calls need their own release.
    EXPECT_EQ(skin::GetSkinFontHandle("FONT_SELECT"), font);
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, "FONT_SELECT"), 2);
    EXPECT_EQ(skin::ReleaseSkinFont("FONT_SELECT"), 1);
    EXPECT_EQ(skin::ReleaseSkinFont("FONT_SELECT"), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kFontConfig, "FONT_SELECT"), 0);
    // The value 1 is a marker, never used as a font. It shows that a failed GetSkinFont leaves the
    // output alone, while GetSkinFontHandle reports the same failure as null.
    HFONT untouched = reinterpret_cast<HFONT>(1);
    EXPECT_EQ(skin::GetSkinFont("FONT_NONE", &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<HFONT>(1));
    EXPECT_EQ(skin::GetSkinFontHandle("FONT_NONE"), nullptr);
}

TEST_F(SkinStoreTest, DialogModelsPlaceDialogsAndTheirControls) {
    int r[4] = {};
    ASSERT_EQ(skin::GetDialogModelRect(2000, r), 1);
    // The arrays are copied into vectors because comparing the arrays themselves would compare
    // addresses. A vector mismatch also prints all four numbers.
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int>{0, 0, 284, 160}));
    ASSERT_EQ(skin::GetDialogModelItemRect(2000, 2001, r), 1);
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int>{24, 18, 40, 40}));
    // The three failures differ: a known dialog without that control, an unknown dialog, and a
    // control asked for in an unknown dialog.
    EXPECT_EQ(skin::GetDialogModelItemRect(2000, 4242, r), 0);
    EXPECT_EQ(skin::GetDialogModelRect(4242, r), 0);
    EXPECT_EQ(skin::GetDialogModelItemRect(4242, 1, r), 0);
}

TEST_F(SkinStoreTest, ASecondFolderReloadsTheSameValues) {
    std::uint32_t before = 0, after = 0;
    ASSERT_EQ(skin::GetSkinColor("COLOR_EDIT_BORDER", &before), 1);
    // Setting the same folder again still empties the tables. The reference taken above is
    // dropped, so the count is 0 until the next lookup, and code holding references must not
    // expect them to outlast a folder change.
    ASSERT_EQ(skin::SetSkinFolder(skin::GetAppFolder(skin::kFolderRes)), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, "COLOR_EDIT_BORDER"), 0);  // emptied
    ASSERT_EQ(skin::GetSkinColor("COLOR_EDIT_BORDER", &after), 1);
    EXPECT_EQ(after, before);
    char path[260];
    // The relative name uses a backslash, and the expected path shows it turned into a forward
    // slash after the folder.
    skin::MakeSkinFilePath("button\\push.zip", path);
    EXPECT_EQ(std::string(path),
              std::string(skin::GetAppFolder(skin::kFolderRes)) + "/button/push.zip");
}

// What windows compose from skin values may be kept while the generation stands: every step that
// can change what a key stands for moves it, and lookups and releases leave it alone.
TEST_F(SkinStoreTest, TheGenerationMovesWheneverAKeyMayStandForAnotherValue) {
    // The path is copied so that the later SetSkinFolder step passes text of its own, not a
    // pointer into the folder table.
    const std::string folder = skin::GetAppFolder(skin::kFolderRes);
    // The steps run in order and build on each other. The release gives back the reference of the
    // lookup before it, and the repeated Skinpack load leaves the generation alone only because
    // the step before has loaded it.
    struct Step {
        const char* what;
        std::function<void()> run;
        bool moves;
    } const steps[] = {
        {"colour looked up",
         [] {
             std::uint32_t c;
             skin::GetSkinColor("COLOR_EDIT_BORDER", &c);
         },
         false},
        {"image looked up",
         [] {
             // Image lookups must come before the tables are cleared, since an unknown image key
             // ends the process instead of returning 0.
             std::uint32_t* p;
             skin::GetSkinImage("PUSHBUTTON_NOR", &p, nullptr);
         },
         false},
        {"image released to zero", [] { skin::ReleaseSkinImage("PUSHBUTTON_NOR"); }, false},
        {"the folder read again", [&] { skin::SetSkinFolder(folder.c_str()); }, true},
        {"a section read", [] { skin::LoadSkinConfigSection(skin::kColorConfig); }, true},
        {"a raw value added",
         [] { skin::AddSkinRawValue(skin::kColorConfig, "COLOR_NEW", "(255,1,2,3)"); }, true},
        {"the tables cleared", [] { skin::ClearSkinTables(); }, true},
        {"Skinpack let go", [] { skin::FreeSkinpack(); }, true},
        {"Skinpack loaded", [] { skin::LoadSkinpack(); }, true},
        {"Skinpack asked for again while loaded", [] { skin::LoadSkinpack(); }, false},
        {"the caches freed", [] { skin::FreeSkinCaches(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const unsigned before = skin::SkinGeneration();
        step.run();
        // Only a difference is checked, so a step may move the generation by more than one. The
        // steps' own results are ignored.
        EXPECT_EQ(skin::SkinGeneration() != before, step.moves);
    }
}

// A program without Skinpack reads the skin folder's section files itself: the same values and
// layouts as Skinpack serves from the same files; a folder that lacks a section file fails,
// and the next Skinpack folder reads through Skinpack again.
TEST_F(SkinStoreTest, SectionFilesServeTheSkinWithoutSkinpack) {
    const std::string res = skin::GetAppFolder(skin::kFolderRes);
    std::uint32_t packed = 0;
    ASSERT_EQ(skin::GetSkinColor("COLOR_EDIT_BORDER", &packed), 1);
    int packedRect[4] = {};
    ASSERT_EQ(skin::GetDialogModelItemRect(2000, 2001, packedRect), 1);
    // With Skinpack gone, the values checked below can only come from the section files. The
    // colour and rectangle read beforehand are the reference to compare with.
    skin::FreeSkinpack();

    ASSERT_EQ(skin::SetSkinFolderFromFiles(res.c_str()), 1);
    std::uint32_t colour = 0;
    ASSERT_EQ(skin::GetSkinColor("COLOR_EDIT_BORDER", &colour), 1);
    EXPECT_EQ(colour, packed);
    EXPECT_EQ(skin::GetSkinColor("COLOR_STATIC_TEXT", &colour), 1);
    EXPECT_EQ(colour, 0xFF202020u);
    HFONT font = nullptr;
    EXPECT_EQ(skin::GetSkinFont("FONT_SELECT", &font), 1);
    int r[4] = {};
    ASSERT_EQ(skin::GetDialogModelRect(2000, r), 1);
    EXPECT_EQ(std::vector<int>(r, r + 4), (std::vector<int>{0, 0, 284, 160}));
    ASSERT_EQ(skin::GetDialogModelItemRect(2000, 2001, r), 1);
    EXPECT_EQ(std::vector<int>(r, r + 4), std::vector<int>(packedRect, packedRect + 4));
    // Reading a section again moves the generation even though the file, and so the values, are
    // the same.
    const unsigned before = skin::SkinGeneration();
    EXPECT_EQ(skin::LoadSkinConfigSection(skin::kColorConfig), 1) << "read from its file again";
    EXPECT_NE(skin::SkinGeneration(), before);

    // Only two section files are written, so the load fails as a whole, yet the colours it did
    // read can be looked up.
    tarvex_test::TempFolder partial("skin-sections");
    partial.Write("StringConfig.txt", "STRING_ONLY_HERE \"x\"\n");
    partial.Write("ColorConfig.txt", "COLOR_ONLY_HERE (255,1,2,1)\n");
    EXPECT_EQ(skin::SetSkinFolderFromFiles(partial.Path().c_str()), 0)
        << "the other section files are missing";
    EXPECT_EQ(skin::GetSkinColor("COLOR_ONLY_HERE", &colour), 1) << "what was read stays";
    // The first number fills the top byte and the others go upwards from the lowest: (255,1,2,1)
    // gives FF, 01, 02, 01 from top to bottom.
    EXPECT_EQ(colour, 0xFF010201u);

    // Skinpack must be back before the folder is set. The change of folder also removes the key
    // left over from the partial one.
    ASSERT_EQ(skin::LoadSkinpack(), 1);
    ASSERT_EQ(skin::SetSkinFolder(res.c_str()), 1);
    EXPECT_EQ(skin::GetSkinColor("COLOR_ONLY_HERE", &colour), 0);
    std::uint32_t* pixels = nullptr;
    EXPECT_EQ(skin::GetSkinImage("PUSHBUTTON_NOR", &pixels, nullptr), 1) << "Skinpack's again";
}

// Painting code asks for its colours on every paint: the lookup it uses holds one reference of a
// key however often it runs, answers the key's named fallback when the skin has none, and sees a
// new skin at once.
TEST_F(SkinStoreTest, SkinColourHoldsOneReferenceFallsBackByNameAndFollowsTheSkin) {
    // No skin section holds this key at first. It is given a value further down to show that an
    // earlier miss is not kept.
    constexpr skin::SkinColourKey kMissing{"COLOR_NO_SUCH_KEY", 0xFF123456};
    struct Case {
        skin::SkinColourKey colour;
        std::uint32_t want;
        // A key that falls back is absent from the tables and so has no reference to count, hence
        // 0 for it and 1 for the others.
        int references;  // held once the lookups are done
    };
    // The last two cases share a key but not a fallback, so the answer must come from the fallback
    // passed in, not from one remembered for the key.
    const Case cases[] = {
        {skin::kStaticTextColour, 0xFF202020u, 1},   {skin::kDialogBackColour, 0xFFF0F2F0u, 1},
        {skin::kDisabledTextColour, 0xFF969696u, 1}, {kMissing, 0xFF123456u, 0},
        {{"COLOR_NO_SUCH_KEY", 0}, 0u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.key);
        // Five rounds with both forms make ten lookups of a key, and the count is still 1 after
        // each round.
        for (int paint = 0; paint < 5; ++paint) {
            EXPECT_EQ(skin::SkinColour(c.colour), c.want);
            EXPECT_EQ(skin::SkinColour(c.colour.key, c.colour.fallback), c.want);
            EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, c.colour.key), c.references);
        }
    }
    // Counted lookups and their releases go on beside the one kept reference.
    std::uint32_t colour = 0;
    ASSERT_EQ(skin::GetSkinColor("COLOR_STATIC_TEXT", &colour), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, "COLOR_STATIC_TEXT"), 2);
    EXPECT_EQ(skin::SkinColour(skin::kStaticTextColour), 0xFF202020u);
    // The release gives back the counted lookup's reference. The one kept by SkinColour remains,
    // so the count returns to 1 and not 0.
    EXPECT_EQ(skin::ReleaseSkinColor("COLOR_STATIC_TEXT"), 1);
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, "COLOR_STATIC_TEXT"), 1);

    // Another skin: the next lookup reads the new value, and a key it adds stops falling back.
    skin::ClearSkinTables();
    ASSERT_EQ(skin::AddSkinRawValue(skin::kColorConfig, "COLOR_STATIC_TEXT", "(255,1,2,3)"), 1);
    ASSERT_EQ(skin::AddSkinRawValue(skin::kColorConfig, kMissing.key, "(255,4,5,6)"), 1);
    // (255,1,2,3) becomes 0xFF030201: 1 lands in the lowest byte, 2 in the next and 3 in the
    // third.
    EXPECT_EQ(skin::SkinColour(skin::kStaticTextColour), 0xFF030201u);
    EXPECT_EQ(skin::SkinColour(kMissing), 0xFF060504u);
    // This key was not added again after the clearing, so its named fallback answers.
    EXPECT_EQ(skin::SkinColour(skin::kDialogBackColour), skin::kDialogBackColour.fallback);
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, kMissing.key), 1);
}

TEST_F(SkinStoreTest, TwoThreadsLookUpTheSameKeysSafely) {
    const char* keys[] = {"PUSHBUTTON_OVER", "CHECKBOX_CHECKED_NOR", "ICON_MSGBOX_Q",
                          "TABCTRL_DOWN"};
    // Each thread appends to its own vector, so the recording needs no lock and any clash would
    // lie in the store itself.
    std::vector<std::uint32_t*> seen[2];
    auto work = [&](int t) {
        for (int round = 0; round < 50; ++round)
            for (const char* key : keys) {
                std::uint32_t* pixels = nullptr;
                // Results are only recorded here and compared after both threads have been joined.
                skin::GetSkinImage(key, &pixels, nullptr);
                seen[t].push_back(pixels);
                std::uint32_t colour;
                skin::GetSkinColor("COLOR_MENU_TEXT", &colour);
            }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    for (const char* key : keys)
        EXPECT_EQ(skin::SkinCacheCount(skin::kBufferConfig, key), 100) << key;
    // Two threads, 50 rounds and four image keys make 400 colour lookups. Each image key is asked
    // for once a round, hence 100. A lost update would show as a lower count.
    EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, "COLOR_MENU_TEXT"), 400);
    // Each key was decoded once: both threads saw one block per key.
    for (std::size_t i = 0; i < seen[0].size(); ++i) EXPECT_EQ(seen[0][i], seen[1][i]);
}

// This is called before the lookup because the error box holds the thread until it is answered.
// The queued Enter press closes it, and without it the child process would wait.
void PressEnterLater() {
    tarvex::user::InputEvent e;
    for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
        e.kind = kind;
        e.vkey = VK_RETURN;
        tarvex::user::InjectInput(e);
    }
}

using SkinStoreDeathTest = SkinStoreTest;

TEST_F(SkinStoreDeathTest, AnAbsentImageKeyEndsTheProcessWithABox) {
    // In this style the child process starts the test program afresh and runs SetUp itself,
    // instead of continuing from a fork that may have lost other threads. GoogleTest restores the
    // flag after the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The process must exit with code 1 and its error output must match the pattern, in which the
    // final dot is escaped to match literally.
    EXPECT_EXIT(
        {
            PressEnterLater();
            skin::GetSkinImage("NO_SUCH_IMAGE", nullptr, nullptr);
        },
        ::testing::ExitedWithCode(1), "Error Happened while Get Icon NO_SUCH_IMAGE\\.");
}

TEST_F(SkinStoreDeathTest, AnImageThatCannotBeLoadedEndsTheProcessWithABox) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, so freeing Skinpack there does not affect the parent. The
    // key is still in the tables, so the failure comes from loading the archive and gives a
    // different message from an unknown key.
    EXPECT_EXIT(
        {
            skin::FreeSkinpack();  // the key is known, its archive no longer reachable
            PressEnterLater();
            skin::GetSkinImage("ICON_MSGBOX_E", nullptr, nullptr);
        },
        ::testing::ExitedWithCode(1), "LoadResource Failed :.*res/msgbox/error\\.zip");
}

}  // namespace
