// A scripted peer of the command channel on an ephemeral loopback port: it reads the opening
// GET, then frames, and hands each frame body to the test's script, which answers with frames,
// raw bytes, silence or a closed connection. It records what it received.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One thread accepts and each connection gets its own worker, which runs the script. With several
// connections the script is called concurrently, so state it shares needs its own protection.
class FramePeer {
public:
    class Link {
    public:
        explicit Link(int fd) : fd_(fd) {}
        // MSG_NOSIGNAL turns a write to a connection the other side has closed into an ignored
        // error; otherwise SIGPIPE would end the test process.
        void Raw(const std::string& bytes) {
            ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
        void Frame(const std::string& body) {
            Raw(Head(static_cast<std::int32_t>(body.size())) + body);
        }
        // One byte of 3, then the length in the machine's own byte order: on a little-endian host,
        // 2 gives 03 02 00 00 00. Public, so a script can announce a length that its data does not
        // match.
        static std::string Head(std::int32_t n) {
            std::string h(5, '\0');
            h[0] = 3;
            std::memcpy(&h[1], &n, 4);
            return h;
        }
        // Only sets a mark. Serve shuts the connection down once the script returns.
        void Close() { closed_ = true; }
        bool closed() const { return closed_; }

    private:
        int fd_;
        bool closed_ = false;
    };
    // Called for every frame; `index` counts the frames of this connection from 0.
    using Script = std::function<void(Link&, const std::string& body, int index)>;

    explicit FramePeer(Script script) : script_(std::move(script)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in a{};
        // The port stays zero, so the system picks a free one, which getsockname then reports.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 64);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        accepter_ = std::thread([this] { AcceptLoop(); });
    }
    ~FramePeer() {
        stop_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        // Joined first, so that no connection or worker is added while the lists below are walked.
        accepter_.join();
        {
            std::lock_guard<std::mutex> g(lock_);
            for (int fd : fds_) ::shutdown(fd, SHUT_RDWR);
        }
        // Joined without the lock, since a worker may need it to record a frame. A script that
        // never returns would block here.
        for (auto& t : workers_) t.join();
        for (int fd : fds_) ::close(fd);
        ::close(listen_);
    }
    int port() const { return port_; }
    std::vector<std::string> Bodies() {
        std::lock_guard<std::mutex> g(lock_);
        return bodies_;
    }
    std::vector<std::string> Heads() {
        std::lock_guard<std::mutex> g(lock_);
        return heads_;
    }
    std::atomic<int> gets{0};

private:
    void AcceptLoop() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // Wakes every 50 ms to look at stop_ even when nobody connects.
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> g(lock_);
            fds_.push_back(fd);
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }
    // Loops because recv may deliver less than asked. False means the connection ended or failed;
    // zero bytes succeed at once, so empty bodies are allowed.
    bool ReadN(int fd, std::string& out, std::size_t n) {
        out.resize(n);
        std::size_t got = 0;
        while (got < n) {
            ssize_t r = ::recv(fd, &out[got], n - got, 0);
            if (r <= 0) return false;
            got += static_cast<std::size_t>(r);
        }
        return true;
    }
    void Serve(int fd) {
        std::string head;
        char c;
        while (head.find("\r\n\r\n") == std::string::npos) {
            // One byte at a time, so that no part of the first frame is swallowed with the
            // request.
            if (::recv(fd, &c, 1, 0) != 1) return Finish(fd);
            head += c;
        }
        ++gets;
        Link link(fd);
        for (int index = 0;; ++index) {
            std::string frameHead, body;
            if (!ReadN(fd, frameHead, 5) || frameHead[0] != 3) return Finish(fd);
            std::int32_t n;
            std::memcpy(&n, &frameHead[1], 4);
            if (n < 0 || !ReadN(fd, body, static_cast<std::size_t>(n))) return Finish(fd);
            {
                // Recorded before the script answers, so a test that has the answer also finds the
                // body. The lock is released before the script runs, which may therefore call
                // Bodies().
                std::lock_guard<std::mutex> g(lock_);
                heads_.push_back(frameHead);
                bodies_.push_back(body);
            }
            script_(link, body, index);
            if (link.closed()) return Finish(fd);
        }
    }
    // The descriptor stays open until the destructor closes it, so its number cannot be reused
    // while fds_ still lists it.
    void Finish(int fd) { ::shutdown(fd, SHUT_RDWR); }

    Script script_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accepter_;
    std::mutex lock_;
    std::vector<int> fds_;
    std::list<std::thread> workers_;
    std::vector<std::string> bodies_;
    std::vector<std::string> heads_;
};
