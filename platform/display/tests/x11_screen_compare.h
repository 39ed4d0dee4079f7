// The X server's screen against the headless desktop's composition of the same windows, for the
// tests that show windows on an Xvfb through the X11 display. Include it after the platform's
// headers, in a unit of its own: Xlib's macros (None, Status, Bool) meet no other file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/gdi_surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Counts the pixels of the top-left width x height of the X server's root window that differ
// from what `headless` composes, once `x11` has put every change on the server, and keeps the X
// server's picture as the PNG `picture` (its folder made when missing). -1 when the changes did
// not reach the server in 10 s or the screen could not be read.
inline int CompareXScreen(::Display* x, tarvex::display::X11Display& x11,
                          tarvex::display::HeadlessDisplay& headless, int width, int height,
                          const std::string& picture) {
    headless.PumpUntilIdle();
    if (!x11.Flush(10000)) return -1;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            shown[static_cast<std::size_t>(row) * width + column] =
                static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0x00FFFFFFu;
    XDestroyImage(image);
    std::vector<std::uint32_t> composed(shown.size());
    GetBitmapBits(headless.Compose(), static_cast<LONG>(composed.size() * 4), composed.data());
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != (composed[i] & 0x00FFFFFFu)) ++differing;
    std::uint32_t* bits = nullptr;
    HBITMAP kept = tarvex::gfx::CreateDib32(width, height, &bits);
    if (kept != nullptr) {
        for (std::size_t i = 0; i < shown.size(); ++i) bits[i] = 0xFF000000u | shown[i];
        std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
        EXPECT_TRUE(tarvex::gfx::SaveBitmapPng(kept, picture)) << picture;
        DeleteObject(kept);
    }
    return differing;
}

}  // namespace
