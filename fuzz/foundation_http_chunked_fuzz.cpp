// A chunked body as it arrives on a connection: the bytes are written into one end of a socket
// pair, that end is closed, and ReadChunkedBody reads from the other end through a stream.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

#include "foundation/http/http_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // What fits a socket pair's buffer without a second thread.
    if (size > 100000) return 0;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return 0;
    int buffer = 1 << 20;
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    size_t sent = 0;
    while (sent < size) {
        ssize_t n = ::send(fds[0], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::close(fds[0]);
    vorn::TcpSocket stream(false, 512, 0);
    stream.Attach(fds[1]);
    vorn::MemCache body(64);
    std::list<std::string> trailer;
    vorn::ReadChunkedBody(stream, body, trailer, 0, 1 << 20);
    return 0;
}
