/*
 * Socket helpers on a bare descriptor, shared by tests that drive a connection by hand. None of
 * them keeps state, and only ResetClose closes the descriptor it is given.
 */
#include "testing/loopback_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace tarvex_test {

bool SendAllRaw(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

// `ms` limits each wait, not the total. The result is shorter than `count` after a timeout, a
// close or an error, so callers compare sizes.
std::string RecvRaw(int fd, size_t count, int ms) {
    std::string out;
    char buf[65536];
    while (out.size() < count) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) break;
        ssize_t n =
            ::recv(fd, buf, sizeof buf < count - out.size() ? sizeof buf : count - out.size(), 0);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

// Also true at end of stream, since a closed connection polls as readable.
bool ReadableNow(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

void ResetClose(int fd) {
    // Linger on with zero seconds makes close drop unsent data and send a reset instead of the
    // normal end of stream.
    linger lg{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
    ::close(fd);
}

}  // namespace tarvex_test
