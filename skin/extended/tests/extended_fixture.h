// The headless desktop and skin of the toolkit's window tests, for the plug-ins' additions; and
// an owner window that records the commands it gets.
#pragma once

#include <string>
#include <vector>

#include "../../tests/skin_window_fixture.h"
#include "platform/menu_object.h"
#include "platform/wnd.h"

// Hands the owner-draw requests of menu items to the bound menus, as a frame's message map does.
inline bool DispatchMenuOwnerDraw(UINT message, LPARAM lParam) {
    if (message == WM_MEASUREITEM)
        return AfxDispatchMenuMeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    if (message == WM_DRAWITEM)
        return AfxDispatchMenuDrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return false;
}

class CommandOwner : public CWnd {
public:
    std::vector<int> commands;
    BOOL Make(int x = 20, int y = 20, int w = 600, int h = 500) {
        return CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, x, y, w, h,
                        nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && lParam == 0) {
            commands.push_back(static_cast<int>(LOWORD(wParam)));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The first pixel of a skin image (its top-left corner).
inline std::uint32_t SkinImageCorner(const char* key) {
    std::uint32_t* pixels = nullptr;
    skin::DSSkinImage* info = nullptr;
    skin::GetSkinImage(key, &pixels, &info);
    return pixels ? pixels[0] : 0;
}

inline std::uint32_t SkinColour(const char* key) {
    std::uint32_t c = 0;
    skin::GetSkinColor(key, &c);
    return c;
}

// Pixels composed over a background by alpha may be one off per channel (the blend's
// (a * b) >> 8 takes 255 for 254).
inline bool Near(std::uint32_t a, std::uint32_t b) {
    for (int s : {0, 8, 16, 24}) {
        const int d = static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF);
        if (d < -1 || d > 1) return false;
    }
    return true;
}

// A screen colour (COLORREF) as the pixel word 0xAARRGGBB with alpha 0xFF.
inline std::uint32_t Word(COLORREF c) {
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
