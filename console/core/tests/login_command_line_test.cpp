// The command-line login: options by token, the ports handed to the libraries, one GET of the
// user check, and the password wiped from the process's argument memory.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/core/login_command_line.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "datalane/datalane.h"
#include "testing/loopback_listener.h"
#include "testing/loopback_peer.h"

extern char** environ;

namespace {

// The process's own argument vector, captured before the test framework rearranges it (glibc
// hands argc, argv and envp to the initialisers of the program).
std::vector<char*>& ProcessArguments() {
    // A static inside the function is built on first use. CaptureArguments runs during program
    // start, when a vector at namespace scope might not be constructed yet.
    static std::vector<char*> args;
    return args;
}
// Keeps the pointers themselves, not copies of the texts: wiping through them reaches the memory
// that /proc/self/cmdline shows.
void CaptureArguments(int argc, char** argv, char**) {
    for (int i = 0; i < argc; ++i) ProcessArguments().push_back(argv[i]);
}
// The loader calls the pointers in this section at start. Nothing in the code refers to the
// variable, so without "used" it could be dropped and the argument list would stay empty.
__attribute__((section(".init_array"), used)) void (*g_capture)(int, char**,
                                                                char**) = CaptureArguments;

const char* const kSuccess =
    "<x><s id=\"suc\"/><u id=\"5\" loginname=\"oper\"/><r><a/></r>"
    "<g><k id=\"UG.1\" name=\"Operators\" des=\"\" funcRight=\"report;\"/></g></x>";

// A web service that answers every request with the given body, recording what it read.
class ScriptedService {
public:
    // The handler takes body and status by value, because it runs after the constructor's
    // parameters are gone.
    explicit ScriptedService(std::string body, std::string status = "200 OK")
        : peer_([body, status](tarvex_test::PeerConnection& c) {
              std::string head, byte;
              // Reading byte by byte stops right at the blank line that ends a request head. The
              // limit of 8192 ends the loop for a peer that never sends that line.
              while (head.size() < 8192 && c.Read(1, &byte)) {
                  head += byte;
                  if (head.size() >= 4 && head.compare(head.size() - 4, 4, "\r\n\r\n") == 0) break;
              }
              // Content-Length is computed from the body, so each test can pass a body of its own
              // without breaking the framing of the answer.
              c.Send("HTTP/1.1 " + status + "\r\nContent-Type: text/xml\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
              c.WaitClosed(2000);
          }) {}
    int port() const { return peer_.port(); }
    int connections() const { return peer_.connections(); }
    std::string received() { return peer_.received(); }

private:
    tarvex_test::LoopbackPeer peer_;
};

// Arguments as mutable buffers, the way argv holds them.
class Args {
public:
    Args(std::initializer_list<std::string> tokens) {
        // The extra element copies the closing zero, since the parser gets plain char pointers.
        // The buffers are writable because the parser wipes the password in place.
        for (const auto& t : tokens) storage_.emplace_back(t.c_str(), t.c_str() + t.size() + 1);
        Point();
    }
    // The default copy would take over pointers into the other object's buffers. The tables of
    // cases copy Args out of initializer lists, whose elements are then destroyed, so each copy
    // must point into its own storage.
    Args(const Args& other) : storage_(other.storage_) { Point(); }
    Args& operator=(const Args&) = delete;
    const std::vector<char*>& get() const { return pointers_; }
    // Reads up to the first zero, so a wiped argument comes back as an empty text although its
    // buffer keeps its size.
    std::string at(std::size_t i) const { return std::string(storage_[i].data()); }

private:
    void Point() {
        for (auto& s : storage_) pointers_.push_back(s.data());
    }
    std::vector<std::vector<char>> storage_;
    std::vector<char*> pointers_;
};

// The listener is destroyed on return, which leaves a port number with nothing listening. Tests
// use it to get kUserCheckNoConnection without a service.
int ClosedPort() {
    tarvex_test::LoopbackListener listener;
    return listener.Port();
}

// The data-server port is state of the Datalane library, shared by the whole process, and parsing
// a command line sets it. Saving and restoring it around each test keeps one test's port out of
// the next.
class LoginCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { savedDataPort_ = GetServerPort(); }
    void TearDown() override { SetServerPort(savedDataPort_); }
    unsigned short savedDataPort_ = 0;
};

TEST_F(LoginCommandLineTest, OptionsGiveServerPortsAndOneUserCheck) {
    ScriptedService service(kSuccess);
    // Port 1 here and the interval 7 below are values the login must overwrite. If they were left
    // alone, the checks for 8123 and 120 would fail, so the defaults are shown to be written and
    // not just found.
    SetServerPort(1);
    Args args{"-a", "127.0.0.1", "-u", "oper", "-sc", "x", "-pw", std::to_string(service.port())};
    CLoginSettings settings;
    settings.refreshInterval = 7;
    CUser user;
    CommandLineLogin login = ParseLoginCommandLine(args.get(), settings, user);
    EXPECT_TRUE(login.given);
    EXPECT_EQ(login.result, kUserCheckPassed);
    EXPECT_EQ(settings.serverAddress, "127.0.0.1");
    EXPECT_EQ(settings.webPort, service.port());
    EXPECT_EQ(settings.hquPort, 8122);
    EXPECT_EQ(settings.dataPort, 8123);
    EXPECT_EQ(GetServerPort(), 8123) << "the data-server port goes to Datalane";
    EXPECT_EQ(settings.refreshInterval, 120u);
    EXPECT_EQ(user.m_nId, 5);
    EXPECT_EQ(user.m_strPassword, PasswordDigest("x"));
    EXPECT_EQ(service.connections(), 1);
    const std::string request = service.received();
    // rfind with position 0 can match only at the start, so this asks whether the request begins
    // with exactly this line, the password being sent as its digest.
    EXPECT_EQ(request.rfind("GET /usercheck.dyn?username=oper&password=" + PasswordDigest("x") +
                                "&newverion=1&idc=0 HTTP/1.",
                            0),
              0u)
        << request;
}

TEST_F(LoginCommandLineTest, MissingRequiredOptionsRejectWithoutARequest) {
    ScriptedService service(kSuccess);
    const std::string port = std::to_string(service.port());
    // The first three rows leave out the password, the user and the address in turn, and the
    // fourth has no option names. The service listens all the while, so the zero connections at
    // the end show that the rejection came before any request.
    const std::vector<Args> cases = {
        {"-a", "127.0.0.1", "-u", "oper", "-pw", port},
        {"-a", "127.0.0.1", "-sc", "x", "-pw", port},
        {"-u", "oper", "-sc", "x", "-pw", port},
        {"oper", "x"},
        {"-a", "127.0.0.1", "-sc", "x", "-pt", "99999"},  // missing -u counts first
    };
    for (const Args& args : cases) {
        CLoginSettings settings;
        CUser user;
        CommandLineLogin login = ParseLoginCommandLine(args.get(), settings, user);
        EXPECT_TRUE(login.given);
        EXPECT_EQ(login.result, kUserCheckRejected) << args.at(0) << " " << args.at(1);
    }
    EXPECT_EQ(service.connections(), 0);
}

// A port that is not one is named, not taken for a wrong password; nothing is sent.
TEST_F(LoginCommandLineTest, APortThatIsNotOneIsNamedWithoutARequest) {
    ScriptedService service(kSuccess);
    const std::string port = std::to_string(service.port());
    // The values fail in different ways: 99999 and 70000 exceed 65535, "80a" has a letter after
    // its digits, 0 is no usable port and "" has no digits. In the last row two ports are bad and
    // -pc is the one named; its empty value leaves just the option and a blank.
    const struct {
        Args args;
        const char* named;
    } cases[] = {
        {{"-pw", port, "-a", "127.0.0.1", "-u", "oper", "-sc", "x", "-pt", "99999"}, "-pt 99999"},
        {{"-a", "127.0.0.1", "-u", "oper", "-sc", "x", "-pw", "80a"}, "-pw 80a"},
        {{"-a", "127.0.0.1", "-u", "oper", "-sc", "x", "-pw", port, "-pc", "0"}, "-pc 0"},
        {{"-a", "127.0.0.1", "-u", "oper", "-sc", "x", "-pc", "", "-pt", "70000"}, "-pc "},
    };
    for (const auto& c : cases) {
        CLoginSettings settings;
        CUser user;
        CommandLineLogin login = ParseLoginCommandLine(c.args.get(), settings, user);
        EXPECT_EQ(login.result, kLoginBadPort) << c.named;
        EXPECT_EQ(login.badPort, c.named);
    }
    EXPECT_EQ(service.connections(), 0);
}

// Something that answers HTTP at the web port but is not the web service (404, 500, a
// redirect) is told apart from a refused login.
TEST_F(LoginCommandLineTest, AWebPortAnsweringOtherThan200IsNoWebService) {
    for (const char* status : {"404 Not Found", "500 Internal Server Error", "403 Forbidden"}) {
        // A new service for each status keeps the count below at one per login, so it also shows
        // that the request is not repeated after an error answer.
        ScriptedService service("<html>no such page</html>", status);
        Args args{"-a",  "127.0.0.1", "-u",  "oper",
                  "-sc", "x",         "-pw", std::to_string(service.port())};
        CLoginSettings settings;
        CUser user;
        EXPECT_EQ(ParseLoginCommandLine(args.get(), settings, user).result, kUserCheckNoWebService)
            << status;
        EXPECT_EQ(service.connections(), 1);
    }
}

TEST_F(LoginCommandLineTest, EmptyCommandLineLeavesTheDialog) {
    // No arguments at all and a single empty argument are treated alike. The -1 comes with given
    // set to false, so the result is not to be read as an outcome of the user check.
    for (const Args& args : {Args{}, Args{""}}) {
        CLoginSettings settings;
        CUser user;
        CommandLineLogin login = ParseLoginCommandLine(args.get(), settings, user);
        EXPECT_FALSE(login.given);
        EXPECT_EQ(login.result, -1);
    }
}

TEST_F(LoginCommandLineTest, SwitchesTakeOneOnlyFromTheTextOne) {
    // With nothing listening, each row ends in kUserCheckNoConnection. The switches must be in the
    // settings all the same, so they do not depend on a successful login.
    const std::string port = std::to_string(ClosedPort());
    // The first row holds the defaults: synchronization and cache on, single server off. Only the
    // exact text "1" switches on, so "-syn 10" gives 0 just as "x" does, and "-single yes" stays
    // 0.
    const struct {
        std::vector<std::string> extra;
        int sync, single, cache;
    } cases[] = {
        {{}, 1, 0, 1},
        {{"-syn", "0"}, 0, 0, 1},
        {{"-syn", "x"}, 0, 0, 1},
        {{"-syn", "1"}, 1, 0, 1},
        {{"-single", "1"}, 1, 1, 1},
        {{"-single", "yes"}, 1, 0, 1},
        {{"-c", "0"}, 1, 0, 0},
        {{"-c", "1", "-syn", "10"}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tokens = {"-a",  "127.0.0.1", "-u",  "oper",
                                           "-sc", "x",         "-pw", port};
        tokens.insert(tokens.end(), c.extra.begin(), c.extra.end());
        std::vector<std::vector<char>> storage;
        std::vector<char*> args;
        for (auto& t : tokens) storage.emplace_back(t.c_str(), t.c_str() + t.size() + 1);
        for (auto& s : storage) args.push_back(s.data());
        CLoginSettings settings;
        CUser user;
        CommandLineLogin login = ParseLoginCommandLine(args, settings, user);
        // Indexing two elements relies on each non-empty row starting with an option and its
        // value.
        const std::string what = c.extra.empty() ? "(none)" : c.extra[0] + " " + c.extra[1];
        EXPECT_EQ(login.result, kUserCheckNoConnection) << what;
        EXPECT_EQ(settings.synchronization, c.sync) << what;
        EXPECT_EQ(settings.singleServer, c.single) << what;
        EXPECT_EQ(settings.useCache, c.cache) << what;
    }
}

TEST_F(LoginCommandLineTest, AValueIsNeverReadAsAnOption) {
    ScriptedService service(kSuccess);
    // The password holds "-u" inside one argument, which must not be split. The second -u at the
    // end is ignored: the request still carries oper, so the first one given counts.
    Args args{"-a",  "127.0.0.1", "-u",  "oper",
              "-sc", "x -u y",    "-pw", std::to_string(service.port()),
              "-u",  "other"};
    CLoginSettings settings;
    CUser user;
    EXPECT_EQ(ParseLoginCommandLine(args.get(), settings, user).result, kUserCheckPassed);
    const std::string request = service.received();
    // The closing "&" ends the digest, so a longer value that merely starts with it would not
    // match.
    EXPECT_NE(request.find("username=oper&password=" + PasswordDigest("x -u y") + "&"),
              std::string::npos)
        << request;
    // A value that looks like an option ("-u" as the password) is still the password.
    ScriptedService second(kSuccess);
    // Reading in pairs takes the first "-u" as the value of -sc and the second as the option
    // before oper. A plain search for "-u" would stop at the password and take "-u" as the user
    // name.
    Args tricky{"-a", "127.0.0.1", "-sc", "-u", "-u", "oper", "-pw", std::to_string(second.port())};
    CUser other;
    EXPECT_EQ(ParseLoginCommandLine(tricky.get(), settings, other).result, kUserCheckPassed);
    EXPECT_NE(second.received().find("username=oper&password=" + PasswordDigest("-u") + "&"),
              std::string::npos);
}

TEST_F(LoginCommandLineTest, PasswordArgumentIsWipedAfterReading) {
    Args args{"-a",  "127.0.0.1", "-u",  "oper",
              "-sc", "s3cret",    "-pw", std::to_string(ClosedPort())};
    CLoginSettings settings;
    CUser user;
    ParseLoginCommandLine(args.get(), settings, user);
    // Index 5 is the value after -sc and index 3 the user name. Just the password is emptied, and
    // that holds here although the connection fails.
    EXPECT_EQ(args.at(5), "");
    EXPECT_EQ(args.at(3), "oper");
}

// Runs in a child started by the test below: logs in with the password on its real command
// line and reports whether /proc/self/cmdline still shows it.
int ChildChecksItsCommandLine() {
    std::vector<char*> args;
    // Starts behind the program name and leaves out the framework's own options, which are no
    // login options. The remaining pointers still lead into the process's real argument memory.
    for (std::size_t i = 1; i < ProcessArguments().size(); ++i)
        if (std::string(ProcessArguments()[i]).rfind("--gtest", 0) != 0)
            args.push_back(ProcessArguments()[i]);
    CLoginSettings settings;
    CUser user;
    if (ParseLoginCommandLine(args, settings, user).result != kUserCheckNoConnection) return 2;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string cmdline((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Finding "-sc" proves that the command line was really read. An empty read would otherwise
    // look the same as a wiped password.
    if (cmdline.find("-sc") == std::string::npos) return 3;
    if (cmdline.find("SecretOnTheCommandLine") != std::string::npos) return 4;
    return 0;
}

TEST_F(LoginCommandLineTest, PasswordIsGoneFromTheProcessCommandLine) {
    // In the child this same test becomes the check. _exit ends the process at once, without the
    // framework's report, and hands the code to the waiting parent.
    if (std::getenv("TARVEX_LOGIN_CMDLINE_CHILD") != nullptr) _exit(ChildChecksItsCommandLine());
    ASSERT_FALSE(ProcessArguments().empty());
    std::string exe = "/proc/self/exe";
    std::string filter =
        "--gtest_filter=LoginCommandLineTest.PasswordIsGoneFromTheProcessCommandLine";
    std::string port = std::to_string(ClosedPort());
    // The filter makes the child run this test alone, and the login options follow as real
    // arguments.
    std::vector<std::string> tokens = {
        exe, filter, "-a", "127.0.0.1", "-u", "oper", "-sc", "SecretOnTheCommandLine", "-pw", port};
    std::vector<char*> argv;
    for (auto& t : tokens) argv.push_back(t.data());
    argv.push_back(nullptr);
    // The marker is added to a copy of the parent's environment. Without it the child would take
    // the parent's path and start a child of its own, and so on.
    std::vector<std::string> env = {"TARVEX_LOGIN_CMDLINE_CHILD=1"};
    for (char** e = environ; *e != nullptr; ++e) env.push_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child ended by a signal has no exit code, so this must hold before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: login result, 3: arguments missing, 4: password seen";
}

}  // namespace
