#include "testing/http_test_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "testing/loopback_io.h"

namespace tarvex_test {

std::string SeenRequest::Header(const std::string& lowered) const {
    auto it = headers.find(lowered);
    return it == headers.end() ? "" : it->second;
}

TestHttpServer::TestHttpServer(ReplyHandler handler) : handler_(std::move(handler)) {
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer() {
    stop_ = true;
    std::uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(wake_);
}

std::vector<SeenRequest> TestHttpServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool TestHttpServer::WaitReadable(int fd, int ms) const {
    pollfd p[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
    int r = ::poll(p, 2, ms);
    return r > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) && !stop_;
}

void TestHttpServer::Run() {
    while (!stop_) {
        if (!WaitReadable(listener_.Fd(), -1)) continue;
        int fd = listener_.Accept(0);
        if (fd < 0) continue;
        Serve(fd);
        ::close(fd);
    }
}

namespace {

// Fills the request line, path and headers from the head (which ends at `end`).
void ParseHead(SeenRequest& req, std::string::size_type end) {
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
}

}  // namespace

void TestHttpServer::Serve(int fd) {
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
    ParseHead(req, end);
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
    if (!stop_) SendAllRaw(fd, reply);
    ::shutdown(fd, SHUT_WR);
}

std::string Reply(int status, const std::string& body, const std::string& extraHeads) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeads +
           "Connection: close\r\n\r\n" + body;
}

std::string Chunked(const std::string& body, size_t piece) {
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

}  // namespace tarvex_test
