#include "foundation/net/socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "foundation/net/udp_socket.h"
#include "testing/loopback_listener.h"

using tarvex_test::LoopbackListener;

namespace {

// A connected client socket and the accepted far end.
struct Pair {
    LoopbackListener listener;
    vorn::Socket client{AF_INET, SOCK_STREAM, IPPROTO_TCP};
    int server = -1;
    Pair() {
        sockaddr_in a{};
        EXPECT_TRUE(vorn::ResolveAddress(listener.HostPort(), &a));
        EXPECT_EQ(::connect(client.GetHandle(), reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        server = listener.Accept();
    }
    ~Pair() {
        if (server >= 0) ::close(server);
    }
};

std::string Ip(const sockaddr_in& a) {
    std::string ip;
    unsigned short port = 0;
    vorn::AddressToText(a, ip, port);
    return ip + ":" + std::to_string(port);
}

}  // namespace

TEST(SocketTest, ResolvesHostAndPortTexts) {
    struct Case {
        const char* host;
        unsigned short port;
        bool ok;
        const char* text;
    } cases[] = {
        {"localhost", 80, true, "127.0.0.1:80"},
        {"", 8123, true, "0.0.0.0:8123"},
        {"10.1.2.3", 1, true, "10.1.2.3:1"},
        {"localhost", 0, false, ""},
    };
    for (const Case& c : cases) {
        sockaddr_in a{};
        a.sin_port = htons(7);
        EXPECT_EQ(vorn::ResolveAddress(std::string(c.host), c.port, &a), c.ok) << c.host;
        if (c.ok) {
            EXPECT_EQ(Ip(a), c.text);
        } else {
            EXPECT_EQ(ntohs(a.sin_port), 7) << "refused before touching the address";
        }
    }
    struct TextCase {
        const char* text;
        bool ok;
        const char* result;
    } texts[] = {
        {"localhost:8122", true, "127.0.0.1:8122"},
        {"", false, ""},
        {":80", false, ""},
        {"127.0.0.1:0", false, ""},
        {"127.0.0.1:abc", false, ""},
        {"myhost", false, ""},                      // no colon: the whole text is also the port, 0
        {"127.0.0.1:65616", true, "127.0.0.1:80"},  // the port is kept in 16 bits
    };
    for (const TextCase& c : texts) {
        sockaddr_in a{};
        EXPECT_EQ(vorn::ResolveAddress(std::string(c.text), &a), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(Ip(a), c.result);
        }
    }
}

TEST(SocketTest, WaitReportsReadinessTimeoutsAndUnknownModes) {
    Pair p;
    bool timedOut = false;
    EXPECT_FALSE(p.client.Wait(vorn::kWaitRead, 0, &timedOut));
    EXPECT_TRUE(timedOut);
    EXPECT_TRUE(p.client.Wait(vorn::kWaitWrite, 0, &timedOut));
    EXPECT_FALSE(timedOut);
    ASSERT_EQ(::send(p.server, "x", 1, 0), 1);
    EXPECT_TRUE(p.client.Wait(vorn::kWaitRead, -1, &timedOut));
    EXPECT_FALSE(p.client.Wait(4, 5, &timedOut));
    EXPECT_TRUE(timedOut);
}

TEST(SocketTest, GracefulCloseEndsStreamAndAbortResetsIt) {
    {
        Pair p;
        char c;
        p.client.Close(true);
        EXPECT_EQ(p.client.GetHandle(), vorn::INVALID_SOCKET);
        EXPECT_EQ(p.client.GetState(), 0);
        EXPECT_EQ(::recv(p.server, &c, 1, 0), 0);
    }
    {
        Pair p;
        char c;
        p.client.Abort();
        EXPECT_EQ(p.client.GetHandle(), vorn::INVALID_SOCKET);
        EXPECT_EQ(p.client.GetState(), 0);
        EXPECT_EQ(::recv(p.server, &c, 1, 0), -1);
        EXPECT_EQ(errno, ECONNRESET);
    }
    vorn::Socket none;
    none.Close(true);  // no handle: nothing happens
    EXPECT_EQ(none.GetHandle(), vorn::INVALID_SOCKET);
}

TEST(SocketTest, CopiesOwnTheirOwnDescriptor) {
    Pair p;
    vorn::Socket copy;
    copy = p.client;
    ASSERT_NE(copy.GetHandle(), vorn::INVALID_SOCKET);
    EXPECT_NE(copy.GetHandle(), p.client.GetHandle());
    p.client.Close(false);
    // The copy's descriptor still reaches the same connection.
    ASSERT_EQ(::send(copy.GetHandle(), "hi", 2, MSG_NOSIGNAL), 2);
    EXPECT_EQ(tarvex_test::RecvRaw(p.server, 2), "hi");

    vorn::Socket moved(std::move(copy));
    EXPECT_EQ(copy.GetHandle(), vorn::INVALID_SOCKET);
    ASSERT_EQ(::send(moved.GetHandle(), "yo", 2, MSG_NOSIGNAL), 2);
    EXPECT_EQ(tarvex_test::RecvRaw(p.server, 2), "yo");
}

TEST(SocketTest, AssignmentClosesTargetHandleFirst) {
    Pair a;
    Pair b;
    b.client = a.client;
    char c;
    // b's original connection was closed by the assignment.
    EXPECT_EQ(::recv(b.server, &c, 1, 0), 0);
}

TEST(SocketTest, BindListenAcceptMoveTheState) {
    vorn::Socket listener(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_FALSE(listener.Bind(0));
    vorn::Socket l2(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Find a free port through the helper's listener, then bind to it once that is closed.
    int port;
    {
        LoopbackListener probe;
        port = probe.Port();
    }
    ASSERT_TRUE(l2.Bind("localhost", static_cast<unsigned short>(port)));
    EXPECT_EQ(l2.GetState(), vorn::kSocketBound);
    ASSERT_TRUE(l2.Listen(5));
    EXPECT_EQ(l2.GetState(), vorn::kSocketListening);
    vorn::Socket client(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    ASSERT_TRUE(
        vorn::ResolveAddress(std::string("127.0.0.1"), static_cast<unsigned short>(port), &a));
    ASSERT_EQ(::connect(client.GetHandle(), reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    vorn::SOCKET accepted = l2.Accept(reinterpret_cast<sockaddr*>(&peer), &len);
    ASSERT_NE(accepted, vorn::INVALID_SOCKET);
    std::string ip;
    unsigned short peerPort = 0;
    EXPECT_TRUE(vorn::GetPeerAddress(accepted, ip, peerPort));
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(peerPort, ntohs(peer.sin_port));
    ::close(accepted);
    vorn::Socket unbound;
    EXPECT_EQ(unbound.Accept(nullptr, nullptr), vorn::INVALID_SOCKET);  // no handle: fails at once
    EXPECT_EQ(unbound.GetLastError(), vorn::kWsaBadHandle);
    EXPECT_FALSE(unbound.Bind(80));
    EXPECT_FALSE(unbound.GetPeerAddress(ip, peerPort));
}

TEST(SocketTest, OptionsApplyOrStoreTheError) {
    Pair p;
    EXPECT_TRUE(p.client.SetNoDelay());
    EXPECT_TRUE(p.client.SetKeepAlive(true));
    EXPECT_TRUE(p.client.SetSendBufferSize(65536));
    EXPECT_TRUE(p.client.SetRecvBufferSize(65536));
    EXPECT_TRUE(p.client.SetBlocking(false));
    char c;
    EXPECT_EQ(::recv(p.client.GetHandle(), &c, 1, 0), -1);
    EXPECT_EQ(vorn::WSAGetLastError(), vorn::kWsaWouldBlock);
    EXPECT_EQ(p.client.SetNonBlocking(false), 0);
    vorn::Socket none;
    EXPECT_FALSE(none.SetNoDelay());
    EXPECT_EQ(none.GetLastError(), vorn::kWsaBadHandle);
    EXPECT_EQ(none.SetNonBlocking(true), vorn::SOCKET_ERROR);
    none.SetLinger(true, 7);
    int seconds = 0;
    EXPECT_TRUE(none.GetLinger(&seconds));
    EXPECT_EQ(seconds, 7);
}

TEST(SocketTest, ErrnoMapsToWinsockNumbers) {
    EXPECT_EQ(vorn::WsaCodeFromErrno(EAGAIN), 10035);
    EXPECT_EQ(vorn::WsaCodeFromErrno(ECONNRESET), 10054);
    EXPECT_EQ(vorn::WsaCodeFromErrno(EPIPE), 10054);
    EXPECT_EQ(vorn::WsaCodeFromErrno(ECONNREFUSED), 10061);
    EXPECT_EQ(vorn::WsaCodeFromErrno(ETIMEDOUT), 10060);
}

TEST(SocketTest, UdpReplyGoesBackToLastSender) {
    vorn::UdpSocket server;
    int port;
    {
        LoopbackListener probe;  // a port number that is free right now
        port = probe.Port();
    }
    ASSERT_TRUE(server.Bind("127.0.0.1", static_cast<unsigned short>(port)));
    vorn::UdpSocket client;
    ASSERT_TRUE(client.SetAddress("127.0.0.1:" + std::to_string(port)));
    ASSERT_EQ(client.Send("ping", 4), 4);
    char buf[16] = {};
    ASSERT_EQ(server.RecvFrom(buf, sizeof buf), 4);
    EXPECT_STREQ(buf, "ping");
    ASSERT_EQ(server.Send("pong", 4), 4);
    char back[16] = {};
    EXPECT_EQ(client.RecvFrom(back, sizeof back), 4);
    EXPECT_STREQ(back, "pong");

    // A failed resolution leaves the address as it was.
    sockaddr_in before = client.GetAddress();
    EXPECT_FALSE(client.SetAddress(":1"));
    EXPECT_EQ(client.GetAddress().sin_port, before.sin_port);

    ASSERT_TRUE(client.Connect());
    EXPECT_TRUE(client.IsConnected());
    char part1[] = "ab";
    char part2[] = "cd";
    vorn::SocketBuffer bufs[2] = {{2, part1}, {2, part2}};
    unsigned long done = 0;
    ASSERT_EQ(client.SendVector(bufs, 2, &done), 0);
    EXPECT_EQ(done, 4u);
    char r1[2], r2[8] = {};
    vorn::SocketBuffer in[2] = {{2, r1}, {sizeof r2, r2}};
    ASSERT_EQ(server.RecvFromVector(in, 2, &done), 0);
    EXPECT_EQ(done, 4u);
    EXPECT_EQ(std::string(r1, 2) + r2, "abcd");
}
