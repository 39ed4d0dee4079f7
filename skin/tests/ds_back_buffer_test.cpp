// The back buffer every skinned window paints through: a buffer keeps its pixels at the same size
// and comes back zero-filled at another, one copy puts every pixel on the target, a paint draws
// once and validates the window, a paint started from inside a paint of the same buffer is
// refused without moving the block, and a window of no size draws nothing and stays quiet.
#include "skin/render/ds_back_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wnd.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

TEST(DSBackBufferTest, SizeChangesZeroFillAndSameSizeKeepsPixels) {
    struct Step {
        int width, height;
        bool ok;
        bool keepsMark;  // the pixel marked before the step is still there
    };
    const Step steps[] = {
        {10, 4, true, false}, {10, 4, true, true},  {11, 4, true, false}, {11, 4, true, true},
        {3, 3, true, false},  {3, 3, true, true},   {0, 4, false, false}, {11, -1, false, false},
        {3, 3, true, false},  {12, 5, true, false}, {12, 5, true, true},
    };
    CDSBackBuffer buffer;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.width << "x" << step.height);
        const bool ok = buffer.Ensure(step.width, step.height);
        EXPECT_EQ(ok, step.ok);
        if (!ok) {
            EXPECT_TRUE(buffer.Empty());
            EXPECT_EQ(buffer.Width(), 0);
            continue;
        }
        ASSERT_EQ(buffer.Width(), step.width);
        ASSERT_EQ(buffer.Height(), step.height);
        const int last = step.width * step.height - 1;
        EXPECT_EQ(buffer.Pixels()[last], step.keepsMark ? 0xFF123456u : 0u);
        if (!step.keepsMark) {
            for (int i = 0; i <= last; ++i) ASSERT_EQ(buffer.Pixels()[i], 0u) << i;
        }
        buffer.Pixels()[last] = 0xFF123456u;
        buffer.Pixels()[0] = 0xFF654321u;  // a smaller size reusing the block must clear it too
    }
}

// The bars keep their block across a resize drag: no allocation per step while it shrinks.
TEST(DSBackBufferTest, ABlockIsKeptForSmallerSizesClearedAndFreedAtNoSize) {
    CDSBackBuffer block;
    struct Step {
        const char* name;
        int w, h;
        bool held;
        bool sameBlock;  // the memory of the step before is used again
    } steps[] = {
        {"first size", 300, 200, true, false},
        {"the same size", 300, 200, true, true},
        {"smaller", 250, 180, true, true},
        {"back to the first size", 300, 200, true, true},
        {"larger than ever", 400, 300, true, false},
        {"no width", 0, 300, false, false},
        {"after nothing", 10, 10, true, false},
    };
    const std::uint32_t* before = nullptr;
    for (const Step& s : steps) {
        if (block.Pixels() != nullptr) {
            // Whatever was painted before is gone once the size changes.
            block.Pixels()[0] = 0xFF123456;
            block.Pixels()[static_cast<std::size_t>(block.Width()) * block.Height() - 1] =
                0xFF654321;
        }
        const bool changed = s.w != block.Width() || s.h != block.Height();
        EXPECT_EQ(block.Ensure(s.w, s.h), s.held) << s.name;
        if (!s.held) {
            EXPECT_EQ(block.Pixels(), nullptr) << s.name;
            EXPECT_EQ(block.Width(), 0) << s.name;
            before = nullptr;
            continue;
        }
        EXPECT_EQ(block.Width(), s.w) << s.name;
        EXPECT_EQ(block.Height(), s.h) << s.name;
        if (s.sameBlock) {
            EXPECT_EQ(block.Pixels(), before) << s.name;
        }
        if (changed) {
            const std::size_t last = static_cast<std::size_t>(s.w) * s.h - 1;
            EXPECT_EQ(block.Pixels()[0], 0u) << s.name;
            EXPECT_EQ(block.Pixels()[last], 0u) << s.name;
        }
        before = block.Pixels();
    }
}

// A 32-bit DIB section selected into a memory context, for reading back what was copied.
struct DibTarget {
    HDC screen = nullptr;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    const std::uint32_t* bits = nullptr;
    int width = 0;

    DibTarget(int w, int h) : width(w) {
        screen = GetDC(nullptr);
        memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* raw = nullptr;
        bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
        bits = static_cast<const std::uint32_t*>(raw);
        old = SelectObject(memory, bitmap);
    }
    ~DibTarget() {
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }
    std::uint32_t At(int x, int y) const {
        GdiFlush();
        return bits[y * width + x] & 0xFFFFFFu;
    }
};

TEST(DSBackBufferTest, OneCopyPutsEveryPixelOnTheTarget) {
    DibTarget target(8, 6);
    ASSERT_NE(target.bits, nullptr);
    CDSBackBuffer buffer;
    EXPECT_EQ(buffer.CopyTo(target.memory), 0);  // nothing to copy yet
    int draws = 0;
    const bool painted = buffer.Paint(
        target.memory, 4, 3,
        [&](CDSBufferDC& dc, int w, int h) {
            ++draws;
            EXPECT_EQ(w, 4);
            EXPECT_EQ(h, 3);
            EXPECT_EQ(dc.GetPixels(), buffer.Pixels());
            EXPECT_TRUE(buffer.Painting());
            for (int i = 0; i < w * h; ++i)
                dc.GetPixels()[i] = 0xFF000000u | static_cast<std::uint32_t>(i + 1);
        },
        2, 1);
    EXPECT_TRUE(painted);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(buffer.Painting());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            const std::uint32_t want =
                inside ? static_cast<std::uint32_t>((y - 1) * 4 + (x - 2) + 1) : 0u;
            EXPECT_EQ(target.At(x, y), want) << x << "," << y;
        }
}

TEST(DSBackBufferTest, ADrawAnsweringFalseOrAnEmptySizeLeavesTheTargetAlone) {
    DibTarget target(4, 4);
    CDSBackBuffer buffer;
    auto fill = [](CDSBufferDC& dc, int w, int h) {
        dc.FillRect(RECT{0, 0, w, h}, 0xFF0000FFu);
        return false;
    };
    EXPECT_FALSE(buffer.Paint(target.memory, 4, 4, fill));
    EXPECT_EQ(target.At(0, 0), 0u);
    EXPECT_EQ(buffer.Pixels()[0], 0xFF0000FFu);  // drawn, just not shown

    int draws = 0;
    auto count = [&](CDSBufferDC&, int, int) { ++draws; };
    EXPECT_FALSE(buffer.Paint(target.memory, 0, 4, count));
    EXPECT_FALSE(buffer.Paint(target.memory, 4, -1, count));
    EXPECT_FALSE(buffer.Paint(nullptr, 4, 4, count));
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(target.At(3, 3), 0u);
}

// A top-level window whose WM_PAINT runs a test's paint function.
class BackBufferProbeWnd : public CWnd {
public:
    std::function<void()> onPaint;
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND) return TRUE;
        if (message == WM_PAINT) {
            ++paints;
            if (onPaint) {
                onPaint();
            } else {
                PAINTSTRUCT ps;
                ::BeginPaint(m_hWnd, &ps);
                ::EndPaint(m_hWnd, &ps);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DSBackBufferWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = std::make_unique<tarvex::display::HeadlessDisplay>(200, 150, RGB(0, 0, 0));
    }
    void TearDown() override {
        display->PumpUntilIdle();
        display.reset();
    }
    bool Make(BackBufferProbeWnd& wnd, int w, int h) {
        return wnd.CreateEx(0, nullptr, "probe", WS_POPUP | WS_VISIBLE, 10, 20, w, h, nullptr,
                            nullptr);
    }
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
};

TEST_F(DSBackBufferWindowTest, PaintWindowDrawsOnceCopiesTheClientAndValidates) {
    BackBufferProbeWnd wnd;
    CDSBackBuffer buffer;
    int draws = 0;
    wnd.onPaint = [&] {
        buffer.PaintWindow(wnd.m_hWnd, [&](CDSBufferDC& dc, int w, int h) {
            ++draws;
            dc.FillRect(RECT{0, 0, w, h}, 0xFF112233u);
            dc.FillRect(RECT{w - 1, h - 1, w, h}, 0xFF445566u);
        });
    };
    ASSERT_TRUE(Make(wnd, 40, 30));
    display->PumpUntilIdle();
    EXPECT_EQ(draws, wnd.paints);
    EXPECT_GE(draws, 1);
    EXPECT_EQ(buffer.Width(), 40);
    EXPECT_EQ(buffer.Height(), 30);
    RECT update{};
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));
    EXPECT_EQ(display->ReadPixel(10, 20), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(display->ReadPixel(48, 48), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(display->ReadPixel(49, 49), RGB(0x44, 0x55, 0x66));

    // Painting at once, outside WM_PAINT, through the window's own context.
    const int before = wnd.paints;
    EXPECT_TRUE(buffer.RepaintNow(wnd.m_hWnd, [](CDSBufferDC& dc, int w, int h) {
        dc.FillRect(RECT{0, 0, w, h}, 0xFF778899u);
    }));
    EXPECT_EQ(wnd.paints, before);
    EXPECT_EQ(display->ReadPixel(30, 30), RGB(0x77, 0x88, 0x99));
    wnd.DestroyWindow();
}

TEST_F(DSBackBufferWindowTest, APaintFromInsideAPaintOfTheSameBufferIsRefused) {
    BackBufferProbeWnd wnd;
    ASSERT_TRUE(Make(wnd, 20, 10));
    display->PumpUntilIdle();
    CDSBackBuffer buffer;
    int inner = 0;
    bool nested = true;
    std::uint32_t* block = nullptr;
    // The outer paint's draw makes the window paint again, synchronously, through the same buffer
    // and at another size: the inner paint must neither draw nor move the block under the outer.
    wnd.onPaint = [&] {
        nested = buffer.PaintWindow(wnd.m_hWnd, [&](CDSBufferDC&, int, int) { ++inner; });
    };
    const bool painted = buffer.RepaintNow(wnd.m_hWnd, [&](CDSBufferDC& dc, int w, int h) {
        block = buffer.Pixels();
        wnd.InvalidateRect(nullptr, FALSE);
        wnd.UpdateWindow();
        EXPECT_FALSE(buffer.Ensure(w + 5, h));
        buffer.Free();
        EXPECT_EQ(buffer.Pixels(), block);
        EXPECT_EQ(dc.GetPixels(), block);
        dc.FillRect(RECT{0, 0, w, h}, 0xFF010203u);
    });
    EXPECT_TRUE(painted);
    EXPECT_FALSE(nested);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(buffer.Painting());
    RECT update{};
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &update, FALSE));  // the inner paint validated
    EXPECT_EQ(display->ReadPixel(15, 25), RGB(0x01, 0x02, 0x03));

    // Once the outer paint is over the buffer paints again.
    wnd.onPaint = [&] { buffer.PaintWindow(wnd.m_hWnd, [&](CDSBufferDC&, int, int) { ++inner; }); };
    wnd.InvalidateRect(nullptr, FALSE);
    display->PumpUntilIdle();
    EXPECT_EQ(inner, 1);
    wnd.DestroyWindow();
}

TEST_F(DSBackBufferWindowTest, AWindowOfNoSizeDrawsNothingAndIsValidated) {
    BackBufferProbeWnd wnd;
    CDSBackBuffer buffer;
    int draws = 0;
    int painted = 0;
    wnd.onPaint = [&] {
        painted += buffer.PaintWindow(wnd.m_hWnd, [&](CDSBufferDC&, int, int) { ++draws; });
    };
    ASSERT_TRUE(Make(wnd, 0, 0));
    wnd.InvalidateRect(nullptr, FALSE);
    EXPECT_TRUE(display->PumpUntilIdle(1000));  // no WM_PAINT over and over
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(buffer.Empty());
    EXPECT_FALSE(buffer.RepaintNow(wnd.m_hWnd, [&](CDSBufferDC&, int, int) { ++draws; }));
    EXPECT_FALSE(buffer.RepaintNow(nullptr, [&](CDSBufferDC&, int, int) { ++draws; }));
    EXPECT_EQ(draws, 0);
    wnd.DestroyWindow();
}

}  // namespace
