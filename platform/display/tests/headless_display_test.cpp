// The headless display: composition (z-order, window regions, layered windows), screenshots
// against reference images, scripted input and finding windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/image_codecs.h"
#include "platform/threads.h"
#include "testing/test_paths.h"

using tarvex::display::HeadlessDisplay;

namespace {

// Fills the client area with the colour kept in the window's GWLP_USERDATA, so one window class
// serves every colour a test needs. The colour is read again at each paint; storing a new one
// changes nothing on screen until the window is invalidated and its messages are pumped.
LRESULT FillProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(h, GWLP_USERDATA)));
        FillRect(dc, &r, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    }
    if (msg == WM_LBUTTONDOWN) {
        SetWindowLongPtr(h, GWLP_USERDATA, RGB(255, 255, 0));
        // Without this no WM_PAINT would follow and the old colour would stay. FALSE skips
        // erasing, since the paint fills the whole client area anyway.
        InvalidateRect(h, nullptr, FALSE);
    }
    return DefWindowProc(h, msg, wp, lp);
}

class HeadlessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tarvex::gfx::UseFontConfigFile(
            tarvex_test::SourcePath("platform/display/tests/fonts.conf"));
        WNDCLASS wc{};
        wc.lpfnWndProc = FillProc;
        // A made-up instance handle that is never dereferenced here. Window creation below passes
        // the same value together with the class name.
        wc.hInstance = reinterpret_cast<HINSTANCE>(0x5000);
        wc.lpszClassName = "Fill";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClass(&wc);
    }
    void SetUp() override { display_.PumpUntilIdle(); }  // nothing left over from earlier tests
    void TearDown() override {
        // Enumerates this thread's top-level windows; children go down with their parents, so
        // tests need not destroy what they make. Returning TRUE keeps the enumeration going to the
        // next window.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM) {
                DestroyWindow(h);
                return TRUE;
            },
            0);
    }
    // Creates a "Fill" window hidden, stores its colour and only then shows it, so no paint can
    // happen while the user data is still zero, which would be black. For a child window, id
    // travels in the menu parameter, as CreateWindowEx expects.
    HWND Make(DWORD ex, DWORD style, int x, int y, int cx, int cy, COLORREF colour,
              HWND parent = nullptr, int id = 0) {
        HWND h = CreateWindowEx(ex, "Fill", "win", style & ~WS_VISIBLE, x, y, cx, cy, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                reinterpret_cast<HINSTANCE>(0x5000), nullptr);
        SetWindowLongPtr(h, GWLP_USERDATA, colour);
        // SW_SHOWNA shows the window without activating it.
        if (style & WS_VISIBLE) ShowWindow(h, SW_SHOWNA);
        return h;
    }
    // Built anew for each test, as gtest constructs a fixture per test. The last argument is the
    // desktop colour, which tests expect wherever no window covers the screen.
    HeadlessDisplay display_{320, 240, RGB(0, 96, 128)};
};

TEST_F(HeadlessTest, ComposesWindowsInZOrderOverTheDesktop) {
    Make(0, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, RGB(255, 0, 0));
    HWND blue = Make(0, WS_POPUP | WS_VISIBLE, 60, 60, 100, 100, RGB(0, 0, 255));
    ASSERT_TRUE(display_.PumpUntilIdle());
    EXPECT_EQ(display_.ReadPixel(5, 5), RGB(0, 96, 128));
    EXPECT_EQ(display_.ReadPixel(20, 20), RGB(255, 0, 0));
    // Red covers 10 to 109 and blue 60 to 159 on both axes, so 80,80 lies in both and shows which
    // one is in front.
    EXPECT_EQ(display_.ReadPixel(80, 80), RGB(0, 0, 255));  // the later window is on top
    // Nothing is pumped from here on, so ReadPixel has to reflect the new order, and then the
    // hiding, without further message handling.
    SetWindowPos(blue, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(display_.ReadPixel(80, 80), RGB(255, 0, 0));
    ShowWindow(blue, SW_HIDE);
    EXPECT_EQ(display_.ReadPixel(150, 150), RGB(0, 96, 128));
    EXPECT_EQ(display_.ReadPixel(-1, 0), CLR_INVALID);
}

TEST_F(HeadlessTest, ComposedPixelReadsTheLastComposedScreenUntilComposedAgain) {
    HWND red = Make(0, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, RGB(255, 0, 0));
    ASSERT_TRUE(display_.PumpUntilIdle());
    display_.Compose();
    EXPECT_EQ(display_.ComposedPixel(20, 20), RGB(255, 0, 0));
    ShowWindow(red, SW_HIDE);
    EXPECT_EQ(display_.ComposedPixel(20, 20), RGB(255, 0, 0));  // not composed since
    display_.Compose();
    EXPECT_EQ(display_.ComposedPixel(20, 20), RGB(0, 96, 128));
    // Columns run from 0 to 319, so 320 is the first one outside.
    EXPECT_EQ(display_.ComposedPixel(320, 0), CLR_INVALID);
    EXPECT_EQ(display_.ComposedPixel(0, -1), CLR_INVALID);
}

TEST_F(HeadlessTest, WindowRegionsAndLayeredWindowsShapeWhatShows) {
    HWND round = Make(0, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, RGB(255, 0, 0));
    // After a successful call the system owns the region, so the test must not delete it.
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    HWND faded = Make(WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, 150, 0, 50, 50, RGB(255, 255, 255));
    SetLayeredWindowAttributes(faded, 0, 128, LWA_ALPHA);
    HWND keyed = Make(WS_EX_LAYERED, WS_POPUP | WS_VISIBLE, 150, 100, 50, 50, RGB(255, 0, 255));
    SetLayeredWindowAttributes(keyed, RGB(255, 0, 255), 255, LWA_COLORKEY);
    ASSERT_TRUE(display_.PumpUntilIdle());
    EXPECT_EQ(display_.ReadPixel(50, 50), RGB(255, 0, 0));
    // The corner point is about 68 pixels from the centre at 50,50, beyond the radius of 50.
    EXPECT_EQ(display_.ReadPixel(2, 2), RGB(0, 96, 128));  // outside the ellipse
    COLORREF mix = display_.ReadPixel(160, 10);
    // Alpha 128 weighs white by 128 and the desktop by 127. Red gives 32640 / 255 = 128; blue
    // gives (32640 + 16256) / 255 = 191. The tolerance of 1 allows for different rounding.
    EXPECT_NEAR(GetRValue(mix), (255 * 128 + 0 * 127) / 255, 1);
    EXPECT_NEAR(GetBValue(mix), (255 * 128 + 128 * 127) / 255, 1);
    EXPECT_EQ(display_.ReadPixel(160, 110), RGB(0, 96, 128));  // the key colour is see-through
    // Clicks pass through the cut-away corner of the region.
    EXPECT_EQ(WindowFromPoint({2, 2}), nullptr);
    EXPECT_EQ(WindowFromPoint({50, 50}), round);
}

TEST_F(HeadlessTest, PerPixelAlphaFromUpdateLayeredWindow) {
    HWND w = CreateWindowEx(WS_EX_LAYERED, "Fill", "", WS_POPUP, 20, 20, 2, 1, nullptr, nullptr,
                            reinterpret_cast<HINSTANCE>(0x5000), nullptr);
    BITMAPINFO bi{};
    // The negative height makes the bitmap top-down, and 32 bits per pixel leave room for an alpha
    // byte.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    auto* px = static_cast<std::uint32_t*>(bits);
    // Pixels are 0xAARRGGBB with colour already multiplied by alpha, as AC_SRC_ALPHA requires.
    px[0] = 0xFF00FF00;  // opaque green
    px[1] = 0x00000000;  // fully transparent
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bmp);
    POINT src{0, 0};
    // A constant alpha of 255 leaves the alpha of each pixel unscaled.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, mem, &src, 0, &blend, ULW_ALPHA));
    ShowWindow(w, SW_SHOWNA);
    display_.PumpUntilIdle();
    EXPECT_EQ(display_.ReadPixel(20, 20), RGB(0, 255, 0));
    EXPECT_EQ(display_.ReadPixel(21, 20), RGB(0, 96, 128));
    // The bitmap must leave the device context before it is deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

TEST_F(HeadlessTest, ScriptedClickReachesTheWindowAndRepaints) {
    HWND target = Make(0, WS_POPUP | WS_VISIBLE, 40, 40, 60, 60, RGB(0, 0, 255), nullptr);
    // Child coordinates are relative to the parent's client area: 40 + 10 puts the child at 50 to
    // 69 on screen, so 55,55 hits it while 45,45 hits only the parent.
    HWND child = Make(0, WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, RGB(0, 255, 0), target, 77);
    display_.PumpUntilIdle();
    EXPECT_EQ(display_.FindById(77), child);
    // The class name matches regardless of case. The child has the same class, yet the top-level
    // window is the one expected.
    EXPECT_EQ(display_.FindByClass("fill"), target);
    EXPECT_EQ(display_.FindByText("nothing"), nullptr);
    display_.Click(55, 55);
    ASSERT_TRUE(display_.PumpUntilIdle());
    EXPECT_EQ(display_.ReadPixel(55, 55), RGB(255, 255, 0));  // the child turned yellow
    EXPECT_EQ(display_.ReadPixel(45, 45), RGB(0, 0, 255));
}

// Screenshot comparison: the picture of a small window tree against the kept reference, with a
// small tolerance for glyph rasterising. TARVEX_UPDATE_REFERENCES=1 rewrites the reference.
TEST_F(HeadlessTest, ScreenshotOfAWindowTreeMatchesTheReference) {
    // Created without WS_VISIBLE, so colour, children and scroll position are all in place before
    // the frame first paints.
    HWND frame = CreateWindowEx(0, "Fill", "Tarvex", WS_OVERLAPPEDWINDOW, 20, 20, 240, 160, nullptr,
                                nullptr, reinterpret_cast<HINSTANCE>(0x5000), nullptr);
    SetWindowLongPtr(frame, GWLP_USERDATA, RGB(240, 240, 240));
    HWND list = Make(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 10, 10, 120, 90,
                     RGB(255, 255, 255), frame);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 25, 30, 0};
    SetScrollInfo(list, SB_VERT, &si, FALSE);
    Make(0, WS_CHILD | WS_VISIBLE, 140, 10, 70, 30, RGB(0, 120, 215), frame);
    ShowWindow(frame, SW_SHOW);
    ASSERT_TRUE(display_.PumpUntilIdle());
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    auto path = std::filesystem::temp_directory_path() /
                ("tarvex_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(display_.Capture(path.string()));
    std::string reference =
        tarvex_test::SourcePath("platform/display/tests/reference/window_tree.png");
    // The copy comes before the reference is loaded, so an updating run compares the new picture
    // with itself.
    if (std::getenv("TARVEX_UPDATE_REFERENCES"))
        std::filesystem::copy_file(path, reference,
                                   std::filesystem::copy_options::overwrite_existing);
    tarvex::DecodedImage got, want;
    ASSERT_EQ(tarvex::LoadImageFile(path.string(), &got), tarvex::ImageError::None);
    ASSERT_EQ(tarvex::LoadImageFile(reference, &want), tarvex::ImageError::None) << reference;
    std::filesystem::remove(path);
    // The loop below indexes both pixel arrays with the same i, so a size mismatch has to end the
    // test here.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    int differing = 0;
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        auto a = got.pixels[i], b = want.pixels[i];
        int d = 0;
        // Takes the largest difference among the three colour channels; the top byte is ignored.
        for (int s : {0, 8, 16})
            d = std::max(
                d, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
        // A channel at 200 against 150 differs by 50 and counts; 200 against 160 differs by 40 and
        // does not.
        if (d > 48) ++differing;
    }
    EXPECT_LE(differing, 40) << "pixels differing from the reference";
}

}  // namespace

namespace {

std::string g_typed;
int g_wheel = 0;
LRESULT TypingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CHAR) g_typed += static_cast<char>(wp);
    // The delta is signed, so turns in opposite directions cancel out in the sum.
    if (msg == WM_MOUSEWHEEL) g_wheel += GET_WHEEL_DELTA_WPARAM(wp);
    return DefWindowProc(h, msg, wp, lp);
}

TEST_F(HeadlessTest, TypedTextAndWheelReachTheFocusWindow) {
    WNDCLASS wc{};
    wc.lpfnWndProc = TypingProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x5000);
    wc.lpszClassName = "Typing";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "Typing", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                            nullptr, wc.hInstance, nullptr);
    // Typed text goes to the focus window, so the checks below mean nothing unless creation gave
    // it the focus.
    ASSERT_EQ(GetFocus(), w);
    g_typed.clear();
    g_wheel = 0;
    display_.TypeText("Hello, World 42!");
    // Puts the pointer inside the window, which covers 0 to 99 on both axes, before the wheel
    // turns.
    display_.MoveMouse(50, 50);
    display_.Wheel(-2);
    ASSERT_TRUE(display_.PumpUntilIdle());
    EXPECT_EQ(g_typed, "Hello, World 42!");
    // Two notches of WHEEL_DELTA (120) each, negative for turning towards the user.
    EXPECT_EQ(g_wheel, -240);
}

}  // namespace

namespace {

TEST(DisplayChoiceTest, EnvironmentCanForceTheHeadlessDisplay) {
    const char* old = std::getenv("TARVEX_DISPLAY");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards old is only
    // tested for null.
    std::string saved = old ? old : "";
    const char* oldX = std::getenv("DISPLAY");
    std::string savedX = oldX ? oldX : "";
    // Tells an unset variable from an empty one, so that the end of the test can unset it again.
    bool hadX = oldX != nullptr;
    ::setenv("TARVEX_DISPLAY", "headless", 1);
    auto d = tarvex::display::OpenDisplay(tarvex::display::DisplayKind::Auto);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->name(), "headless");
    // Closes the headless display before another one is asked for.
    d.reset();
    // Asking for X11 where no server answers gives nothing rather than a half-open display.
    ::setenv("DISPLAY", ":9999", 1);
    EXPECT_EQ(tarvex::display::OpenDisplay(tarvex::display::DisplayKind::X11), nullptr);
    if (old)
        ::setenv("TARVEX_DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("TARVEX_DISPLAY");
    if (hadX)
        ::setenv("DISPLAY", savedX.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace
