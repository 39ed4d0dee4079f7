// Interoperability with a real X server: a window shown through the X11 display on an Xvfb
// started for the test receives a click made with XTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/icons.h"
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

// A 6 x 4 cursor: left half from `left`, right half from `right` (colour words as stored), the
// mask bit set in the first column; hot spot (3, 2).
HCURSOR MakeCursor(std::uint32_t left, std::uint32_t right) {
    std::uint32_t* bits = nullptr;
    HBITMAP colour = tarvex::gfx::CreateDib32(6, 4, &bits);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) bits[y * 6 + x] = x < 3 ? left : right;
    const BYTE maskRows[4 * 2] = {0x80, 0, 0x80, 0, 0x80, 0, 0x80, 0};
    HBITMAP mask = CreateBitmap(6, 4, 1, 1, maskRows);
    ICONINFO info{FALSE, 3, 2, mask, colour};
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    return cursor;
}

TEST(X11DisplayTest, PixelCursorsReachTheXServerAsMadeAndStandardOnesComeBack) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6002);
    wc.lpszClassName = "XCursorTest";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "XCursorTest", "cursor-test", WS_POPUP | WS_VISIBLE, 20, 20, 200,
                            150, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    ASSERT_TRUE(display->WaitShown(w, 10000));
    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    int ev, err;
    ASSERT_TRUE(XFixesQueryExtension(x, &ev, &err));
    XTestFakeMotionEvent(x, 0, 100, 90, CurrentTime);
    XSync(x, False);

    struct Image {
        int width = 0, height = 0, hotX = 0, hotY = 0;
        std::vector<std::uint32_t> argb;
    };
    auto shown = [&] {
        Image out;
        if (XFixesCursorImage* c = XFixesGetCursorImage(x)) {
            out = {c->width, c->height, c->xhot, c->yhot, {}};
            for (int i = 0; i < c->width * c->height; ++i)
                out.argb.push_back(static_cast<std::uint32_t>(c->pixels[i]));
            XFree(c);
        }
        return out;
    };
    auto waitFor = [&](const std::function<bool(const Image&)>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Image now = shown();
        while (!done(now) && std::chrono::steady_clock::now() < deadline) {
            tarvex::user::WaitForMessages(20);
            now = shown();
        }
        return now;
    };
    // The window's own cursor (the arrow) replaces the server's default one under the pointer.
    const Image root = shown();
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    const Image standard = waitFor([&](const Image& i) { return i.argb != root.argb; });

    struct Case {
        const char* name;
        std::uint32_t left, right;          // as stored in the colour bitmap
        std::uint32_t wantLeft, wantRight;  // premultiplied ARGB on the server (column 0 aside)
        std::uint32_t wantFirstColumn;
    } cases[] = {
        // Any alpha in the colour image: alpha decides, the mask is ignored.
        {"alpha", 0x80FF0000, 0xFF0000FF, 0x80800000, 0xFF0000FF, 0x80800000},
        // No alpha: opaque where the mask is clear, transparent where it is set.
        {"mask", 0x0000FF00, 0x00FFFFFF, 0xFF00FF00, 0xFFFFFFFF, 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HCURSOR cursor = MakeCursor(c.left, c.right);
        ASSERT_NE(cursor, nullptr);
        SetCursor(cursor);
        Image got = waitFor([](const Image& i) { return i.width == 6 && i.height == 4; });
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
        DestroyCursor(cursor);
        ASSERT_EQ(got.width, 6);
        ASSERT_EQ(got.height, 4);
        EXPECT_EQ(got.hotX, 3);
        EXPECT_EQ(got.hotY, 2);
        for (int y = 0; y < 4; ++y)
            for (int px = 0; px < 6; ++px) {
                std::uint32_t want = px == 0  ? c.wantFirstColumn
                                     : px < 3 ? c.wantLeft
                                              : c.wantRight;
                EXPECT_EQ(got.argb[static_cast<size_t>(y * 6 + px)], want) << px << "," << y;
            }
        Image back = waitFor([&](const Image& i) { return i.argb == standard.argb; });
        EXPECT_EQ(back.argb, standard.argb);
    }
    XCloseDisplay(x);
    DestroyWindow(w);
    display.reset();
}

}  // namespace
