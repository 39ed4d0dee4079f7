// The left frame's tests: the skin started as the console starts it, Textpack as the
// application's text table (English unless a test switches), a headless desktop, a fresh view
// bus, and a top-level window standing in for the main frame's docking container, in which the
// test puts the left frame or a single pane.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/wnd.h"

class CResourceIni;

// The application's private part the tests set: its text table.
class CHqBaseAppTestAccess;

namespace left_test {

// Starts the skin and the text table once per test program (a test environment).
class LeftEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// 1 English, 2 Chinese: the language of the application's text table from now on.
void UseLanguage(int language);
// The text of `id` in the current language.
std::string Text(unsigned id);

// The pixel (x, y) of the skin image `key` drawn by its layout mode into a width x height
// rectangle, as the panes draw their images.
std::uint32_t DrawnPixel(const char* key, int width, int height, int x, int y);
// A skin colour as a pixel (0 when absent).
std::uint32_t SkinPixel(const char* key);
// Whether two pixels agree in every channel within 2 (a stretched image may round by one).
::testing::AssertionResult SamePixel(std::uint32_t got, std::uint32_t want);

class LeftFrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Saves the desktop as <build>/artefacts/console-frame/<name>.png.
    void Screenshot(const std::string& name);
    // The screen point of a client point of `wnd`.
    static POINT ScreenPoint(HWND wnd, int x, int y);

    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    // Stands in for the docking container: a visible top-level window at (20, 20).
    CWnd host;
};

}  // namespace left_test
