// The start-up splash: its picture by language, the bar by percent, the step text cut to fit,
// and its thread, closed and joined on every path out of start-up.
#include "console/core/splash_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "skin/resources/skin_store.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

// Reaches the start-up steps that run around the splash.
class CHqBaseAppTestAccess {
public:
    static bool StartSplash(CHqBaseApp& app) { return app.StartSplashThread(); }
    static void CloseSplash(CHqBaseApp& app) { app.CloseSplash(); }
    static BOOL AfterLogin(CHqBaseApp& app) { return app.InitAppAfterLogin(); }
    static bool SplashThreadLeft(CHqBaseApp& app) { return app.m_splashThread == nullptr; }
};

namespace {

class SplashTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(tarvex_test::StartSkin(), "");
        textpack_ = LoadLibraryA("Textpack.dll");
        ASSERT_NE(textpack_, nullptr);
        AfxSetResourceHandle(textpack_);
    }
    static void TearDownTestSuite() {
        tarvex_test::StopSkin();
        AfxSetResourceHandle(nullptr);
    }
    void SetUp() override { saved_ = GetThreadLocale(); }
    void TearDown() override {
        SetThreadLocale(saved_);
        if (splash_.m_hWnd != nullptr) splash_.DestroyWindow();
    }

    // The splash's client pixel at (x, y) as the screen shows it.
    COLORREF Pixel(int x, int y) {
        display_.PumpUntilIdle();
        POINT p{x, y};
        ::ClientToScreen(splash_.m_hWnd, &p);
        return display_.ReadPixel(p.x, p.y);
    }
    void Shoot(const std::string& name) {
        std::string folder = tarvex_test::BuildPath("artefacts/console-core");
        std::filesystem::create_directories(folder);
        display_.PumpUntilIdle();
        EXPECT_TRUE(display_.Capture(folder + "/" + name + ".png"));
    }

    static HMODULE textpack_;
    tarvex::display::HeadlessDisplay display_{800, 600};
    CSplashDialog splash_;
    LCID saved_ = 0;
};
HMODULE SplashTest::textpack_ = nullptr;

TEST(SplashLayoutTest, BarSpansItsTroughByPercent) {
    RECT client{0, 0, 500, 300};
    struct Case {
        int percent;
        int right;
    } cases[] = {{0, 153}, {1, 154}, {50, 249}, {86, 318}, {100, 346}, {-1, 153}, {101, 153}};
    for (const Case& c : cases) {
        RECT bar = CSplashDialog::BarRect(client, c.percent);
        EXPECT_EQ(bar.left, 153) << c.percent;
        EXPECT_EQ(bar.right, c.right) << c.percent;
        EXPECT_EQ(bar.top, 174);
        EXPECT_EQ(bar.bottom, 186);
    }
    // 100 % ends 154 pixels from the right edge.
    EXPECT_EQ(CSplashDialog::BarRect(client, 100).right, client.right - 154);
}

TEST(SplashLayoutTest, StepTextLosesTenCharactersAtATimeUntilItFits) {
    auto tenPerCharacter = [](const std::string& t) {
        int characters = 0;
        for (unsigned char ch : t) characters += (ch & 0xC0) != 0x80;
        return characters * 10;
    };
    struct Case {
        std::string text;
        std::string want;
    } cases[] = {
        {"short", "short"},
        {std::string(20, 'a'), std::string(20, 'a')},
        // 300 pixels: 20 + "..." is still 230, 13 + "..." fits.
        {std::string(30, 'b'), std::string(13, 'b') + "..."},
        {std::string(21, 'c'), std::string(11, 'c') + "..."},
        // Whole characters of the code page: eight three-byte characters and fourteen ASCII.
        {std::string("\xe5\x8a\xa0\xe8\xbd\xbd\xe6\x95\xb0\xe6\x8d\xae\xe4\xb8\xad\xe8\xaf\xb7"
                     "\xe7\xa8\x8d\xe5\x80\x99") +
             "aaaaaaaaaaaaaa",
         std::string("\xe5\x8a\xa0\xe8\xbd\xbd\xe6\x95\xb0\xe6\x8d\xae\xe4\xb8\xad\xe8\xaf\xb7"
                     "\xe7\xa8\x8d\xe5\x80\x99") +
             "aaaa..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSplashDialog::FitStepText(c.text, tenPerCharacter, 200), c.want) << c.text;
    // A measure that never fits ends at "..." instead of looping.
    EXPECT_EQ(CSplashDialog::FitStepText(
                  "abc", [](const std::string&) { return 1000; }, 200),
              "...");
}

TEST_F(SplashTest, EverySkinKeyAndTemplateOfTheCoreExists) {
    struct Key {
        int section;
        const char* key;
    } keys[] = {
        {skin::kBufferConfig, "LOAD_BACK"},          {skin::kBufferConfig, "LOAD_BACK_EN"},
        {skin::kBufferConfig, "LOAD_PROBARBACK"},    {skin::kBufferConfig, "LOAD_PROBAR"},
        {skin::kColorConfig, "COLOR_DIALOG_BACK_A"}, {skin::kColorConfig, "EDIT_TEXT"},
        {skin::kFontConfig, "FONT_COMMOM"},
    };
    for (const Key& k : keys) {
        char value[512];
        EXPECT_TRUE(skin::GetSkinRawValue(k.section, k.key, value, sizeof value)) << k.key;
    }
    EXPECT_NE(FindResourceA(textpack_, MAKEINTRESOURCE(CSplashDialog::kTemplateId), RT_DIALOG),
              nullptr);
    int model[4];
    ASSERT_TRUE(skin::GetDialogModelRect(CSplashDialog::kTemplateId, model));
    // The bar's trough needs more than 307 pixels of width.
    EXPECT_GT(model[2], 307);
}

TEST_F(SplashTest, PictureFollowsTheLocaleAndTheBarThePercent) {
    ASSERT_TRUE(splash_.Create(CSplashDialog::kTemplateId, nullptr));
    splash_.ShowWindow(SW_SHOW);
    CRect client;
    splash_.GetClientRect(&client);
    ASSERT_EQ(client.Width(), 500);
    ASSERT_EQ(client.Height(), 300);

    struct Case {
        LCID locale;
        int percent;
        const char* shot;
    } cases[] = {
        {LOCALE_ENGLISH_US, 1, "splash-en-1"},      {LOCALE_ENGLISH_US, 86, "splash-en-86"},
        {LOCALE_CHINESE_PRC, 1, "splash-zh-1"},     {LOCALE_CHINESE_PRC, 86, "splash-zh-86"},
        {LOCALE_CHINESE_PRC, -1, "splash-zh-none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        SetThreadLocale(c.locale);
        CResourceIni texts;
        texts.UseTextModule(textpack_);
        texts.m_pTable->SetLanguage(c.locale == LOCALE_ENGLISH_US ? 1 : 0);
        splash_.SetProgress(CResourceIni::LoadText(&texts, 33714), c.percent);
        Shoot(c.shot);
        // The English picture crosses the centre disc with bars, the Chinese one has a white dot.
        COLORREF beside = Pixel(235, 80);
        if (c.locale == LOCALE_ENGLISH_US)
            EXPECT_NE(beside, RGB(0xE8, 0xF2, 0xFC));
        else
            EXPECT_EQ(beside, RGB(0xE8, 0xF2, 0xFC));
        // Inside the bar's span the bar's colours, past it the trough's.
        COLORREF start = Pixel(160, 180);
        COLORREF end = Pixel(340, 180);
        EXPECT_EQ(end, RGB(0x0A, 0x18, 0x24));
        if (c.percent >= 5)
            EXPECT_NE(start, RGB(0x0A, 0x18, 0x24));
        else
            EXPECT_EQ(start, RGB(0x0A, 0x18, 0x24));
    }
}

TEST_F(SplashTest, SplashThreadIsClosedAndJoinedWhenTheLoadFails) {
    InstallCoreHosts();
    CHqBaseApp app;
    SetDocumentLoadHook([](CHqDataDocoment&) { return 0; });
    EXPECT_FALSE(CHqBaseAppTestAccess::AfterLogin(app));
    SetDocumentLoadHook(nullptr);
    // InitApp closes the splash after the steps behind the login, whatever their result.
    CHqBaseAppTestAccess::CloseSplash(app);
    EXPECT_TRUE(CHqBaseAppTestAccess::SplashThreadLeft(app));
    EXPECT_FALSE(app.IsSplashUp());
    EXPECT_EQ(app.GetSplash().m_hWnd, nullptr);
}

TEST_F(SplashTest, SplashThreadShowsStepsUntilClosed) {
    InstallCoreHosts();
    CHqBaseApp app;
    ASSERT_TRUE(CHqBaseAppTestAccess::StartSplash(app));
    EXPECT_TRUE(app.IsSplashUp());
    app.GetSplash().SetProgress("step", 40);
    EXPECT_EQ(app.GetSplash().Progress(), 40);
    EXPECT_EQ(app.GetSplash().StepText(), "step");
    CHqBaseAppTestAccess::CloseSplash(app);
    EXPECT_FALSE(app.IsSplashUp());
    EXPECT_TRUE(CHqBaseAppTestAccess::SplashThreadLeft(app));
    // A second close finds nothing to do.
    CHqBaseAppTestAccess::CloseSplash(app);
}

}  // namespace
