// What the web service sends on a command channel, as it arrives on a connection: a handle whose
// stream is one end of a socket pair, and a peer thread on the other end that reads the frames
// the handle writes and then answers with the input's bytes and closes its side. The first byte
// chooses what the handle reads:
//   0  reply frames (ReadFrame) until the bytes run out, each through the reply parsers
//   1  a command exchange (SendCommandData of "GetMiddleVersion")
//   2  the state-data work stream (ReadWorkStream), then its deserialiser
//   3  the full-data work stream, then its deserialiser
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "foundation/http/http_client.h"
#include "foundation/net/tcp_socket.h"

namespace {

bool ReadAll(int fd, char* out, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::recv(fd, out + got, n - got, 0);
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

// Reads `frames` whole frames of the handle, answers with `reply`, closes its sending side and
// drains whatever else the handle writes until the handle closes the connection.
void Peer(int fd, int frames, const std::uint8_t* reply, std::size_t size) {
    for (int i = 0; i < frames; ++i) {
        char head[5];
        if (!ReadAll(fd, head, sizeof head)) return;
        std::int32_t n;
        std::memcpy(&n, head + 1, 4);
        if (n < 0 || n > (1 << 20)) return;
        std::string body(static_cast<std::size_t>(n), '\0');
        if (!ReadAll(fd, body.data(), body.size())) return;
    }
    std::size_t sent = 0;
    while (sent < size) {
        ssize_t k = ::send(fd, reply + sent, size - sent, MSG_NOSIGNAL);
        if (k <= 0) break;
        sent += static_cast<std::size_t>(k);
    }
    ::shutdown(fd, SHUT_WR);
    char sink[4096];
    while (::recv(fd, sink, sizeof sink, 0) > 0) {
    }
}

void ReadReplies(CWebHandle& handle) {
    for (;;) {
        std::uint8_t* frame = nullptr;
        int length = 0;
        if (!handle.ReadFrame(frame, length)) break;
        ParseErrorReply(frame, length);
        ParseOkText(frame, length);
        int payload = 0;
        ParseOkPayload(frame, length, payload);
        std::free(frame);
    }
}

void ReadStream(CWebHandle& handle, bool full) {
    handle.m_bFullData = full ? 1 : 0;
    handle.m_ids = {"1", "1.SD.1"};
    handle.m_nRunningReaders = 1;
    handle.m_nRunningDeserialisers = 1;
    handle.ReadWorkStream();
    if (full)
        UnpackFullChunks(&handle);
    else
        UnpackStateChunks(&handle);
    for (TaskRecord* r : handle.m_records) delete r;
    handle.m_records.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (4u << 20)) return 0;
    const int mode = data[0] % 4;
    // Small bounds keep a claimed length from costing more than the input, and a wait from
    // outlasting a closed peer.
    SetCommandChannelLimits(CommandChannelLimits{1 << 20, 5});
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;

    CWebHandle handle;
    handle.SetTarget("127.0.0.1", 0);
    handle.m_bReconnect = 0;  // the socket pair stands for the opened channel
    handle.m_pHttp = std::make_unique<vorn::HttpClient>();
    handle.m_pStream->Attach(fds[1]);

    // The frames the handle writes before it reads: none for bare frames; "helo" and the verb
    // for an exchange; "helo", the verb and the identifiers for a stream.
    const int frames = mode == 0 ? 0 : mode == 1 ? 2 : 3;
    std::thread peer(Peer, fds[0], frames, data + 1, size - 1);
    switch (mode) {
        case 0:
            ReadReplies(handle);
            break;
        case 1: {
            std::uint8_t* payload = nullptr;
            int length = 0;
            handle.SendCommandData("GetMiddleVersion", nullptr, 0, payload, length);
            std::free(payload);
            break;
        }
        default:
            ReadStream(handle, mode == 3);
            break;
    }
    handle.Disconnect();
    peer.join();
    ::close(fds[0]);
    SetCommandChannelLimits(CommandChannelLimits{});
    return 0;
}
