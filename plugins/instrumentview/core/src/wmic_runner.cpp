#include "instrumentview/wmic_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/process.h"
#include "platform/profile.h"

extern char** environ;

namespace {

struct Pipe {
    int read = -1, write = -1;
    ~Pipe() {
        if (read >= 0) close(read);
        if (write >= 0) close(write);
    }
};

bool MakePipe(Pipe& pipe) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pipe.read = fds[0];
    pipe.write = fds[1];
    return true;
}

// The password and its line feed into the tool's standard input. A tool that never reads it
// must not block us (the pipe does not wait), nor end the host with SIGPIPE when it has already
// gone (the signal is held for this thread and a pending one taken back).
void WritePassword(int fd, const std::string& secret) {
    fcntl(fd, F_SETFL, O_NONBLOCK);
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t written = write(fd, secret.data(), secret.size());
    if (written < 0 && errno == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

std::string PreparedWmicCommand(const std::string& command) {
    std::size_t begin = 0, end = command.size();
    while (begin < end && (command[begin] == ' ' || command[begin] == '\t')) ++begin;
    while (end > begin && (command[end - 1] == ' ' || command[end - 1] == '\t')) --end;
    std::string prepared = command.substr(begin, end - begin);
    for (char& c : prepared)
        if (c == '"') c = '\'';
    return prepared;
}

std::vector<std::string> WmicArguments(const WmicRequest& request) {
    std::vector<std::string> arguments = {"/USER:" + request.user, "/PASSWORD:-",
                                          "/NODE:" + request.target};
    // A command line without its program: a leading word stands in for it while splitting.
    std::vector<std::string> words =
        tarvex::split_command_line("wmic " + PreparedWmicCommand(request.command));
    if (!words.empty()) words.erase(words.begin());
    arguments.insert(arguments.end(), words.begin(), words.end());
    return arguments;
}

WmicOutcome RunWmicCommand(const WmicRequest& request, const WmicLimits& limits,
                           std::string& output) {
    output.clear();
    std::vector<std::string> argv = tarvex::split_command_line(tarvex::mapped_program("wmic.exe"));
    if (argv.empty()) return WmicOutcome::kUnmapped;
    for (const std::string& a : WmicArguments(request)) argv.push_back(a);
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);

    Pipe input, out;
    if (!MakePipe(input) || !MakePipe(out)) return WmicOutcome::kNotStarted;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return WmicOutcome::kNotStarted;
    close(input.read);
    input.read = -1;
    close(out.write);
    out.write = -1;

    WritePassword(input.write, request.password + "\n");
    close(input.write);
    input.write = -1;

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeLimitMs);
    bool capped = false, timedOut = false;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out.read, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = read(out.read, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const std::size_t room = limits.outputCap - output.size();
        if (static_cast<std::size_t>(n) > room) capped = true;
        output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    }
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) return WmicOutcome::kTimedOut;
    return capped ? WmicOutcome::kCapped : WmicOutcome::kDone;
}

WmicLimits ReadWmicLimits(const std::string& iniPath) {
    WmicLimits limits;
    const int seconds = static_cast<int>(
        GetPrivateProfileIntA("InstrumentView", "WmicTimeLimit", 120, iniPath.c_str()));
    if (seconds >= 1 && seconds <= 3600) limits.timeLimitMs = seconds * 1000;
    const int megabytes = static_cast<int>(
        GetPrivateProfileIntA("InstrumentView", "WmicOutputCapMB", 16, iniPath.c_str()));
    if (megabytes >= 1 && megabytes <= 1024) limits.outputCap = std::size_t(megabytes) << 20;
    return limits;
}
