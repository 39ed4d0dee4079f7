// QuietAck against the stand-in web service: the payload the console's confirmation carries,
// the retry and the texts of each outcome, the pool's wait on the module's clock, and
// libQuietAck.so loaded, called and freed as the console does, leaving no connection behind.
#include "quietack/passive_confirm.h"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "platform/modules.h"
#include "platform/threads.h"
#include "plugin_servers_fixture.h"

namespace {

const char kTrap[] = "1.SD.1.SubMonitor.trap_1";

// The connections of this process to a port: each socket descriptor is asked for its peer, so
// the count is exact at that moment (the kernel's text table of sockets is read in pieces and can
// list a socket twice, or not at all, while other sockets come and go). A socket held by two
// descriptors is one connection; the server's side of a connection has the client's port as its
// peer, so only the client side, which only the pool's handles open, is counted.
int ClientSocketsTo(int port) {
    std::set<ino_t> sockets;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return -1;
    while (dirent* e = readdir(fds)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0' || fd == dirfd(fds)) continue;
        struct stat st {};
        int protocol = 0;
        socklen_t size = sizeof protocol;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (fstat(static_cast<int>(fd), &st) != 0 || !S_ISSOCK(st.st_mode) ||
            getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PROTOCOL, &protocol, &size) != 0 ||
            protocol != IPPROTO_TCP ||
            getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &length) != 0)
            continue;
        int peerPort = -1;
        if (peer.ss_family == AF_INET)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
        else if (peer.ss_family == AF_INET6)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
        if (peerPort == port) sockets.insert(st.st_ino);
    }
    closedir(fds);
    return static_cast<int>(sockets.size());
}

// A data host whose sleeps are counted, not slept: the pool's wait runs on it.
class CountingHost : public plugins_test::RecordingDataHost {
public:
    void Sleep(int milliseconds) override { slept += milliseconds; }
    int slept = 0;
};

class QuietAckTest : public plugins_test::PluginServersFixture {
protected:
    static void SetUpTestSuite() { InitWebHandlePool(); }
    // The module is loaded from the program folder, beside the test.
    bool TempProgramFolder() const override { return false; }
    std::string Confirmations() {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        if (OpenKey(server, "ZQSE", kTrap, key, 40) == 1) {
            vorn::VariableData value;
            if (GetKeyProperty(key, "zq_passiveconfirmcount", value) == 1) text = value.GetString();
        }
        CloseCTHandle(key);
        return text;
    }
    void Fault(standins::FaultKind kind, int count, int status = 0, const char* reply = "") {
        standins::WebFault fault;
        fault.kind = kind;
        fault.match = "PassiveConfirm";
        fault.count = count;
        fault.status = status;
        fault.reply = reply;
        web_->InjectFault(fault);
    }
};

TEST_F(QuietAckTest, ThePayloadIsTheKeyAndThePortInExactlyTheirSize) {
    std::vector<std::uint8_t> payload;
    std::string field;
    ASSERT_TRUE(PackPassiveConfirm(kTrap, 8121, payload, field));
    std::vector<std::uint8_t> expected = {1};
    for (const char* c = kTrap; *c; ++c) expected.push_back(static_cast<std::uint8_t>(*c));
    for (std::uint8_t b : {0x00, 0x03, 0xB9, 0x1F, 0x00, 0x00}) expected.push_back(b);
    EXPECT_EQ(payload.size(), 31u);
    EXPECT_EQ(payload, expected);
}

TEST_F(QuietAckTest, EachOutcomeShowsItsText) {
    struct Case {
        const char* what;
        standins::FaultKind fault;
        int count;
        int status;
        const char* reply;
        PassiveConfirmResult::Kind kind;
        const char* text;
        const char* confirmations;
    } cases[] = {
        {"confirmed", standins::FaultKind::None, 0, 0, "", PassiveConfirmResult::kConfirmed,
         "Success", "1"},
        {"error=5 twice", standins::FaultKind::ForceStatus, 2, 5, "", PassiveConfirmResult::kFailed,
         "Confirm Failed! Error Id = 5", "1"},
        {"an error, then ok", standins::FaultKind::ForceStatus, 1, 5, "",
         PassiveConfirmResult::kConfirmed, "Success", "2"},
        {"another reply twice", standins::FaultKind::ScriptedReply, 2, 0, "maybe",
         PassiveConfirmResult::kFailed, "Confirm Failed! Error Id = 0", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault != standins::FaultKind::None) Fault(c.fault, c.count, c.status, c.reply);
        const PassiveConfirmResult result = ConfirmPassiveMonitor(kTrap, server, webPort_);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(PassiveConfirmMessage(result), c.text);
        EXPECT_EQ(Confirmations(), c.confirmations);
        web_->ClearFaults();
    }
    const PassiveConfirmResult notPassive =
        ConfirmPassiveMonitor("1.SD.1.SubMonitor.Ping_1", server, webPort_);
    EXPECT_EQ(PassiveConfirmMessage(notPassive), "Confirm Failed! Error Id = 2");

    // An unreachable service: both exchanges fail.
    const int closedPort = webPort_;
    web_.reset();
    const PassiveConfirmResult unreachable = ConfirmPassiveMonitor(kTrap, server, closedPort);
    EXPECT_EQ(PassiveConfirmMessage(unreachable), "Confirm Failed! Error Id = -1");

    SetThreadLocale(2052);
    EXPECT_EQ(PassiveConfirmMessage({PassiveConfirmResult::kConfirmed, 0, ""}), "确认成功");
    SetThreadLocale(1033);
    EXPECT_EQ(PassiveConfirmMessage({PassiveConfirmResult::kNotPacked, 0, "Id"}),
              "serialize Id failed");
}

TEST_F(QuietAckTest, AnExhaustedPoolWaitsFiveSecondsOnTheModulesClock) {
    CountingHost host;
    SetDataHost(&host);
    std::vector<CWebHandle*> taken;
    CWebHandle* handle = nullptr;
    while (AcquireWebHandle(server, webPort_, handle)) taken.push_back(handle);
    EXPECT_EQ(taken.size(), 50u);
    host.slept = 0;
    const PassiveConfirmResult result = ConfirmPassiveMonitor(kTrap, server, webPort_);
    EXPECT_EQ(PassiveConfirmMessage(result), "Confirm Failed, Error Id = 0");
    EXPECT_EQ(host.slept, 5000);
    EXPECT_EQ(Confirmations(), "<none>");
    for (CWebHandle* h : taken) ReturnWebHandle(h);
    SetDataHost(&host_);
}

TEST_F(QuietAckTest, TheModuleConfirmsAndLeavesNoConnectionAcrossLoads) {
    using QuietAckFn = void (*)(const char*, const char*, int);
    for (int cycle = 0; cycle < 50; ++cycle) {
        HMODULE module = LoadLibraryA("QuietAck.dll");
        ASSERT_NE(module, nullptr) << cycle;
        auto quietAck = reinterpret_cast<QuietAckFn>(GetProcAddress(module, "QuietAck"));
        ASSERT_NE(quietAck, nullptr);
        // No main window on this thread: the outcome is not shown.
        quietAck(kTrap, server.c_str(), webPort_);
        EXPECT_EQ(ClientSocketsTo(webPort_), 1) << "the module's handle, while it is loaded";
        ASSERT_TRUE(FreeLibrary(module));
        EXPECT_EQ(ClientSocketsTo(webPort_), 0) << "freed with the module, cycle " << cycle;
    }
    EXPECT_EQ(Confirmations(), "50");
}

}  // namespace
