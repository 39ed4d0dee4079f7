// 1,000 echo requests to 127.0.0.1, each waited for before the next (what the ping dialog does,
// without its pauses), through ICMP.DLL's functions: one handle, IcmpSendEcho with 56 bytes of
// data and a 1,000 ms bound. Peer: iputils' ping doing the same exchange,
// "ping -c 1000 -i 0 -q 127.0.0.1" (its flood-free fastest rate: -i 0 sends the next request as
// soon as the answer came; root only), timed from its start to its exit, so its start-up is on
// its side (a few milliseconds against the exchange's hundreds). In turns, five turns; medians,
// spreads and the ratio of the echo rates. Wall time: both wait on the kernel's loopback.
//
// Where the machine gives no ICMP socket (no root, no cap_net_raw, ping_group_range shutting the
// process out), or ping cannot run at that rate, the program says so and compares nothing.
#include <arpa/inet.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench_compare.h"
#include "icmp/icmp.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEchoes = 1000;
constexpr int kTurns = 5;
constexpr WORD kDataBytes = 56;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Echoes per second of one pass of ours; 0 when an echo went unanswered.
double OursPass() {
    HANDLE handle = IcmpCreateFile();
    if (handle == INVALID_HANDLE_VALUE) return 0;
    std::vector<unsigned char> data(kDataBytes, 0xAA);
    std::vector<unsigned char> reply(sizeof(ICMP_ECHO_REPLY) + kDataBytes + 8);
    const IPAddr loopback = htonl(INADDR_LOOPBACK);
    int answered = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kEchoes; ++i) {
        if (IcmpSendEcho(handle, loopback, data.data(), kDataBytes, nullptr, reply.data(),
                         static_cast<DWORD>(reply.size()), 1000) == 1)
            ++answered;
    }
    const double seconds = SecondsSince(start);
    IcmpCloseHandle(handle);
    return answered == kEchoes && seconds > 0 ? kEchoes / seconds : 0;
}

// Echoes per second of one run of ping; 0 when it did not end well.
double PingPass() {
    const char* argv[] = {"ping", "-c", "1000", "-i", "0", "-q", "127.0.0.1", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned =
        posix_spawnp(&pid, "ping", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return 0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 0;
    const double seconds = SecondsSince(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && seconds > 0 ? kEchoes / seconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    HANDLE probe = IcmpCreateFile();
    if (probe == INVALID_HANDLE_VALUE) {
        std::printf(
            "loopback echoes: skipped, this process may open no ICMP socket (neither "
            "net.ipv4.ping_group_range nor root/cap_net_raw admits it)\n");
        return tarvex_bench::CheckStatus(false);
    }
    IcmpCloseHandle(probe);
    if (PingPass() == 0) {
        std::printf(
            "loopback echoes: skipped, \"ping -c 1000 -i 0 -q 127.0.0.1\" did not run "
            "here (ping missing, or -i 0 refused without root)\n");
        return tarvex_bench::CheckStatus(false);
    }
    // A loop of a thousand round trips through the same kernel path: ours should keep pace.
    tarvex_bench::SetGoal("loopback echoes", "ping", 0.8);
    std::vector<double> ours, ping;
    for (int turn = 0; turn < kTurns; ++turn) {
        if (turn % 2 == 0) ours.push_back(OursPass());
        ping.push_back(PingPass());
        if (turn % 2 == 1) ours.push_back(OursPass());
    }
    tarvex_bench::PrintComparison("loopback echoes", ours, "echoes/s", "ping", ping, "echoes/s");
    return tarvex_bench::CheckStatus(check);
}
