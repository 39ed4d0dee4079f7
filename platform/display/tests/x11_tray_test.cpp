// The desktop side of notification-area icons and frames on a real X server (an Xvfb of the
// test's own): the test plays the system tray (it owns _NET_SYSTEM_TRAY_S0), sees the dock
// request and the icon window, embeds it, reads its picture back and clicks it with XTest; icons
// added before any tray runs dock when one announces itself. A frame that draws its own caption
// asks the window manager for no decoration.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "platform/notify_icon.h"
#include "platform/own_caption.h"
#include "testing/test_paths.h"
#include "xvfb.h"

namespace traytest {

constexpr UINT kTrayMessage = WM_USER + 7;
constexpr UINT kIconId = 3;

std::vector<std::pair<WPARAM, LPARAM>> g_callbacks;

LRESULT OwnerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kTrayMessage) g_callbacks.emplace_back(wp, lp);
    return DefWindowProc(h, msg, wp, lp);
}

HWND MakeOwner(const char* className, DWORD style, const char* title) {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6100);
    wc.lpszClassName = className;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    RegisterClass(&wc);
    return CreateWindowEx(0, className, title, style, 40, 40, 160, 100, nullptr, nullptr,
                          wc.hInstance, nullptr);
}

// A 16 x 16 opaque icon of one colour (0x00RRGGBB).
HICON SolidIcon(std::uint32_t colour) {
    std::uint32_t* bits = nullptr;
    HBITMAP image = tarvex::gfx::CreateDib32(16, 16, &bits);
    for (int i = 0; i < 16 * 16; ++i) bits[i] = colour;
    BYTE maskRows[16 * 2] = {};
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskRows);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(image);
    DeleteObject(mask);
    return icon;
}

// The test's X connection playing the system tray: a mapped window at (0, 0) that embeds icons.
class FakeTray {
public:
    explicit FakeTray(const std::string& name) : x_(XOpenDisplay(name.c_str())) {}
    ~FakeTray() {
        if (x_) XCloseDisplay(x_);
    }
    bool ok() const { return x_ != nullptr; }
    ::Display* x() const { return x_; }
    Window window() const { return tray_; }

    // Creates the tray window and takes the selection; `announce` tells running clients.
    void Start(bool announce) {
        Window root = DefaultRootWindow(x_);
        tray_ = XCreateSimpleWindow(x_, root, 0, 0, 100, 24, 0, 0, 0x202020);
        XSelectInput(x_, tray_, SubstructureNotifyMask);
        XMapWindow(x_, tray_);
        Atom selection = XInternAtom(x_, "_NET_SYSTEM_TRAY_S0", False);
        XSetSelectionOwner(x_, selection, tray_, CurrentTime);
        if (announce) {
            XEvent ev{};
            ev.xclient.type = ClientMessage;
            ev.xclient.window = root;
            ev.xclient.message_type = XInternAtom(x_, "MANAGER", False);
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = CurrentTime;
            ev.xclient.data.l[1] = static_cast<long>(selection);
            ev.xclient.data.l[2] = static_cast<long>(tray_);
            XSendEvent(x_, root, False, StructureNotifyMask, &ev);
        }
        XSync(x_, False);
    }

    // Handles the tray's events until `done`, pumping the test thread's messages too; false when
    // it did not happen within 10 seconds.
    bool RunUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        MSG m;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            while (XPending(x_)) {
                XEvent ev;
                XNextEvent(x_, &ev);
                Handle(ev);
            }
            while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
            if (done()) break;
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        return done();
    }

    // Dock requests seen: the icon windows asked for.
    std::vector<Window> requests;
    std::vector<Window> destroyed;

    // Embeds an icon window the way a tray does: into the tray window, mapped.
    void Embed(Window icon) {
        XReparentWindow(x_, icon, tray_, 4, 4);
        XResizeWindow(x_, icon, 16, 16);
        XMapWindow(x_, icon);
        XSync(x_, False);
    }

    // The colour of a pixel of the tray window (0xRRGGBB).
    unsigned long Pixel(int px, int py) {
        XImage* img = XGetImage(x_, tray_, px, py, 1, 1, AllPlanes, ZPixmap);
        if (!img) return ~0ul;
        unsigned long v = XGetPixel(img, 0, 0) & 0xFFFFFF;
        XDestroyImage(img);
        return v;
    }

    std::string Property(Window w, const char* name, std::vector<long>* longs = nullptr) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Atom atom = XInternAtom(x_, name, False);
        if (XGetWindowProperty(x_, w, atom, 0, 64, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) != Success ||
            type == None) {
            if (data) XFree(data);
            return "<none>";
        }
        std::string text;
        if (format == 8) text.assign(reinterpret_cast<char*>(data), count);
        if (format == 32 && longs) {
            auto* values = reinterpret_cast<long*>(data);
            longs->assign(values, values + count);
        }
        XFree(data);
        return text;
    }

private:
    void Handle(const XEvent& ev) {
        if (ev.type == ClientMessage && ev.xclient.window == tray_ &&
            ev.xclient.message_type == XInternAtom(x_, "_NET_SYSTEM_TRAY_OPCODE", False) &&
            ev.xclient.data.l[1] == 0)
            requests.push_back(static_cast<Window>(ev.xclient.data.l[2]));
        if (ev.type == DestroyNotify) destroyed.push_back(ev.xdestroywindow.window);
    }

    ::Display* x_;
    Window tray_ = 0;
};

class X11TrayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Framed windows draw their captions: with the test's fonts.
        tarvex::gfx::UseFontConfigFile(
            tarvex_test::SourcePath("platform/display/tests/fonts.conf"));
    }
    void SetUp() override {
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start());
        tray_ = std::make_unique<FakeTray>(server_.name());
        ASSERT_TRUE(tray_->ok());
        g_callbacks.clear();
    }
    void TearDown() override {
        if (owner_) DestroyWindow(owner_);
        display_.reset();
        tray_.reset();
    }
    void Open() {
        display_ = tarvex::display::X11Display::Open(server_.name().c_str());
        ASSERT_NE(display_, nullptr);
    }
    bool AddIcon(HICON icon, const char* tip) {
        NOTIFYICONDATA d{};
        d.cbSize = sizeof d;
        d.hWnd = owner_;
        d.uID = kIconId;
        d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        d.uCallbackMessage = kTrayMessage;
        d.hIcon = icon;
        std::strncpy(d.szTip, tip, sizeof d.szTip - 1);
        return Shell_NotifyIcon(NIM_ADD, &d) != FALSE;
    }

    Xvfb server_;
    std::unique_ptr<FakeTray> tray_;
    std::unique_ptr<tarvex::display::X11Display> display_;
    HWND owner_ = nullptr;
};

TEST_F(X11TrayTest, IconDocksShowsItsPictureAndTurnsClicksIntoTheCallback) {
    tray_->Start(false);
    Open();
    owner_ = MakeOwner("TrayOwnerX", WS_POPUP, "owner");
    HICON red = SolidIcon(0xFF0000);
    ASSERT_TRUE(AddIcon(red, "Tarvex console"));
    DestroyIcon(red);  // the display took its own copy of the picture

    ASSERT_TRUE(tray_->RunUntil([&] { return !tray_->requests.empty(); }));
    ASSERT_EQ(tray_->requests.size(), 1u);
    Window icon = tray_->requests[0];
    std::vector<long> xembed;
    tray_->Property(icon, "_XEMBED_INFO", &xembed);
    EXPECT_EQ(xembed, (std::vector<long>{0, 1}));  // version 0, mapped
    EXPECT_EQ(tray_->Property(icon, "WM_NAME"), "Tarvex console");

    tray_->Embed(icon);
    EXPECT_TRUE(tray_->RunUntil([&] { return tray_->Pixel(4 + 8, 4 + 8) == 0xFF0000; }))
        << std::hex << tray_->Pixel(12, 12);

    // A changed picture and tip show on the docked icon.
    HICON blue = SolidIcon(0x0000FF);
    NOTIFYICONDATA m{};
    m.cbSize = sizeof m;
    m.hWnd = owner_;
    m.uID = kIconId;
    m.uFlags = NIF_ICON | NIF_TIP;
    m.hIcon = blue;
    std::strcpy(m.szTip, "changed");
    ASSERT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &m));
    DestroyIcon(blue);
    EXPECT_TRUE(tray_->RunUntil([&] { return tray_->Pixel(12, 12) == 0x0000FF; }));
    EXPECT_TRUE(tray_->RunUntil([&] { return tray_->Property(icon, "WM_NAME") == "changed"; }));

    // Left click, then right click, on the docked icon.
    ::Display* x = tray_->x();
    int ev, err, major, minor;
    ASSERT_TRUE(XTestQueryExtension(x, &ev, &err, &major, &minor));
    XTestFakeMotionEvent(x, 0, 12, 12, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XTestFakeButtonEvent(x, 3, True, CurrentTime);
    XTestFakeButtonEvent(x, 3, False, CurrentTime);
    XFlush(x);
    ASSERT_TRUE(tray_->RunUntil([&] { return g_callbacks.size() >= 4; }));
    const std::vector<std::pair<WPARAM, LPARAM>> want = {{kIconId, WM_LBUTTONDOWN},
                                                         {kIconId, WM_LBUTTONUP},
                                                         {kIconId, WM_RBUTTONDOWN},
                                                         {kIconId, WM_RBUTTONUP}};
    EXPECT_EQ(g_callbacks, want);

    // Deleting the icon takes its window away.
    NOTIFYICONDATA d{};
    d.cbSize = sizeof d;
    d.hWnd = owner_;
    d.uID = kIconId;
    ASSERT_TRUE(Shell_NotifyIcon(NIM_DELETE, &d));
    EXPECT_TRUE(tray_->RunUntil([&] {
        return std::find(tray_->destroyed.begin(), tray_->destroyed.end(), icon) !=
               tray_->destroyed.end();
    }));
}

TEST_F(X11TrayTest, IconAddedBeforeTheTrayDocksWhenItAnnouncesItself) {
    Open();
    owner_ = MakeOwner("TrayOwnerLate", WS_POPUP, "late owner");
    HICON green = SolidIcon(0x00FF00);
    ASSERT_TRUE(AddIcon(green, "early"));
    DestroyIcon(green);
    ASSERT_TRUE(display_->Flush(5000));
    tray_->Start(true);
    ASSERT_TRUE(tray_->RunUntil([&] { return !tray_->requests.empty(); }));
    EXPECT_EQ(tray_->Property(tray_->requests[0], "WM_NAME"), "early");
    // The owner going away removes its icon from the desktop too.
    Window icon = tray_->requests[0];
    tray_->Embed(icon);
    DestroyWindow(owner_);
    owner_ = nullptr;
    EXPECT_TRUE(tray_->RunUntil([&] {
        return std::find(tray_->destroyed.begin(), tray_->destroyed.end(), icon) !=
               tray_->destroyed.end();
    }));
    EXPECT_TRUE(tarvex::user::NotifyIcons().empty());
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

TEST_F(X11TrayTest, FrameDrawingItsOwnCaptionAsksForNoDecoration) {
    Open();
    HWND skinned = MakeOwner("SkinnedFrame", WS_OVERLAPPEDWINDOW, "skinned frame");
    HWND plain = MakeOwner("PlainFrame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, "plain frame");
    ASSERT_TRUE(SetProp(skinned, tarvex::user::kOwnCaptionProp, reinterpret_cast<HANDLE>(1)));
    ShowWindow(skinned, SW_SHOW);
    UpdateWindow(skinned);
    UpdateWindow(plain);
    ASSERT_TRUE(display_->WaitShown(skinned, 10000));
    ASSERT_TRUE(display_->WaitShown(plain, 10000));
    ASSERT_TRUE(display_->Flush(5000));

    ::Display* x = tray_->x();
    Window own = FindXWindow(x, "skinned frame"), other = FindXWindow(x, "plain frame");
    ASSERT_NE(own, 0u);
    ASSERT_NE(other, 0u);
    std::vector<long> hints;
    tray_->Property(own, "_MOTIF_WM_HINTS", &hints);
    ASSERT_EQ(hints.size(), 5u);
    EXPECT_EQ(hints[0] & 2, 2);  // decorations given
    EXPECT_EQ(hints[2], 0);      // none
    EXPECT_EQ(tray_->Property(other, "_MOTIF_WM_HINTS"), "<none>");

    // The property leaving gives the frame back to the window manager; coming to a shown frame
    // takes it away.
    RemoveProp(skinned, tarvex::user::kOwnCaptionProp);
    SetProp(plain, tarvex::user::kOwnCaptionProp, reinterpret_cast<HANDLE>(1));
    ASSERT_TRUE(display_->Flush(5000));
    EXPECT_EQ(tray_->Property(own, "_MOTIF_WM_HINTS"), "<none>");
    hints.clear();
    tray_->Property(other, "_MOTIF_WM_HINTS", &hints);
    ASSERT_EQ(hints.size(), 5u);
    EXPECT_EQ(hints[2], 0);
    DestroyWindow(skinned);
    DestroyWindow(plain);
}

}  // namespace traytest
