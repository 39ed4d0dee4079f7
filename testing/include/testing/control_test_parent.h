// The headless control fixture (ControlTest): a headless desktop, the virtual clock, and a
// top-level parent window that records the notifications its controls send. Header only: the
// tests that use it link the platform's window system and controls themselves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/window.h"
#include "testing/window_clock.h"

namespace control_test {

using namespace tarvex::controls;

// A `width` x `height` bitmap compatible with the screen, filled with `colour`.
inline HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT r{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(mem, &r, brush);
    DeleteObject(brush);
    SelectObject(mem, old);
    DeleteDC(mem);
    return bmp;
}

struct Note {
    UINT msg = 0;
    int id = 0;     // control id (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM)
    UINT code = 0;  // notification code, or the scroll code of WM_HSCROLL / WM_VSCROLL
    int pos = 0;    // scroll position (high word of wParam), NMUPDOWN::iPos
    int delta = 0;  // NMUPDOWN::iDelta
    HWND from = nullptr;
    UINT itemState = 0;   // WM_DRAWITEM
    UINT itemAction = 0;  // WM_DRAWITEM
};

inline std::vector<Note>& Notes() {
    static std::vector<Note> notes;
    return notes;
}

// What the parent answers to UDN_DELTAPOS (nonzero refuses the change).
inline LRESULT& DeltaPosAnswer() {
    static LRESULT answer = 0;
    return answer;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Note n;
    n.msg = msg;
    switch (msg) {
        case WM_COMMAND:
            n.id = LOWORD(wp);
            n.code = HIWORD(wp);
            n.from = reinterpret_cast<HWND>(lp);
            Notes().push_back(n);
            return 0;
        case WM_NOTIFY: {
            auto* h = reinterpret_cast<NMHDR*>(lp);
            n.id = static_cast<int>(h->idFrom);
            n.code = h->code;
            n.from = h->hwndFrom;
            if (h->code == UDN_DELTAPOS) {
                auto* ud = reinterpret_cast<NMUPDOWN*>(lp);
                n.pos = ud->iPos;
                n.delta = ud->iDelta;
                Notes().push_back(n);
                return DeltaPosAnswer();
            }
            Notes().push_back(n);
            return 0;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            n.code = LOWORD(wp);
            n.pos = static_cast<short>(HIWORD(wp));
            n.from = reinterpret_cast<HWND>(lp);
            Notes().push_back(n);
            return 0;
        case WM_DRAWITEM: {
            auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
            n.id = static_cast<int>(d->CtlID);
            n.from = d->hwndItem;
            n.itemState = d->itemState;
            n.itemAction = d->itemAction;
            Notes().push_back(n);
            FillRect(
                d->hDC, &d->rcItem,
                GetSysColorBrush((d->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            return TRUE;
        }
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "ButtonsTestParent";
        RegisterClass(&wc);
        Notes().clear();
        DeltaPosAnswer() = 0;
        parent = CreateWindowEx(0, "ButtonsTestParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        display.PumpUntilIdle();
    }
    void TearDown() override {
        DestroyWindow(parent);
        display.PumpUntilIdle();
    }

    HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
        HWND c =
            CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        display.PumpUntilIdle();
        return c;
    }

    // A point of `hwnd` in screen coordinates.
    POINT At(HWND hwnd, int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    void MoveTo(HWND hwnd, int x, int y) {
        POINT p = At(hwnd, x, y);
        display.MoveMouse(p.x, p.y);
        display.PumpUntilIdle();
    }
    void Press() {
        display.Press();
        display.PumpUntilIdle();
    }
    void Release() {
        display.Release();
        display.PumpUntilIdle();
    }
    void ClickAt(HWND hwnd, int x, int y) {
        MoveTo(hwnd, x, y);
        Press();
        Release();
    }
    void Key(int vkey) {
        display.PressKey(vkey);
        display.PumpUntilIdle();
    }
    void Advance(DWORD ms) {
        clock.Advance(ms);
        display.PumpUntilIdle();
    }

    // The notifications of one kind the parent received, in order.
    std::vector<Note> NotesOf(UINT msg) const {
        std::vector<Note> out;
        for (const Note& n : Notes())
            if (n.msg == msg) out.push_back(n);
        return out;
    }
    std::vector<UINT> CommandCodes(int id) const {
        std::vector<UINT> out;
        for (const Note& n : Notes())
            if (n.msg == WM_COMMAND && n.id == id) out.push_back(n.code);
        return out;
    }
    std::vector<UINT> ScrollCodes(UINT msg) const {
        std::vector<UINT> out;
        for (const Note& n : Notes())
            if (n.msg == msg) out.push_back(n.code);
        return out;
    }

    // The colour of a client pixel of `hwnd` as the desktop shows it.
    COLORREF Pixel(HWND hwnd, int x, int y) {
        display.PumpUntilIdle();
        POINT p = At(hwnd, x, y);
        display.Compose();
        return display.ComposedPixel(p.x, p.y);
    }
    // The colours of the client pixels x0..x1-1 of row y of `hwnd`, from one composed screen.
    std::vector<COLORREF> PixelRow(HWND hwnd, int y, int x0, int x1) {
        display.PumpUntilIdle();
        display.Compose();
        std::vector<COLORREF> row;
        for (int x = x0; x < x1; ++x) {
            POINT p = At(hwnd, x, y);
            row.push_back(display.ComposedPixel(p.x, p.y));
        }
        return row;
    }

    tarvex_test::WindowClock clock;
    tarvex::display::HeadlessDisplay display{800, 600};
    HWND parent = nullptr;
};

}  // namespace control_test
