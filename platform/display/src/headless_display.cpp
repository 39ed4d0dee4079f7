// The headless display: a virtual desktop in memory, driven by scripted input.
#include <cctype>

#include "platform/display.h"
#include "platform/gdi_surface.h"

namespace tarvex::display {

using tarvex::user::InputEvent;
using tarvex::user::InputKind;

namespace {

// One raw input event at the mouse position, through the window system's real routing.
void InjectAt(InputKind kind, POINT pt, int button = 0, int delta = 0, int vkey = 0) {
    InputEvent e;
    e.kind = kind;
    e.pt = pt;
    e.button = button;
    e.delta = delta;
    e.vkey = vkey;
    tarvex::user::InjectInput(e);
}

}  // namespace

// A size that is zero or negative falls back per dimension, so (0, 600) gives a desktop of 1024 by
// 600.
HeadlessDisplay::HeadlessDisplay(int width, int height, COLORREF desktop)
    : width_(width > 0 ? width : 1024), height_(height > 0 ? height : 768), desktop_(desktop) {
    // The corrected members are passed on, not the arguments, so the window manager, the bitmap
    // and the bounds test in ComposedPixel agree on one size.
    tarvex::user::SetScreenSize(width_, height_);
    tarvex::user::SetPresenter(this);
    bitmap_ = CreateCompatibleBitmap(nullptr, width_, height_);
}

HeadlessDisplay::~HeadlessDisplay() {
    tarvex::user::SetPresenter(nullptr);
    if (bitmap_) DeleteObject(bitmap_);
}

HBITMAP HeadlessDisplay::Compose() {
    ComposeLayers(bitmap_, desktop_);
    // The same bitmap is redrawn by the next Compose, so a caller must neither delete it nor
    // expect it to keep an older picture.
    return bitmap_;
}

bool HeadlessDisplay::Capture(const std::string& pngPath) {
    return tarvex::gfx::SaveBitmapPng(Compose(), pngPath);
}

COLORREF HeadlessDisplay::ReadPixel(int x, int y) {
    Compose();
    return ComposedPixel(x, y);
}

COLORREF HeadlessDisplay::ComposedPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    auto v = tarvex::gfx::LockBitmapPixels(bitmap_);
    if (!v.pixels) return CLR_INVALID;
    // Stride counts bytes, hence the byte pointer. The pixel holds red in bits 16 to 23, whereas a
    // COLORREF holds it lowest: 0xFF112233 is returned as 0x00332211.
    std::uint32_t p = *reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(v.pixels) +
                                                        y * v.stride + x * 4);
    return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

void HeadlessDisplay::MoveMouse(int x, int y) {
    // The position is kept because Press, Release, Wheel and the key methods take no coordinates
    // and send their events at this point.
    mouse_ = {x, y};
    InjectAt(InputKind::MouseMove, mouse_);
}

void HeadlessDisplay::Press(int button) { InjectAt(InputKind::ButtonDown, mouse_, button); }

void HeadlessDisplay::Release(int button) { InjectAt(InputKind::ButtonUp, mouse_, button); }

void HeadlessDisplay::Click(int x, int y, int button) {
    MoveMouse(x, y);
    Press(button);
    Release(button);
}

void HeadlessDisplay::Wheel(int notches, bool horizontal) {
    InjectAt(horizontal ? InputKind::HWheel : InputKind::Wheel, mouse_, 0, notches * WHEEL_DELTA);
}

void HeadlessDisplay::KeyDown(int vkey) { InjectAt(InputKind::KeyDown, mouse_, 0, 0, vkey); }

void HeadlessDisplay::KeyUp(int vkey) { InjectAt(InputKind::KeyUp, mouse_, 0, 0, vkey); }

void HeadlessDisplay::PressKey(int vkey) {
    KeyDown(vkey);
    KeyUp(vkey);
}

void HeadlessDisplay::TypeText(const std::string& text) {
    for (char c : text) {
        // The low byte is the virtual key and bit 8 asks for Shift: 'A' gives 0x141, so Shift goes
        // down, key 0x41 is pressed and Shift comes up. A character without a key gives -1 and is
        // skipped.
        SHORT scan = VkKeyScan(c);
        if (scan == -1) continue;
        bool shift = scan & 0x100;
        if (shift) KeyDown(VK_SHIFT);
        PressKey(scan & 0xFF);
        if (shift) KeyUp(VK_SHIFT);
    }
}

bool HeadlessDisplay::PumpUntilIdle(int maxMessages) {
    MSG m;
    // A pass that finds no message while QueueIdle is still false also uses up one of the
    // maxMessages.
    for (int i = 0; i < maxMessages; ++i) {
        if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (tarvex::user::QueueIdle()) return true;
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));  // leave it for the program's own loop
            return true;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return false;
}

std::unique_ptr<Display> OpenDisplay(DisplayKind kind) {
    const char* choice = std::getenv("TARVEX_DISPLAY");
    // The variable is consulted for Auto alone, so a kind the caller names stands.
    if (kind == DisplayKind::Auto && choice) {
        std::string c(choice);
        if (c == "headless") kind = DisplayKind::Headless;
        if (c == "x11") kind = DisplayKind::X11;
    }
    if (kind == DisplayKind::X11 ||
        (kind == DisplayKind::Auto && std::getenv("DISPLAY") && *std::getenv("DISPLAY"))) {
        if (auto x = X11Display::Open()) return x;
        // X11 asked for by the caller or by TARVEX_DISPLAY yields null when the server cannot be
        // opened; Auto chosen through DISPLAY falls through to the headless display.
        if (kind == DisplayKind::X11) return nullptr;
    }
    return std::make_unique<HeadlessDisplay>();
}

}  // namespace tarvex::display
