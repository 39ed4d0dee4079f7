#include "standins/data_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "fixture_loader.h"
#include "key_store.h"
#include "queue_store.h"
#include "request.h"
#include "session.h"
#include "system_service.h"
#include "table_store.h"

namespace standins {

// Status of a request the server cannot frame (unknown command of a known service); the
// connection is closed after it, since the rest of the request cannot be found.
constexpr int32_t kUnknownRequest = 2;

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Session::Session() = default;
Session::~Session() = default;

bool Session::PeerGone() const {
    if (fd < 0) return false;
    pollfd p{fd, POLLRDHUP, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

namespace {

// Reads request bytes from a socket, giving up when the server stops.
class SocketSource : public ByteSource {
public:
    SocketSource(int fd, int wake_fd) : fd_(fd), wake_fd_(wake_fd) {}
    bool ReadExact(void* buffer, size_t n) override {
        auto* p = static_cast<char*>(buffer);
        while (n > 0) {
            pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
            int rc = poll(fds, 2, -1);
            if (rc < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (fds[1].revents) return false;  // stopping
            ssize_t got = recv(fd_, p, n, 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) return false;
            p += got;
            n -= static_cast<size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    int wake_fd_;
};

bool SendAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, 1000);
                continue;
            }
            return false;
        }
        data += sent;
        n -= static_cast<size_t>(sent);
    }
    return true;
}

bool Matches(const Fault& fault, const Request& request) {
    return (fault.service < 0 || fault.service == request.service) &&
           (fault.command < 0 || fault.command == request.command);
}

}  // namespace

class DataServer::Impl {
public:
    explicit Impl(DataServerOptions options) : options_(std::move(options)) {
        if (options_.files_dir.empty())
            options_.files_dir = (std::filesystem::path(options_.data_dir) / "files").string();
    }
    ~Impl() { Stop(); }

    bool OpenStores(std::string* error);
    bool Start(std::string* error);
    void Stop();
    uint16_t port() const { return port_; }
    void InjectFault(const Fault& fault) {
        std::lock_guard lock(faults_mutex_);
        faults_.push_back(fault);
    }
    void ClearFaults() {
        std::lock_guard lock(faults_mutex_);
        faults_.clear();
    }
    bool LoadFixtures(const std::string& dir, std::string* error) {
        if (!OpenStores(error)) return false;
        FixtureLoader loader(*tables_, *keys_, system_->ini());
        return loader.LoadDirectory(dir, error);
    }

private:
    struct Connection {
        int fd = -1;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void AcceptLoop();
    void Serve(Connection& connection);
    std::string Dispatch(const Request& request, Session& session);
    bool TakeFault(const Request& request, Fault& out);
    void ReapFinished(bool all);
    // Waits up to ms milliseconds or until the server stops; false when it stops.
    bool Pause(int ms) {
        std::unique_lock lock(stop_mutex_);
        return !stop_cv_.wait_for(lock, std::chrono::milliseconds(ms),
                                  [this] { return stopping_.load(); });
    }

    DataServerOptions options_;
    std::mutex open_mutex_;
    bool stores_open_ = false;
    std::unique_ptr<QueueStore> queues_;
    std::unique_ptr<SystemService> system_;
    std::unique_ptr<TableStore> tables_;
    std::unique_ptr<KeyStore> keys_;

    int listen_fd_ = -1;
    int wake_pipe_[2] = {-1, -1};
    uint16_t port_ = 0;
    std::thread accept_thread_;
    std::mutex connections_mutex_;
    std::list<Connection> connections_;
    std::atomic<bool> stopping_{false};
    bool running_ = false;
    std::mutex stop_mutex_;
    std::condition_variable stop_cv_;

    std::mutex faults_mutex_;
    std::list<Fault> faults_;
};

bool DataServer::Impl::OpenStores(std::string* error) {
    std::lock_guard lock(open_mutex_);
    if (stores_open_) return true;
    namespace fs = std::filesystem;
    if (options_.data_dir.empty()) {
        if (error) *error = "no data folder given";
        return false;
    }
    fs::path root(options_.data_dir);
    std::error_code ec;
    for (const char* sub : {"", "db", "ini", "tree", "tmp"}) {
        fs::create_directories(root / sub, ec);
        if (ec) {
            if (error) *error = (root / sub).string() + ": " + ec.message();
            return false;
        }
    }
    fs::create_directories(options_.files_dir, ec);
    auto queues = std::make_unique<QueueStore>();
    if (!queues->Open((root / "queues.sqlite").string(), error)) return false;
    auto system = std::make_unique<SystemService>((root / "ini").string(), options_.files_dir);
    if (!system->Open((root / "system.sqlite").string(), error)) return false;
    auto tables = std::make_unique<TableStore>((root / "db").string());
    auto keys = std::make_unique<KeyStore>();
    if (!keys->Open((root / "tree" / "tree").string(), (root / "tmp").string(), error))
        return false;
    queues_ = std::move(queues);
    tables_ = std::move(tables);
    keys_ = std::move(keys);
    system_ = std::move(system);
    stores_open_ = true;
    return true;
}

bool DataServer::Impl::Start(std::string* error) {
    if (running_) return true;
    if (!OpenStores(error)) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    std::string service = std::to_string(options_.port);
    int rc = getaddrinfo(options_.host.empty() ? nullptr : options_.host.c_str(), service.c_str(),
                         &hints, &found);
    if (rc != 0) {
        if (error) *error = options_.host + ": " + gai_strerror(rc);
        return false;
    }
    std::string last_error = "no address";
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, 64) == 0) {
            listen_fd_ = fd;
            break;
        }
        last_error = std::strerror(errno);
        close(fd);
    }
    freeaddrinfo(found);
    if (listen_fd_ < 0) {
        if (error) *error = options_.host + ":" + service + ": " + last_error;
        return false;
    }
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&bound), &len);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                              : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    if (pipe2(wake_pipe_, O_CLOEXEC) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        close(listen_fd_);
        listen_fd_ = -1;
        return false;
    }
    stopping_ = false;
    queues_->SetStopping(false);
    running_ = true;
    accept_thread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void DataServer::Impl::Stop() {
    if (!running_) return;
    {
        std::lock_guard lock(stop_mutex_);
        stopping_ = true;
    }
    stop_cv_.notify_all();
    // The pipe stays readable from now on: every poll on it returns at once.
    char byte = 1;
    (void)!write(wake_pipe_[1], &byte, 1);
    queues_->SetStopping(true);
    if (accept_thread_.joinable()) accept_thread_.join();
    {
        std::lock_guard lock(connections_mutex_);
        for (auto& c : connections_) shutdown(c.fd, SHUT_RDWR);
    }
    ReapFinished(true);
    close(listen_fd_);
    close(wake_pipe_[0]);
    close(wake_pipe_[1]);
    listen_fd_ = wake_pipe_[0] = wake_pipe_[1] = -1;
    running_ = false;
}

void DataServer::Impl::ReapFinished(bool all) {
    std::list<Connection> finished;
    {
        std::lock_guard lock(connections_mutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            auto next = std::next(it);
            if (all || it->done) finished.splice(finished.end(), connections_, it);
            it = next;
        }
    }
    for (auto& c : finished) {
        if (c.thread.joinable()) c.thread.join();
        close(c.fd);
    }
}

void DataServer::Impl::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
        int rc = poll(fds, 2, 1000);
        if (stopping_) return;
        ReapFinished(false);
        if (rc <= 0 || !(fds[0].revents & POLLIN)) continue;
        int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard lock(connections_mutex_);
        if (stopping_) {
            close(fd);
            return;
        }
        Connection& c = connections_.emplace_back();
        c.fd = fd;
        c.thread = std::thread([this, &c] { Serve(c); });
    }
}

bool DataServer::Impl::TakeFault(const Request& request, Fault& out) {
    std::lock_guard lock(faults_mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->kind == FaultKind::None || !Matches(*it, request)) continue;
        out = *it;
        if (it->count > 0 && --it->count == 0) faults_.erase(it);
        return true;
    }
    return false;
}

std::string DataServer::Impl::Dispatch(const Request& request, Session& session) {
    switch (request.service) {
        case kDatabase:
            return tables_->Handle(request, session);
        case kQueue:
            return queues_->Handle(request, session);
        case kTree:
            return keys_->Handle(request, session);
        case kSystem:
            return system_->Handle(request, session);
        default:
            return ReplyHead(request.service, kUnknownRequest);
    }
}

void DataServer::Impl::Serve(Connection& connection) {
    Session session;
    session.fd = connection.fd;
    SocketSource source(connection.fd, wake_pipe_[0]);
    try {
        while (!stopping_) {
            Request request;
            std::string why;
            ParseStatus parsed = ReadRequest(source, request, &why);
            if (parsed == ParseStatus::kUnknown && request.service >= kDatabase &&
                request.service <= kSystem) {
                std::string head = ReplyHead(request.service, kUnknownRequest);
                SendAll(connection.fd, head.data(), head.size());
            }
            if (parsed != ParseStatus::kOk) break;

            Fault fault;
            bool faulted = TakeFault(request, fault);
            if (faulted && fault.kind == FaultKind::CloseConnection) break;
            if (faulted && fault.kind == FaultKind::Delay && !Pause(fault.delay_ms)) break;
            std::string reply;
            if (faulted && fault.kind == FaultKind::ForceStatus) {
                reply = ReplyHead(request.service, fault.status);
                // The append that returns a record id sends the id whatever the status.
                if (request.service == kDatabase && request.command == 4 &&
                    request.operation() == 18)
                    wire::PutI64(reply, -1);
            } else {
                reply = Dispatch(request, session);
            }
            if (faulted && fault.kind == FaultKind::ShortReply) {
                SendAll(connection.fd, reply.data(), reply.size() / 2);
                break;
            }
            if (faulted && fault.kind == FaultKind::WrongHead && reply.size() >= 4)
                wire::PatchI32(reply, 0, 16);
            if (faulted && fault.kind == FaultKind::WrongKind && reply.size() >= 8)
                wire::PatchI32(
                    reply, 4,
                    wire::GetI32(reinterpret_cast<const uint8_t*>(reply.data()) + 4) ^ 0x40);
            if (!SendAll(connection.fd, reply.data(), reply.size())) break;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dataserver: connection ended by an error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "dataserver: connection ended by an unknown error\n");
    }
    session.key.reset();
    session.database.reset();
    // The descriptor is closed by whoever joins this thread, so Stop never touches a reused one.
    shutdown(connection.fd, SHUT_RDWR);
    connection.done = true;
}

DataServer::DataServer(DataServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}
DataServer::~DataServer() = default;
bool DataServer::Start(std::string* error) { return impl_->Start(error); }
void DataServer::Stop() { impl_->Stop(); }
uint16_t DataServer::port() const { return impl_->port(); }
void DataServer::InjectFault(const Fault& fault) { impl_->InjectFault(fault); }
void DataServer::ClearFaults() { impl_->ClearFaults(); }
bool DataServer::LoadFixtures(const std::string& dir, std::string* error) {
    return impl_->LoadFixtures(dir, error);
}

}  // namespace standins
