// The back buffer and the shared window class of the frame's windows: a buffer keeps its pixels
// at the same size and comes back zero-filled at another, one copy puts every pixel on the target,
// and a window created without a class name gets the shared class and loses its border.
#include "console/frame/frame_back_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "console/frame/frame_window_class.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/wnd.h"

namespace {

TEST(FrameBackBufferTest, SizeChangesZeroFillAndSameSizeKeepsPixels) {
    struct Step {
        int width, height;
        bool ok;
        bool keepsMark;  // the pixel marked before the step is still there
    };
    const Step steps[] = {
        {10, 4, true, false}, {10, 4, true, true},    {11, 4, true, false}, {11, 4, true, true},
        {0, 4, false, false}, {11, -1, false, false}, {3, 3, true, false},
    };
    CFrameBackBuffer buffer;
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
    }
}

TEST(FrameBackBufferTest, OneCopyPutsEveryPixelOnTheTarget) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 8;
    info.bmiHeader.biHeight = -6;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(target, nullptr);
    HGDIOBJ old = SelectObject(memory, target);

    CFrameBackBuffer buffer;
    EXPECT_EQ(buffer.CopyTo(memory), 0);  // nothing to copy yet
    ASSERT_TRUE(buffer.Ensure(4, 3));
    for (int i = 0; i < 12; ++i) buffer.Pixels()[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    EXPECT_GT(buffer.CopyTo(memory, 2, 1), 0);
    GdiFlush();

    const auto* out = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            const std::uint32_t want =
                inside ? static_cast<std::uint32_t>((y - 1) * 4 + (x - 2)) : 0u;
            EXPECT_EQ(out[y * 8 + x] & 0xFFFFFFu, want) << x << "," << y;
        }
    SelectObject(memory, old);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

class ClassProbe : public CWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
    }
};

TEST(FrameWindowClassTest, WindowsMadeWithoutClassNameShareTheFrameClass) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    ClassProbe first;
    ClassProbe second;
    ASSERT_TRUE(first.Create(nullptr, "a", WS_CHILD | WS_BORDER, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(second.Create(nullptr, "b", WS_CHILD, CRect(0, 0, 10, 10), &parent, 2));

    char name[64] = {};
    ASSERT_GT(GetClassName(first.m_hWnd, name, sizeof name), 0);
    EXPECT_STREQ(name, kFrameWindowClassName);
    ASSERT_GT(GetClassName(second.m_hWnd, name, sizeof name), 0);
    EXPECT_STREQ(name, kFrameWindowClassName);
    EXPECT_EQ(first.GetStyle() & WS_BORDER, 0u);

    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), kFrameWindowClassName, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    EXPECT_EQ(wc.hCursor, LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace
