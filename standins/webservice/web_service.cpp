#include "standins/web_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <list>
#include <mutex>
#include <thread>

#include "command_channel.h"
#include "datalane/datalane.h"
#include "http_request.h"
#include "object_tree.h"
#include "web_pages.h"

namespace standins {

using namespace web;

namespace {

constexpr int kPollStepMs = 100;

}  // namespace

class WebService::Impl {
public:
    explicit Impl(WebServiceOptions options) : options_(std::move(options)) {}

    bool Start(std::string* error);
    void Stop();
    uint16_t port() const { return port_; }
    void InjectFault(const WebFault& fault) {
        std::lock_guard<std::mutex> g(lock_);
        faults_.push_back(fault);
    }
    void ClearFaults() {
        std::lock_guard<std::mutex> g(lock_);
        faults_.clear();
    }

private:
    struct Connection {
        int fd = -1;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    // The first fault matching `what`, counted; kind None when there is none.
    WebFault TakeFault(const std::string& what) {
        std::lock_guard<std::mutex> g(lock_);
        for (auto it = faults_.begin(); it != faults_.end(); ++it) {
            if (!it->match.empty() && it->match != what) continue;
            WebFault fault = *it;
            if (it->count > 0 && --it->count == 0) faults_.erase(it);
            return fault;
        }
        return WebFault();
    }
    // Waits `ms`, cut short by Stop.
    void Stall(int ms) {
        std::unique_lock<std::mutex> g(lock_);
        stopSignal_.wait_for(g, std::chrono::milliseconds(ms), [&] { return stopping_.load(); });
    }
    bool SendAll(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Reads exactly n bytes into out; false on close, error, Stop or the idle limit.
    bool ReadN(int fd, std::string& out, std::size_t n) {
        out.resize(n);
        std::size_t got = 0;
        int idleMs = 0;
        while (got < n) {
            if (stopping_) return false;
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, kPollStepMs);
            if (r == 0) {
                idleMs += kPollStepMs;
                if (idleMs >= options_.idle_seconds * 1000) return false;
                continue;
            }
            if (r < 0) return false;
            ssize_t k = ::recv(fd, &out[got], n - got, 0);
            if (k <= 0) return false;
            got += static_cast<std::size_t>(k);
            idleMs = 0;
        }
        return true;
    }
    // Reads a head up to the blank line; 0, 431 when it grows over the limit, -1 on close.
    int ReadHead(int fd, std::string& buffer, std::string& head) {
        int idleMs = 0;
        for (;;) {
            auto end = buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                head = buffer.substr(0, end);
                buffer.erase(0, end + 4);
                return head.size() > kMaxHeadBytes ? 431 : 0;
            }
            if (buffer.size() > kMaxHeadBytes) return 431;
            if (stopping_) return -1;
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, kPollStepMs);
            if (r == 0) {
                idleMs += kPollStepMs;
                if (idleMs >= options_.idle_seconds * 1000) return -1;
                continue;
            }
            if (r < 0) return -1;
            char chunk[4096];
            ssize_t k = ::recv(fd, chunk, sizeof chunk, 0);
            if (k <= 0) return -1;
            buffer.append(chunk, static_cast<std::size_t>(k));
            idleMs = 0;
        }
    }
    bool SendHttp(int fd, const HttpReply& reply, bool keepAlive, bool cut = false) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                           ReasonPhrase(reply.status) + "\r\nContent-Type: " + reply.contentType +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
        return SendAll(fd, head + (cut ? reply.body.substr(0, reply.body.size() / 2) : reply.body));
    }

    void Serve(Connection* connection);
    void ServeChannel(int fd, std::string& buffer);
    void SendReplyFrame(int fd, const std::string& body, const WebFault& fault, bool& close);
    void SendStream(int fd, bool full, const std::vector<std::string>& ids, const WebFault& fault);
    void AcceptLoop();
    void Reap(bool all);

    WebServiceOptions options_;
    int listen_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread accepter_;
    std::mutex lock_;
    std::condition_variable stopSignal_;
    std::list<WebFault> faults_;
    std::list<std::unique_ptr<Connection>> connections_;
};

void WebService::Impl::SendReplyFrame(int fd, const std::string& body, const WebFault& fault,
                                      bool& close) {
    std::string frame = Frame(body);
    switch (fault.kind) {
        case FaultKind::ShortReply:
            SendAll(fd, frame.substr(0, frame.size() / 2));
            close = true;
            return;
        case FaultKind::WrongHead:
            frame = PackedInt(-1) + body;
            break;
        case FaultKind::WrongKind:
            frame[0] = 0x01;
            break;
        default:
            break;
    }
    if (!SendAll(fd, frame)) close = true;
}

void WebService::Impl::SendStream(int fd, bool full, const std::vector<std::string>& ids,
                                  const WebFault& fault) {
    std::vector<std::string> records = StreamRecords(options_.data_host, full, ids);
    std::string head =
        StreamHead(fault.kind == FaultKind::OldVersion ? "1.4" : "1.5", records.size());
    if (fault.kind == FaultKind::LongHead) head += std::string(200, '#') + "\n";
    if (!SendAll(fd, Frame(head))) return;
    if (fault.kind == FaultKind::HugeChunk) {
        SendAll(fd, PackedInt(kMaxChunkBytes + 1));
        return;
    }
    for (const std::string& chunk : Chunk(records, kMaxChunkBytes))
        if (!SendAll(fd, Frame(chunk))) return;
    if (fault.kind != FaultKind::NoEndMarker) SendAll(fd, Frame(EndMarker()));
}

void WebService::Impl::ServeChannel(int fd, std::string& buffer) {
    // Bytes that followed the GET head in the same read belong to the first frame.
    auto read = [&](std::string& out, std::size_t n) {
        std::size_t fromBuffer = std::min(n, buffer.size());
        out = buffer.substr(0, fromBuffer);
        buffer.erase(0, fromBuffer);
        if (fromBuffer == n) return true;
        std::string rest;
        if (!ReadN(fd, rest, n - fromBuffer)) return false;
        out += rest;
        return true;
    };
    auto readFrame = [&](std::string& body) {
        std::string head;
        if (!read(head, 5) || head[0] != 3) return false;
        std::int32_t n;
        std::memcpy(&n, &head[1], 4);
        if (n < 0 || n > kMaxRequestFrame) return false;
        return read(body, static_cast<std::size_t>(n));
    };
    for (;;) {
        std::string body;
        if (!readFrame(body)) return;
        std::string verb, data;
        SplitCommand(body, verb, data);
        if (verb == "helo") continue;
        WebFault fault = TakeFault(verb);
        if (fault.kind == FaultKind::CloseConnection) return;
        if (fault.kind == FaultKind::Delay) Stall(fault.delay_ms);
        if (stopping_) return;
        if (verb == "GetSerialStatData.op" || verb == "GetSerialFullData.op") {
            std::string parameters;
            if (!readFrame(parameters)) return;
            SendStream(fd, verb == "GetSerialFullData.op", ParseStreamIds(parameters), fault);
            if (fault.kind == FaultKind::NoEndMarker || fault.kind == FaultKind::HugeChunk) return;
            continue;
        }
        std::string reply;
        if (fault.kind == FaultKind::ForceStatus)
            reply = "error=" + std::to_string(fault.status);
        else if (fault.kind == FaultKind::ScriptedReply)
            reply = fault.reply;
        else if (!AnswerCommand(options_.data_host, verb, reply))
            continue;
        bool close = false;
        SendReplyFrame(fd, reply, fault, close);
        if (close) return;
    }
}

void WebService::Impl::Serve(Connection* connection) {
    int fd = connection->fd;
    std::string buffer;
    for (;;) {
        std::string head;
        int read = ReadHead(fd, buffer, head);
        if (read < 0) break;
        HttpRequest request;
        int status = read == 431 ? 431 : ParseHttpHead(head, request);
        if (status != 0) {
            HttpReply reply;
            reply.status = status;
            reply.body = ReasonPhrase(status);
            SendHttp(fd, reply, false);
            break;
        }
        if (request.path == "GetMonitorWork.op") {
            ServeChannel(fd, buffer);
            break;
        }
        WebFault fault = TakeFault(request.path);
        if (fault.kind == FaultKind::CloseConnection) break;
        if (fault.kind == FaultKind::Delay) Stall(fault.delay_ms);
        if (stopping_) break;
        HttpReply reply;
        if (fault.kind == FaultKind::HttpError) {
            reply.status = 500;
            reply.body = "injected failure";
        } else if (fault.kind == FaultKind::ScriptedReply) {
            reply.body = fault.reply;
        } else {
            PageContext context;
            context.dataHost = options_.data_host;
            context.clock = options_.clock;
            reply = ServePage(request, context);
            if (fault.kind == FaultKind::BadXml)
                reply.body = "<?xml version=\"1.0\"?>\n<result><status id=\"suc\"";
        }
        bool cut = fault.kind == FaultKind::CutBody;
        if (!SendHttp(fd, reply, request.keepAlive && !cut, cut) || cut || !request.keepAlive)
            break;
    }
    ::shutdown(fd, SHUT_RDWR);
    connection->done = true;
}

void WebService::Impl::Reap(bool all) {
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::lock_guard<std::mutex> g(lock_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            if (all || (*it)->done) {
                if (all) ::shutdown((*it)->fd, SHUT_RDWR);
                finished.push_back(std::move(*it));
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& c : finished) {
        if (c->thread.joinable()) c->thread.join();
        ::close(c->fd);
    }
}

void WebService::Impl::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, kPollStepMs) <= 0) {
            Reap(false);
            continue;
        }
        int fd = ::accept(listen_, nullptr, nullptr);
        if (fd < 0) continue;
        Reap(false);
        std::lock_guard<std::mutex> g(lock_);
        if (static_cast<int>(connections_.size()) >= options_.max_connections) {
            HttpReply busy;
            busy.status = 503;
            busy.body = "busy";
            SendHttp(fd, busy, false);
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection* raw = connection.get();
        connections_.push_back(std::move(connection));
        raw->thread = std::thread([this, raw] { Serve(raw); });
    }
}

bool WebService::Impl::Start(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        if (listen_ >= 0) ::close(listen_);
        listen_ = -1;
        return false;
    };
    stopping_ = false;
    SetServerPort(options_.data_port);
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listen_ < 0) return fail("socket failed");
    int on = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options_.port);
    if (::inet_pton(AF_INET, options_.host.c_str(), &address.sin_addr) != 1)
        return fail("bad host " + options_.host);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail("cannot bind port " + std::to_string(options_.port) + ": " +
                    std::strerror(errno));
    if (::listen(listen_, 128) != 0) return fail("listen failed");
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The login reads the web port from the settings tree.
    void* key = reinterpret_cast<void*>(-1);
    if (OpenKey(options_.data_host, "ZQ_INI", "Config", key, 8) == 1) {
        vorn::VariableData value(static_cast<int>(port_));
        if (AppendProperty(key, "WebPort", value) != 1) EditProperty(key, "WebPort", value);
    }
    CloseCTHandle(key);
    accepter_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void WebService::Impl::Stop() {
    {
        std::lock_guard<std::mutex> g(lock_);
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (accepter_.joinable()) accepter_.join();
    Reap(true);
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
}

WebService::WebService(WebServiceOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}
WebService::~WebService() { Stop(); }
bool WebService::Start(std::string* error) { return impl_->Start(error); }
void WebService::Stop() { impl_->Stop(); }
uint16_t WebService::port() const { return impl_->port(); }
void WebService::InjectFault(const WebFault& fault) { impl_->InjectFault(fault); }
void WebService::ClearFaults() { impl_->ClearFaults(); }

}  // namespace standins
