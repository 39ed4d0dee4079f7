// Where a skinned edit's text lies on the headless desktop: the client area's pixels read from one
// composition of the desktop, and the rows holding pixels that match a test, for checks on
// colour and vertical placement.
#pragma once

#include <functional>
#include <vector>

#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/window.h"

// The client area's pixels, row by row.
inline std::vector<COLORREF> ClientPixels(tarvex::display::HeadlessDisplay& display, HWND hwnd) {
    RECT client;
    ::GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, display.Compose());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            pixels.push_back(::GetPixel(dc, origin.x + x, origin.y + y));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return pixels;
}

struct PixelRows {
    int count = 0;    // matching pixels
    int top = -1;     // first client row holding one, -1 when none
    int bottom = -1;  // last client row holding one
    int left = -1;    // first client column holding one, -1 when none
    int right = -1;   // last client column holding one
};

inline PixelRows FindPixels(tarvex::display::HeadlessDisplay& display, HWND hwnd,
                            const std::function<bool(COLORREF)>& match) {
    RECT client;
    ::GetClientRect(hwnd, &client);
    const std::vector<COLORREF> pixels = ClientPixels(display, hwnd);
    PixelRows rows;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            if (!match(pixels[static_cast<size_t>(y * client.right + x)])) continue;
            ++rows.count;
            if (rows.top < 0) rows.top = y;
            rows.bottom = y;
            if (rows.left < 0 || x < rows.left) rows.left = x;
            if (x > rows.right) rows.right = x;
        }
    return rows;
}
