// The main frame on a real X server: an Xvfb of the headless desktop's size, started for the
// test, shows the frame through the X11 display with the same layout, pixel for pixel what the
// headless desktop composes; the capture is kept under <build>/artefacts/skin/.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bars_fixture.h"
#include "platform/gdi_surface.h"
#include "testing/test_paths.h"
#include "xvfb.h"

using namespace bars_test;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// The X server's screen, pixels as 0x00RRGGBB, top row first; empty when it cannot be read.
std::vector<std::uint32_t> ReadXScreen(::Display* x) {
    std::vector<std::uint32_t> out;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int c = 0; c < kWidth; ++c)
            out[static_cast<std::size_t>(y) * kWidth + c] =
                static_cast<std::uint32_t>(XGetPixel(image, c, y)) & 0x00FFFFFFu;
    XDestroyImage(image);
    return out;
}

bool SavePng(const std::vector<std::uint32_t>& pixels, const std::string& path) {
    std::uint32_t* bits = nullptr;
    HBITMAP picture = tarvex::gfx::CreateDib32(kWidth, kHeight, &bits);
    if (picture == nullptr) return false;
    for (std::size_t i = 0; i < pixels.size(); ++i) bits[i] = 0xFF000000u | pixels[i];
    const bool saved = tarvex::gfx::SaveBitmapPng(picture, path);
    DeleteObject(picture);
    return saved;
}

std::string Str(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

}  // namespace

TEST_F(BarsTest, DefaultLayoutShowsOnX11AsOnTheHeadlessDesktop) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start("1024x768x24"));
    auto x11 = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(x11, nullptr);
    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    struct Closer {
        ::Display* x;
        ~Closer() { XCloseDisplay(x); }
    } closer{x};

    MakeFrame();
    frame->ContainerOf(5)->ShowViewTab(5, FALSE);
    frame->ContainerOf(15)->ShowViewTab(15, FALSE);
    display->PumpUntilIdle();
    frame->RecalcLayout();
    display->PumpUntilIdle();

    // The layout of the headless test, edge to edge: menu bar, strip, the two side containers
    // and the status bar around the MDI client.
    CRect client;
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    ::MapWindowPoints(nullptr, frame->m_hWnd, reinterpret_cast<POINT*>(&client), 2);
    const struct {
        const char* name;
        CRect placed, want;
    } parts[] = {
        {"menu bar", Placed(frame->m_menu), CRect(0, 0, kWidth, 26)},
        {"strip", Placed(*frame->ContainerOf(3)), CRect(0, 26, kWidth, 69)},
        {"left container", Placed(*frame->ContainerOf(4)), CRect(0, 69, 250, 743)},
        {"right container", Placed(*frame->ContainerOf(14)), CRect(kWidth - 185, 69, kWidth, 743)},
        {"status bar", Placed(frame->m_status), CRect(0, 743, kWidth, kHeight)},
        {"MDI client", client, CRect(250, 69, kWidth - 185, 743)},
    };
    for (const auto& part : parts)
        EXPECT_EQ(part.placed, part.want) << part.name << Str(part.placed);

    // The X server shows exactly what the headless desktop composes of the same windows.
    ASSERT_TRUE(x11->WaitShown(frame->m_hWnd, 10000));
    ASSERT_TRUE(x11->Flush(10000));
    const std::vector<std::uint32_t> shown = ReadXScreen(x);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kWidth) * kHeight);
    std::vector<std::uint32_t> composed(shown.size());
    GetBitmapBits(display->Compose(), static_cast<LONG>(composed.size() * 4), composed.data());
    int differing = 0;
    POINT first{-1, -1};
    for (int y = 0; y < kHeight; ++y)
        for (int c = 0; c < kWidth; ++c) {
            const std::size_t i = static_cast<std::size_t>(y) * kWidth + c;
            if (shown[i] == (composed[i] & 0x00FFFFFFu)) continue;
            if (differing++ == 0) first = {c, y};
        }
    EXPECT_EQ(differing, 0) << "first at " << first.x << "," << first.y;

    const std::string folder = tarvex_test::BuildPath("artefacts/skin");
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(SavePng(shown, folder + "/bars_default_layout_x11.png"));
    x11.reset();
}
