// Interoperability with a real X server: a window shown through the X11 display on an Xvfb
// started for the test receives a click made with XTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/display.h"
#include "xvfb.h"

namespace {

std::atomic<int> g_clicks{0};
POINT g_at{-1, -1};

LRESULT ClickProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN) {
        g_at = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ++g_clicks;
    }
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProc(h, msg, wp, lp);
}

TEST(X11DisplayTest, ClickOnARealXServerReachesTheWindowProcedure) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = ClickProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6000);
    wc.lpszClassName = "XClick";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "XClick", "x", WS_POPUP | WS_VISIBLE, 50, 60, 120, 80, nullptr,
                            nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    ASSERT_TRUE(display->WaitShown(w, 10000));

    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    int ev, err, major, minor;
    ASSERT_TRUE(XTestQueryExtension(x, &ev, &err, &major, &minor));
    XTestFakeMotionEvent(x, 0, 50 + 30, 60 + 20, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG m;
    while (g_clicks == 0 && std::chrono::steady_clock::now() < deadline) {
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        tarvex::user::WaitForMessages(100);
    }
    XCloseDisplay(x);
    EXPECT_EQ(g_clicks.load(), 1);
    EXPECT_EQ(g_at.x, 30);
    EXPECT_EQ(g_at.y, 20);
    DestroyWindow(w);
    display.reset();
}

std::atomic<int> g_deactivations{0};
std::atomic<int> g_activations{0};

LRESULT FocusProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ACTIVATEAPP && !wp) ++g_deactivations;
    if (msg == WM_ACTIVATEAPP && wp) ++g_activations;
    return DefWindowProc(h, msg, wp, lp);
}

// The X window another client sees for our top-level window titled `title`.
Window FindXWindow(::Display* x, const char* title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(x, children[i], &name) && name) {
            if (std::string(name) == title) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

TEST(X11DisplayTest, FocusLeavingForAnotherClientAndComingBackTogglesActivation) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = FocusProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6001);
    wc.lpszClassName = "XFocus";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "XFocus", "focus-test", WS_POPUP | WS_VISIBLE, 40, 40, 120, 80,
                            nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    SetActiveWindow(w);
    SetFocus(w);
    UpdateWindow(w);
    ASSERT_TRUE(display->WaitShown(w, 10000));
    ASSERT_EQ(GetActiveWindow(), w);

    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    Window ours = FindXWindow(x, "focus-test");
    ASSERT_NE(ours, 0u);
    auto pumpUntil = [](const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        MSG m;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
            tarvex::user::WaitForMessages(50);
        }
        return done();
    };
    XSetInputFocus(x, ours, RevertToNone, CurrentTime);
    XSync(x, False);
    // Another client's window takes the focus.
    Window other = XCreateSimpleWindow(x, DefaultRootWindow(x), 300, 300, 50, 50, 0, 0, 0);
    XMapWindow(x, other);
    XSync(x, False);
    XSetInputFocus(x, other, RevertToNone, CurrentTime);
    XSync(x, False);
    EXPECT_TRUE(pumpUntil([] { return g_deactivations.load() > 0; }));
    EXPECT_EQ(g_deactivations.load(), 1);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // The focus coming back to our window makes the process active again.
    const int before = g_activations.load();
    XSetInputFocus(x, ours, RevertToNone, CurrentTime);
    XSync(x, False);
    EXPECT_TRUE(pumpUntil([&] { return GetActiveWindow() == w; }));
    EXPECT_EQ(g_activations.load(), before + 1);
    EXPECT_EQ(GetFocus(), w);
    XDestroyWindow(x, other);
    XCloseDisplay(x);
    DestroyWindow(w);
    display.reset();
}

}  // namespace
