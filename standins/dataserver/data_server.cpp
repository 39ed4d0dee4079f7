#include "standins/data_server.h"

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>

#include "fixture_loader.h"
#include "key_store.h"
#include "queue_store.h"
#include "request.h"
#include "session.h"
#include "standins/fault_queue.h"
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

// Request bytes from a connection, within its limits.
class ConnectionSource : public ByteSource {
public:
    explicit ConnectionSource(Connection& connection) : connection_(connection) {}
    bool ReadExact(void* buffer, size_t n) override { return connection_.ReadExact(buffer, n); }

private:
    Connection& connection_;
};

// The status word of a reply that starts with a reply head (0 for the ini read's bare value).
int64_t ReplyStatus(const std::string& reply) {
    const auto* p = reinterpret_cast<const uint8_t*>(reply.data());
    return reply.size() >= 12 && wire::GetI32(p) == 12 ? wire::GetI32(p + 8) : 0;
}

bool Matches(const Fault& fault, const Request& request) {
    return (fault.service < 0 || fault.service == request.service) &&
           (fault.command < 0 || fault.command == request.command) &&
           (fault.operation < 0 || fault.operation == request.operation()) &&
           (fault.name.empty() ||
            (request.service == kTree && wire::FieldText(request.body, 12, 256) == fault.name));
}

}  // namespace

class DataServer::Impl {
public:
    explicit Impl(DataServerOptions options)
        : options_(std::move(options)),
          listener_(ListenerSettingsOf(options_), [this](Connection& c) { Serve(c); }) {
        if (options_.files_dir.empty())
            options_.files_dir = (std::filesystem::path(options_.data_dir) / "files").string();
    }
    ~Impl() { Stop(); }

    bool OpenStores(std::string* error);
    bool Start(std::string* error);
    void Stop();
    uint16_t port() const { return listener_.port(); }
    void InjectFault(const Fault& fault) { faults_.Inject(fault); }
    void ClearFaults() { faults_.Clear(); }
    void SetClock(std::optional<int64_t> seconds) {
        clock_.store(seconds.value_or(SystemService::kSystemClock));
    }
    Listener& listener() { return listener_; }
    RequestLog& requests() { return requests_; }
    bool LoadFixtures(const std::string& dir, std::string* error) {
        if (!OpenStores(error)) return false;
        FixtureLoader loader(*tables_, *keys_, system_->ini());
        loader.SetQueueStore(queues_.get());
        return loader.LoadDirectory(dir, error);
    }

private:
    static ListenerSettings ListenerSettingsOf(const DataServerOptions& options) {
        ListenerSettings settings = options.listener;
        settings.host = options.host;
        settings.port = options.port;
        return settings;
    }
    void Serve(Connection& connection);
    std::string Dispatch(const Request& request, Session& session);

    DataServerOptions options_;
    std::mutex open_mutex_;
    bool stores_open_ = false;
    std::unique_ptr<QueueStore> queues_;
    std::atomic<int64_t> clock_{SystemService::kSystemClock};
    std::unique_ptr<SystemService> system_;
    std::unique_ptr<TableStore> tables_;
    std::unique_ptr<KeyStore> keys_;

    bool running_ = false;
    FaultQueue<Fault> faults_;
    RequestLog requests_;
    Listener listener_;  // last: stopped and joined before the stores go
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
    auto system =
        std::make_unique<SystemService>((root / "ini").string(), options_.files_dir, &clock_);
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
    queues_->SetStopping(false);
    if (!listener_.Start(error)) return false;
    running_ = true;
    return true;
}

void DataServer::Impl::Stop() {
    if (!running_) return;
    // Waiting pops end first, then the listener ends and joins every connection.
    queues_->SetStopping(true);
    listener_.Stop();
    running_ = false;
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
    session.fd = connection.fd();
    ConnectionSource source(connection);
    while (!connection.stopping()) {
        const uint64_t received_before = connection.bytes_received();
        Request request;
        std::string why;
        ParseStatus parsed = ReadRequest(source, request, &why);
        RequestLogEntry entry;
        entry.peer = connection.peer();
        entry.request = std::to_string(request.service) + "." + std::to_string(request.command);
        entry.bytes_in = connection.bytes_received() - received_before;
        if (parsed == ParseStatus::kUnknown && request.service >= kDatabase &&
            request.service <= kSystem) {
            std::string head = ReplyHead(request.service, kUnknownRequest);
            if (!connection.RequestRead()) break;
            connection.WriteAll(head.data(), head.size());
            entry.status = kUnknownRequest;
            entry.bytes_out = head.size();
            requests_.Add(std::move(entry));
        }
        if (parsed != ParseStatus::kOk || !connection.RequestRead()) break;

        std::optional<Fault> fault = faults_.Take(
            [&](const Fault& f) { return f.kind != FaultKind::None && Matches(f, request); });
        const FaultKind kind = fault ? fault->kind : FaultKind::None;
        entry.fault = kind;
        if (kind == FaultKind::CloseConnection ||
            (kind == FaultKind::Delay &&
             !connection.Pause(std::chrono::milliseconds(fault->delay_ms)))) {
            requests_.Add(std::move(entry));
            break;
        }
        std::string reply;
        if (kind == FaultKind::ForceStatus) {
            reply = ReplyHead(request.service, fault->status);
            // The append that returns a record id sends the id whatever the status.
            if (request.service == kDatabase && request.command == 4 && request.operation() == 18)
                wire::PutI64(reply, -1);
        } else {
            reply = Dispatch(request, session);
        }
        entry.status = ReplyStatus(reply);
        // Logged before the reply leaves, so a client that has its answer finds the line.
        if (kind == FaultKind::ShortReply) {
            entry.bytes_out = reply.size() / 2;
            requests_.Add(std::move(entry));
            connection.WriteAll(reply.data(), reply.size() / 2);
            break;
        }
        if (kind == FaultKind::WrongHead && reply.size() >= 4) wire::PatchI32(reply, 0, 16);
        if (kind == FaultKind::WrongKind && reply.size() >= 8)
            wire::PatchI32(reply, 4,
                           wire::GetI32(reinterpret_cast<const uint8_t*>(reply.data()) + 4) ^ 0x40);
        entry.bytes_out = reply.size();
        requests_.Add(std::move(entry));
        if (!connection.WriteAll(reply.data(), reply.size())) break;
    }
    session.key.reset();
    session.database.reset();
}

DataServer::DataServer(DataServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}
DataServer::~DataServer() = default;
bool DataServer::Start(std::string* error) { return impl_->Start(error); }
void DataServer::Stop() { impl_->Stop(); }
uint16_t DataServer::port() const { return impl_->port(); }
Listener& DataServer::listener() { return impl_->listener(); }
RequestLog& DataServer::requests() { return impl_->requests(); }
void DataServer::InjectFault(const Fault& fault) { impl_->InjectFault(fault); }
void DataServer::ClearFaults() { impl_->ClearFaults(); }
void DataServer::SetClock(std::optional<int64_t> seconds) { impl_->SetClock(seconds); }
bool DataServer::LoadFixtures(const std::string& dir, std::string* error) {
    return impl_->LoadFixtures(dir, error);
}

}  // namespace standins
