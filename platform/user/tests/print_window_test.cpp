// PrintWindow: a window and its children drawn into a bitmap as they paint themselves, the same
// pixels whether another window covers them or part of the window lies off the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi_surface.h"
#include "test_windows.h"

using namespace usertest;

namespace {

// Paints the whole client area of a window in one colour.
Handler FillWith(COLORREF colour) {
    return [colour](HWND h, UINT msg, WPARAM, LPARAM, LRESULT& r) {
        if (msg != WM_PAINT) return false;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT all;
        GetClientRect(h, &all);
        HBRUSH b = CreateSolidBrush(colour);
        FillRect(dc, &all, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        r = 0;
        return true;
    };
}

class PrintWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        Handlers().clear();
        RegisterTestClass("PrintWindowTest");
        panel_ = CreateWindowEx(0, "PrintWindowTest", "panel", WS_POPUP | WS_VISIBLE, 100, 100, 160,
                                120, nullptr, nullptr, TestInstance(), nullptr);
        child_ = CreateWindowEx(0, "PrintWindowTest", "child", WS_CHILD | WS_VISIBLE, 20, 30, 50,
                                40, panel_, nullptr, TestInstance(), nullptr);
        Handlers()[panel_] = FillWith(RGB(255, 0, 0));
        Handlers()[child_] = FillWith(RGB(0, 0, 255));
        Pump();
    }
    void TearDown() override { DestroyAllWindows(); }

    // The panel printed into a new 160 x 120 bitmap, as 0x00RRGGBB pixels.
    std::vector<std::uint32_t> Print(UINT flags = 0) {
        std::uint32_t* bits = nullptr;
        HBITMAP bitmap = tarvex::gfx::CreateDib32(160, 120, &bits, true);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        EXPECT_TRUE(PrintWindow(panel_, dc, flags));
        SelectObject(dc, old);
        DeleteDC(dc);
        std::vector<std::uint32_t> pixels(bits, bits + 160 * 120);
        for (auto& p : pixels) p &= 0xFFFFFF;
        DeleteObject(bitmap);
        return pixels;
    }
    static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) {
        return pixels[static_cast<size_t>(y) * 160 + x];
    }
    HWND panel_ = nullptr;
    HWND child_ = nullptr;
};

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

TEST_F(PrintWindowTest, TheWindowAndItsChildrenArePrintedWhateverCoversThem) {
    const std::vector<std::uint32_t> alone = Print();
    EXPECT_EQ(At(alone, 5, 5), kRed);
    EXPECT_EQ(At(alone, 25, 35), kBlue) << "the child at its place";
    EXPECT_EQ(At(alone, 69, 69), kBlue);
    EXPECT_EQ(At(alone, 70, 70), kRed);
    // Another window over most of the panel changes nothing of the picture.
    HWND cover = CreateWindowEx(0, "PrintWindowTest", "cover", WS_POPUP | WS_VISIBLE, 110, 110, 300,
                                300, nullptr, nullptr, TestInstance(), nullptr);
    Handlers()[cover] = FillWith(RGB(0, 255, 0));
    Pump();
    EXPECT_EQ(Print(), alone);
    // Nor does a place partly off the screen.
    SetWindowPos(panel_, nullptr, -90, -60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(Print(), alone);
}

TEST_F(PrintWindowTest, EachWindowPaintsAnewBeforeItIsPrinted) {
    Handlers()[child_] = FillWith(RGB(0, 128, 0));
    // Nothing invalidated the child: the screen still shows blue, the picture the new paint.
    const std::vector<std::uint32_t> pixels = Print();
    EXPECT_EQ(At(pixels, 25, 35), 0x008000u);
    EXPECT_EQ(At(pixels, 5, 5), kRed);
}

TEST_F(PrintWindowTest, NoWindowAHiddenOneOrNoTargetPrintNothing) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(PrintWindow(nullptr, dc, 0));
    EXPECT_FALSE(PrintWindow(panel_, nullptr, 0));
    ShowWindow(panel_, SW_HIDE);
    EXPECT_FALSE(PrintWindow(panel_, dc, 0));
    DeleteDC(dc);
}

}  // namespace
