// The program as scripts run it: started with fork/exec on an ephemeral port, talked to over
// loopback, stopped with a signal.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "standins/object_fixture.h"
#include "standins/record_fixture.h"
#include "testing/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Runs the program as a child process and owns its pid, the read end of its output pipe and a
// descriptor for its end. The pipe is read only inside WaitForLine and output, not in the
// background, so a child that prints a lot before it exits has to be read from before WaitExit.
class Program {
public:
    explicit Program(const std::vector<std::string>& args) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Standard output and standard error share one pipe, so messages from either are found
            // by WaitForLine and output.
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            std::string program = tarvex_test::BuildPath("bin/tarvex-standins");
            argv.push_back(program.data());
            // execv wants pointers to writable characters, so the arguments are copied. The
            // pointers in argv lead into `program` and `copy`, which must not change or go away
            // before the call.
            std::vector<std::string> copy = args;
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // inherited from the test process, and 127 differs from the codes 0, 1 and 2 that the
            // tests expect.
            _exit(127);
        }
        // The parent has to give up its write end, or read would not report the end of output
        // after the child is gone.
        close(out[1]);
        out_ = out[0];
        // A pidfd becomes readable when the process ends, which lets WaitExit use poll with a time
        // limit; waitpid has none.
        pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    }
    ~Program() {
        // Kills a child that a failed check left running. The pid must be positive, because kill
        // with -1 addresses every process the caller may signal, and not yet reaped, because its
        // number may then belong to another process.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (pidfd_ >= 0) close(pidfd_);
    }

    // Reads output until a line contains `needle` (true) or the output ends or time runs out.
    bool WaitForLine(const std::string& needle, std::string* line_out = nullptr,
                     int timeout_ms = 30000) {
        // One deadline covers the whole call, so a program that keeps printing other lines cannot
        // stretch the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            size_t nl;
            // Lines already buffered are looked at before more is read. A match leaves the lines
            // after it for the next call, while those before it are used up, so a test has to wait
            // for lines in the order they are printed.
            while ((nl = buffer_.find('\n')) != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                // Used-up lines are kept here so output can still show them in a failure message.
                output_ += line + "\n";
                buffer_.erase(0, nl + 1);
                if (line.find(needle) != std::string::npos) {
                    if (line_out) *line_out = line;
                    return true;
                }
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
            char chunk[512];
            ssize_t n = read(out_, chunk, sizeof chunk);
            // Zero means the writing side is closed. A last line without a newline is not matched,
            // but it stays in buffer_ and appears in output.
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    // Waits for the process to end; its exit status, or -1 when it did not end in time.
    int WaitExit(int timeout_ms = 30000) {
        // poll skips a negative descriptor, so if no pidfd could be opened this runs into the time
        // limit and gives -1.
        pollfd p{pidfd_, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) <= 0) return -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        // The child is reaped now, so the destructor must neither signal nor wait for this pid
        // again.
        exited_ = true;
        // Death by a signal is reported the way shells do it: SIGKILL, number 9, gives 137. It
        // cannot pass for a clean exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    void Signal(int sig) { kill(pid_, sig); }
    // Everything the program has printed so far.
    std::string output() {
        // Takes what is in the pipe right now without waiting. The text goes to buffer_ and not
        // output_, so a later WaitForLine still finds the lines in it.
        for (;;) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0) break;
            char chunk[512];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) break;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        return output_ + buffer_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int pidfd_ = -1;
    bool exited_ = false;
    // buffer_ holds text WaitForLine has not gone through yet, output_ the lines it has. Joined in
    // the order output_, buffer_, they give everything read so far.
    std::string buffer_, output_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The pid and a random number keep test processes running side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() /
               ("standins-program-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure without throwing, so a leftover file
        // does not fail the test. Any Program declared in the test body is already destroyed at
        // this point.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

// Asks the data server for its time over a raw connection: the reply head's status.
int ServerTimeStatus(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A refused connection gives -1, which is how a test sees that nothing listens on the port any
    // more.
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    // Three 32-bit words, low byte first: the length 12, service 4 and command 21. The request log
    // shows the same request as "4.21" with "in 12".
    const unsigned char request[12] = {12, 0, 0, 0, 4, 0, 0, 0, 21, 0, 0, 0};
    // MSG_NOSIGNAL turns a connection closed by the peer into an error return; SIGPIPE would end
    // the test process.
    send(fd, request, sizeof request, MSG_NOSIGNAL);
    unsigned char reply[20];
    size_t got = 0;
    // TCP may deliver the 20 bytes in pieces, so reading goes on until all are there, the peer
    // closes or ten seconds pass without data.
    while (got < sizeof reply) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        ssize_t n = recv(fd, reply + got, sizeof reply - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    if (got != sizeof reply || reply[0] != 12 || reply[4] != 16) return -1;
    // The status word is put together low byte first, so 01 00 00 00 reads as 1.
    return reply[8] | reply[9] << 8 | reply[10] << 16 | reply[11] << 24;
}

// Reads four bytes, low byte first: 14 01 00 00 in hex gives 0x114, which is 276. The cast to
// unsigned char keeps bytes from 0x80 up from being sign-extended into the higher ones. The caller
// makes sure that at + 4 does not pass the end.
uint32_t Word(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// Asks the HqU for its task-server list (command 276) over a raw connection: the names joined by
// commas, or "<error>".
std::string TaskServerList(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return "<error>";
    }
    // The first word is the length of the head itself, 64, and the second is command 276, 0x0114
    // with the low byte first. The bytes not listed are zero.
    unsigned char head[64] = {64, 0, 0, 0, 0x14, 0x01, 0, 0};
    send(fd, head, sizeof head, MSG_NOSIGNAL);
    std::string reply;
    char chunk[512];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        reply.append(chunk, static_cast<size_t>(n));
        // The second word of the reply gives the length of the body after the 12-byte head, so the
        // end is known without waiting for the peer to close. The size test comes first because
        // Word needs those bytes.
        if (reply.size() >= 12 && reply.size() >= 12 + static_cast<size_t>(Word(reply, 4))) break;
    }
    close(fd);
    if (reply.size() < 12 || Word(reply, 0) != 12 || Word(reply, 8) != 0) return "<error>";
    std::string names;
    // Each name ends at a zero byte, and the last may do without one: "TS1\0TS2\0" becomes
    // "TS1,TS2".
    for (size_t i = 12; i < reply.size();) {
        size_t end = reply.find('\0', i);
        if (end == std::string::npos) end = reply.size();
        names += (names.empty() ? "" : ",") + reply.substr(i, end - i);
        i = end + 1;
    }
    return names;
}

// The search for the colon starts at "listening on", since the line may hold colons before it.
// stoi stops at the first character that is not a digit, so text after the port does no harm.
uint16_t PortOf(const std::string& line) {
    size_t colon = line.find(':', line.find("listening on"));
    return static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
}

// A connected loopback socket to `port`, or -1.
int ConnectTo(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

// The whole answer (head and body) to a GET of `path` with Connection: close.
std::string HttpGet(uint16_t port, const std::string& path) {
    const int fd = ConnectTo(port);
    if (fd < 0) return "";
    // Connection: close makes the end of the connection the end of the answer, so reading until
    // recv returns 0 is enough and no length has to be parsed.
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    std::string answer;
    // When the request cannot be sent in full the answer stays empty, as it does without a
    // connection, and the caller's search in it then fails.
    if (send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char chunk[1024];
        for (ssize_t n; (n = recv(fd, chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
}

// Port 0 lets the system choose free ports, which keeps runs side by side from colliding. The
// tests read the chosen ports from the lines printed at start-up.
TEST_F(ProgramTest, LoadsTheFixturesServesAndStopsOnSigterm) {
    Program p({"--data-dir", (dir_ / "data").string(), "--fixtures",
               tarvex_test::SourcePath("standins/fixtures"), "--hqu-fixtures",
               tarvex_test::SourcePath("standins/hqu/fixtures"), "--dataserver-port", "0",
               "--hqu-port", "0", "--web-port", "0"});
    std::string line;
    ASSERT_TRUE(p.WaitForLine("data server listening on 127.0.0.1:", &line)) << p.output();
    // The fixtures are loaded before the data server reports that it listens, so this text has to
    // be in the output by now.
    EXPECT_NE(p.output().find("loaded the fixtures"), std::string::npos);
    uint16_t port = PortOf(line);
    ASSERT_NE(port, 0);
    EXPECT_EQ(ServerTimeStatus(port), 1);
    std::string hqu_line;
    ASSERT_TRUE(p.WaitForLine("HqU listening on 127.0.0.1:", &hqu_line)) << p.output();
    EXPECT_EQ(TaskServerList(PortOf(hqu_line)), "TS1,TS2,TS3") << "the sample registry is loaded";
    std::string web_line;
    ASSERT_TRUE(p.WaitForLine("web service listening on 127.0.0.1:", &web_line)) << p.output();
    EXPECT_NE(PortOf(web_line), 0);
    // Where they listen and that they trust every client is said at start-up.
    EXPECT_TRUE(
        p.WaitForLine("listening on this host only (loopback); any client that connects "
                      "can read and change accounts"))
        << p.output();
    p.Signal(SIGTERM);
    EXPECT_EQ(p.WaitExit(), 0) << p.output();
    EXPECT_NE(p.output().find("stopping"), std::string::npos);
    EXPECT_EQ(ServerTimeStatus(port), -1) << "nothing listens after the stop";
}

TEST_F(ProgramTest, TheSelfCheckFindsTheRolesItPlaysAndTheAgentPortOpen) {
    Program p({"--data-dir", (dir_ / "data").string(), "--fixtures",
               tarvex_test::SourcePath("standins/fixtures"), "--hqu-fixtures",
               tarvex_test::SourcePath("standins/hqu/fixtures"), "--dataserver-port", "0",
               "--hqu-port", "0", "--web-port", "0", "--agent-port", "0"});
    std::string agent_line, web_line;
    ASSERT_TRUE(p.WaitForLine("agent port open on 127.0.0.1:", &agent_line)) << p.output();
    // PortOf looks for "listening on", but this line says "open on", so the port is picked out
    // here in the same way.
    const uint16_t agent = static_cast<uint16_t>(
        std::stoi(agent_line.substr(agent_line.find(':', agent_line.find("open on")) + 1)));
    ASSERT_TRUE(p.WaitForLine("web service listening on 127.0.0.1:", &web_line)) << p.output();
    // The agent port takes a connection and closes it: the peer reads the end at once.
    const int fd = ConnectTo(agent);
    ASSERT_GE(fd, 0);
    char byte;
    EXPECT_EQ(recv(fd, &byte, 1, 0), 0);
    close(fd);
    // The data server, its task servers and the HqU run; no agent has registered.
    const std::string answer = HttpGet(PortOf(web_line), "/CheckServer.dyn");
    EXPECT_NE(answer.find("<zqdm state=\"ok\"/>"), std::string::npos) << answer;
    EXPECT_NE(answer.find("<zqts state=\"ok\"/>"), std::string::npos) << answer;
    EXPECT_NE(answer.find("<zqhqu state=\"ok\"/>"), std::string::npos) << answer;
    EXPECT_NE(answer.find("<zqagent state=\"down\"><error ErrorInfo=\"no%20agent%20is%20"
                          "registered\"/></zqagent>"),
              std::string::npos)
        << answer;
    p.Signal(SIGTERM);
    EXPECT_EQ(p.WaitExit(), 0) << p.output();
}

// The data server's answer to the time request: service 4, command 21, status 1, the 12-byte
// request in and the 20-byte reply out.
constexpr char kTimeRequestLine[] = "data server: 127.0.0.1 4.21 status 1 in 12 out 20";

TEST_F(ProgramTest, EachAnsweredRequestIsLoggedToStderr) {
    // No fixtures are given, because the time request needs no stored data.
    Program p({"--data-dir", (dir_ / "data").string(), "--dataserver-port", "0", "--hqu-port", "0",
               "--web-port", "0"});
    std::string line;
    ASSERT_TRUE(p.WaitForLine("data server listening on 127.0.0.1:", &line)) << p.output();
    ASSERT_EQ(ServerTimeStatus(PortOf(line)), 1);
    // Standard error ends up in the same pipe as standard output, so the log line is found by an
    // ordinary wait.
    EXPECT_TRUE(p.WaitForLine(kTimeRequestLine)) << p.output();
    p.Signal(SIGTERM);
    EXPECT_EQ(p.WaitExit(), 0) << p.output();
}

TEST_F(ProgramTest, TheRequestLogFileGetsTheLinesAppended) {
    const fs::path log = dir_ / "requests.log";
    // A line already in the file shows that the program appends to the log and does not start it
    // anew.
    std::ofstream(log) << "from before\n";
    Program p({"--data-dir", (dir_ / "data").string(), "--dataserver-port", "0", "--hqu-port", "0",
               "--web-port", "0", "--request-log", log.string()});
    std::string line;
    ASSERT_TRUE(p.WaitForLine("data server listening on 127.0.0.1:", &line)) << p.output();
    ASSERT_EQ(ServerTimeStatus(PortOf(line)), 1);
    ASSERT_EQ(ServerTimeStatus(PortOf(line)), 1);
    p.Signal(SIGTERM);
    // The file is read only after the process has ended, when no more lines can be added to it.
    ASSERT_EQ(p.WaitExit(), 0) << p.output();
    EXPECT_EQ(p.output().find(kTimeRequestLine), std::string::npos) << "not on stderr as well";

    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(text);
    // Asserted and not merely expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "from before");
    // Whole lines are compared, and each of the two requests must have left exactly one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(kTimeRequestLine)), 2);
}

TEST_F(ProgramTest, ARequestLogThatCannotBeOpenedStopsTheStart) {
    // The folder for the log does not exist, so the file cannot be created. The start ends with 1;
    // the tests of bad command lines expect 2.
    Program p({"--data-dir", (dir_ / "data").string(), "--dataserver-port", "0", "--request-log",
               (dir_ / "no-such-folder" / "requests.log").string()});
    EXPECT_EQ(p.WaitExit(), 1);
    EXPECT_NE(p.output().find("cannot open the request log"), std::string::npos) << p.output();
}

TEST_F(ProgramTest, AFolderInUseIsNotLoadedAgainAndSigintStops) {
    {
        // The block ends the first program before the second one starts on the same data folder.
        Program first({"--data-dir", (dir_ / "data").string(), "--fixtures",
                       tarvex_test::SourcePath("standins/fixtures"), "--dataserver-port", "0",
                       "--hqu-port", "0", "--web-port", "0"});
        ASSERT_TRUE(first.WaitForLine("listening on")) << first.output();
        first.Signal(SIGTERM);
        ASSERT_EQ(first.WaitExit(), 0);
    }
    Program second({"--data-dir", (dir_ / "data").string(), "--fixtures",
                    tarvex_test::SourcePath("standins/fixtures"), "--dataserver-port", "0",
                    "--hqu-port", "0", "--web-port", "0"});
    ASSERT_TRUE(second.WaitForLine("listening on")) << second.output();
    // The loading is reported before any "listening on" line, so if the text is not there by now
    // the fixtures were not loaded again.
    EXPECT_EQ(second.output().find("loaded the fixtures"), std::string::npos);
    second.Signal(SIGINT);
    EXPECT_EQ(second.WaitExit(), 0);
}

TEST_F(ProgramTest, AMalformedFixtureStopsTheStartWithFileAndLine) {
    fs::create_directories(dir_ / "bad");
    // Two good lines come first, so the bad one is the third and the message must name a.txt:3.
    std::ofstream(dir_ / "bad" / "a.txt") << "# fine\ndatabase zqdb\nbogus line here\n";
    Program p({"--data-dir", (dir_ / "data").string(), "--fixtures", (dir_ / "bad").string(),
               "--dataserver-port", "0", "--hqu-port", "0", "--web-port", "0"});
    EXPECT_EQ(p.WaitExit(), 1);
    std::string out = p.output();
    EXPECT_NE(out.find("a.txt:3: unknown line"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_empty(dir_ / "data"))
        << "the half-loaded folder is emptied so the next start loads again";
}

// Each --fixtures set loads over the ones before it: the network-configuration set adds its
// group beside the sample's objects; a later set that does not load stops the start and leaves
// the folder empty, however many sets loaded before it.
TEST_F(ProgramTest, FixtureSetsLoadInOrderOverTheSample) {
    const std::string data = (dir_ / "data").string();
    const std::string sample = tarvex_test::SourcePath("standins/fixtures");
    const std::string netconfig = tarvex_test::SourcePath("standins/fixtures/netconfig");
    {
        Program p({"--data-dir", data, "--fixtures", sample, "--fixtures", netconfig,
                   "--dataserver-port", "0", "--hqu-port", "0", "--web-port", "0"});
        std::string line;
        ASSERT_TRUE(p.WaitForLine("data server listening on 127.0.0.1:", &line)) << p.output();
        const std::string out = p.output();
        // The closing "into" matters: the sample's path is the beginning of the netconfig path,
        // and without it this search could also match the line of the second set.
        const size_t first = out.find("loaded the fixtures of " + sample + " into");
        const size_t second = out.find("loaded the fixtures of " + netconfig + " into");
        ASSERT_NE(first, std::string::npos) << out;
        ASSERT_NE(second, std::string::npos) << out;
        EXPECT_LT(first, second);
        SetServerPort(PortOf(line));
        for (const char* id : {"1.SD.1", "1.SG.70", "1.SG.70.SD.72"}) {
            // Starts at -1 so that the close below is skipped when the open did not fill in a
            // handle.
            void* key = reinterpret_cast<void*>(-1);
            EXPECT_EQ(OpenKey("127.0.0.1", "ZQSE", id, key, 0x28), 1) << id;
            if (key != reinterpret_cast<void*>(-1)) CloseCTHandle(key);
        }
        p.Signal(SIGTERM);
        EXPECT_EQ(p.WaitExit(), 0) << p.output();
    }
    fs::create_directories(dir_ / "bad");
    std::ofstream(dir_ / "bad" / "a.txt") << "bogus line here\n";
    // A new folder is needed here, since the first one holds data by now and fixtures are not
    // loaded into a folder in use.
    const std::string fresh = (dir_ / "fresh").string();
    Program p({"--data-dir", fresh, "--fixtures", sample, "--fixtures", (dir_ / "bad").string(),
               "--dataserver-port", "0", "--hqu-port", "0", "--web-port", "0"});
    // Reading the output as it comes keeps the loading sample's trace from filling the pipe.
    EXPECT_TRUE(p.WaitForLine("the fixtures of " + (dir_ / "bad").string() + " do not load",
                              nullptr, 60000))
        << p.output();
    EXPECT_EQ(p.WaitExit(), 1);
    EXPECT_TRUE(fs::is_empty(fresh)) << "the sample loaded first goes too";
}

TEST_F(ProgramTest, BadCommandLinesAreRefused) {
    // In order: no arguments at all, an option without its value, a port above 65535 and an
    // unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--data-dir"},
                                                 {"--data-dir", "x", "--dataserver-port", "70000"},
                                                 {"--data-dir", "x", "--nope", "1"}}) {
        Program p(args);
        EXPECT_EQ(p.WaitExit(), 2) << p.output();
    }
}

// --generate without the sample: N objects from the top group down and a day of records for the
// first M generated monitors, served with exact counts; a folder that holds data is left as it is.
TEST_F(ProgramTest, GenerateWritesASampleAtScaleIntoANewFolderOnly) {
    // This has to match the shape the program builds from the options below, because the expected
    // ids, counts and summary are all worked out from it.
    const standins::ObjectFixtureShape shape{600, 100, 4, 1};
    int groups = 0, devices = 0;
    for (const std::string& id : standins::GeneratedObjectIds(shape)) {
        groups += standins::GeneratedObjectType(id) == 3;
        devices += standins::GeneratedObjectType(id) == 2;
    }
    standins::RecordSetShape records;
    // Counted in full before the list is cut to 100 below, as the summary names every generated
    // monitor and not just those with records.
    const int monitors = static_cast<int>(standins::GeneratedMonitorIds(shape).size());
    records.monitors = standins::GeneratedMonitorIds(shape);
    // Matches --generate-tables 100: only the first hundred monitors get records.
    records.monitors.resize(100);
    records.shapes = standins::MixedRecordShapes();
    // 86400 seconds are one day, the same span as --generate-days 1.
    records.span = 86400;
    // Added up monitor by monitor with the same generator functions, so the number in the summary
    // is checked exactly and not roughly.
    long long record_count = 0;
    for (std::size_t i = 0; i < records.monitors.size(); ++i)
        record_count += standins::GeneratedRecords(records, i).count();
    const std::string data = (dir_ / "data").string();
    const std::vector<std::string> args = {"--data-dir",        data, "--generate",        "600",
                                           "--generate-days",   "1",  "--generate-tables", "100",
                                           "--dataserver-port", "0",  "--hqu-port",        "0",
                                           "--web-port",        "0"};
    {
        // Ends with its block, so the data folder is free when the second program is started on
        // it.
        Program p(args);
        std::string line;
        ASSERT_TRUE(p.WaitForLine("data server listening on 127.0.0.1:", &line)) << p.output();
        const std::string summary =
            "tarvex-standins: generated 600 objects (" + std::to_string(groups) + " groups, " +
            std::to_string(devices) + " devices, " + std::to_string(monitors) + " monitors) and " +
            std::to_string(record_count) + " records of 100 monitors in " + data + "\n";
        EXPECT_NE(p.output().find(summary), std::string::npos) << summary << p.output();

        SetServerPort(PortOf(line));
        const std::vector<std::string> ids = standins::GeneratedObjectIds(shape);
        // The first, the middle and the last id stand for the whole range, so a tree that was cut
        // short would be noticed.
        for (const std::string& id : {ids.front(), ids[ids.size() / 2], ids.back()}) {
            void* key = reinterpret_cast<void*>(-1);
            ASSERT_EQ(OpenKey("127.0.0.1", "ZQSE", id, key, 0x28), 1) << id;
            vorn::VariableData type;
            EXPECT_EQ(GetKeyProperty(key, "zqtype", type), 1) << id;
            EXPECT_STREQ(type.GetString(),
                         std::to_string(standins::GeneratedObjectType(id)).c_str());
            CloseCTHandle(key);
        }
        void* db = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 0), 1);
        std::list<std::string> tables;
        EXPECT_EQ(GetAllTables(db, tables), 1);
        // One table for each monitor with records; the other monitors must not get an empty one.
        EXPECT_EQ(tables.size(), 100u);
        // The ninth monitor of every ten ends in error.
        TableDYN dyn;
        // Index 8 is the ninth monitor and shows state 3, while index 0 is the first and shows 1.
        ASSERT_EQ(GetSimpleDYN(db, records.monitors[8], dyn), 1);
        EXPECT_EQ(dyn.firstNumber, 3);
        EXPECT_EQ(dyn.secondNumber, 288);
        ASSERT_EQ(GetSimpleDYN(db, records.monitors[0], dyn), 1);
        EXPECT_EQ(dyn.firstNumber, 1);
        CloseDBHandle(db);
        p.Signal(SIGTERM);
        EXPECT_EQ(p.WaitExit(), 0) << p.output();
    }
    // The same arguments on a folder that now holds data: the program still serves it but
    // generates nothing.
    Program again(args);
    ASSERT_TRUE(again.WaitForLine("data server listening on")) << again.output();
    EXPECT_NE(again.output().find("holds data already: nothing generated"), std::string::npos)
        << again.output();
    again.Signal(SIGTERM);
    EXPECT_EQ(again.WaitExit(), 0);
}

TEST_F(ProgramTest, GenerateCountsOutOfRangeAreRefused) {
    // Zero, a number with a letter after it, a negative number, too many days and a negative
    // number of tables each have to be refused.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--generate", "0"},
          {"--generate", "12x"},
          {"--generate", "-5"},
          {"--generate", "10", "--generate-days", "367"},
          {"--generate", "10", "--generate-tables", "-1"}}) {
        std::vector<std::string> args = {"--data-dir", (dir_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Program p(args);
        EXPECT_EQ(p.WaitExit(), 2) << p.output();
        EXPECT_NE(p.output().find("takes a number from"), std::string::npos) << p.output();
        // The counts are checked before the data folder is made, so a refused command line leaves
        // nothing on disk.
        EXPECT_FALSE(fs::exists(dir_ / "data"));
    }
}

}  // namespace
