// Dialogs on a headless screen, with the skin (skin_session.h) and the text module loaded once
// per suite as the console loads them, over what `Base` sets up (a fixture that starts the
// servers, or ::testing::Test). Screenshots go to <build>/artefacts/console-core/ unless the test
// names another folder of the build.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "testing/skin/skin_session.h"
#include "testing/test_paths.h"

template <class Base>
class SkinDialogFixture : public Base {
protected:
    // The screen's size in pixels, and the screenshots' folder below the build folder.
    SkinDialogFixture(int width, int height, std::string shotFolder = "artefacts/console-core")
        : width_(width), height_(height), shotFolder_(std::move(shotFolder)) {}

    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        ASSERT_EQ(tarvex_test::StartSkin(), "");
        textModule_ = LoadLibraryA("Textpack.dll");
        ASSERT_NE(textModule_, nullptr);
        AfxSetResourceHandle(textModule_);
    }
    static void TearDownTestSuite() {
        AfxSetResourceHandle(nullptr);
        tarvex_test::StopSkin();
        Base::TearDownTestSuite();
    }
    // The servers, then an English thread and the screen.
    void SetUp() override {
        Base::SetUp();
        SetThreadLocale(1033);
        display_ =
            std::make_unique<tarvex::display::HeadlessDisplay>(width_, height_, RGB(0, 96, 128));
    }
    void TearDown() override {
        display_->PumpUntilIdle();
        AfxDeleteTempMap();
        display_.reset();
        SetThreadLocale(1033);
        Base::TearDown();
    }
    // Keeps a capture of the screen as <build>/<shot folder>/<name>.png.
    void Shot(const std::string& name) {
        display_->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath(shotFolder_);
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display_->Capture(folder + "/" + name + ".png"));
    }

    static inline HMODULE textModule_ = nullptr;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;

private:
    int width_;
    int height_;
    std::string shotFolder_;
};
