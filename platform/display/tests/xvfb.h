// An Xvfb for interoperability tests, on a display number it picks itself.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

extern char** environ;

namespace {

inline const char* kXvfb = "/usr/bin/Xvfb";

// An Xvfb on a display number it chooses itself (-displayfd), stopped at the end.
class Xvfb {
public:
    // `screen`: width x height x depth of screen 0. Servers started at the same moment by other
    // tests can both try one display number, and the loser gives up instead of taking the next:
    // a server that names no display is stopped and started again, a few times.
    bool Start(const char* screen = "640x480x24") {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (StartOnce(screen)) return true;
            Stop();
            ::usleep(100000 * (attempt + 1));
        }
        return false;
    }
    ~Xvfb() { Stop(); }
    const std::string& name() const { return name_; }

private:
    bool StartOnce(const char* screen) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        std::string fd = std::to_string(fds[1]);
        // -noreset: by default the server regenerates when its last client closes, and a test
        // that closes its connections in TearDown and opens new ones in the next SetUp is then
        // refused now and then (about one connection in eight when they follow at once).
        const char* argv[] = {kXvfb,  "-displayfd", fd.c_str(), "-screen",  "0",
                              screen, "-nolisten",  "tcp",      "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        int rc =
            posix_spawn(&pid_, kXvfb, &actions, nullptr, const_cast<char* const*>(argv), environ);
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
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status;
            ::waitpid(pid_, &status, 0);
        }
        pid_ = 0;
    }

    pid_t pid_ = 0;
    std::string name_;
};

}  // namespace
