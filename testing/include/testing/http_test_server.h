// An in-process HTTP server on a loopback listener with an ephemeral port, for client tests. It
// serves one connection at a time: reads the request head (and a body of the declared length,
// waiting at most 5 s for each piece), asks the handler for the raw reply bytes, sends them and
// closes its sending side. Requests are recorded in order. The destructor stops accepting and
// joins the serving thread; a handler running then finishes first.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/loopback_listener.h"

namespace tarvex_test {

struct SeenRequest {
    std::string requestLine;
    std::string path;                            // the target of the request line
    std::map<std::string, std::string> headers;  // names lowered
    std::string rawHead;
    std::string body;

    // The value of a header by its lowered name; empty when absent.
    std::string Header(const std::string& lowered) const;
};

// The reply to send; an empty text closes the connection without a word.
using ReplyHandler = std::function<std::string(const SeenRequest&)>;

class TestHttpServer {
public:
    explicit TestHttpServer(ReplyHandler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return listener_.Port(); }
    std::string Url(const std::string& path) const {
        return "http://" + listener_.HostPort() + path;
    }
    std::vector<SeenRequest> Requests() const;

private:
    // Waits for fd to be readable, or the server to stop; false on stop or after ms.
    bool WaitReadable(int fd, int ms) const;
    void Run();
    void Serve(int fd);

    ReplyHandler handler_;
    LoopbackListener listener_;
    int wake_ = -1;  // an event the destructor signals to end a wait
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> requests_;
};

// A complete reply with a Content-Length.
std::string Reply(int status, const std::string& body, const std::string& extraHeads = "");

// The body in chunks of at most `piece` bytes, with the last chunk and the final empty line.
std::string Chunked(const std::string& body, size_t piece);

}  // namespace tarvex_test
