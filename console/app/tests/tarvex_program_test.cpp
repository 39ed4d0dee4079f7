// TarvexEx as a person or a script runs it: the built program, started in a program folder of
// the test's own, against tarvex-standins started as a process on ephemeral ports with the sample
// data. Its exit code, what it prints, the requests it sent and the operation log it left behind
// are checked; on an Xvfb the login dialog is shown through X11, captured from the X server and
// cancelled with an X key.
#include <gtest/gtest.h>

// Before X11's headers, whose macros (None) clash with its names.
#include "platform/image_codecs.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "datalane/datalane.h"
#include "operate_log_rows.h"
#include "platform/gdi_surface.h"
#include "testing/test_paths.h"
#include "xvfb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A child process with its standard output and error on one pipe.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& args,
          const std::map<std::string, std::string>& env = {}) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        std::vector<std::string> words = {program};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::vector<std::string> vars;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string var = *e;
            const std::string name = var.substr(0, var.find('='));
            if (env.count(name) == 0) vars.push_back(var);
        }
        for (const auto& [name, value] : env)
            if (!value.empty()) vars.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
        if (pid_ > 0) pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (drain_.joinable()) drain_.join();
        if (out_ >= 0) ::close(out_);
        if (pidfd_ >= 0) ::close(pidfd_);
    }
    bool started() const { return pid_ > 0 && pidfd_ >= 0; }

    // Reads until a line holds `needle` (that line) or the output ends or time runs out ("").
    std::string WaitForLine(const std::string& needle, int timeoutMs = 30000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            std::size_t from = 0, nl;
            while ((nl = pending_.find('\n', from)) != std::string::npos) {
                std::string line = pending_.substr(from, nl - from);
                from = nl + 1;
                if (line.find(needle) != std::string::npos) {
                    output_ += pending_.substr(0, from);
                    pending_.erase(0, from);
                    return line;
                }
            }
            output_ += pending_.substr(0, from);
            pending_.erase(0, from);
            if (!ReadSome(deadline)) return std::string();
        }
    }
    // Waits for the end (reading the output meanwhile); the exit code, 128 + signal, or -1 when
    // it did not end in time.
    int WaitExit(int timeoutMs = 120000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (ReadSome(deadline)) {
        }
        pollfd p{pidfd_, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) return -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string output() const { return output_ + pending_; }
    // From now on the output is read and dropped, so a talkative child never blocks on a full
    // pipe; the thread ends with the output (the child's end).
    void DrainInBackground() {
        drain_ = std::thread([fd = out_] {
            char chunk[4096];
            while (::read(fd, chunk, sizeof chunk) > 0) {
            }
        });
    }

private:
    // Reads what is there within the deadline; false at the end of the output or of the time.
    bool ReadSome(Clock::time_point deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0) return false;
        pending_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int pidfd_ = -1;
    bool exited_ = false;
    std::string pending_, output_;
    std::thread drain_;
};

// The port at the end of "...listening on 127.0.0.1:PORT ..." (0 when absent).
int PortOf(const std::string& line) {
    const std::size_t at = line.find("127.0.0.1:");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
}

class TarvexProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::random_device random;
        top_ = fs::temp_directory_path() /
               ("tarvex-program-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        fs::create_directories(top_ / "data");
        // The program folder: a copy of the program (its folder is where /proc/self/exe is),
        // the libraries and modules beside it, the skin's res folder.
        program_ = top_ / "program";
        fs::create_directories(program_);
        const fs::path bin = tarvex_test::BuildPath("bin");
        fs::copy_file(bin / "TarvexEx", program_ / "TarvexEx");
        for (const auto& entry : fs::directory_iterator(bin))
            if (entry.path().extension() == ".so" || entry.path().filename() == "res")
                fs::create_symlink(entry.path(), program_ / entry.path().filename());

        requests_ = top_ / "requests.log";
        standins_ = std::make_unique<Child>(
            (bin / "tarvex-standins").string(),
            std::vector<std::string>{"--data-dir", (top_ / "data").string(), "--fixtures",
                                     tarvex_test::SourcePath("standins/fixtures"), "--hqu-fixtures",
                                     tarvex_test::SourcePath("standins/hqu/fixtures"),
                                     "--dataserver-port", "0", "--hqu-port", "0", "--web-port", "0",
                                     "--request-log", requests_.string()});
        dataPort_ = PortOf(standins_->WaitForLine("data server listening on"));
        hquPort_ = PortOf(standins_->WaitForLine("HqU listening on"));
        webPort_ = PortOf(standins_->WaitForLine("web service listening on"));
        standins_->DrainInBackground();
    }
    static void TearDownTestSuite() {
        standins_.reset();
        std::error_code ec;
        fs::remove_all(top_, ec);
    }
    void SetUp() override {
        ASSERT_TRUE(standins_->started());
        ASSERT_NE(dataPort_, 0) << standins_->output();
        ASSERT_NE(hquPort_, 0) << standins_->output();
        ASSERT_NE(webPort_, 0) << standins_->output();
        SetServerPort(static_cast<unsigned short>(dataPort_));
        SetTimeout(10);
        // English texts; the dialog offers the stand-ins' server.
        std::ofstream ini(program_ / "config.ini");
        ini << "[Client]\nlanguage=1\nwebPort=" << webPort_
            << "\n[Servers]\nCount=1\n0=127.0.0.1\nSelServer=127.0.0.1:" << dataPort_ << "\n";
    }

    // The login options that reach the stand-ins.
    static std::vector<std::string> Ports() {
        return {"-pw", std::to_string(webPort_), "-pc", std::to_string(hquPort_),
                "-pt", std::to_string(dataPort_)};
    }
    static std::string Program() { return (program_ / "TarvexEx").string(); }

    // The web service's requests so far whose line holds `path`.
    static int WebRequests(const std::string& path) {
        std::ifstream in(requests_);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("web service") != std::string::npos &&
                line.find(path) != std::string::npos)
                ++n;
        return n;
    }
    // The user checks the web service has answered so far.
    static int UserChecks() {
        std::ifstream in(requests_);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("web service") != std::string::npos &&
                line.find("usercheck.dyn") != std::string::npos)
                ++n;
        return n;
    }
    // Every OperateLog row, oldest first.
    static std::vector<console_test::OperateLogRow> Rows() {
        return console_test::ReadOperateLog("127.0.0.1");
    }

    static inline fs::path top_, program_, requests_;
    static inline std::unique_ptr<Child> standins_;
    static inline int dataPort_ = 0, hquPort_ = 0, webPort_ = 0;
};

TEST_F(TarvexProgramTest, CommandLineLoginExitsZeroWithItsSummaryAndBothRecords) {
    const std::size_t before = Rows().size();
    std::vector<std::string> args = {"-a", "127.0.0.1", "-u", "admin", "-sc", "admin"};
    for (const std::string& a : Ports()) args.push_back(a);
    Child console(Program(), args, {{"TARVEX_DISPLAY", "headless"}});
    ASSERT_TRUE(console.started());
    const std::string summary = console.WaitForLine("TarvexEx: ");
    EXPECT_EQ(summary.rfind("TarvexEx: logged in to 127.0.0.1 as user 1, ", 0), 0u)
        << console.output();
    EXPECT_NE(summary.find("without main window"), std::string::npos) << summary;
    // The load's line: the sample's objects, each with its node, and the templates.
    const std::string load = console.WaitForLine("TarvexEx: loaded ");
    EXPECT_NE(load.find(" objects, "), std::string::npos) << console.output();
    EXPECT_NE(load.find(" seconds (loaded)"), std::string::npos) << load;
    const std::size_t objects = std::strtoul(load.c_str() + 17, nullptr, 10);
    EXPECT_GT(objects, 10u) << load;
    EXPECT_NE(load.find(", " + std::to_string(objects) + " nodes, "), std::string::npos) << load;
    EXPECT_NE(console.WaitForLine("every document thread joined").find("client queue deleted"),
              std::string::npos)
        << console.output();
    EXPECT_EQ(console.WaitExit(), 0) << console.output();
    EXPECT_EQ(console.output().find("admin\n"), std::string::npos) << "no password printed";

    const std::vector<console_test::OperateLogRow> rows = Rows();
    ASSERT_EQ(rows.size(), before + 2) << "the login and the exit";
    EXPECT_EQ(rows[before].type, 131);
    EXPECT_EQ(rows[before].userName, "admin");
    EXPECT_EQ(rows[before + 1].type, 132);
    EXPECT_EQ(rows[before + 1].userName, "admin");
}

TEST_F(TarvexProgramTest, RefusedOrCancelledLoginsExitNonZeroWithoutRecords) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool ports;
        int checks;        // user checks the run sends
        const char* said;  // in the output
    } cases[] = {
        {"wrong password",
         {"-a", "127.0.0.1", "-u", "admin", "-sc", "wrong"},
         true,
         1,
         "user name or password"},
        {"only -a and -u", {"-a", "127.0.0.1", "-u", "admin"}, true, 0, "user name or password"},
        // The first -pt counts: the ports appended after it are not read.
        {"a data port that is not one",
         {"-a", "127.0.0.1", "-u", "admin", "-sc", "admin", "-pt", "99999"},
         true,
         0,
         "-pt 99999 is not a port"},
        {"dialog cancelled by Escape", {"--type=\\e"}, false, 0, nullptr},
        {"dialog with nobody to answer", {}, false, 0, "nobody can answer the login dialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Rows().size();
        const int checks = UserChecks();
        std::vector<std::string> args = c.args;
        if (c.ports)
            for (const std::string& a : Ports()) args.push_back(a);
        Child console(Program(), args, {{"TARVEX_DISPLAY", "headless"}});
        ASSERT_TRUE(console.started());
        const int code = console.WaitExit();
        EXPECT_NE(code, 0) << console.output();
        EXPECT_NE(code, -1) << "still running";
        EXPECT_EQ(console.output().find("logged in to"), std::string::npos) << console.output();
        if (c.said != nullptr) {
            EXPECT_NE(console.output().find(c.said), std::string::npos) << console.output();
        }
        EXPECT_EQ(UserChecks() - checks, c.checks);
        EXPECT_EQ(Rows().size(), before);
    }
}

// The data server down while the web service answers (the login passes, the tree cannot be
// read): no run reports a full load. The run without main window and the screenshot run end
// with exit code 6 and say why; the box's text goes to standard error on the headless screen.
TEST_F(TarvexProgramTest, ADataServerThatDoesNotAnswerFailsTheLoadWithItsOwnCode) {
    const fs::path picture = top_ / "down.png";
    struct Case {
        const char* name;
        std::vector<std::string> own;
        const char* said;
        bool box;  // a main frame shows the box
    } cases[] = {
        {"exit after load",
         {"--exit-after-load"},
         "(tree not read: the data server 127.0.0.1:1 ",
         false},
        {"screenshot", {"--screenshot", picture.string()}, "TarvexEx: the load fell short", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Port 1: nothing listens there, so every data-server request is refused.
        std::vector<std::string> args = {"-a",  "127.0.0.1",
                                         "-u",  "admin",
                                         "-sc", "admin",
                                         "-pw", std::to_string(webPort_),
                                         "-pc", std::to_string(hquPort_),
                                         "-pt", "1"};
        args.insert(args.end(), c.own.begin(), c.own.end());
        Child console(Program(), args, {{"TARVEX_DISPLAY", "headless"}});
        ASSERT_TRUE(console.started());
        EXPECT_EQ(console.WaitExit(), 6) << console.output();
        EXPECT_NE(console.output().find(c.said), std::string::npos) << console.output();
        EXPECT_EQ(console.output().find("The data server 127.0.0.1:1 does not answer") !=
                      std::string::npos,
                  c.box)
            << console.output();
        EXPECT_EQ(console.output().find("(loaded)"), std::string::npos) << console.output();
    }
    EXPECT_TRUE(fs::exists(picture));
}

TEST_F(TarvexProgramTest, HelpPrintsTheOptionsAndExitsZero) {
    const int checks = UserChecks();
    Child console(Program(), {"--help"}, {{"TARVEX_DISPLAY", "headless"}});
    ASSERT_TRUE(console.started());
    EXPECT_EQ(console.WaitExit(), 0) << console.output();
    for (const char* option : {"-a SERVER", "-u USER", "-sc PASSWORD", "-pw PORT", "-pt PORT",
                               "--screenshot FILE", "--exit-after-load", "language"})
        EXPECT_NE(console.output().find(option), std::string::npos) << option;
    EXPECT_EQ(UserChecks(), checks) << "nothing is asked of a server";
}

TEST_F(TarvexProgramTest, ScriptedDialogLoginExitsZero) {
    const std::size_t before = Rows().size();
    Child console(Program(), {"--type=admin\\tadmin\\n"}, {{"TARVEX_DISPLAY", "headless"}});
    ASSERT_TRUE(console.started());
    EXPECT_EQ(console.WaitExit(), 0) << console.output();
    EXPECT_NE(console.output().find("TarvexEx: logged in to 127.0.0.1 as user 1"),
              std::string::npos)
        << console.output();
    EXPECT_EQ(Rows().size(), before + 2);
}

// The libraries' trace lines (the HTTP layer's request and head lines, the tree store's page
// traces) go to the day's trace log of the program folder; the operator sees the program's own
// lines only, unless the run is verbose. The login's password reaches neither.
TEST_F(TarvexProgramTest, LibraryTracesGoToTheTraceLogUnlessTheRunIsVerbose) {
    const fs::path logs = program_ / "log";
    const auto traceLog = [&] {
        std::string all;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(logs, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("trace", 0) != 0 || entry.path().extension() != ".log") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    };
    const char* const traces[] = {"GET /usercheck.dyn?username=admin&password=****",
                                  "HTTP/1.1 200 OK"};
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        std::error_code ec;
        fs::remove_all(logs, ec);
        std::vector<std::string> args = {"-a", "127.0.0.1", "-u", "admin", "-sc", "admin"};
        if (verbose) args.push_back("--verbose");
        for (const std::string& a : Ports()) args.push_back(a);
        Child console(Program(), args, {{"TARVEX_DISPLAY", "headless"}});
        ASSERT_TRUE(console.started());
        EXPECT_EQ(console.WaitExit(), 0) << console.output();
        const std::string output = console.output();
        const std::string log = traceLog();
        // The program's own lines, in both runs.
        EXPECT_NE(output.find("TarvexEx: logged in to 127.0.0.1 as user 1"), std::string::npos)
            << output;
        EXPECT_NE(output.find("TarvexEx: every document thread joined"), std::string::npos)
            << output;
        for (const char* trace : traces) {
            EXPECT_EQ(output.find(trace) != std::string::npos, verbose) << trace << "\n" << output;
            EXPECT_EQ(log.find(trace) != std::string::npos, !verbose) << trace << "\n" << log;
        }
        EXPECT_EQ(log.find("TarvexEx: "), std::string::npos) << "the program's lines stay out";
        for (const std::string& text : {output, log})
            EXPECT_EQ(text.find("password=admin"), std::string::npos) << "no password";
    }
}

TEST_F(TarvexProgramTest, APageRunShowsThePageBeforeThePicture) {
    const fs::path shot = top_ / "senders-page.png";
    const int before = WebRequests("test.json");
    std::vector<std::string> args = {"-a",    "127.0.0.1",    "-u",          "admin",    "-sc",
                                     "admin", "--screenshot", shot.string(), "--page=70"};
    for (const std::string& a : Ports()) args.push_back(a);
    Child console(Program(), args, {{"TARVEX_DISPLAY", ""}});
    ASSERT_TRUE(console.started());
    EXPECT_EQ(console.WaitExit(), 0) << console.output();
    EXPECT_TRUE(fs::exists(shot));
    // The e-mail senders page had its first showing: it read its list from the web service.
    EXPECT_GT(WebRequests("test.json"), before) << console.output();
}

TEST_F(TarvexProgramTest, ScreenshotRunShowsTheMainFrameWritesThePictureAndExitsZero) {
    const std::size_t before = Rows().size();
    const fs::path shot = top_ / "main-frame.png";
    std::vector<std::string> args = {"-a",  "127.0.0.1", "-u",           "admin",
                                     "-sc", "admin",     "--screenshot", shot.string()};
    for (const std::string& a : Ports()) args.push_back(a);
    // Without TARVEX_DISPLAY: a screenshot run is headless whatever the environment says.
    Child console(Program(), args, {{"TARVEX_DISPLAY", ""}});
    ASSERT_TRUE(console.started());
    EXPECT_NE(console.WaitForLine("TarvexEx: screenshot written to ").find(shot.string()),
              std::string::npos)
        << console.output();
    EXPECT_EQ(console.WaitExit(), 0) << console.output();
    EXPECT_EQ(console.output().find("without main window"), std::string::npos);
    // The tray icon, which the headless screen cannot show, named with its tip.
    EXPECT_NE(console.output().find("TarvexEx: tray icon \"Tarvex"), std::string::npos)
        << console.output();

    std::ifstream in(shot, std::ios::binary);
    ASSERT_TRUE(in) << "no picture";
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    tarvex::DecodedImage image;
    // (X11 makes None a macro: the error is compared by its value, 0.)
    ASSERT_EQ(static_cast<int>(tarvex::DecodePng(bytes.data(), bytes.size(), &image)), 0);
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 800);
    // The maximised frame covers the desktop (RGB 0, 96, 128): its caption at the top, its
    // status bar at the bottom, the centre between.
    const auto rgb = [&](int x, int y) { return image.pixels[y * image.width + x] & 0xFFFFFF; };
    const std::uint32_t desktop = 0x006080;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{640, 10}, {640, 400}, {640, 790}})
        EXPECT_NE(rgb(x, y), desktop) << x << "," << y;
    // The centre frame painted itself: not the blank of a window nobody drew.
    EXPECT_NE(rgb(640, 400), 0xFFFFFFu);
    const std::string folder = tarvex_test::BuildPath("artefacts/console-app");
    fs::create_directories(folder);
    fs::copy_file(shot, folder + "/tarvex_main_frame.png", fs::copy_options::overwrite_existing);

    // The run logged in; its quiet close writes no exit record.
    const std::vector<console_test::OperateLogRow> rows = Rows();
    ASSERT_EQ(rows.size(), before + 1) << console.output();
    EXPECT_EQ(rows[before].type, 131);
}

// An X event of `type` within the time left; false when none came.
bool WaitForXEvent(::Display* x, int type, XEvent& event, Clock::time_point deadline) {
    for (;;) {
        while (XPending(x) > 0) {
            XNextEvent(x, &event);
            if (event.type == type) return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{ConnectionNumber(x), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
    }
}

// The window's picture as the X server holds it, saved as a PNG; false when it cannot be read.
bool SaveXWindow(::Display* x, Window window, int width, int height, const std::string& path,
                 unsigned long* banner) {
    XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    std::uint32_t* bits = nullptr;
    HBITMAP picture = tarvex::gfx::CreateDib32(width, height, &bits);
    if (picture != nullptr) {
        for (int y = 0; y < height; ++y)
            for (int xx = 0; xx < width; ++xx)
                bits[y * width + xx] = static_cast<std::uint32_t>(XGetPixel(image, xx, y));
    }
    *banner = XGetPixel(image, width / 2, 50);
    XDestroyImage(image);
    const bool saved = picture != nullptr && tarvex::gfx::SaveBitmapPng(picture, path);
    if (picture != nullptr) DeleteObject(picture);
    return saved;
}

TEST_F(TarvexProgramTest, LoginDialogShowsOnX11AndEscapeCancelsIt) {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    Xvfb server;
    ASSERT_TRUE(server.Start());
    ::Display* x = XOpenDisplay(server.name().c_str());
    ASSERT_NE(x, nullptr);
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);

    const std::size_t before = Rows().size();
    Child console(Program(), {}, {{"DISPLAY", server.name()}, {"TARVEX_DISPLAY", ""}});
    ASSERT_TRUE(console.started());
    // The dialog's X window appears; its picture follows the mapping.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    XEvent event;
    ASSERT_TRUE(WaitForXEvent(x, MapNotify, event, deadline)) << console.output();
    const Window dialog = event.xmap.window;
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(x, dialog, &attributes));
    EXPECT_GE(attributes.width, 300);
    EXPECT_GE(attributes.height, 200);

    const std::string folder = tarvex_test::BuildPath("artefacts/console-core");
    fs::create_directories(folder);
    const std::string shot = folder + "/tarvex_x11_login.png";
    // The banner's blue shows once the first picture has been put; asked again on each X event
    // the server sends, within the deadline.
    unsigned long banner = 0;
    bool painted = false;
    while (!painted && Clock::now() < deadline) {
        ASSERT_TRUE(SaveXWindow(x, dialog, attributes.width, attributes.height, shot, &banner));
        painted = (banner & 0xFFFFFF) == 0x24507A;
        if (!painted)
            WaitForXEvent(x, Expose, event, Clock::now() + std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(painted) << std::hex << banner;

    // Escape on the dialog, through the X server, cancels the login.
    XTestFakeMotionEvent(x, 0, attributes.x + attributes.width / 2,
                         attributes.y + attributes.height / 2, CurrentTime);
    const KeyCode escape = XKeysymToKeycode(x, XK_Escape);
    XTestFakeKeyEvent(x, escape, True, CurrentTime);
    XTestFakeKeyEvent(x, escape, False, CurrentTime);
    XFlush(x);
    EXPECT_EQ(console.WaitExit(), 1) << console.output();
    EXPECT_EQ(Rows().size(), before);
    XCloseDisplay(x);
}

}  // namespace
