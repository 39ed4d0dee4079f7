// Where windows appear. A display presents the top-level windows of the window manager and feeds
// input back into its routing. The headless display (the default) keeps a virtual desktop in
// memory that tests capture and drive; the X11 display shows each top-level window as an X
// window on a real X server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gdi.h"
#include "platform/window.h"

namespace tarvex::display {

class Display : public tarvex::user::Presenter {
public:
    ~Display() override = default;
    virtual const char* name() const = 0;
};

// A virtual desktop of the given size. While it lives it is the window manager's presenter.
class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(int width = 1024, int height = 768,
                             COLORREF desktop = RGB(0, 96, 128));
    ~HeadlessDisplay() override;
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    const char* name() const override { return "headless"; }
    void WindowChanged(HWND) override {}
    void WindowDestroyed(HWND) override {}

    // Composes the visible top-level windows (z-order, window regions, layered alpha and colour
    // keys) onto the desktop and returns it; the bitmap belongs to the display.
    HBITMAP Compose();
    bool Capture(const std::string& pngPath);
    COLORREF ReadPixel(int x, int y);  // composes first; CLR_INVALID outside the desktop
    // A pixel of the screen as it was last composed (by Compose, Capture or ReadPixel), without
    // composing again: for checks that scan many pixels of one unchanged screen. Compose after
    // anything that may have drawn. CLR_INVALID outside the desktop.
    COLORREF ComposedPixel(int x, int y);

    // Scripted input, through the same routing as real input. Coordinates are screen coordinates.
    void MoveMouse(int x, int y);
    void Press(int button = 0);
    void Release(int button = 0);
    void Click(int x, int y, int button = 0);
    void Wheel(int notches, bool horizontal = false);
    void KeyDown(int vkey);
    void KeyUp(int vkey);
    void PressKey(int vkey);
    void TypeText(const std::string& text);  // characters of the US layout, as key strokes

    // Runs the calling thread's messages until nothing is left to do; false if `maxMessages`
    // were dispatched without the queue going idle (a window that keeps itself busy).
    bool PumpUntilIdle(int maxMessages = 100000);

    HWND FindByClass(const char* className) const {
        return tarvex::user::FindWindowBy(className, nullptr, nullptr);
    }
    HWND FindById(int id) const { return tarvex::user::FindWindowBy(nullptr, &id, nullptr); }
    HWND FindByText(const char* text) const {
        return tarvex::user::FindWindowBy(nullptr, nullptr, text);
    }

private:
    int width_, height_;
    COLORREF desktop_;
    HBITMAP bitmap_ = nullptr;
    POINT mouse_{0, 0};
};

// Draws the layers of the window manager onto a 32-bit bitmap (shared by the displays).
void ComposeLayers(HBITMAP target, COLORREF desktop);

// An X11 display: one X window per visible top-level window (pop-ups and tool windows are
// override-redirect), pictures put through MIT-SHM when the server offers it, X input turned
// into window manager input, standard cursors. `displayName` null means $DISPLAY.
class X11Display : public Display {
public:
    static std::unique_ptr<X11Display> Open(const char* displayName = nullptr);
    ~X11Display() override;
    const char* name() const override { return "x11"; }
    void WindowChanged(HWND topLevel) override;
    void WindowDestroyed(HWND topLevel) override;
    void CursorChanged(HCURSOR cursor) override;
    // Shows what the screen DC drew (drag outlines) over our windows and the desktop, by
    // exclusive or, as the headless display composes it.
    void ScreenOverlayChanged() override;
    // Waits until the X window of `topLevel` is mapped and shows its current picture.
    bool WaitShown(HWND topLevel, int timeoutMs);
    // Waits until every change reported before the call is on the X server (and what the server
    // repainted meanwhile is repaired): a capture of the screen then shows it. False on timeout.
    bool Flush(int timeoutMs);
    bool usesSharedMemory() const;

    struct Impl;

private:
    explicit X11Display(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

enum class DisplayKind { Auto, Headless, X11 };
// Auto: X11 when $DISPLAY is set and TARVEX_DISPLAY is not "headless" and the server answers,
// otherwise headless. TARVEX_DISPLAY=x11 or =headless overrides Auto.
std::unique_ptr<Display> OpenDisplay(DisplayKind kind = DisplayKind::Auto);

}  // namespace tarvex::display
