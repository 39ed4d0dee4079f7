// The data server probed as an outsider would: length words announcing huge blocks, peers that
// stay idle or trickle their bytes, a worker thread that cannot start. Deadlines move on a
// virtual clock; nothing waits in real time.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "request.h"
#include "test_client.h"
#include "testing/virtual_clock.h"

namespace standins::test {
namespace {

using namespace std::chrono_literals;

class ConnectionLimitsTest : public ServerTest {
protected:
    void SetUp() override {
        listener_settings_.clock = clock_.Milliseconds();
        listener_settings_.max_connections = 4;
        listener_settings_.idle_limit = 60s;
        listener_settings_.request_deadline = 10s;
        listener_settings_.start_thread = [this](std::function<void()> body) {
            if (refuse_threads_ > 0) {
                --refuse_threads_;
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            return std::thread(std::move(body));
        };
        ServerTest::SetUp();
    }
    bool Wait(const std::function<bool(const ListenerStats&)>& holds) {
        return server_->listener().WaitFor(holds);
    }
    void Advance(std::chrono::milliseconds by) {
        clock_.Advance(by);
        server_->listener().Tick();
    }
    // The time service answers: the server serves this client.
    bool Served(Client& c) {
        if (c.Call(RequestHead(4, 21)).status != 1) return false;
        int64_t t;
        return c.ReadI64(t);
    }

    tarvex_test::VirtualClock clock_;
    std::atomic<int> refuse_threads_{0};
};

// Resident memory of the process now, and at its peak, in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(ConnectionLimitsTest, AnnouncedBlockSizesCostNoMemoryBeforeTheirBytesArrive) {
    const long before = ResidentKiB();
    // A sub-tree import announcing the largest image, and a value list announcing the largest
    // block, each followed by a few bytes and the end of the connection.
    const std::string requests[] = {
        Bytes().Raw(RequestHead(3, 10)).I32(int32_t(kMaxImage)).Zeros(40),
        Bytes().Raw(TableOp(18, "t")).I32(int32_t(kMaxBlock)).Zeros(40),
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& request : requests) {
            Client c(server_->port());
            ASSERT_TRUE(c.Send(request));
        }
    }
    EXPECT_TRUE(Wait([](const ListenerStats& s) { return s.finished == 4; }));
    EXPECT_LT(PeakResidentKiB() - before, 64 * 1024) << "KiB above the start";
    Client c(server_->port());
    EXPECT_TRUE(Served(c));
}

TEST_F(ConnectionLimitsTest, ParserKeepsOnlyWhatArrivedOfAnAnnouncedBlock) {
    const std::string bytes = Bytes().Raw(RequestHead(3, 10)).I32(int32_t(kMaxImage)).Zeros(100);
    MemorySource source(bytes.data(), bytes.size());
    Request request;
    std::string why;
    ASSERT_EQ(ParseStatus::kTruncated, ReadRequest(source, request, &why));
    ASSERT_EQ(1u, request.parts.size());
    EXPECT_LE(request.parts[0].capacity(), 1u << 20);
}

TEST_F(ConnectionLimitsTest, IdlePeersNeverLockAClientOut) {
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < 12; ++i) idle.push_back(std::make_unique<Client>(server_->port()));
    Client c(server_->port());
    EXPECT_TRUE(Served(c));
    EXPECT_LE(server_->listener().stats().open, 4u);
}

TEST_F(ConnectionLimitsTest, TricklingPeersAreCutAtTheRequestDeadlineAndTheirWorkersFreed) {
    std::vector<std::unique_ptr<Client>> trickling;
    for (int i = 0; i < 4; ++i) {
        trickling.push_back(std::make_unique<Client>(server_->port()));
        ASSERT_TRUE(trickling.back()->Send(Bytes().I32(12).str().substr(0, 1)));
    }
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.bytes_received == 4; }));
    // Every worker holds a trickler: a client with a whole request takes the place of one of
    // them (equally slow: the oldest request) and is answered without waiting for a deadline.
    Client c(server_->port());
    ASSERT_TRUE(c.Send(RequestHead(4, 21)));
    Head h;
    ASSERT_TRUE(c.ReadHead(h));
    EXPECT_EQ(1, h.status);
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.evicted == 1 && s.finished == 1; }));
    EXPECT_TRUE(trickling[0]->WaitClosed());
    trickling.erase(trickling.begin());

    Advance(6s);
    for (auto& t : trickling) ASSERT_TRUE(t->Send(Bytes().I32(12).str().substr(1, 1)));
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.bytes_received == 4 + 12 + 3; }));
    Advance(6s);  // 12 s since each request's first byte, 6 s since its last
    for (auto& t : trickling) EXPECT_TRUE(t->WaitClosed());
    EXPECT_TRUE(Wait([](const ListenerStats& s) { return s.request_timeouts == 3; }));
}

TEST_F(ConnectionLimitsTest, WorkerThatCannotStartLeavesTheServerServing) {
    refuse_threads_ = 1;
    Client refused(server_->port());
    EXPECT_TRUE(refused.WaitClosed());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.thread_failures == 1; }));
    Client c(server_->port());
    Advance(1s);  // past the back-off
    EXPECT_TRUE(Served(c));
}

}  // namespace
}  // namespace standins::test
