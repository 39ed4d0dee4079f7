// The shared fixture of the controls' window tests: a headless screen, the skin started and
// Textpack loaded once per suite, the texts in English or Chinese through a data host, and a
// top-level parent window that records the messages its controls send or post to it.
// Screenshots go to <build>/artefacts/console/controls/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "platform/wnd.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

namespace controls_test {

// One message a parent received.
struct Seen {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT code = 0;  // WM_NOTIFY: the notification code
};

// A plain top-level window keeping every private message (WM_USER and up), command, notice,
// system command and key-down that reaches it, in order.
class RecordingParent : public CWnd {
public:
    std::vector<Seen> seen;

    std::vector<Seen> Of(UINT msg) const {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.msg == msg) out.push_back(s);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER || message == WM_COMMAND || message == WM_NOTIFY ||
            message == WM_SYSCOMMAND || message == WM_KEYDOWN)
            seen.push_back(Seen{message, wParam, lParam,
                                message == WM_NOTIFY ? reinterpret_cast<NMHDR*>(lParam)->code : 0});
        // System commands are only recorded: a posted SC_CLOSE must not end the test's parent.
        if (message == WM_SYSCOMMAND) return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Texts from Textpack in the language the test chose.
class TextHost : public CDataHost {
public:
    CResourceIni texts;
    // The local tree file the controls read (none unless a test opens one).
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    void*& GetLocalTreeFile() override { return treeFile; }
    // The console's server as the login would have set it (empty: the default host's).
    std::string serverAddress;
    std::string GetServerAddress() override {
        return serverAddress.empty() ? CDataHost::GetServerAddress() : serverAddress;
    }
};

class ControlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(tarvex_test::StartSkin(), "");
        textModule_ = LoadLibraryA("Textpack.dll");
        ASSERT_NE(textModule_, nullptr);
        AfxSetResourceHandle(textModule_);
    }
    static void TearDownTestSuite() {
        AfxSetResourceHandle(nullptr);
        tarvex_test::StopSkin();
    }
    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(ScreenWidth(), ScreenHeight(),
                                                                     RGB(0, 96, 128));
        host_.texts.UseTextModule(textModule_);
        SetDataHost(&host_);
        UseLanguage(1033);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                    0, 0, ScreenWidth(), ScreenHeight(), nullptr, nullptr));
        display->PumpUntilIdle();
    }
    void TearDown() override {
        if (parent.m_hWnd != nullptr) parent.DestroyWindow();
        display->PumpUntilIdle();
        AfxDeleteTempMap();
        display.reset();
        SetDataHost(nullptr);
        SetThreadLocale(1033);
    }
    virtual int ScreenWidth() const { return 800; }
    virtual int ScreenHeight() const { return 600; }

    // 1033 English, 2052 Chinese.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }

    static POINT ScreenPoint(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        return p;
    }
    void MoveTo(HWND hwnd, int x, int y) {
        const POINT p = ScreenPoint(hwnd, x, y);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
    }
    void ClickAt(HWND hwnd, int x, int y) {
        MoveTo(hwnd, x, y);
        display->Press();
        display->PumpUntilIdle();
        display->Release();
        display->PumpUntilIdle();
    }
    // The colour of a client pixel of `hwnd` as the screen shows it (0x00RRGGBB).
    std::uint32_t Pixel(HWND hwnd, int x, int y) {
        display->PumpUntilIdle();
        const POINT p = ScreenPoint(hwnd, x, y);
        display->Compose();
        const COLORREF c = display->ComposedPixel(p.x, p.y);
        return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
               (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    }
    // Keeps a capture of the screen as <build>/artefacts/console/controls/<name>.png.
    void Shot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    static inline HMODULE textModule_ = nullptr;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    RecordingParent parent;
    TextHost host_;
};

}  // namespace controls_test
