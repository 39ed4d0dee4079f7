// The web service against clients that do not play by the rules, on loopback with a virtual
// clock: oversized heads, frames announcing more than they send, heads ended by bare line
// feeds, GETs that carry a body. Every wait is on an event with a bound.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator counts what it hands out (its runtime provides this).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "standins/data_server.h"
#include "standins/web_service.h"
#include "testing/loopback_client.h"
#include "testing/virtual_clock.h"

namespace standins {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using tarvex_test::LoopbackClient;

// Bytes the allocator has handed out and not taken back.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = ::mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

double ProcessCpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// One HTTP response read from the client: its status (-1 when none came) and body.
struct Response {
    int status = -1;
    std::string body;
};
Response ReadResponse(LoopbackClient& client) {
    std::string head;
    while (head.size() < 4 || head.compare(head.size() - 4, 4, "\r\n\r\n") != 0) {
        const std::string byte = client.Receive(1);
        if (byte.empty()) return {};
        head += byte;
    }
    Response r;
    r.status = std::atoi(head.c_str() + 9);
    const size_t at = head.find("Content-Length: ");
    if (at != std::string::npos) r.body = client.Receive(std::stoul(head.substr(at + 16)));
    return r;
}

std::string I32(uint32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

class WebServiceLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-web-limits-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        DataServerOptions data_options;
        data_options.data_dir = dir_.string();
        data_ = std::make_unique<DataServer>(data_options);
        std::string error;
        ASSERT_TRUE(data_->Start(&error)) << error;
        WebServiceOptions options;
        options.data_port = data_->port();
        options.listener.clock = clock_.Milliseconds();
        options.listener.request_deadline = 10s;
        web_ = std::make_unique<WebService>(options);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        web_.reset();
        data_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Wait(const std::function<bool(const ListenerStats&)>& holds) {
        return web_->listener().WaitFor(holds);
    }

    tarvex_test::VirtualClock clock_;
    fs::path dir_;
    std::unique_ptr<DataServer> data_;
    std::unique_ptr<WebService> web_;
};

TEST_F(WebServiceLimitsTest, OversizedHeadIsAnswered431OnceItPassesTheLimit) {
    constexpr size_t kLimit = 64 * 1024;  // the default
    LoopbackClient client(web_->port());
    const std::string head =
        "GET /usercheck.dyn HTTP/1.1\r\nX-Filler: " + std::string(2 << 20, 'h');
    const double cpu_before = ProcessCpuSeconds();
    // Sent from its own thread: the answer comes before the server has read it all.
    std::thread sender([&] { client.Send(head); });
    const Response r = ReadResponse(client);
    const double cpu = ProcessCpuSeconds() - cpu_before;
    EXPECT_EQ(431, r.status);
    client.Close();  // ends the sender's send, if the server stopped reading
    sender.join();
    const auto entries = web_->log().Entries();
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(431, entries[0].status);
    EXPECT_GT(entries[0].bytes_in, kLimit);
    EXPECT_LE(entries[0].bytes_in, kLimit + 5 + 16 * 1024);  // the limit and one block
    // Read in blocks, a head costs microseconds of processor time a kilobyte; a byte at a time
    // it cost seconds. The bound is generous for a loaded machine and a sanitizer build.
    EXPECT_LT(cpu, 2.0);
}

TEST_F(WebServiceLimitsTest, HeadThatTricklesPastTheRequestDeadlineEndsTheConnection) {
    LoopbackClient client(web_->port());
    ASSERT_TRUE(client.Send("GET /nothing.here HT"));
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.bytes_received == 20; }));
    clock_.Advance(6s);
    web_->listener().Tick();
    ASSERT_TRUE(client.Send("TP/1.1\r\n"));  // bytes that trickle in do not renew the deadline
    ASSERT_TRUE(Wait([](const ListenerStats& s) { return s.bytes_received == 28; }));
    clock_.Advance(5s);
    web_->listener().Tick();
    EXPECT_TRUE(client.WaitClosed());
    EXPECT_TRUE(Wait([](const ListenerStats& s) { return s.request_timeouts == 1; }));
}

TEST_F(WebServiceLimitsTest, AnnouncedFramesCostMemoryOnlyForTheBytesThatCame) {
    constexpr int kChannels = 32;
    const std::string opening = "GET /GetMonitorWork.op HTTP/1.1\r\n\r\n";
    const std::string frame = "\x03" + I32(1u << 20) + std::string(35, 'a');  // 40 of 1 MiB
    const size_t before = HeapInUse();
    std::vector<std::unique_ptr<LoopbackClient>> channels;
    for (int i = 0; i < kChannels; ++i) {
        channels.push_back(std::make_unique<LoopbackClient>(web_->port()));
        ASSERT_TRUE(channels.back()->Send(opening + frame));
    }
    const uint64_t total = kChannels * (opening.size() + frame.size());
    ASSERT_TRUE(Wait([&](const ListenerStats& s) { return s.bytes_received == total; }));
    const size_t held = HeapInUse() - std::min(before, HeapInUse());
    // A megabyte a channel when the announced length is believed; a reader's block and the
    // connection's own state when it is not.
    EXPECT_LT(held, kChannels * (128u << 10)) << held / kChannels << " bytes a channel";
}

TEST_F(WebServiceLimitsTest, HeadsEndedByBareLineFeedsAreAnswered) {
    for (const char* end : {"\n\n", "\r\n\n", "\n\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        LoopbackClient client(web_->port());
        ASSERT_TRUE(client.Send(std::string("GET /nothing.here HTTP/1.1\nHost: x") + end));
        EXPECT_EQ(404, ReadResponse(client).status);
        ASSERT_TRUE(client.Send("GET /again HTTP/1.1\n\n"));  // the connection is kept
        EXPECT_EQ(404, ReadResponse(client).status);
    }
}

TEST_F(WebServiceLimitsTest, GetBodyIsDroppedNeverTakenForTheNextRequest) {
    LoopbackClient client(web_->port());
    const std::string hidden = "GET /hidden HTTP/1.1\r\n\r\n";
    ASSERT_TRUE(
        client.Send("GET /first HTTP/1.1\r\nContent-Length: " + std::to_string(hidden.size()) +
                    "\r\n\r\n" + hidden + "GET /second HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(404, ReadResponse(client).status);
    EXPECT_EQ(404, ReadResponse(client).status);
    const auto entries = web_->log().Entries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("first", entries[0].request);
    EXPECT_EQ("second", entries[1].request);

    // A body that cannot be measured or is too long to drop is refused, and the connection ends.
    for (const char* field : {"Transfer-Encoding: chunked", "Content-Length: 12x",
                              "Content-Length: -1", "Content-Length: 2000000"}) {
        SCOPED_TRACE(field);
        LoopbackClient refused(web_->port());
        ASSERT_TRUE(refused.Send(std::string("GET /first HTTP/1.1\r\n") + field + "\r\n\r\n"));
        EXPECT_EQ(400, ReadResponse(refused).status);
        refused.Close();
    }
}

}  // namespace
}  // namespace standins
