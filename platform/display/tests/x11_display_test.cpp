// Interoperability with a real X server: a window shown through the X11 display on an Xvfb
// started for the test receives a click made with XTest, pixel cursors reach the server, and what
// the screen DC inverts shows over our windows and the desktop and goes away without a trace.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/icons.h"
#include "platform/window_animation.h"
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

// What the first-click windows saw: presses and releases by window, and the answer an inactive
// window gives to WM_MOUSEACTIVATE.
struct FirstClicks {
    std::map<HWND, int> downs, ups;
    std::map<HWND, LRESULT> answers;
};
FirstClicks g_first;

LRESULT FirstClickProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_LBUTTONDOWN:
            ++g_first.downs[h];
            return 0;
        case WM_LBUTTONUP:
            ++g_first.ups[h];
            return 0;
        case WM_MOUSEACTIVATE:
            if (auto it = g_first.answers.find(h); it != g_first.answers.end()) return it->second;
            break;
        default:
            break;
    }
    return DefWindowProc(h, msg, wp, lp);
}

// The first click through the X server: a window shown under a pointer that has not moved since
// takes the press and the release (the exit question's check box, opened over the place the
// operator clicked last, lost exactly that click); a click on an inactive window activates it
// and is delivered, unless the window answers MA_ACTIVATEANDEAT.
TEST(X11DisplayTest, TheFirstClickOnAFreshOrInactiveWindowIsDelivered) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = FirstClickProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6002);
    wc.lpszClassName = "XFirstClick";
    RegisterClass(&wc);
    const auto make = [&](DWORD style, HWND parent, int x, int y, int w, int h) {
        HWND made = CreateWindowEx(0, "XFirstClick", "first", style, x, y, w, h, parent, nullptr,
                                   wc.hInstance, nullptr);
        EXPECT_NE(made, nullptr);
        return made;
    };
    const auto pumpUntil = [](const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        MSG m;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
            tarvex::user::WaitForMessages(50);
        }
        return done();
    };
    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    const auto click = [&](bool move, int px, int py) {
        if (move) XTestFakeMotionEvent(x, 0, px, py, CurrentTime);
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XFlush(x);
    };

    HWND owner = make(WS_POPUP | WS_VISIBLE, nullptr, 20, 20, 400, 300);
    UpdateWindow(owner);
    ASSERT_TRUE(display->WaitShown(owner, 10000));
    XTestFakeMotionEvent(x, 0, 130, 115, CurrentTime);
    XFlush(x);
    EXPECT_TRUE(pumpUntil([] { return true; }));

    // A box opens over the pointer, owned by the frame, with a control where the pointer is.
    HWND box = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, owner, 60, 60, 200, 150);
    HWND check = make(WS_CHILD | WS_VISIBLE, box, 40, 30, 100, 30);
    UpdateWindow(box);
    ASSERT_TRUE(display->WaitShown(box, 10000));
    ASSERT_EQ(GetActiveWindow(), box);
    POINT at{130, 115};
    ScreenToClient(box, &at);
    ASSERT_EQ(ChildWindowFromPoint(box, at), check);
    click(false, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return g_first.ups[check] > 0; }));
    EXPECT_EQ(g_first.downs[check], 1);
    EXPECT_EQ(g_first.ups[check], 1);
    DestroyWindow(box);

    // Inactive windows beside the active owner: one that takes the click, one that eats it.
    struct Case {
        const char* name;
        LRESULT answer;
        bool activates, delivered;
    } cases[] = {
        {"activate", MA_ACTIVATE, true, true},
        {"activate and eat", MA_ACTIVATEANDEAT, true, false},
        {"no activate", MA_NOACTIVATE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND other = make(WS_POPUP | WS_VISIBLE, nullptr, 450, 100, 120, 80);
        UpdateWindow(other);
        ASSERT_TRUE(display->WaitShown(other, 10000));
        SetActiveWindow(owner);
        ASSERT_EQ(GetActiveWindow(), owner);
        g_first.answers[other] = c.answer;
        click(true, 500, 140);
        EXPECT_TRUE(pumpUntil([&] { return g_first.ups[other] > 0; }));
        EXPECT_EQ(GetActiveWindow() == other, c.activates);
        EXPECT_EQ(g_first.downs[other], c.delivered ? 1 : 0);
        DestroyWindow(other);
    }
    XCloseDisplay(x);
    DestroyWindow(owner);
    display.reset();
}

// A person watches the X screen: windows that animate their showing do so while it is open, and
// reach their final state at once again when it is gone.
TEST(X11DisplayTest, AnimationsRunWhileTheScreenIsOpen) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    EXPECT_FALSE(tarvex::user::WindowAnimationOn());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(tarvex::user::WindowAnimationOn());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6000);
    wc.lpszClassName = "XSlide";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "XSlide", "slide", WS_POPUP, 50, 60, 120, 80, nullptr, nullptr,
                            wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(AnimateWindow(w, 40, AW_SLIDE | AW_VER_POSITIVE));
    EXPECT_TRUE(IsWindowVisible(w));
    HRGN left = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(w, left), ERROR);  // the frames' regions are gone
    DeleteObject(left);
    ASSERT_TRUE(display->WaitShown(w, 10000));
    DestroyWindow(w);
    display.reset();
    EXPECT_FALSE(tarvex::user::WindowAnimationOn());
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

// Stripes of three colours, so that a picture put one pixel off shows.
LRESULT StripesProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        RECT r;
        GetClientRect(h, &r);
        const COLORREF colours[] = {RGB(200, 40, 40), RGB(30, 160, 90), RGB(20, 60, 220)};
        for (int y = 0; y < r.bottom; y += 3) {
            RECT band{0, y, r.right, y + 3};
            HBRUSH b = CreateSolidBrush(colours[(y / 3) % 3]);
            FillRect(dc, &band, b);
            DeleteObject(b);
        }
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProc(h, msg, wp, lp);
}

// The whole screen as the X server shows it, pixels as 0x00RRGGBB.
std::vector<std::uint32_t> ReadScreen(::Display* x, int width, int height) {
    std::vector<std::uint32_t> out;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int xx = 0; xx < width; ++xx)
            out[static_cast<size_t>(y) * width + xx] =
                static_cast<std::uint32_t>(XGetPixel(image, xx, y)) & 0x00FFFFFFu;
    XDestroyImage(image);
    return out;
}

// The screen overlay's colour bits, as the displays combine them.
std::vector<std::uint32_t> OverlayBits(int width, int height) {
    std::vector<std::uint32_t> out(static_cast<size_t>(width) * height, 0);
    HBITMAP overlay = tarvex::user::ScreenOverlay();
    if (overlay == nullptr) return out;
    auto view = tarvex::gfx::LockBitmapPixels(overlay);
    for (int y = 0; y < std::min(height, view.height); ++y)
        for (int xx = 0; xx < std::min(width, view.width); ++xx)
            out[static_cast<size_t>(y) * width + xx] =
                reinterpret_cast<const std::uint32_t*>(
                    reinterpret_cast<const unsigned char*>(view.pixels) + y * view.stride)[xx] &
                0x00FFFFFFu;
    return out;
}

// A drag outline as the docking code draws it: four bands with a halftone brush, PATINVERT,
// through the screen DC kept while the drag goes on.
void InvertOutline(HDC screen, const RECT& r, int thickness) {
    WORD pattern[8];
    for (int i = 0; i < 8; ++i) pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, pattern);
    HBRUSH halftone = CreatePatternBrush(bits);
    HGDIOBJ old = SelectObject(screen, halftone);
    const int w = r.right - r.left, h = r.bottom - r.top;
    PatBlt(screen, r.left, r.top, w - thickness, thickness, PATINVERT);
    PatBlt(screen, r.right - thickness, r.top, thickness, h - thickness, PATINVERT);
    PatBlt(screen, r.left + thickness, r.bottom - thickness, w - thickness, thickness, PATINVERT);
    PatBlt(screen, r.left, r.top + thickness, thickness, h - thickness, PATINVERT);
    SelectObject(screen, old);
    DeleteObject(halftone);
    DeleteObject(bits);
}

// Two screens of `width` pixels a row, pixel for pixel, naming the first that differs.
void ExpectSameScreen(const std::vector<std::uint32_t>& shown,
                      const std::vector<std::uint32_t>& want, int width) {
    ASSERT_EQ(shown.size(), want.size());
    int wrong = 0;
    POINT first{-1, -1};
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != want[i] && wrong++ == 0)
            first = {static_cast<LONG>(i % width), static_cast<LONG>(i / width)};
    EXPECT_EQ(wrong, 0) << "first at " << first.x << "," << first.y;
}

TEST(X11DisplayTest, InvertedOutlineShowsOverWindowsAndDesktopAndErasingLeavesNoTrace) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    const int width = 640, height = 480;
    ASSERT_TRUE(display->Flush(10000));
    const std::vector<std::uint32_t> desktop = ReadScreen(x, width, height);
    ASSERT_FALSE(desktop.empty());

    WNDCLASS wc{};
    wc.lpfnWndProc = StripesProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6003);
    wc.lpszClassName = "XStripes";
    RegisterClass(&wc);
    HWND w = CreateWindowEx(0, "XStripes", "outline-test", WS_POPUP | WS_VISIBLE, 100, 80, 200, 150,
                            nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    ASSERT_TRUE(display->WaitShown(w, 10000));
    ASSERT_TRUE(display->Flush(10000));
    const std::vector<std::uint32_t> withWindow = ReadScreen(x, width, height);
    ASSERT_NE(withWindow, desktop);

    // The outline crosses the window's edge: part over the window, part over the desktop.
    const RECT outline{150, 120, 400, 300};
    LockWindowUpdate(GetDesktopWindow());
    HDC screen = GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    ASSERT_NE(screen, nullptr);
    InvertOutline(screen, outline, 4);
    const std::vector<std::uint32_t> overlay = OverlayBits(width, height);
    int overWindow = 0, overDesktop = 0;
    for (int y = 0; y < height; ++y)
        for (int xx = 0; xx < width; ++xx) {
            if (overlay[static_cast<size_t>(y) * width + xx] == 0) continue;
            const bool inWindow = xx >= 100 && xx < 300 && y >= 80 && y < 230;
            ++(inWindow ? overWindow : overDesktop);
        }
    ASSERT_GT(overWindow, 100);
    ASSERT_GT(overDesktop, 100);

    // What the screen shows at each step: the windows and desktop of the step, with the outline
    // inverted over them or not.
    auto expect = [&](const std::vector<std::uint32_t>& under, bool outlined) {
        std::vector<std::uint32_t> want = under;
        if (outlined)
            for (size_t i = 0; i < want.size(); ++i) want[i] ^= overlay[i];
        return want;
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        const std::vector<std::uint32_t>& under;
        bool outlined;
    } steps[] = {
        // The drag loop still holds the DC: the outline shows when the loop flushes (as it does
        // whenever it waits for input).
        {"drawn, the DC still held", [] { GdiFlush(); }, withWindow, true},
        {"the window repaints under it",
         [&] {
             InvalidateRect(w, nullptr, TRUE);
             UpdateWindow(w);
         },
         withWindow, true},
        {"the window hides: the desktop shows again under it", [&] { ShowWindow(w, SW_HIDE); },
         desktop, true},
        {"the window comes back",
         [&] {
             ShowWindow(w, SW_SHOWNA);
             UpdateWindow(w);
             display->WaitShown(w, 10000);
         },
         withWindow, true},
        {"inverted again: bit for bit as before",
         [&] {
             InvertOutline(screen, outline, 4);
             ReleaseDC(nullptr, screen);
             LockWindowUpdate(nullptr);
         },
         withWindow, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ASSERT_TRUE(display->Flush(10000));
        const std::vector<std::uint32_t> shown = ReadScreen(x, width, height);
        const std::vector<std::uint32_t> want = expect(step.under, step.outlined);
        ExpectSameScreen(shown, want, width);
    }
    XCloseDisplay(x);
    DestroyWindow(w);
    display.reset();
}

// A window region holds on the X server as on the headless desktop: the server shows the window
// only inside it, follows it when it changes or goes, and a slide that takes the window away
// through shrinking regions leaves nothing of it behind.
TEST(X11DisplayTest, WindowRegionsShapeWhatTheServerShows) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    const int width = 640, height = 480;
    ASSERT_TRUE(display->Flush(10000));
    const std::vector<std::uint32_t> desktop = ReadScreen(x, width, height);
    ASSERT_FALSE(desktop.empty());

    WNDCLASS wc{};
    wc.lpfnWndProc = ClickProc;  // paints its client in the highlight colour
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6004);
    wc.lpszClassName = "XShaped";
    RegisterClass(&wc);
    const RECT place{100, 80, 300, 230};
    HWND w = CreateWindowEx(0, "XShaped", "shaped", WS_POPUP | WS_VISIBLE, place.left, place.top,
                            place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                            wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    UpdateWindow(w);
    ASSERT_TRUE(display->WaitShown(w, 10000));
    ASSERT_TRUE(display->Flush(10000));
    const std::vector<std::uint32_t> whole = ReadScreen(x, width, height);
    ASSERT_NE(whole, desktop);

    // The screen with the window shown through `parts` (window coordinates; none: not shown).
    auto expect = [&](const std::vector<RECT>& parts) {
        std::vector<std::uint32_t> want = desktop;
        for (const RECT& p : parts)
            for (int y = place.top + p.top; y < place.top + p.bottom; ++y)
                for (int c = place.left + p.left; c < place.left + p.right; ++c)
                    want[static_cast<size_t>(y) * width + c] =
                        whole[static_cast<size_t>(y) * width + c];
        return want;
    };
    auto setRegion = [&](const std::vector<RECT>& parts) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& p : parts) {
            HRGN piece = CreateRectRgn(p.left, p.top, p.right, p.bottom);
            CombineRgn(region, region, piece, RGN_OR);
            DeleteObject(piece);
        }
        SetWindowRgn(w, region, TRUE);  // the window owns it from here
    };
    const RECT full{0, 0, 200, 150};
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<RECT> shown;
    } steps[] = {
        {"a T-shaped region",
         [&] {
             setRegion({{0, 0, 200, 40}, {50, 40, 150, 150}});
         },
         {{0, 0, 200, 40}, {50, 40, 150, 150}}},
        {"a strip along the top",
         [&] {
             setRegion({{0, 0, 200, 10}});
         },
         {{0, 0, 200, 10}}},
        {"an empty region", [&] { setRegion({}); }, {}},
        {"the region taken away", [&] { SetWindowRgn(w, nullptr, TRUE); }, {full}},
        {"slid away upwards",
         [&] { EXPECT_TRUE(AnimateWindow(w, 80, AW_HIDE | AW_SLIDE | AW_VER_NEGATIVE)); },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        UpdateWindow(w);
        ASSERT_TRUE(display->Flush(10000));
        const std::vector<std::uint32_t> shown = ReadScreen(x, width, height);
        const std::vector<std::uint32_t> want = expect(step.shown);
        ExpectSameScreen(shown, want, width);
    }
    XCloseDisplay(x);
    DestroyWindow(w);
    display.reset();
}

}  // namespace
