#include "standins/hqu_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "datalane/datalane.h"
#include "registry.h"
#include "request.h"
#include "task_source.h"
#include "taskpack/task_pack.h"
#include "wire.h"

namespace standins {

using namespace hqu;

namespace {

constexpr int kIdleLimitMs = 120000;  // a connection that sends nothing for this long is closed
constexpr int kPollStepMs = 100;
constexpr size_t kMaxConnections = 256;  // beyond this a new connection is closed at once

// The reply word a command's bare reply head carries: its kind, or 0 for counted replies.
int32_t ReplyKind(int32_t command) {
    switch (command) {
        case 1:
        case 2:
        case 4:
        case 6:
        case 32:
        case 99:
        case 100:
        case 272:
        case 292:
        case 293:
        case 294:
            return 1;
        case 97:
        case 256:
        case 295:
        case 512:
            return 2;
        default:
            return 0;
    }
}

bool AnswersWithText(int32_t command) {
    switch (command) {
        case 96:
        case 274:
        case 278:
        case 279:
        case 288:
        case 289:
            return true;
        default:
            return false;
    }
}

std::vector<uint8_t> TextReply(const std::string& text, int32_t status) {
    std::vector<uint8_t> out(kTextReplySize, 0);
    PutI32(out.data(), kTextReplySize);
    PutText(out.data() + 4, 52, text);
    PutI32(out.data() + 56, status);
    return out;
}

std::vector<uint8_t> BareHead(int32_t word, int32_t status) {
    ReplyWriter w;
    w.Head(word, status);
    return std::move(w.bytes());
}

// The reply of a command that did not run, in the form the command's reply takes.
std::vector<uint8_t> StatusReply(int32_t command, int32_t status) {
    if (AnswersWithText(command)) return TextReply({}, status);
    if (command == 33 || command == 35) {
        const int32_t size = command == 33 ? kRegTSReplySize : kRegTSReplyExSize;
        std::vector<uint8_t> out(static_cast<size_t>(size), 0);
        PutI32(out.data(), size);
        PutI32(out.data() + 208, status);
        return out;
    }
    if (command == 101) {
        std::vector<uint8_t> out(kRegDSReplyExSize, 0);
        PutI32(out.data(), kRegDSReplyExSize);
        PutI32(out.data() + 56, status);
        return out;
    }
    return BareHead(ReplyKind(command), status);
}

bool ReadFull(int fd, uint8_t* p, size_t n, const std::atomic<bool>& stop) {
    size_t got = 0;
    int idle = 0;
    while (got < n) {
        if (stop.load()) return false;
        pollfd pfd{fd, POLLIN, 0};
        const int r = ::poll(&pfd, 1, kPollStepMs);
        if (r < 0 && errno != EINTR) return false;
        if (r <= 0) {
            idle += kPollStepMs;
            if (idle >= kIdleLimitMs) return false;
            continue;
        }
        const ssize_t k = ::recv(fd, p + got, n - got, 0);
        if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (k <= 0) return false;
        got += static_cast<size_t>(k);
        idle = 0;
    }
    return true;
}

bool WriteFull(int fd, const uint8_t* p, size_t n) {
    size_t sent = 0;
    while (sent < n) {
        const ssize_t k = ::send(fd, p + sent, n - sent, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        sent += static_cast<size_t>(k);
    }
    return true;
}

std::string PeerAddress(int fd) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
    char host[NI_MAXHOST] = {};
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, nullptr, 0,
                      NI_NUMERICHOST) != 0) {
        return {};
    }
    std::string text = host;
    if (text.rfind("::ffff:", 0) == 0) text.erase(0, 7);
    return text;
}

bool PrintableText(const std::string& text, size_t max) {
    if (text.size() > max) return false;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

int32_t ClampSeconds(int64_t v) {
    if (v < 0) return 0;
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

struct Reply {
    std::vector<uint8_t> bytes;
    bool close_after = false;
};

}  // namespace

class HqUServer::Impl {
public:
    explicit Impl(HqUServerOptions options)
        : options_(std::move(options)), store_(options_.data_host) {}
    ~Impl() { Stop(); }

    bool Start(std::string* error);
    void Stop();
    uint16_t port() const { return port_; }
    void InjectFault(const HqUFault& fault) {
        std::lock_guard<std::mutex> lock(fault_mu_);
        faults_.push_back(fault);
    }
    void ClearFaults() {
        std::lock_guard<std::mutex> lock(fault_mu_);
        faults_.clear();
    }
    bool LoadFixtures(const std::string& dir, std::string* error);

    // Runs one parsed request; public for the connection threads.
    Reply Handle(const RequestHead& head, const std::vector<uint8_t>& body,
                 const std::string& peer);

private:
    struct Connection {
        std::thread thread;
        int fd = -1;
        std::atomic<bool> done{false};
    };

    int64_t Now() const {
        return options_.clock ? options_.clock() : static_cast<int64_t>(std::time(nullptr));
    }
    bool Alive(int64_t last_seen) const { return Now() - last_seen < options_.dead_after_seconds; }

    void AcceptLoop();
    void Serve(Connection* connection);
    bool TakeFault(int32_t command, HqUFault* fault);
    bool Sleep(int ms);

    // Registration paths, shared by the wire commands and the fixture loader (registry_mu_ held).
    int32_t RegisterTaskServer(const TaskServerRegistration& r, bool* known);
    int32_t RegisterDeviceServer(const DeviceServerRegistration& r, const std::string& peer,
                                 std::string* db_server);
    int32_t RegisterDBServer(const std::string& name, const std::string& label,
                             const std::string& address, int32_t number1, int32_t number2);
    int32_t PlaceDevice(const std::string& device, const std::string& ts);
    int32_t RemoveTaskServer(const std::string& name);
    int32_t Balance();
    std::string LeastLoadedDBServer() const;
    bool LoadFixtureLine(const std::vector<std::string>& words, const std::string& rest,
                         std::string* what);

    // Command groups.
    Reply Heartbeat(const RequestHead& head, const std::string& peer);
    Reply DeviceHeartbeat(const RequestHead& head, const std::string& peer);
    Reply RegisterTS(const RequestHead& head, const std::vector<uint8_t>& body);
    Reply RegisterDS(const RequestHead& head, const std::vector<uint8_t>& body,
                     const std::string& peer);
    Reply TaskServerInfo(const std::string& name);
    Reply DBServerInfo(const std::string& name);
    Reply Overall(const TreeContents* tree);
    Reply DevicesOf(const RequestHead& head);
    Reply Rename(const RequestHead& head, const std::string& new_name);
    Reply RemoveDead(const RequestHead& head);
    Reply RemoveDB(const RequestHead& head);
    // A null tree is one that could not be read.
    Reply Tasks(const RequestHead& head, const TreeContents* tree, const std::string* id,
                const std::string* class_name);
    Reply Plans(const std::string* name);
    Reply Concurrent(int32_t command, const std::string* text);

    HqUServerOptions options_;
    TreeStore store_;
    std::mutex registry_mu_;
    Registry registry_;
    int64_t started_at_ = 0;

    std::mutex fault_mu_;
    std::vector<HqUFault> faults_;

    std::mutex stop_mu_;
    std::condition_variable stop_cv_;
    std::atomic<bool> stop_{false};
    int listen_fd_ = -1;
    uint16_t port_ = 0;
    std::thread accept_thread_;
    std::mutex conn_mu_;
    std::list<std::unique_ptr<Connection>> connections_;
};

// ---- Start, stop, connections. ----

bool HqUServer::Impl::Start(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        if (listen_fd_ >= 0) ::close(listen_fd_);
        listen_fd_ = -1;
        return false;
    };
    if (accept_thread_.joinable()) return fail("already started");
    SetServerPort(options_.data_port);
    {
        std::lock_guard<std::mutex> lock(registry_mu_);
        std::string load_error;
        if (!store_.Load(&registry_, &load_error)) return fail(load_error);
    }
    bool empty;
    {
        std::lock_guard<std::mutex> lock(registry_mu_);
        empty = registry_.empty();
    }
    if (empty && !options_.fixtures_dir.empty()) {
        std::string fixture_error;
        if (!LoadFixtures(options_.fixtures_dir, &fixture_error)) return fail(fixture_error);
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(options_.port);
    if (::getaddrinfo(options_.host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        return fail("cannot resolve " + options_.host);
    }
    listen_fd_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    if (listen_fd_ >= 0) ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const bool bound = listen_fd_ >= 0 &&
                       ::bind(listen_fd_, found->ai_addr, found->ai_addrlen) == 0 &&
                       ::listen(listen_fd_, 128) == 0;
    const int bind_errno = errno;
    ::freeaddrinfo(found);
    if (!bound) {
        return fail("cannot listen on " + options_.host + ":" + service + ": " +
                    std::strerror(bind_errno));
    }
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    started_at_ = Now();
    stop_ = false;
    accept_thread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void HqUServer::Impl::Stop() {
    {
        std::lock_guard<std::mutex> lock(stop_mu_);
        stop_ = true;
    }
    stop_cv_.notify_all();
    if (accept_thread_.joinable()) accept_thread_.join();
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(conn_mu_);
        connections.swap(connections_);
    }
    for (auto& c : connections) {
        ::shutdown(c->fd, SHUT_RDWR);
        if (c->thread.joinable()) c->thread.join();
        ::close(c->fd);
    }
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
}

void HqUServer::Impl::AcceptLoop() {
    while (!stop_.load()) {
        pollfd pfd{listen_fd_, POLLIN, 0};
        const int r = ::poll(&pfd, 1, kPollStepMs);
        if (r <= 0) continue;
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::lock_guard<std::mutex> lock(conn_mu_);
        // Finished connections are joined here, so a long run of short calls keeps no threads.
        for (auto it = connections_.begin(); it != connections_.end();) {
            if ((*it)->done.load()) {
                (*it)->thread.join();
                ::close((*it)->fd);
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
        if (connections_.size() >= kMaxConnections) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        Connection* raw = connection.get();
        try {
            raw->thread = std::thread([this, raw] { Serve(raw); });
        } catch (...) {
            ::close(fd);
            continue;
        }
        connections_.push_back(std::move(connection));
    }
}

bool HqUServer::Impl::TakeFault(int32_t command, HqUFault* fault) {
    std::lock_guard<std::mutex> lock(fault_mu_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->command != -1 && it->command != command) continue;
        *fault = *it;
        if (it->count > 0 && --it->count == 0) faults_.erase(it);
        return true;
    }
    return false;
}

bool HqUServer::Impl::Sleep(int ms) {
    std::unique_lock<std::mutex> lock(stop_mu_);
    return !stop_cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void HqUServer::Impl::Serve(Connection* connection) {
    const int fd = connection->fd;
    const std::string peer = PeerAddress(fd);
    try {
        while (!stop_.load()) {
            uint8_t raw_head[kRequestHeadSize];
            if (!ReadFull(fd, raw_head, sizeof raw_head, stop_)) break;
            RequestHead head;
            BodySpec shape;
            const HeadResult parsed = ParseHead(raw_head, &head, &shape);
            if (parsed == HeadResult::BadFraming) break;
            std::vector<uint8_t> body(static_cast<size_t>(shape.size));
            if (shape.size > 0 && !ReadFull(fd, body.data(), body.size(), stop_)) break;

            HqUFault fault;
            const bool faulty = TakeFault(head.command, &fault);
            if (faulty && fault.kind == HqUFaultKind::CloseConnection) break;
            if (faulty && fault.kind == HqUFaultKind::Delay && !Sleep(fault.delay_ms)) break;
            Reply reply;
            if (parsed == HeadResult::UnknownCommand) {
                reply = {BareHead(0, kHqUUnknownCommand), true};
            } else if (faulty && fault.kind == HqUFaultKind::ForceStatus) {
                reply.bytes = StatusReply(head.command, fault.status);
                // The figures block has no status field: the bare head is all the client gets.
                reply.close_after = head.command == 277;
            } else {
                reply = Handle(head, body, peer);
            }
            if (faulty && fault.kind == HqUFaultKind::WrongHead && reply.bytes.size() >= 4) {
                PutI32(reply.bytes.data(), GetI32(reply.bytes.data()) + 4);
            }
            if (faulty && fault.kind == HqUFaultKind::WrongKind && reply.bytes.size() >= 8) {
                PutI32(reply.bytes.data() + 4, GetI32(reply.bytes.data() + 4) ^ 0x40);
            }
            if (faulty && fault.kind == HqUFaultKind::ShortReply) {
                WriteFull(fd, reply.bytes.data(), reply.bytes.size() / 2);
                break;
            }
            if (!WriteFull(fd, reply.bytes.data(), reply.bytes.size()) || reply.close_after) break;
        }
    } catch (...) {
        // Out of memory while building a reply: the connection ends, the registry stays as it was.
    }
    ::shutdown(fd, SHUT_RDWR);
    connection->done = true;
}

// ---- Dispatch. ----

Reply HqUServer::Impl::Handle(const RequestHead& head, const std::vector<uint8_t>& body,
                              const std::string& peer) {
    const int32_t command = head.command;
    std::string text;
    if (!body.empty() && head.command != 33 && head.command != 35 && head.command != 96 &&
        head.command != 101) {
        if (!BodyText(body.data(), body.size(), &text))
            return {StatusReply(command, kHqUBadRequest)};
    }
    if (!head.name_ok) return {StatusReply(command, kHqUNameRefused)};

    // The monitors are read before the registry is locked, so a walk of the tree holds up no
    // other request.
    TreeContents tree;
    bool tree_read = false;
    if (command == 1 || command == 2 || command == 8 || command == 277) {
        tree_read = ReadTree(options_.data_host, &tree);
    }

    std::lock_guard<std::mutex> lock(registry_mu_);
    switch (command) {
        case 1:
            return Tasks(head, tree_read ? &tree : nullptr, nullptr, nullptr);
        case 2:
            return Tasks(head, tree_read ? &tree : nullptr, &text, nullptr);
        case 8:
            return Tasks(head, tree_read ? &tree : nullptr, nullptr, &text);
        case 3:
            return Plans(nullptr);
        case 4:
            return Plans(&text);
        case 5:
            return Concurrent(command, nullptr);
        case 6:
        case 7:
            return Concurrent(command, &text);
        case 32:
            return Heartbeat(head, peer);
        case 97:
            return DeviceHeartbeat(head, peer);
        case 33:
        case 35:
            return RegisterTS(head, body);
        case 96:
        case 101:
            return RegisterDS(head, body, peer);
        case 99:
        case 100: {
            auto it = registry_.task_servers.find(head.name);
            if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
            TaskServer updated = it->second;
            updated.running = command == 100;
            if (!store_.SaveTaskServer(head.name, updated)) return {BareHead(1, kHqUStoreFailed)};
            it->second = updated;
            return {BareHead(1, kHqUOk)};
        }
        case 256:
            return DBServerInfo(text);
        case 272:
            return TaskServerInfo(text);
        case 273:
        case 276:
        case 281: {
            ReplyWriter data;
            if (command == 273) {
                for (const auto& [name, dbs] : registry_.db_servers) data.TextWithNul(name);
            } else {
                for (const auto& [name, ts] : registry_.task_servers) {
                    if (command == 276 || ts.number[0] == head.argument) data.TextWithNul(name);
                }
            }
            ReplyWriter w;
            w.Head(static_cast<int32_t>(data.bytes().size()), kHqUOk);
            w.Bytes(data.bytes().data(), data.bytes().size());
            return {std::move(w.bytes())};
        }
        case 274:
        case 278:
        case 279: {
            std::string device = text;
            if (command == 279) {
                std::string type;
                if (!SplitMonitorId(text, &device, &type)) return {TextReply({}, kHqUNotFound)};
            }
            auto placed = registry_.placement.find(device);
            if (placed == registry_.placement.end()) return {TextReply({}, kHqUNotFound)};
            auto ts = registry_.task_servers.find(placed->second);
            if (ts == registry_.task_servers.end()) return {TextReply({}, kHqUNotFound)};
            return {TextReply(command == 274 ? ts->second.address : ts->first, kHqUOk)};
        }
        case 277:
            return Overall(tree_read ? &tree : nullptr);
        case 280:
            return DevicesOf(head);
        case 288: {
            auto it = registry_.task_servers.find(head.name);
            if (it == registry_.task_servers.end()) return {TextReply({}, kHqUUnknownServer)};
            return {TextReply(it->second.address, kHqUOk)};
        }
        case 289: {
            auto it = registry_.db_servers.find(head.name);
            if (it == registry_.db_servers.end()) return {TextReply({}, kHqUUnknownServer)};
            return {TextReply(it->second.address, kHqUOk)};
        }
        case 290:
        case 291: {
            ReplyWriter data;
            if (command == 290) {
                for (const auto& [name, ts] : registry_.task_servers) {
                    data.TextWithNul(name);
                    data.TextWithNul(ts.label);
                    data.TextWithNul(ts.address);
                }
            } else {
                for (const auto& [name, dbs] : registry_.db_servers) {
                    data.TextWithNul(name);
                    data.TextWithNul(dbs.label);
                    data.TextWithNul(dbs.address);
                }
            }
            ReplyWriter w;
            w.Head(static_cast<int32_t>(data.bytes().size()), kHqUOk);
            w.Bytes(data.bytes().data(), data.bytes().size());
            return {std::move(w.bytes())};
        }
        case 292:
            return Rename(head, text);
        case 293: {
            if (registry_.task_servers.count(head.name) == 0)
                return {BareHead(1, kHqUUnknownServer)};
            return {BareHead(1, RemoveTaskServer(head.name))};
        }
        case 294:
            return RemoveDead(head);
        case 295:
            return RemoveDB(head);
        case 512:
            return {BareHead(2, Balance())};
        default:
            return {BareHead(0, kHqUUnknownCommand), true};
    }
}

// ---- Registrations and heartbeats. ----

int32_t HqUServer::Impl::RegisterTaskServer(const TaskServerRegistration& r, bool* known) {
    if (!IsAcceptableName(r.name) || !PrintableText(r.label, kMaxLabel) ||
        !PrintableText(r.address, kMaxName) || !PrintableText(r.text4, kMaxName) ||
        !PrintableText(r.text5, kMaxName)) {
        return kHqUNameRefused;
    }
    auto it = registry_.task_servers.find(r.name);
    *known = it != registry_.task_servers.end();
    TaskServer ts = *known ? it->second : TaskServer{};
    ts.label = r.label;
    ts.address = r.address;
    ts.text4 = r.text4;
    ts.text5 = r.text5;
    std::copy(std::begin(r.number), std::end(r.number), ts.number);
    ts.value1 = r.value1;
    ts.flag1 = r.flag1;
    ts.flag2 = r.flag2;
    ts.flag3 = r.flag3;
    ts.running = true;
    ts.last_seen = Now();
    if (!store_.SaveTaskServer(r.name, ts)) return kHqUStoreFailed;
    registry_.task_servers[r.name] = std::move(ts);
    return kHqUOk;
}

std::string HqUServer::Impl::LeastLoadedDBServer() const {
    std::string best;
    size_t best_load = SIZE_MAX;
    for (const auto& [name, dbs] : registry_.db_servers) {
        size_t load = 0;
        for (const auto& [ds_name, ds] : registry_.device_servers) load += ds.db_server == name;
        if (load < best_load) {
            best = name;
            best_load = load;
        }
    }
    return best;
}

int32_t HqUServer::Impl::RegisterDeviceServer(const DeviceServerRegistration& r,
                                              const std::string& peer, std::string* db_server) {
    if (!IsAcceptableName(r.name) || !PrintableText(r.text2, kMaxName) ||
        !PrintableText(r.text3, kMaxName)) {
        return kHqUNameRefused;
    }
    auto it = registry_.device_servers.find(r.name);
    DeviceServer ds = it != registry_.device_servers.end() ? it->second : DeviceServer{};
    if (registry_.db_servers.count(ds.db_server) == 0) ds.db_server = LeastLoadedDBServer();
    if (ds.db_server.empty()) return kHqUNoDBServer;
    ds.text2 = r.text2;
    ds.text3 = r.text3;
    ds.number1 = r.number1;
    ds.number2 = r.number2;
    ds.flag1 = r.flag1;
    ds.address = peer;
    ds.last_seen = Now();
    if (!store_.SaveDeviceServer(r.name, ds)) return kHqUStoreFailed;
    *db_server = ds.db_server;
    registry_.device_servers[r.name] = std::move(ds);
    return kHqUOk;
}

int32_t HqUServer::Impl::RegisterDBServer(const std::string& name, const std::string& label,
                                          const std::string& address, int32_t number1,
                                          int32_t number2) {
    if (!IsAcceptableName(name) || !PrintableText(label, kMaxLabel) ||
        !PrintableText(address, kMaxName)) {
        return kHqUNameRefused;
    }
    DBServer dbs = registry_.db_servers.count(name) ? registry_.db_servers[name] : DBServer{};
    dbs.label = label;
    dbs.address = address;
    dbs.number1 = number1;
    dbs.number2 = number2;
    dbs.last_seen = Now();
    if (!store_.SaveDBServer(name, dbs)) return kHqUStoreFailed;
    registry_.db_servers[name] = std::move(dbs);
    return kHqUOk;
}

int32_t HqUServer::Impl::PlaceDevice(const std::string& device, const std::string& ts) {
    if (!IsAcceptableName(device, 255)) return kHqUNameRefused;
    if (registry_.task_servers.count(ts) == 0) return kHqUUnknownServer;
    if (!store_.SavePlacement(device, ts)) return kHqUStoreFailed;
    registry_.placement[device] = ts;
    return kHqUOk;
}

int32_t HqUServer::Impl::RemoveTaskServer(const std::string& name) {
    for (auto it = registry_.placement.begin(); it != registry_.placement.end();) {
        if (it->second != name) {
            ++it;
            continue;
        }
        if (!store_.RemovePlacement(it->first)) return kHqUStoreFailed;
        it = registry_.placement.erase(it);
    }
    if (!store_.RemoveRecord("TS", name)) return kHqUStoreFailed;
    registry_.task_servers.erase(name);
    return kHqUOk;
}

int32_t HqUServer::Impl::Balance() {
    if (registry_.db_servers.empty()) return kHqUNoDBServer;
    std::vector<std::string> targets;
    for (const auto& [name, dbs] : registry_.db_servers) targets.push_back(name);
    size_t next = 0;
    for (auto& [name, ds] : registry_.device_servers) {
        const std::string& target = targets[next++ % targets.size()];
        if (ds.db_server == target) continue;
        DeviceServer updated = ds;
        updated.db_server = target;
        if (!store_.SaveDeviceServer(name, updated)) return kHqUStoreFailed;
        ds = std::move(updated);
    }
    return kHqUOk;
}

Reply HqUServer::Impl::Heartbeat(const RequestHead& head, const std::string& peer) {
    std::vector<std::string> names;
    if (!head.name.empty()) {
        if (registry_.task_servers.count(head.name)) names.push_back(head.name);
    } else {
        for (const auto& [name, ts] : registry_.task_servers) {
            if (ts.address == peer) names.push_back(name);
        }
    }
    if (names.empty()) return {BareHead(1, kHqUUnknownServer)};
    for (const auto& name : names) {
        TaskServer updated = registry_.task_servers[name];
        updated.last_seen = Now();
        updated.counter = static_cast<uint32_t>(head.argument);
        if (!store_.SaveSeen("TS", name, updated.last_seen, updated.counter)) {
            return {BareHead(1, kHqUStoreFailed)};
        }
        registry_.task_servers[name] = std::move(updated);
    }
    return {BareHead(1, kHqUOk)};
}

Reply HqUServer::Impl::DeviceHeartbeat(const RequestHead& head, const std::string& peer) {
    std::vector<std::string> names;
    if (!head.name.empty()) {
        if (registry_.device_servers.count(head.name)) names.push_back(head.name);
    } else {
        for (const auto& [name, ds] : registry_.device_servers) {
            if (ds.address == peer) names.push_back(name);
        }
    }
    if (names.empty()) return {BareHead(2, kHqUUnknownServer)};
    for (const auto& name : names) {
        DeviceServer updated = registry_.device_servers[name];
        updated.last_seen = Now();
        updated.counter = static_cast<uint32_t>(head.argument);
        if (!store_.SaveSeen("DS", name, updated.last_seen, updated.counter)) {
            return {BareHead(2, kHqUStoreFailed)};
        }
        registry_.device_servers[name] = std::move(updated);
    }
    return {BareHead(2, kHqUOk)};
}

Reply HqUServer::Impl::RegisterTS(const RequestHead& head, const std::vector<uint8_t>& body) {
    const bool ex = head.command == 35;
    TaskServerRegistration r;
    if (!ParseTaskServerRegistration(body.data(), body.size(), ex, &r)) {
        return {StatusReply(head.command, kHqUBadRequest), true};
    }
    bool known = false;
    const int32_t status = RegisterTaskServer(r, &known);
    if (status != kHqUOk) return {StatusReply(head.command, status)};
    const TaskServer& ts = registry_.task_servers[r.name];
    const int32_t size = ex ? kRegTSReplyExSize : kRegTSReplySize;
    std::vector<uint8_t> out(static_cast<size_t>(size), 0);
    PutI32(out.data(), size);
    PutText(out.data() + 4, 50, r.name);
    PutText(out.data() + 54, 100, ts.label);
    PutText(out.data() + 154, 50, ts.address);
    out[204] = known ? 1 : 0;
    PutI32(out.data() + 208, kHqUOk);
    if (ex) {
        PutText(out.data() + 212, 50, ts.text4);
        PutText(out.data() + 262, 50, ts.text5);
    }
    return {std::move(out)};
}

Reply HqUServer::Impl::RegisterDS(const RequestHead& head, const std::vector<uint8_t>& body,
                                  const std::string& peer) {
    const bool ex = head.command == 101;
    DeviceServerRegistration r;
    if (!ParseDeviceServerRegistration(body.data(), body.size(), ex, &r)) {
        return {StatusReply(head.command, kHqUBadRequest), true};
    }
    std::string db_server;
    const int32_t status = RegisterDeviceServer(r, peer, &db_server);
    if (status != kHqUOk) return {StatusReply(head.command, status)};
    const DBServer& dbs = registry_.db_servers[db_server];
    if (!ex) return {TextReply(dbs.address, kHqUOk)};
    std::vector<uint8_t> out(kRegDSReplyExSize, 0);
    PutI32(out.data(), kRegDSReplyExSize);
    PutText(out.data() + 4, 52, dbs.address);
    PutI32(out.data() + 56, kHqUOk);
    PutText(out.data() + 60, 50, db_server);
    PutText(out.data() + 110, 50, r.name);
    return {std::move(out)};
}

// ---- Records, figures, lists. ----

Reply HqUServer::Impl::TaskServerInfo(const std::string& name) {
    auto it = registry_.task_servers.find(name);
    if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
    const TaskServer& ts = it->second;
    int32_t devices = 0;
    for (const auto& [device, owner] : registry_.placement) devices += owner == name;
    ReplyWriter w;
    w.Head(1, kHqUOk);
    std::vector<uint8_t> block(kTSInfoSize, 0);
    uint8_t* p = block.data();
    PutI32(p, kTSInfoSize);
    PutText(p + 4, 50, name);
    PutText(p + 54, 100, ts.label);
    PutText(p + 154, 50, ts.address);
    PutI32(p + 204, ts.number[0]);
    PutI32(p + 208, ts.number[1]);
    PutI32(p + 212, ts.number[2]);
    PutI32(p + 216, ts.number[3]);
    PutF64(p + 224, static_cast<double>(ts.counter));
    PutI32(p + 232, ts.number[4]);
    const uint32_t flags = (ts.running ? 1u : 0u) | (Alive(ts.last_seen) ? 2u : 0u) |
                           (ts.flag2 ? 4u : 0u) | (ts.flag1 ? 8u : 0u);
    PutU32(p + 244, flags);
    PutF64(p + 248, ts.value1);
    PutF64(p + 256, static_cast<double>(devices));
    PutU64(p + 264, static_cast<uint64_t>(ts.last_seen));
    w.Bytes(block.data(), block.size());
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::DBServerInfo(const std::string& name) {
    auto it = registry_.db_servers.find(name);
    if (it == registry_.db_servers.end()) return {BareHead(2, kHqUUnknownServer)};
    const DBServer& dbs = it->second;
    int32_t assigned = 0;
    for (const auto& [ds_name, ds] : registry_.device_servers) assigned += ds.db_server == name;
    ReplyWriter w;
    w.Head(2, kHqUOk);
    std::vector<uint8_t> block(kDBSInfoSize, 0);
    uint8_t* p = block.data();
    PutI32(p, kDBSInfoSize);
    PutText(p + 4, 52, name);
    PutI32(p + 56, assigned);
    PutI32(p + 60, dbs.number1);
    PutU32(p + 64, (Alive(dbs.last_seen) ? 1u : 0u) | (dbs.flag1 ? 2u : 0u));
    PutI32(p + 72, dbs.number2);
    PutI32(p + 76, ClampSeconds(Now() - dbs.last_seen));
    w.Bytes(block.data(), block.size());
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::Overall(const TreeContents* contents) {
    // The figures block has no status: a tree that cannot be read ends the reply unanswered.
    if (contents == nullptr) return {{}, true};
    const TreeContents& tree = *contents;
    int32_t n[13] = {};
    n[0] = static_cast<int32_t>(registry_.task_servers.size());
    for (const auto& [name, ts] : registry_.task_servers) {
        n[1] += ts.running;
        n[2] += Alive(ts.last_seen);
    }
    n[3] = static_cast<int32_t>(registry_.db_servers.size());
    for (const auto& [name, dbs] : registry_.db_servers) n[4] += Alive(dbs.last_seen);
    n[5] = static_cast<int32_t>(registry_.device_servers.size());
    n[6] = static_cast<int32_t>(tree.devices.size());
    for (const auto& [device, ts] : registry_.placement)
        n[7] += registry_.task_servers.count(ts) > 0;
    n[8] = static_cast<int32_t>(tree.monitors.size());
    for (const auto& m : tree.monitors) {
        n[9] += m.disabled;
        auto placed = registry_.placement.find(m.device);
        if (placed == registry_.placement.end()) continue;
        auto ts = registry_.task_servers.find(placed->second);
        n[12] += ts != registry_.task_servers.end() && ts->second.running && !m.disabled;
    }
    n[10] = static_cast<int32_t>(registry_.plans.size());
    n[11] = static_cast<int32_t>(registry_.concurrent.size());
    std::vector<uint8_t> block(kOverallSize, 0);
    PutI32(block.data(), kOverallSize);
    for (int i = 0; i < 13; ++i) PutI32(block.data() + 8 + 4 * i, n[i]);
    PutF64(block.data() + 64, static_cast<double>(Now() - started_at_));
    PutF64(block.data() + 72, n[0] > 0 ? static_cast<double>(n[7]) / n[0] : 0.0);
    return {std::move(block)};
}

Reply HqUServer::Impl::DevicesOf(const RequestHead& head) {
    if (registry_.task_servers.count(head.name) == 0) return {BareHead(0, kHqUUnknownServer)};
    ReplyWriter data;
    int32_t count = 0;
    for (const auto& [device, ts] : registry_.placement) count += ts == head.name;
    data.I32(count);
    for (const auto& [device, ts] : registry_.placement) {
        if (ts == head.name) data.TextWithNul(device);
    }
    ReplyWriter w;
    w.Head(static_cast<int32_t>(data.bytes().size()), kHqUOk);
    w.Bytes(data.bytes().data(), data.bytes().size());
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::Rename(const RequestHead& head, const std::string& new_name) {
    auto it = registry_.task_servers.find(head.name);
    if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
    if (!IsAcceptableName(new_name)) return {BareHead(1, kHqUNameRefused)};
    if (new_name == head.name) return {BareHead(1, kHqUOk)};
    if (registry_.task_servers.count(new_name)) return {BareHead(1, kHqUNameExists)};
    for (auto& [device, ts] : registry_.placement) {
        if (ts != head.name) continue;
        if (!store_.SavePlacement(device, new_name)) return {BareHead(1, kHqUStoreFailed)};
        ts = new_name;
    }
    if (!store_.RenameRecord("TS", head.name, new_name)) return {BareHead(1, kHqUStoreFailed)};
    TaskServer moved = std::move(it->second);
    registry_.task_servers.erase(it);
    registry_.task_servers[new_name] = std::move(moved);
    return {BareHead(1, kHqUOk)};
}

Reply HqUServer::Impl::RemoveDead(const RequestHead& head) {
    if (!head.name.empty()) {
        auto it = registry_.task_servers.find(head.name);
        if (it == registry_.task_servers.end()) return {BareHead(1, kHqUUnknownServer)};
        if (Alive(it->second.last_seen)) return {BareHead(1, kHqUServerAlive)};
        return {BareHead(1, RemoveTaskServer(head.name))};
    }
    std::vector<std::string> dead;
    for (const auto& [name, ts] : registry_.task_servers) {
        if (!Alive(ts.last_seen)) dead.push_back(name);
    }
    for (const auto& name : dead) {
        const int32_t status = RemoveTaskServer(name);
        if (status != kHqUOk) return {BareHead(1, status)};
    }
    return {BareHead(1, kHqUOk)};
}

Reply HqUServer::Impl::RemoveDB(const RequestHead& head) {
    if (registry_.db_servers.count(head.name) == 0) return {BareHead(2, kHqUUnknownServer)};
    if (!store_.RemoveRecord("DBS", head.name)) return {BareHead(2, kHqUStoreFailed)};
    registry_.db_servers.erase(head.name);
    // Its device servers move to the DB servers that are left (or to none).
    for (auto& [name, ds] : registry_.device_servers) {
        if (ds.db_server != head.name) continue;
        DeviceServer updated = ds;
        updated.db_server = LeastLoadedDBServer();
        if (!store_.SaveDeviceServer(name, updated)) return {BareHead(2, kHqUStoreFailed)};
        ds = std::move(updated);
    }
    return {BareHead(2, kHqUOk)};
}

// ---- Tasks, plans, concurrency records. ----

Reply HqUServer::Impl::Tasks(const RequestHead& head, const TreeContents* contents,
                             const std::string* id, const std::string* class_name) {
    const int32_t kind_word = 1;
    if (!head.name.empty() && registry_.task_servers.count(head.name) == 0) {
        return {BareHead(kind_word, kHqUUnknownServer)};
    }
    if (contents == nullptr) return {BareHead(kind_word, kHqUStoreFailed)};
    const TreeContents& tree = *contents;

    struct Selected {
        const Monitor* monitor;
        std::string ts;
    };
    std::vector<Selected> full, short_records;
    for (const auto& m : tree.monitors) {
        auto placed = registry_.placement.find(m.device);
        std::string ts = placed == registry_.placement.end() ? std::string() : placed->second;
        if (!head.name.empty() && ts != head.name) continue;
        if (id != nullptr && m.id != *id) continue;
        if (class_name != nullptr && m.type != *class_name) continue;
        (m.disabled ? short_records : full).push_back({&m, ts});
    }
    if (class_name != nullptr) short_records.clear();

    auto write_full = [](ReplyWriter& w, const Selected& s) {
        const std::string buffer = PackMonitorTask(*s.monitor);
        if (buffer.empty()) return false;
        w.I32(12);
        w.I32(static_cast<int32_t>(s.ts.size() + 1));
        w.I32(static_cast<int32_t>(buffer.size()));
        w.TextWithNul(s.ts);
        w.Bytes(buffer.data(), buffer.size());
        return true;
    };
    auto write_short = [](ReplyWriter& w, const Selected& s) {
        uint8_t block[60] = {};
        PutI32(block, 60);
        int32_t number1 = 0;
        for (const auto& [name, value] : s.monitor->properties) {
            if (name == "_frequency") number1 = std::atoi(value.c_str());
        }
        PutI32(block + 4, number1);
        PutText(block + 8, 52, s.ts);
        w.Bytes(block, sizeof block);
        w.I32(static_cast<int32_t>(s.monitor->id.size() + 1));
        w.TextWithNul(s.monitor->id);
    };

    ReplyWriter w;
    if (id != nullptr) {
        if (!full.empty()) {
            w.Head(1, kHqUOk);
            if (!write_full(w, full.front())) return {BareHead(1, kHqUStoreFailed)};
        } else if (!short_records.empty()) {
            w.Head(32, kHqUOk);
            write_short(w, short_records.front());
        } else {
            return {BareHead(1, kHqUNotFound)};
        }
        return {std::move(w.bytes())};
    }
    w.Head(1, kHqUOk);
    w.I32(12);
    w.I32(static_cast<int32_t>(full.size()));
    w.I32(static_cast<int32_t>(short_records.size()));
    for (const auto& s : full) {
        if (!write_full(w, s)) return {BareHead(1, kHqUStoreFailed)};
    }
    for (const auto& s : short_records) write_short(w, s);
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::Plans(const std::string* name) {
    auto pack = [](ReplyWriter& w, const std::string& plan_name, const Plan& plan) {
        TaskPlan object;
        object.name = plan_name;
        object.text2 = plan.text2;
        object.flag = plan.flag;
        PutU64(object.value, static_cast<uint64_t>(plan.value));
        for (int d = 0; d < 7; ++d) {
            object.days[d].enabled = plan.days[d].enabled;
            object.days[d].ranges = plan.days[d].ranges;
        }
        TaskPlanWrap* wrap = nullptr;
        if (!SerializeInTaskPlan(&object, &wrap) || wrap == nullptr) return false;
        w.I32(wrap->length);
        w.Bytes(wrap->data, static_cast<size_t>(wrap->length));
        ReleaseTaskPlanWrap(wrap);
        return true;
    };
    ReplyWriter w;
    if (name != nullptr) {
        auto it = registry_.plans.find(*name);
        if (it == registry_.plans.end()) return {BareHead(1, kHqUNotFound)};
        w.Head(1, kHqUOk);
        if (!pack(w, it->first, it->second)) return {BareHead(1, kHqUStoreFailed)};
        return {std::move(w.bytes())};
    }
    w.Head(static_cast<int32_t>(registry_.plans.size()), kHqUOk);
    for (const auto& [plan_name, plan] : registry_.plans) {
        if (!pack(w, plan_name, plan)) return {BareHead(0, kHqUStoreFailed)};
    }
    return {std::move(w.bytes())};
}

Reply HqUServer::Impl::Concurrent(int32_t command, const std::string* text) {
    auto pack = [](ReplyWriter& w, const std::string& record_name, int32_t number) {
        ConcurrentBase record;
        record.name = record_name;
        record.number = number;
        ConcurrentItemWrap* wrap = nullptr;
        if (!SerializeInConcurrentBase(&record, &wrap) || wrap == nullptr) return false;
        w.I32(wrap->length);
        w.Bytes(wrap->data, static_cast<size_t>(wrap->length));
        ReleaseConcurrentItemWrap(wrap);
        return true;
    };
    ReplyWriter w;
    if (command == 6) {
        auto it = registry_.concurrent.find(*text);
        if (it == registry_.concurrent.end()) return {BareHead(1, kHqUNotFound)};
        w.Head(1, kHqUOk);
        if (!pack(w, it->first, it->second)) return {BareHead(1, kHqUStoreFailed)};
        return {std::move(w.bytes())};
    }
    std::vector<std::pair<std::string, int32_t>> chosen;
    for (const auto& [record_name, number] : registry_.concurrent) {
        if (text == nullptr || record_name.find(*text) != std::string::npos) {
            chosen.emplace_back(record_name, number);
        }
    }
    w.Head(static_cast<int32_t>(chosen.size()), kHqUOk);
    for (const auto& [record_name, number] : chosen) {
        if (!pack(w, record_name, number)) return {BareHead(0, kHqUStoreFailed)};
    }
    return {std::move(w.bytes())};
}

// ---- Fixtures. ----

namespace {

std::vector<std::string> SplitWords(const std::string& line, size_t max_words, std::string* rest) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < line.size() && words.size() < max_words) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) break;
        size_t end = line.find(' ', pos);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    while (pos < line.size() && line[pos] == ' ') ++pos;
    *rest = pos < line.size() ? line.substr(pos) : std::string();
    return words;
}

bool ToInt(const std::string& text, int64_t* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *out = v;
    return true;
}

std::string StatusText(int32_t status) {
    switch (status) {
        case kHqUUnknownServer:
            return "unknown task server";
        case kHqUNameRefused:
            return "name refused";
        case kHqUStoreFailed:
            return "the data server did not store it";
        default:
            return "status " + std::to_string(status);
    }
}

}  // namespace

bool HqUServer::Impl::LoadFixtureLine(const std::vector<std::string>& words,
                                      const std::string& rest, std::string* what) {
    const std::string& kind = words[0];
    int64_t a = 0, b = 0;
    int32_t status = kHqUOk;
    if (kind == "ts" && words.size() == 4 && ToInt(words[3], &a)) {
        TaskServerRegistration r;
        r.name = words[1];
        r.address = words[2];
        r.number[0] = static_cast<int32_t>(a);
        r.label = rest;
        bool known = false;
        status = RegisterTaskServer(r, &known);
    } else if (kind == "dbs" && words.size() == 3) {
        status = RegisterDBServer(words[1], rest, words[2], 0, 0);
    } else if (kind == "place" && words.size() == 3 && rest.empty()) {
        status = PlaceDevice(words[1], words[2]);
    } else if (kind == "plan" && words.size() == 4 && ToInt(words[2], &a) && ToInt(words[3], &b) &&
               a >= 0 && a <= 255) {
        if (!IsAcceptableName(words[1], 99)) {
            status = kHqUNameRefused;
        } else {
            Plan plan = registry_.plans.count(words[1]) ? registry_.plans[words[1]] : Plan{};
            plan.flag = static_cast<uint8_t>(a);
            plan.value = b;
            plan.text2 = rest;
            if (!store_.SavePlan(words[1], plan))
                status = kHqUStoreFailed;
            else
                registry_.plans[words[1]] = std::move(plan);
        }
    } else if (kind == "day" && words.size() == 3 && ToInt(words[2], &a) && a >= 1 && a <= 7) {
        auto it = registry_.plans.find(words[1]);
        if (it == registry_.plans.end()) {
            *what = "day of a plan not declared before";
            return false;
        }
        Plan plan = it->second;
        if (!ParsePlanDay(rest, &plan.days[a - 1])) {
            *what = "day must be 'on' or 'off' and ranges HH:MM-HH:MM separated by commas";
            return false;
        }
        if (!store_.SavePlan(words[1], plan))
            status = kHqUStoreFailed;
        else
            it->second = std::move(plan);
    } else if (kind == "concurrent" && words.size() == 3 && rest.empty() && ToInt(words[2], &a) &&
               a >= INT32_MIN && a <= INT32_MAX) {
        if (!IsAcceptableName(words[1], 99)) {
            status = kHqUNameRefused;
        } else if (!store_.SaveConcurrent(words[1], static_cast<int32_t>(a))) {
            status = kHqUStoreFailed;
        } else {
            registry_.concurrent[words[1]] = static_cast<int32_t>(a);
        }
    } else {
        *what = "unknown or malformed line";
        return false;
    }
    if (status != kHqUOk) {
        *what = StatusText(status);
        return false;
    }
    return true;
}

bool HqUServer::Impl::LoadFixtures(const std::string& dir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        if (error) *error = dir + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    std::lock_guard<std::mutex> lock(registry_mu_);
    for (const auto& file : files) {
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            std::string rest;
            const std::string first = SplitWords(line, 1, &rest).front();
            const size_t fixed = first == "ts" ? 4 : first == "plan" ? 4 : first == "day" ? 3 : 3;
            std::vector<std::string> words = SplitWords(line, fixed, &rest);
            std::string what;
            if (!LoadFixtureLine(words, rest, &what)) {
                if (error)
                    *error = file.filename().string() + ":" + std::to_string(number) + ": " + what;
                return false;
            }
        }
    }
    return true;
}

// ---- The public face. ----

HqUServer::HqUServer(HqUServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}
HqUServer::~HqUServer() = default;
bool HqUServer::Start(std::string* error) { return impl_->Start(error); }
void HqUServer::Stop() { impl_->Stop(); }
uint16_t HqUServer::port() const { return impl_->port(); }
void HqUServer::InjectFault(const HqUFault& fault) { impl_->InjectFault(fault); }
void HqUServer::ClearFaults() { impl_->ClearFaults(); }
bool HqUServer::LoadFixtures(const std::string& dir, std::string* error) {
    return impl_->LoadFixtures(dir, error);
}

}  // namespace standins
