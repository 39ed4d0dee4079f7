#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/net/tcp_socket.h"
#include "testing/loopback_listener.h"

using tarvex_test::LoopbackListener;
using tarvex_test::RecvRaw;
using tarvex_test::SendAllRaw;
using vorn::TcpSocket;

namespace {

struct Ends {
    LoopbackListener listener;
    TcpSocket client;
    TcpSocket server;
    Ends() {
        EXPECT_EQ(client.Connect(listener.HostPort().c_str()), 0);
        server.Attach(listener.Accept());
    }
};

std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 31 + 7);
    return s;
}

std::string RecvScrambled(TcpSocket& s, size_t count) {
    std::string out;
    char buf[3000];
    while (out.size() < count) {
        int n = s.ScrambledRecv(buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

}  // namespace

TEST(ScrambledStreamTest, WireIsPreambleThenScrambledBytes) {
    for (size_t count : {5000u, 4096u, 1u}) {
        Ends e;
        vorn::SOCKET raw = e.server.GetHandle();
        e.client.SetScramble(true);
        std::string data = Pattern(count);
        ASSERT_EQ(e.client.ScrambledSend(data.data(), static_cast<int>(count), 5),
                  static_cast<int>(count));
        std::string wire = RecvRaw(raw, count + 6);
        ASSERT_EQ(wire.size(), count + 6);
        EXPECT_EQ(wire[0], 'S');
        EXPECT_EQ(wire[1], 'C');
        auto control = static_cast<unsigned char>(wire[2]);
        EXPECT_EQ(control >> 1, 23);
        int row = static_cast<unsigned char>(wire[4]);
        int pos = static_cast<unsigned char>(wire[3]) * 256 + static_cast<unsigned char>(wire[5]);
        EXPECT_LE(row, 4);
        EXPECT_LT(pos, 512);
        std::string body = wire.substr(6);
        // A single byte can meet a zero key byte and go out as it was; longer bodies cannot.
        if (count > 1) {
            EXPECT_NE(body, data);
        }
        TcpSocket::ScrambleBytes(body.data(), static_cast<int>(body.size()), &row, &pos,
                                 control & 1);
        EXPECT_EQ(body, data);
    }
}

TEST(ScrambledStreamTest, CursorWrapsRowsInBothDirections) {
    const unsigned char* t = TcpSocket::ScrambleTable();
    struct Case {
        int row, pos, dir;
        int expectRows[3];
        int expectPos[3];
    } cases[] = {
        {4, 510, 1, {4, 4, 0}, {510, 511, 0}},
        {0, 511, 0, {0, 4, 4}, {511, 0, 1}},
        {2, 512, 1, {3, 3, 3}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        char zeros[3] = {0, 0, 0};
        int row = c.row, pos = c.pos;
        TcpSocket::ScrambleBytes(zeros, 3, &row, &pos, c.dir);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<unsigned char>(zeros[i]),
                      t[c.expectRows[i] * 512 + c.expectPos[i]]);
    }
}

TEST(ScrambledStreamTest, RoundTripBetweenTwoStreams) {
    Ends e;
    e.client.SetScramble(true);
    e.server.SetScramble(true);
    std::string data = Pattern(70000);
    std::thread sender([&] { EXPECT_EQ(e.client.ScrambledSend(data.data(), 70000, 5), 70000); });
    EXPECT_EQ(RecvScrambled(e.server, 70000), data);
    sender.join();
    // And back, with the other side's own preamble.
    std::string reply = Pattern(300);
    ASSERT_EQ(e.server.ScrambledSend(reply.data(), 300, 5), 300);
    EXPECT_EQ(RecvScrambled(e.client, 300), reply);
}

TEST(ScrambledStreamTest, BadPreamblesAreReported) {
    struct Case {
        std::string preamble;
        int result;
    } cases[] = {
        {std::string("SC\x30\x00\x01\x00", 6), -20},
        {std::string("SC\x2E\x00\x05\x00", 6), -21},
    };
    for (const Case& c : cases) {
        Ends e;
        e.server.SetScramble(true);
        ASSERT_TRUE(SendAllRaw(e.client.GetHandle(), c.preamble + "data"));
        char buf[16];
        EXPECT_EQ(e.server.ScrambledRecv(buf, sizeof buf), c.result);
        EXPECT_TRUE(e.server.GetScramble());
    }
}

TEST(ScrambledStreamTest, PeerWithoutPreambleIsReadAsPlainData) {
    Ends e;
    e.server.SetScramble(true);
    ASSERT_TRUE(SendAllRaw(e.client.GetHandle(), "hello world"));
    EXPECT_EQ(RecvScrambled(e.server, 11), "hello world");
    EXPECT_FALSE(e.server.GetScramble());
}

TEST(ScrambledStreamTest, SwitchedOffBehavesAsPlainSendAndRecv) {
    Ends e;
    ASSERT_EQ(e.client.ScrambledSend("plain", 5, 5), 5);
    char buf[8];
    int got = 0;
    while (got < 5) {
        int n = e.server.ScrambledRecv(buf + got, 8 - got);
        ASSERT_GT(n, 0);
        got += n;
    }
    EXPECT_EQ(std::string(buf, 5), "plain");
    EXPECT_EQ(e.client.ScrambledSend(nullptr, 5, 5), -2);
    e.client.SetScramble(true);
    EXPECT_EQ(e.client.ScrambledSend("x", 0, 5), -2);
    // Connect resets the mode.
    e.client.Close(true);
    EXPECT_EQ(e.client.Connect(e.listener.HostPort().c_str()), 0);
    EXPECT_FALSE(e.client.GetScramble());
}
