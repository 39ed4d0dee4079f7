// The clipboard on a real X server: text our process sets is read by xclip through the CLIPBOARD
// selection, and text xclip sets is read by our process (taking the selection away from our
// owner window, which is told with WM_DESTROYCLIPBOARD).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/display.h"
#include "xvfb.h"

namespace {

const char* kXclip = "/usr/bin/xclip";

struct XclipRun {
    bool finished = false;
    int status = -1;
    std::string out;
};

// Runs xclip on `display` with `args`, feeding it `input`, and collects its output until it
// exits (at most `timeoutMs`). xclip -i stays behind serving the selection: its output goes
// nowhere and only its first process is waited for.
XclipRun Xclip(const std::string& display, std::vector<std::string> args, const std::string& input,
               int timeoutMs) {
    XclipRun run;
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return run;
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    env.push_back("DISPLAY=" + display);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    args.insert(args.begin(), kXclip);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    bool serving = std::find(args.begin(), args.end(), "-i") != args.end();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    if (serving) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    }
    pid_t pid = 0;
    int rc = posix_spawn(&pid, kXclip, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return run;
    }
    [[maybe_unused]] auto written = ::write(in[1], input.data(), input.size());
    ::close(in[1]);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!serving) {
        // Read until the end of its output.
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char buf[256];
            auto n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            run.out.append(buf, static_cast<size_t>(n));
        }
    }
    ::close(out[0]);
    // The first process ends on its own (once the transfer is done, or once -i went to the
    // background); its process descriptor becomes readable then. Killed if it outlives the bound.
    int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{pidfd, POLLIN, 0};
        bool ended = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count()))) == 1;
        ::close(pidfd);
        if (!ended) ::kill(pid, SIGKILL);
        run.finished = ended;
    } else {
        run.finished = true;  // no process descriptors here: wait without a bound
    }
    ::waitpid(pid, &run.status, 0);
    return run;
}

std::atomic<int> g_destroyClipboard{0};

LRESULT OwnerProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROYCLIPBOARD) ++g_destroyClipboard;
    return DefWindowProc(h, msg, wp, lp);
}

HGLOBAL WideBlock(const std::u16string& text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
    std::memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * 2);
    GlobalUnlock(h);
    return h;
}

std::u16string ReadWide(HGLOBAL h) {
    auto* p = static_cast<const char16_t*>(GlobalLock(h));
    std::u16string s = p ? p : u"";
    GlobalUnlock(h);
    return s;
}

TEST(X11ClipboardTest, TextTravelsBothWaysThroughTheClipboardSelection) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    if (!std::filesystem::exists(kXclip)) GTEST_SKIP() << "xclip is not installed";
    g_destroyClipboard = 0;
    UINT savedPage = tarvex::ansi_code_page();
    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    Xvfb server;
    ASSERT_TRUE(server.Start());
    auto display = tarvex::display::X11Display::Open(server.name().c_str());
    ASSERT_NE(display, nullptr);
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = reinterpret_cast<HINSTANCE>(0x6100);
    wc.lpszClassName = "XClipOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, "XClipOwner", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                wc.hInstance, nullptr);
    ASSERT_NE(owner, nullptr);

    // Nobody offers anything yet.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));

    // Ours, read by xclip.
    const std::u16string ours = u"ours: caf\u00E9 \u4E2D\u6587";
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, WideBlock(ours)));
    ASSERT_TRUE(CloseClipboard());
    XclipRun utf8 = Xclip(server.name(), {"-o", "-selection", "clipboard"}, "", 10000);
    ASSERT_TRUE(utf8.finished);
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(utf8.out, tarvex::utf16_to_utf8(ours));
    XclipRun targets =
        Xclip(server.name(), {"-o", "-selection", "clipboard", "-t", "TARGETS"}, "", 10000);
    ASSERT_TRUE(targets.finished);
    for (const char* t : {"TARGETS", "UTF8_STRING", "STRING", "TEXT"})
        EXPECT_NE(targets.out.find(t), std::string::npos) << t << " in " << targets.out;
    XclipRun latin1 =
        Xclip(server.name(), {"-o", "-selection", "clipboard", "-t", "STRING"}, "", 10000);
    ASSERT_TRUE(latin1.finished);
    EXPECT_EQ(latin1.out, "ours: caf\xE9 ??");
    EXPECT_EQ(g_destroyClipboard.load(), 0);

    // xclip takes the selection over: our owner is told, and the text comes from xclip.
    const std::string theirs = "from xclip: gr\xC3\xBC\xC3\x9F \xE6\x96\x87";
    XclipRun set = Xclip(server.name(), {"-i", "-selection", "clipboard"}, theirs, 10000);
    ASSERT_TRUE(set.finished);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    MSG m;
    while (g_destroyClipboard == 0 && std::chrono::steady_clock::now() < deadline) {
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
        tarvex::user::WaitForMessages(100);
    }
    ASSERT_EQ(g_destroyClipboard.load(), 1);
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    ASSERT_TRUE(OpenClipboard(owner));
    HGLOBAL wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(ReadWide(wide), tarvex::utf8_to_utf16(theirs));
    HGLOBAL narrow = GetClipboardData(CF_TEXT);
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(narrow)), theirs.c_str());
    GlobalUnlock(narrow);
    ASSERT_TRUE(CloseClipboard());

    // Taking it back: xclip (still serving in the background) loses it, xclip -o reads ours.
    ASSERT_TRUE(OpenClipboard(owner));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, WideBlock(u"again")));
    ASSERT_TRUE(CloseClipboard());
    XclipRun again = Xclip(server.name(), {"-o", "-selection", "clipboard"}, "", 10000);
    ASSERT_TRUE(again.finished);
    EXPECT_EQ(again.out, "again");

    DestroyWindow(owner);
    display.reset();
    // Without the X display the clipboard is the process's own again.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    tarvex::set_ansi_code_page(savedPage);
}

}  // namespace
