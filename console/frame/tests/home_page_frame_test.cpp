// The running console at start-up: once the main window is restored, the frame is given its
// home-page command (595) once, so the home page opens over the remembered page, unless
// DisHomePage of config.ini switched it off. The command is watched on its way to the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/frame/home_page_start.h"
#include "main_frame_fixture.h"
#include "platform/window.h"

namespace main_frame_test {
namespace {

// The windows command 595 was sent to, in order.
std::vector<HWND> g_homeCommands;
HHOOK g_hook = nullptr;

LRESULT CALLBACK WatchCommands(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && call != nullptr && call->message == WM_COMMAND &&
        LOWORD(call->wParam) == kHomePageCommand)
        g_homeCommands.push_back(call->hwnd);
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

class HomePageFrameTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        g_homeCommands.clear();
        g_hook = SetWindowsHookEx(WH_CALLWNDPROC, WatchCommands, nullptr, GetCurrentThreadId());
        ASSERT_NE(g_hook, nullptr);
    }
    void TearDown() override {
        UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
        MainFrameTest::TearDown();
    }
    // Starts the console with `page` appended to section Page of config.ini.
    void StartWith(const std::string& page) {
        WriteIni("[Client]\nlanguage=1\nwritelog=1\n[Page]\npageInfo=M:0;L:0\n" + page);
        ASSERT_NE(Start(), nullptr) << stderr_;
    }
    ToolWindowStandIns standIns_;
};

TEST_F(HomePageFrameTest, TheFrameIsToldToOpenItOnceWhenNotSwitchedOff) {
    StartWith("");
    EXPECT_EQ(g_homeCommands, std::vector<HWND>{frameWnd_});
    EXPECT_EQ(CHqBaseApp::GetInstance()->m_bShowHomePage, 1);
}

TEST_F(HomePageFrameTest, NothingOpensItWhenSwitchedOff) {
    StartWith("DisHomePage=0\n");
    EXPECT_TRUE(g_homeCommands.empty());
    EXPECT_EQ(CHqBaseApp::GetInstance()->m_bShowHomePage, 0);
}

}  // namespace
}  // namespace main_frame_test
