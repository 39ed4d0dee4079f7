// The top-level window the control tests create their controls in (or own their tips from).
#pragma once

#include "platform/window.h"

namespace tarvex::controls::test_support {

// Registers `className` around `proc` and creates one visible top-level window of it.
inline HWND CreateTestParent(const char* className, WNDPROC proc, const char* title, DWORD style,
                             int x, int y, int width, int height, HINSTANCE instance = nullptr,
                             HBRUSH background = nullptr) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    wc.hbrBackground = background;
    RegisterClass(&wc);
    return CreateWindowEx(0, className, title, style, x, y, width, height, nullptr, nullptr,
                          instance, nullptr);
}

}  // namespace tarvex::controls::test_support
