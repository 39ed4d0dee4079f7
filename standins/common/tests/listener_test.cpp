// The shared listener probed as an outsider would: idle and trickling peers, a full house, a
// process short of descriptors or threads, a peer that does not read. Every wait in these tests
// is on an event with a bound; deadlines move on a virtual clock.
#include "standins/listener.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "testing/loopback_client.h"
#include "testing/virtual_clock.h"

namespace standins {
namespace {

using namespace std::chrono_literals;
using tarvex_test::LoopbackClient;
using tarvex_test::VirtualClock;

// A request of the echo protocol: a 4-byte length, then that many bytes; the reply repeats them.
std::string Frame(const std::string& body) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((body.size() >> (8 * i)) & 0xFF);
    return out + body;
}

void Echo(Connection& c) {
    for (;;) {
        unsigned char head[4];
        if (!c.ReadExact(head, 4)) return;
        const size_t n = head[0] | head[1] << 8 | head[2] << 16 | size_t(head[3]) << 24;
        std::string body(n, '\0');
        if (n > 0 && !c.ReadExact(body.data(), n)) return;
        if (!c.RequestRead()) return;
        if (body == "pause") c.Pause(1h);
        if (!c.WriteAll(body.data(), body.size())) return;
    }
}

class ListenerTest : public ::testing::Test {
protected:
    ListenerSettings Settings() {
        ListenerSettings s;
        s.clock = clock_.Milliseconds();
        s.max_connections = 4;
        s.idle_limit = 60s;
        s.request_deadline = 10s;
        s.reply_deadline = 10s;
        s.retry_after = 250ms;
        return s;
    }
    void Start(ListenerSettings settings, Listener::Serve serve = Echo) {
        listener_ = std::make_unique<Listener>(std::move(settings), std::move(serve));
        std::string error;
        ASSERT_TRUE(listener_->Start(&error)) << error;
    }
    bool Wait(const std::function<bool(const ListenerStats&)>& holds) {
        return listener_->WaitFor(holds);
    }
    // Moves the clock and makes every wait of the listener look at it.
    void Advance(std::chrono::milliseconds by) {
        clock_.Advance(by);
        listener_->Tick();
    }
    static bool Served(LoopbackClient& client, const std::string& body) {
        return client.Send(Frame(body)) && client.Receive(body.size()) == body;
    }

    VirtualClock clock_;
    std::unique_ptr<Listener> listener_;
};

TEST_F(ListenerTest, ServesConnectionsAtOnceAndStopEndsEveryOneOfThem) {
    Start(Settings());
    LoopbackClient idle(listener_->port()), pausing(listener_->port()), busy(listener_->port());
    ASSERT_TRUE(Served(busy, "one"));
    ASSERT_TRUE(Served(idle, "two"));
    ASSERT_TRUE(pausing.Send(Frame("pause")));  // its worker waits inside the request
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.bytes_received >= 23; }));
    ASSERT_TRUE(busy.Send(Frame("partial").substr(0, 6)));  // and this one mid-request
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.bytes_received >= 29; }));

    listener_->Stop();
    EXPECT_EQ(0u, listener_->stats().open);
    EXPECT_EQ(3u, listener_->stats().finished);
    for (LoopbackClient* c : {&idle, &pausing, &busy}) EXPECT_TRUE(c->WaitClosed());

    // A stopped listener starts again on a new port.
    std::string error;
    ASSERT_TRUE(listener_->Start(&error)) << error;
    LoopbackClient again(listener_->port());
    EXPECT_TRUE(Served(again, "back"));
}

TEST_F(ListenerTest, RequestsSentTogetherAreServedInOrderAndCountedApart) {
    Start(Settings());
    LoopbackClient client(listener_->port());
    // Three requests in one send (they arrive in one receive), then one larger than the
    // connection's read buffer, then one split inside its length word.
    ASSERT_TRUE(client.Send(Frame("a") + Frame("bc") + Frame("def")));
    EXPECT_EQ(client.Receive(6), "abcdef");
    const std::string large(40000, 'x');
    ASSERT_TRUE(client.Send(Frame(large) + Frame("after")));
    EXPECT_EQ(client.Receive(large.size() + 5), large + "after");
    const std::string split = Frame("split");
    ASSERT_TRUE(client.Send(split.substr(0, 2)));
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.requests >= 5; }));
    ASSERT_TRUE(client.Send(split.substr(2)));
    EXPECT_EQ(client.Receive(5), "split");
    // Each byte counted once, as its request read it.
    const std::size_t sent = 3 * 4 + 6 + 4 + large.size() + 4 + 5 + split.size();
    EXPECT_TRUE(Wait([&](const ListenerStats& s) { return s.bytes_received == sent; }));
    EXPECT_EQ(listener_->stats().bytes_received, sent);
}

TEST_F(ListenerTest, IdleConnectionIsServedUntilTheIdleLimitAndClosedAtIt) {
    Start(Settings());
    LoopbackClient client(listener_->port());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.accepted == 1; }));
    Advance(59s);
    ASSERT_TRUE(Served(client, "still here"));  // the reply starts a new idle wait
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.requests == 1; }));
    Advance(59s);
    ASSERT_TRUE(Served(client, "and here"));
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.requests == 2; }));
    Advance(61s);
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(Wait([](const ListenerStats& s) { return s.idle_timeouts == 1 && s.open == 0; }));
}

TEST_F(ListenerTest, TrickledRequestEndsAtItsDeadlineFromTheFirstByte) {
    Start(Settings());
    LoopbackClient client(listener_->port());
    const std::string request = Frame("trickled");
    // One byte every 6 s: each byte comes well inside any per-byte limit, the whole request not.
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(client.Send(request.substr(i, 1)));
        ASSERT_TRUE(Wait([&](const ListenerStats& s) { return s.bytes_received == i + 1; }));
        Advance(6s);
    }
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(Wait([](const ListenerStats& s) { return s.request_timeouts == 1; }));
    EXPECT_EQ(0u, listener_->stats().idle_timeouts);
}

TEST_F(ListenerTest, RequestThatArrivesWithinItsDeadlineIsServedHoweverSlowly) {
    Start(Settings());
    LoopbackClient client(listener_->port());
    const std::string request = Frame("slow");
    for (size_t i = 0; i < request.size(); ++i) {
        ASSERT_TRUE(client.Send(request.substr(i, 1)));
        ASSERT_TRUE(Wait([&](const ListenerStats& s) { return s.bytes_received == i + 1; }));
        Advance(1s);  // 8 bytes in 8 s, inside the 10 s deadline
    }
    EXPECT_EQ("slow", client.Receive(4));
    EXPECT_EQ(0u, listener_->stats().request_timeouts);
}

TEST_F(ListenerTest, NewcomerTakesThePlaceOfTheLongestIdleConnectionWhenAllAreTaken) {
    ListenerSettings settings = Settings();
    settings.max_connections = 2;
    Start(settings);
    LoopbackClient oldest(listener_->port());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.accepted == 1; }));
    Advance(1s);
    LoopbackClient younger(listener_->port());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.accepted == 2; }));

    LoopbackClient newcomer(listener_->port());
    EXPECT_TRUE(Served(newcomer, "let me in"));
    EXPECT_TRUE(oldest.WaitClosed());
    EXPECT_TRUE(Served(younger, "kept"));
    EXPECT_EQ(1u, listener_->stats().evicted);
}

TEST_F(ListenerTest, ManyIdleConnectionsNeverLockANewClientOut) {
    ListenerSettings settings = Settings();
    settings.max_connections = 8;
    Start(settings);
    std::vector<std::unique_ptr<LoopbackClient>> idle;
    for (int i = 0; i < 40; ++i)
        idle.push_back(std::make_unique<LoopbackClient>(listener_->port()));
    LoopbackClient client(listener_->port());
    EXPECT_TRUE(Served(client, "served"));
    EXPECT_LE(listener_->stats().open, 8u);
}

// Every place held by slow senders, each reconnecting as soon as it is closed: a fresh client
// is let in and answered at once (no clock moves while it is served), the slowest senders give
// way, and a reconnecting sender never takes the place of the fresh client before its request.
TEST_F(ListenerTest, SlowSendersGiveWayToAFreshClientSlowestFirst) {
    ListenerSettings settings = Settings();
    settings.max_connections = 4;
    Start(settings);
    const std::string request = Frame("trickling request");
    std::vector<std::unique_ptr<LoopbackClient>> senders;
    size_t sent = 0;
    for (size_t bytes : {3, 1, 4, 2}) {  // over 2 s: 1.5, 0.5, 2 and 1 bytes per second
        senders.push_back(std::make_unique<LoopbackClient>(listener_->port()));
        ASSERT_TRUE(senders.back()->Send(request.substr(0, bytes)));
        sent += bytes;
        ASSERT_TRUE(Wait([&](const ListenerStats& s) { return s.bytes_received == sent; }));
    }
    Advance(2s);

    LoopbackClient fresh(listener_->port());  // connected, its request not sent yet
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.evicted == 1 && s.accepted == 5; }));
    EXPECT_TRUE(senders[1]->WaitClosed());  // the slowest
    // The closed sender comes back and sends its first byte: the next slowest gives way (equal
    // rates: the older request), not the fresh client that has not sent yet.
    LoopbackClient back(listener_->port());
    ASSERT_TRUE(back.Send(request.substr(0, 1)));
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.evicted == 2 && s.accepted == 6; }));
    EXPECT_TRUE(senders[3]->WaitClosed());
    ASSERT_TRUE(Wait([&](const ListenerStats& s) { return s.bytes_received == sent + 1; }));
    EXPECT_TRUE(Served(fresh, "fresh client"));
    for (size_t kept : {0, 2}) EXPECT_TRUE(senders[kept]->QuietNow()) << kept;
    // Served and waiting for its next request, the fresh client still goes after a slow sender.
    LoopbackClient again(listener_->port());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.evicted == 3 && s.accepted == 7; }));
    EXPECT_TRUE(back.WaitClosed());
    EXPECT_TRUE(Served(fresh, "still in"));
    EXPECT_EQ(0u, listener_->stats().request_timeouts);
}

TEST_F(ListenerTest, NewcomerWaitsWhileEveryRequestIsAtWorkUntilOneEnds) {
    ListenerSettings settings = Settings();
    settings.max_connections = 2;
    // A request of one byte; '.' keeps its worker at work until the test lets it go.
    std::mutex mu;
    std::condition_variable cv;
    bool release = false;
    int at_work = 0;
    Start(settings, [&](Connection& c) {
        char byte;
        while (c.ReadExact(&byte, 1)) {
            if (!c.RequestRead()) return;
            if (byte == '.') {
                std::unique_lock lock(mu);
                ++at_work;
                cv.notify_all();
                cv.wait(lock, [&] { return release; });
            }
            if (!c.WriteAll(&byte, 1)) return;
        }
    });
    LoopbackClient a(listener_->port()), b(listener_->port());
    ASSERT_TRUE(a.Send("."));
    ASSERT_TRUE(b.Send("."));
    {
        std::unique_lock lock(mu);
        ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return at_work == 2; }));
    }
    LoopbackClient newcomer(listener_->port());
    ASSERT_TRUE(newcomer.Send("n"));
    Advance(1h);  // however long they work, whole requests never give way
    EXPECT_TRUE(newcomer.QuietNow());
    EXPECT_EQ(2u, listener_->stats().accepted);

    {
        std::lock_guard lock(mu);
        release = true;
    }
    cv.notify_all();
    EXPECT_EQ(".", a.Receive(1));
    EXPECT_EQ(".", b.Receive(1));
    // The first of them to wait for a request again gives way.
    EXPECT_EQ("n", newcomer.Receive(1));
    EXPECT_EQ(1u, listener_->stats().evicted);
}

// With every place taken, a peer holding more than its cap gives way first: its own weakest
// connection goes, however much longer another peer's connection has waited. Below the total
// limit a peer may hold more than its cap.
TEST_F(ListenerTest, PeerOverItsCapGivesWayFirstWhenPlacesRunShort) {
    for (size_t cap : {size_t{2}, size_t{0}}) {
        SCOPED_TRACE(cap);
        ListenerSettings settings = Settings();
        settings.max_connections = 4;
        settings.max_connections_per_peer = cap;
        Start(settings);
        LoopbackClient other(listener_->port(), "127.0.0.2");  // waits longest
        ASSERT_TRUE(other.connected());
        ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.accepted == 1; }));
        Advance(5s);
        std::vector<std::unique_ptr<LoopbackClient>> mine;
        for (uint64_t n = 2; n <= 4; ++n) {
            mine.push_back(std::make_unique<LoopbackClient>(listener_->port()));
            ASSERT_TRUE(Served(*mine.back(), "three of one peer"));
            Advance(1s);
        }
        EXPECT_EQ(0u, listener_->stats().evicted);

        LoopbackClient newcomer(listener_->port(), "127.0.0.3");
        EXPECT_TRUE(Served(newcomer, "let me in"));
        EXPECT_EQ(1u, listener_->stats().evicted);
        if (cap == 2) {
            EXPECT_TRUE(mine[0]->WaitClosed());  // the capped peer's longest waiting
            EXPECT_TRUE(Served(other, "untouched"));
        } else {
            EXPECT_TRUE(other.WaitClosed());  // no cap: the longest waiting of all
            EXPECT_TRUE(Served(*mine[0], "untouched"));
        }
        listener_.reset();
    }
}

TEST_F(ListenerTest, ReplyToAPeerThatDoesNotReadEndsAtTheReplyDeadline) {
    Start(Settings(), [](Connection& c) {
        char byte;
        if (!c.ReadExact(&byte, 1)) return;
        if (!c.RequestRead()) return;
        const std::string lots(64 << 20, 'x');
        c.WriteAll(lots.data(), lots.size());
    });
    LoopbackClient client(listener_->port());
    client.SetReceiveBuffer(4096);
    ASSERT_TRUE(client.Send("?"));
    ASSERT_FALSE(client.Receive(1).empty());  // the reply has begun: its deadline is running
    Advance(11s);
    EXPECT_TRUE(Wait([](const ListenerStats& s) { return s.reply_timeouts == 1 && s.open == 0; }));
}

TEST_F(ListenerTest, WorkerThatCannotStartRefusesThatConnectionAndTheListenerServesOn) {
    ListenerSettings settings = Settings();
    std::atomic<int> starts{0};
    settings.start_thread = [&](std::function<void()> body) {
        if (starts++ == 0)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    };
    Start(settings);
    LoopbackClient refused(listener_->port());
    EXPECT_TRUE(refused.WaitClosed());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.thread_failures == 1; }));

    LoopbackClient later(listener_->port());
    Advance(settings.retry_after);
    EXPECT_TRUE(Served(later, "after the failure"));
}

TEST_F(ListenerTest, DescriptorShortageBacksOffOnTheClockAndStillFreesFinishedConnections) {
    ListenerSettings settings = Settings();
    std::mutex mu;
    std::vector<std::chrono::milliseconds> failed_at;  // clock readings of the failed accepts
    std::atomic<bool> short_of_descriptors{false};
    settings.accept = [&](int listen_fd) {
        if (short_of_descriptors) {
            std::lock_guard lock(mu);
            failed_at.push_back(clock_.Now());
            errno = EMFILE;
            return -1;
        }
        return ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    };
    Start(settings);
    auto first = std::make_unique<LoopbackClient>(listener_->port());
    ASSERT_TRUE(Served(*first, "before"));
    short_of_descriptors = true;

    LoopbackClient waiting(listener_->port());
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.accept_failures == 1; }));
    // The finished connection is joined and closed while accepts keep failing.
    first.reset();
    EXPECT_TRUE(Wait([](const ListenerStats& s) { return s.open == 0 && s.finished == 1; }));
    // One try per back-off period of the clock, never a loop of tries at one instant.
    for (uint64_t tries = 2; tries <= 4; ++tries) {
        Advance(settings.retry_after);
        ASSERT_TRUE(Wait([&](const ListenerStats& s) { return s.accept_failures == tries; }));
    }
    {
        std::lock_guard lock(mu);
        for (size_t i = 1; i < failed_at.size(); ++i)
            EXPECT_GE(failed_at[i] - failed_at[i - 1], settings.retry_after) << "try " << i;
    }
    short_of_descriptors = false;
    Advance(settings.retry_after);
    EXPECT_TRUE(Served(waiting, "after the shortage"));
}

TEST_F(ListenerTest, ExceptionInServeEndsOnlyItsOwnConnection) {
    Start(Settings(), [](Connection& c) {
        char byte;
        if (!c.ReadExact(&byte, 1)) return;
        if (byte == '!') throw std::runtime_error("bad request");
        if (!c.RequestRead()) return;
        c.WriteAll(&byte, 1);
    });
    LoopbackClient bad(listener_->port()), good(listener_->port());
    ASSERT_TRUE(bad.Send("!"));
    EXPECT_TRUE(bad.WaitClosed());
    ASSERT_TRUE(good.Send("k"));
    EXPECT_EQ("k", good.Receive(1));
}

}  // namespace
}  // namespace standins
