// Test helper: an in-process HTTP server on 127.0.0.1 with an ephemeral port. It serves one
// connection at a time: reads the request head (and a body of the declared length), asks the
// handler for the raw reply bytes, sends them and closes. Requests are recorded in order.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorn_test {

struct SeenRequest {
    std::string requestLine;
    std::string path;                            // the target of the request line
    std::map<std::string, std::string> headers;  // names lowered
    std::string rawHead;
    std::string body;

    std::string Header(const std::string& lowered) const {
        auto it = headers.find(lowered);
        return it == headers.end() ? "" : it->second;
    }
};

// The reply to send; an empty text closes the connection without a word.
using ReplyHandler = std::function<std::string(const SeenRequest&)>;

class TestHttpServer {
public:
    explicit TestHttpServer(ReplyHandler handler) : handler_(std::move(handler)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 128);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        wake_ = ::eventfd(0, EFD_CLOEXEC);
        thread_ = std::thread([this] { Run(); });
    }
    ~TestHttpServer() {
        stop_ = true;
        uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
        thread_.join();
        ::close(listen_);
        ::close(wake_);
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<SeenRequest> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    // Waits for fd to be readable, or the server to stop; false on stop or after ms.
    bool WaitReadable(int fd, int ms) const {
        pollfd p[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
        int r = ::poll(p, 2, ms);
        return r > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) && !stop_;
    }

    void Run() {
        while (!stop_) {
            if (!WaitReadable(listen_, -1)) continue;
            int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            Serve(fd);
            ::close(fd);
        }
    }

    void Serve(int fd) {
        std::string data;
        char buf[65536];
        std::string::size_type end;
        while ((end = data.find("\r\n\r\n")) == std::string::npos) {
            if (!WaitReadable(fd, 5000)) return;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<size_t>(n));
        }
        SeenRequest req;
        req.rawHead = data.substr(0, end + 4);
        std::string rest = data.substr(end + 4);
        std::string::size_type lineEnd = req.rawHead.find("\r\n");
        req.requestLine = req.rawHead.substr(0, lineEnd);
        std::string::size_type s1 = req.requestLine.find(' ');
        std::string::size_type s2 = req.requestLine.find(' ', s1 + 1);
        if (s1 != std::string::npos && s2 != std::string::npos)
            req.path = req.requestLine.substr(s1 + 1, s2 - s1 - 1);
        std::string::size_type pos = lineEnd + 2;
        while (pos < end) {
            std::string::size_type e = req.rawHead.find("\r\n", pos);
            std::string line = req.rawHead.substr(pos, e - pos);
            pos = e + 2;
            std::string::size_type colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            req.headers[name] = value;
        }
        size_t want = static_cast<size_t>(std::atol(req.Header("content-length").c_str()));
        while (rest.size() < want) {
            if (!WaitReadable(fd, 5000)) break;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            rest.append(buf, static_cast<size_t>(n));
        }
        req.body = rest.substr(0, want);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(req);
        }
        std::string reply = handler_(req);
        size_t sent = 0;
        while (sent < reply.size() && !stop_) {
            ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
    }

    ReplyHandler handler_;
    int listen_ = -1;
    int wake_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> requests_;
};

// A complete reply with a Content-Length.
inline std::string Reply(int status, const std::string& body, const std::string& extraHeads = "") {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeads +
           "Connection: close\r\n\r\n" + body;
}

// The body in chunks of at most `piece` bytes, with the last chunk and the final empty line.
inline std::string Chunked(const std::string& body, size_t piece) {
    std::string out;
    char size[32];
    for (size_t at = 0; at < body.size(); at += piece) {
        size_t n = body.size() - at < piece ? body.size() - at : piece;
        std::snprintf(size, sizeof size, "%zx\r\n", n);
        out += size;
        out += body.substr(at, n);
        out += "\r\n";
    }
    return out + "0\r\n\r\n";
}

}  // namespace vorn_test
