// The home page at start-up: DisHomePage of config.ini as the start-up reads it, the OEM console
// that never shows the page (and clears the flag, so the guide's check box shows ticked), and
// the home-page command sent to the main frame once when the page is due.
#include <gtest/gtest.h>

#include <string>

#include "bus_recorder.h"
#include "centre_fixture.h"
#include "console/core/hq_base_app.h"
#include "console/core/window_layout.h"
#include "console/frame/home_page_start.h"
#include "testing/temp_folder.h"

namespace centre_test {
namespace {

class HomePageStartTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
    }
    void TearDown() override {
        CHqBaseApp::DeleteInstance();
        CentreTest::TearDown();
    }
    CHqBaseApp* app_ = nullptr;
    tarvex_test::TempFolder folder_{"home-page-start"};
};

TEST_F(HomePageStartTest, TheStoredSettingAndTheOemModeDecideTheFirstPage) {
    frame_bus_test::BusRecorder bus;
    HWND frame = bus.Add(1);
    const struct {
        const char* what;
        const char* ini;  // nullptr: no config.ini at all
        int oem;
        bool opened;
        int flagAfter;
    } cases[] = {
        {"no file", nullptr, 0, true, 1},
        {"no key", "[Page]\npageInfo=M:1;L:0\n", 0, true, 1},
        {"shown", "[Page]\nDisHomePage=1\n", 0, true, 1},
        {"switched off", "[Page]\nDisHomePage=0\n", 0, false, 0},
        {"another number", "[Page]\nDisHomePage=2\n", 0, false, 0},
        {"negative", "[Page]\nDisHomePage=-1\n", 0, false, 0},
        {"not a number", "[Page]\nDisHomePage=yes\n", 0, false, 0},
        {"blanks around 1", "[Page]\nDisHomePage=  1  \n", 0, true, 1},
        {"1 and more", "[Page]\nDisHomePage=1x\n", 0, true, 1},
        {"in another section", "[Client]\nDisHomePage=0\n", 0, true, 1},
        {"OEM, shown", "[Page]\nDisHomePage=1\n", 1, false, 0},
        {"OEM, no key", "[Page]\n", 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string ini = folder_.Path() + "/config-" + std::to_string(&c - cases) + ".ini";
        if (c.ini != nullptr) folder_.Write("config-" + std::to_string(&c - cases) + ".ini", c.ini);
        WindowLayout layout;
        LoadWindowLayout(ini, 800, layout);
        app_->m_bShowHomePage = layout.showHomePage;
        app_->m_bOem = c.oem;
        bus.ClearJournal();
        EXPECT_EQ(OpenHomePageAtStartUp(*app_, frame), c.opened);
        EXPECT_EQ(app_->m_bShowHomePage, c.flagAfter);
        int commands = 0;
        for (const auto& message : bus.To(1))
            if (message.message == WM_COMMAND) {
                ++commands;
                EXPECT_EQ(LOWORD(message.wParam), kHomePageCommand);
            }
        EXPECT_EQ(commands, c.opened ? 1 : 0);
    }
    // Without a frame window nothing is sent (the flag still follows the OEM mode).
    app_->m_bShowHomePage = 1;
    app_->m_bOem = 0;
    EXPECT_FALSE(OpenHomePageAtStartUp(*app_, nullptr));
    EXPECT_EQ(app_->m_bShowHomePage, 1);
}

TEST(HomePageDecisionTest, OnlyTheValueOneOpensThePage) {
    const struct {
        int flag;
        bool oem;
        bool open;
        int after;
    } cases[] = {{1, false, true, 1},
                 {0, false, false, 0},
                 {7, false, false, 7},
                 {1, true, false, 0},
                 {0, true, false, 0}};
    for (const auto& c : cases) {
        int flag = c.flag;
        EXPECT_EQ(ShouldOpenHomePage(flag, c.oem), c.open) << c.flag << " " << c.oem;
        EXPECT_EQ(flag, c.after) << c.flag << " " << c.oem;
    }
}

}  // namespace
}  // namespace centre_test
