// Interoperability with a real X server: a window shown through the X11 display on an Xvfb
// started for the test receives a click made with XTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/display.h"

extern char** environ;

namespace {

const char* kXvfb = "/usr/bin/Xvfb";

// An Xvfb on a display number it chooses itself (-displayfd), stopped at the end.
class Xvfb {
  public:
    bool Start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        int rc = posix_spawn(&pid_, kXvfb, &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            pid_ = 0;
            return false;
        }
        // The server writes its display number once it accepts connections.
        std::string number;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 500) <= 0) continue;
            char c;
            if (::read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status;
            ::waitpid(pid_, &status, 0);
        }
    }
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = 0;
    std::string name_;
};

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
    HWND w = CreateWindowEx(0, "XClick", "x", WS_POPUP | WS_VISIBLE, 50, 60, 120, 80, nullptr, nullptr, wc.hInstance, nullptr);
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

}  // namespace
