// A headless desktop with the skin started as a program starts it, for the window tests; and
// helpers to drive the mouse and keep screenshots under <build>/artefacts/skin/.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/resources.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

class SkinWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(tarvex_test::StartSkin(), ""); }
    static void TearDownTestSuite() { tarvex_test::StopSkin(); }
    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 600, RGB(0, 96, 128));
    }
    void TearDown() override {
        display->PumpUntilIdle();
        AfxDeleteTempMap();
        display.reset();
    }

    // Screen point of a client point of a window.
    static POINT ScreenPoint(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(hwnd, &p);
        return p;
    }
    void MoveTo(HWND hwnd, int x, int y) {
        POINT p = ScreenPoint(hwnd, x, y);
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
    }
    void Screenshot(const std::string& name) {
        display->PumpUntilIdle();
        std::string folder = tarvex_test::BuildPath("artefacts/skin");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
};
