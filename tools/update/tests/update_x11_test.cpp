// The updater's whole run on a real X server (the program's only Xvfb): the built program
// started as the console starts it, with "Force", in a program folder of its own where a console
// runs; it ends that console, downloads, checks and installs the package (a new console), and
// Enter, pressed through XTest, is Finish: the new console starts and both versions are
// recorded. Each wait is on its event (the process's end, the folder's changes) with a bound.
#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "update_servers_fixture.h"
#include "xvfb.h"

// Last: Xlib defines None, Status and Bool as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace update_x11_test {

using Clock = std::chrono::steady_clock;

// A child process and the descriptor that becomes readable when it ends.
struct Child {
    pid_t pid = 0;
    int ended = -1;
    int status = -1;
    // True once it ended within `ms` (its status then read).
    bool WaitEnd(int ms) {
        if (pid <= 0) return true;
        pollfd p{ended, POLLIN, 0};
        if (ended < 0 || ::poll(&p, 1, ms) != 1) return false;
        ::waitpid(pid, &status, 0);
        ::close(ended);
        ended = -1;
        pid = 0;
        return true;
    }
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        if (ended >= 0) ::close(ended);
    }
};

// Starts `words` with the X display named (none: no display). A program copied out of the
// build's folder finds the build's libraries through the library path.
bool Spawn(Child& child, const std::vector<std::string>& words, const std::string& display) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "TARVEX_DISPLAY=", 15) != 0 &&
            std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0)
            env.emplace_back(*e);
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    env.push_back("LD_LIBRARY_PATH=" + tarvex_test::BuildPath("bin"));
    std::vector<char*> argv, envp;
    std::vector<std::string> copy = words;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&child.pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        child.pid = 0;
        return false;
    }
    child.ended = static_cast<int>(::syscall(SYS_pidfd_open, child.pid, 0));
    return child.ended >= 0;
}

// A package of one program file, kept executable.
std::string ProgramPackage(const std::string& name, const std::string& bytes) {
    tarvex_test::TempFolder scratch("update-x11-zip");
    const std::string path = scratch.File("p.zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    const zip_int64_t index = zip_file_add(
        archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     (S_IFREG | 0755u) << 16);
    zip_close(archive);
    return update_test::Read(path);
}

class UpdateX11Test : public update_test::UpdateServersTest {
protected:
    void SetUp() override {
        UpdateServersTest::SetUp();
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start("1024x768x24"));
        x_ = XOpenDisplay(server_.name().c_str());
        ASSERT_NE(x_, nullptr);
        int event, error, major, minor;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        watch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch_, 0);
        ASSERT_GE(::inotify_add_watch(watch_, program_.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO), 0);
    }
    void TearDown() override {
        if (watch_ >= 0) ::close(watch_);
        if (x_ != nullptr) XCloseDisplay(x_);
        UpdateServersTest::TearDown();
    }
    // Waits on the program folder's changes until `done` holds (at most `ms`).
    bool WaitFolder(const std::function<bool()>& done, int ms) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            pollfd p{watch_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) == 1) {
                char events[4096];
                while (::read(watch_, events, sizeof events) > 0) {
                }
            }
        }
        return true;
    }
    void PressEnterOnScreenCentre() {
        XTestFakeMotionEvent(x_, 0, 512, 384, CurrentTime);
        const KeyCode code = XKeysymToKeycode(x_, XK_Return);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        XFlush(x_);
    }

    Xvfb server_;
    ::Display* x_ = nullptr;
    int watch_ = -1;
};

TEST_F(UpdateX11Test, TheWholeRunEndsTheConsoleInstallsAndStartsTheNewOne) {
    namespace fs = std::filesystem;
    const std::string console =
        update_test::Read(tarvex_test::BuildPath("bin/update_fake_console"));
    ASSERT_NE(console, "<missing>");
    const std::string package = ProgramPackage("TarvexEx", console + std::string("\n\n", 2));
    Publish("2.1.0", "client.zip", package);
    for (const char* program : {"update", "update_fake_console"})
        fs::copy_file(tarvex_test::BuildPath(std::string("bin/") + program),
                      program_ + "/" + (std::string(program) == "update" ? "update" : "TarvexEx"));
    Child running;
    ASSERT_TRUE(Spawn(running, {program_ + "/TarvexEx", "--stay"}, ""));

    const std::string url = "http://127.0.0.1:" + std::to_string(web_->port()) +
                            "/download_client_update_file.cud?version=2.1.0&name=client.zip";
    Child updater;
    ASSERT_TRUE(Spawn(
        updater,
        {program_ + "/update", "TarvexEx", "2.1.0", url, std::to_string(package.size()), "Force"},
        server_.name()));
    EXPECT_TRUE(running.WaitEnd(30000)) << "the running console is ended";
    ASSERT_TRUE(WaitFolder(
        [&] { return update_test::IniValue(Ini(), "Servers", "clientverion") == "2.1.0"; }, 60000))
        << "the install completes and records its version";
    EXPECT_EQ(update_test::Read(program_ + "/TarvexEx"), console + std::string("\n\n", 2));
    EXPECT_FALSE(fs::exists(program_ + "/started.txt")) << "nothing of it ran before Finish";
    // Finish is the default button; it opens once the progress reaches its end.
    bool finished = false;
    for (int turn = 0; turn < 60 && !finished; ++turn) {
        PressEnterOnScreenCentre();
        finished = updater.WaitEnd(500);
    }
    ASSERT_TRUE(finished) << "Finish ends the updater";
    EXPECT_TRUE(WIFEXITED(updater.status)) << updater.status;
    EXPECT_TRUE(WaitFolder([&] { return fs::exists(program_ + "/started.txt"); }, 20000))
        << "the new console is started";
    EXPECT_EQ(update_test::IniValue(Ini(), "Client", "GGVersion"), "2.1.0");
}

}  // namespace update_x11_test
