#include "foundation/net/tcp_socket.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "testing/loopback_listener.h"

using tarvex_test::LoopbackListener;
using tarvex_test::ReadableNow;
using tarvex_test::RecvRaw;
using tarvex_test::SendAllRaw;
using vorn::TcpSocket;

namespace {

// A stream connected to a loopback listener, and the raw far end.
class StreamPair {
public:
    explicit StreamPair(int readBuffer = 0, int writeBuffer = 0)
        : stream(true, readBuffer, writeBuffer) {
        EXPECT_EQ(stream.Connect(listener.HostPort().c_str()), 0);
        peer = listener.Accept();
        EXPECT_GE(peer, 0);
    }
    ~StreamPair() { ClosePeer(); }
    void ClosePeer() {
        if (peer >= 0) ::close(peer);
        peer = -1;
    }

    LoopbackListener listener;
    TcpSocket stream;
    int peer = -1;
};

}  // namespace

TEST(TcpSocketTest, ReadTopsUpBufferedBytes) {
    StreamPair p;
    ASSERT_TRUE(SendAllRaw(p.peer, "xabc"));
    char c;
    ASSERT_EQ(p.stream.Read(&c, 1, 5), 1);
    EXPECT_EQ(p.stream.GetBufferedReadCount(), 3);
    ASSERT_TRUE(SendAllRaw(p.peer, "de"));
    char five[5];
    EXPECT_EQ(p.stream.Read(five, 5, 5), 5);
    EXPECT_EQ(std::string(five, 5), "abcde");
}

TEST(TcpSocketTest, ReadTimesOutWhenNothingArrives) {
    StreamPair p;
    char buf[8];
    EXPECT_EQ(p.stream.Read(buf, 8, 0), -4);
    EXPECT_TRUE(p.stream.IsConnected());
}

// A peer that sends `sent` bytes and closes: the large rest of a read goes straight to the
// socket (and the close then drops the state), a small one through the buffer (state kept).
TEST(TcpSocketTest, ShortDataThenCloseGivesClosedCode) {
    struct Case {
        int sent;
        int asked;
        int state;
    } cases[] = {{1000, 30000, vorn::kSocketNotConnected}, {1000, 5000, vorn::kSocketConnected}};
    for (const Case& c : cases) {
        StreamPair p;
        ASSERT_TRUE(SendAllRaw(p.peer, std::string(static_cast<size_t>(c.sent), 'q')));
        ::shutdown(p.peer, SHUT_WR);
        std::string buf(static_cast<size_t>(c.asked), '\0');
        EXPECT_EQ(p.stream.Read(buf.data(), c.asked, 5), -3) << c.asked;
        EXPECT_EQ(p.stream.GetState(), c.state) << c.asked;
    }
}

TEST(TcpSocketTest, LargeReadArrivesWhole) {
    StreamPair p;
    std::string data(30000, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    std::thread sender([&] { SendAllRaw(p.peer, data); });
    std::string got(30000, '\0');
    EXPECT_EQ(p.stream.Read(got.data(), 30000, 5), 30000);
    sender.join();
    EXPECT_EQ(got, data);
}

TEST(TcpSocketTest, ReadFullReportsBytesDeliveredBeforeClose) {
    StreamPair p;
    ASSERT_TRUE(SendAllRaw(p.peer, std::string(25000, 'z')));
    ::shutdown(p.peer, SHUT_WR);
    std::string buf(102400, '\0');
    int count = 102400;
    EXPECT_EQ(p.stream.ReadFull(buf.data(), &count, 5), -3);
    EXPECT_EQ(count, 25000);
    EXPECT_EQ(buf.substr(0, 25000), std::string(25000, 'z'));
}

TEST(TcpSocketTest, ReadFullDeliversExactCountAcrossBufferRefills) {
    StreamPair p;
    std::string data(50000, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
    std::thread sender([&] { SendAllRaw(p.peer, data + "tail"); });
    std::string buf(50000, '\0');
    int count = 50000;
    EXPECT_EQ(p.stream.ReadFull(buf.data(), &count, 5), 50000);
    sender.join();
    EXPECT_EQ(buf, data);
    char tail[4];
    EXPECT_EQ(p.stream.Read(tail, 4, 5), 4);
    EXPECT_EQ(std::string(tail, 4), "tail");
}

// Small read buffers split lines across several receives, CR at the end of a part included.
TEST(TcpSocketTest, ReadLineJoinsPartsAndDropsLineEnds) {
    struct Case {
        int bufferSize;
        const char* wire;
        std::vector<std::string> lines;
    } cases[] = {
        {20480, "abc\r\n", {"abc"}},
        {20480, "\n", {""}},
        {20480, "one\ntwo\r\n\r\nthree\n", {"one", "two", "", "three"}},
        {3, "abc\r\n", {"abc"}},
        {4, "abc\r\nde\n", {"abc", "de"}},
        {5, "hello world line\r\nx\n", {"hello world line", "x"}},
    };
    for (const Case& c : cases) {
        StreamPair p(c.bufferSize, 0);
        ASSERT_TRUE(SendAllRaw(p.peer, c.wire));
        for (const std::string& want : c.lines) {
            std::string line = "junk";
            EXPECT_EQ(p.stream.ReadLine(line, 5), static_cast<int>(want.size())) << c.wire;
            EXPECT_EQ(line, want) << c.wire << " buffer " << c.bufferSize;
        }
        char buf[32];
        int room = sizeof buf;
        EXPECT_EQ(p.stream.ReadLine(buf, &room, 0), -4) << "nothing left after " << c.wire;
    }
}

TEST(TcpSocketTest, ReadLineIntoSmallRoomLeavesTheLine) {
    StreamPair p;
    ASSERT_TRUE(SendAllRaw(p.peer, "0123456789\n"));
    char small[4];
    int room = 4;
    EXPECT_EQ(p.stream.ReadLine(small, &room, 5), -11);
    std::string line;
    EXPECT_EQ(p.stream.ReadLine(line, 5), 10);
    EXPECT_EQ(line, "0123456789");
}

TEST(TcpSocketTest, ReadLineGrowsForLongLines) {
    StreamPair p;
    std::string longLine(5000, 'L');
    ASSERT_TRUE(SendAllRaw(p.peer, longLine + "\r\nnext\n"));
    std::string line;
    EXPECT_EQ(p.stream.ReadLine(line, 5), 5000);
    EXPECT_EQ(line, longLine);
    EXPECT_EQ(p.stream.ReadLine(line, 5), 4);
    EXPECT_EQ(line, "next");
}

TEST(TcpSocketTest, ReadLineStopsPastTheLineLimit) {
    StreamPair p;
    std::string huge(TcpSocket::kMaxLineLength + 5000, 'H');
    std::thread sender([&] { SendAllRaw(p.peer, huge + "\n"); });
    std::string line;
    EXPECT_EQ(p.stream.ReadLine(line, 5), -13);
    EXPECT_GT(line.size(), 1000000u);
    EXPECT_LE(line.size(), static_cast<size_t>(TcpSocket::kMaxLineLength));
    EXPECT_EQ(line.find_first_not_of('H'), std::string::npos);
    p.stream.Abort();  // the reset ends the sender's pending send
    sender.join();
}

TEST(TcpSocketTest, ReadLineReportsCloseAndTimeout) {
    StreamPair p;
    ASSERT_TRUE(SendAllRaw(p.peer, "partial"));
    std::string line = "x";
    EXPECT_EQ(p.stream.ReadLine(line, 0), -4);
    ::shutdown(p.peer, SHUT_WR);
    EXPECT_EQ(p.stream.ReadLine(line, 5), -3);
    EXPECT_EQ(line, "");
}

TEST(TcpSocketTest, WritesGatherUntilFlush) {
    StreamPair p;
    std::string piece(100, 'w');
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.stream.Write(piece.data(), 100, 5), 100);
    EXPECT_FALSE(ReadableNow(p.peer));
    EXPECT_EQ(p.stream.GetBufferedWriteCount(), 300);
    EXPECT_EQ(p.stream.Flush(5), 300);
    EXPECT_EQ(RecvRaw(p.peer, 300), std::string(300, 'w'));
    EXPECT_EQ(p.stream.Flush(5), 0);
    EXPECT_EQ(p.stream.Write(nullptr, 5, 5), 0);
}

TEST(TcpSocketTest, LargeWriteFlushesBufferedBytesFirstThenGoesDirect) {
    StreamPair p;
    ASSERT_EQ(p.stream.Write("0123456789", 10, 5), 10);
    std::string big(20480, 'B');
    EXPECT_EQ(p.stream.Write(big.data(), 20480, 5), 20480);
    EXPECT_EQ(p.stream.GetBufferedWriteCount(), 0);
    EXPECT_EQ(RecvRaw(p.peer, 20490), "0123456789" + big);
}

TEST(TcpSocketTest, AppendRefusesWhatDoesNotFit) {
    TcpSocket s(false, 0, 16);
    EXPECT_EQ(s.AppendToWriteBuffer("0123456789", 10), 10);
    EXPECT_EQ(s.AppendToWriteBuffer("0123456789", 10), -14);
    s.ResetBuffers(2);
    EXPECT_EQ(s.GetBufferedWriteCount(), 0);
}

TEST(TcpSocketTest, SendAllDeliversEveryChunk) {
    StreamPair p;
    std::string data(2800, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i);
    EXPECT_EQ(p.stream.SendAll(data.data(), 2800, 5), 2800);
    EXPECT_EQ(RecvRaw(p.peer, 2800), data);
    EXPECT_EQ(p.stream.SendChunk(nullptr, 3, 5), -2);
    EXPECT_EQ(p.stream.SendChunk("x", 0, 5), -2);
}

TEST(TcpSocketTest, SendToResetPeerFailsAndDropsState) {
    StreamPair p;
    tarvex_test::ResetClose(p.peer);
    p.peer = -1;
    int r = 0;
    for (int i = 0; i < 50 && r >= 0; ++i) r = p.stream.SendChunk("data", 4, 5);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(p.stream.GetLastError(), vorn::kWsaConnReset);
    EXPECT_EQ(p.stream.GetState(), vorn::kSocketNotConnected);
}

TEST(TcpSocketTest, RecvAllSeesPeerClose) {
    StreamPair p;
    ASSERT_TRUE(SendAllRaw(p.peer, "abc"));
    p.ClosePeer();
    char buf[10];
    EXPECT_EQ(p.stream.RecvAll(buf, 10, 5), -3);
    EXPECT_EQ(p.stream.GetState(), vorn::kSocketNotConnected);
    EXPECT_EQ(p.stream.RecvAll(nullptr, 10, 5), -2);
}

TEST(TcpSocketTest, ConnectCodes) {
    LoopbackListener listener;
    TcpSocket s;
    EXPECT_EQ(s.Connect("localhost", listener.Port()), 0);
    std::string ip;
    unsigned short port = 0;
    ASSERT_TRUE(s.GetPeerAddress(ip, port));
    EXPECT_EQ(ip, "127.0.0.1");
    EXPECT_EQ(port, listener.Port());
    EXPECT_EQ(s.Connect("localhost", listener.Port()), -5);

    TcpSocket unresolved;
    EXPECT_EQ(unresolved.Connect("127.0.0.1", 0), -7);
    EXPECT_EQ(unresolved.Connect(":80"), -7);

    int freePort;
    {
        LoopbackListener probe;
        freePort = probe.Port();
    }
    TcpSocket refused;
    EXPECT_EQ(refused.Connect("127.0.0.1", freePort), -6);
    EXPECT_EQ(refused.GetLastError(), vorn::kWsaConnRefused);
    EXPECT_FALSE(refused.IsConnected());
}

TEST(TcpSocketTest, ConstructorsConnect) {
    LoopbackListener listener;
    TcpSocket byHost("localhost", listener.Port());
    EXPECT_TRUE(byHost.IsConnected());
    TcpSocket byText(listener.HostPort().c_str(), 1024, 2048);
    EXPECT_TRUE(byText.IsConnected());
    EXPECT_EQ(byText.GetReadBufferSize(), 1024);
    EXPECT_EQ(byText.GetWriteBufferSize(), 2048);
    TcpSocket unresolved("127.0.0.1", 0);
    EXPECT_FALSE(unresolved.IsConnected());
    EXPECT_EQ(unresolved.GetLastError(), 0);
}

TEST(TcpSocketTest, CopyKeepsBufferedBytesAndOwnDescriptor) {
    StreamPair p;
    ASSERT_TRUE(SendAllRaw(p.peer, "ab"));
    char c;
    ASSERT_EQ(p.stream.Read(&c, 1, 5), 1);
    TcpSocket copy(p.stream);
    EXPECT_NE(copy.GetHandle(), p.stream.GetHandle());
    EXPECT_EQ(copy.GetBufferedReadCount(), 1);
    ASSERT_EQ(copy.Read(&c, 1, 5), 1);
    EXPECT_EQ(c, 'b');
    p.stream.Close(false);
    EXPECT_EQ(copy.Write("ok", 2, 5), 2);
    EXPECT_EQ(copy.Flush(5), 2);
    EXPECT_EQ(RecvRaw(p.peer, 2), "ok");
}
