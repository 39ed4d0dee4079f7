#include "standins/hqu_server.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "hqu_server_impl.h"

namespace standins {
namespace {

// The status a reply carries, wherever its form keeps it (0 for forms without one).
int64_t ReplyStatus(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 4) return 0;
    const uint8_t* p = bytes.data();
    const int32_t first = GetI32(p);
    if (static_cast<size_t>(first) == bytes.size()) {
        if (first == kTextReplySize || first == kRegDSReplyExSize) return GetI32(p + 56);
        if (first == kRegTSReplySize || first == kRegTSReplyExSize) return GetI32(p + 208);
    }
    return first == kReplyHeadSize && bytes.size() >= 12 ? GetI32(p + 8) : 0;
}

}  // namespace

bool HqUServer::Impl::Start(std::string* error) {
    if (running_) {
        if (error) *error = "already started";
        return false;
    }
    SetServerPort(options_.data_port);
    {
        std::lock_guard<std::mutex> lock(registry_mu_);
        std::string load_error;
        if (!store_.Load(&registry_, &load_error)) {
            if (error) *error = load_error;
            return false;
        }
    }
    bool empty;
    {
        std::lock_guard<std::mutex> lock(registry_mu_);
        empty = registry_.empty();
    }
    if (empty && !options_.fixtures_dir.empty()) {
        if (!LoadFixtures(options_.fixtures_dir, error)) return false;
    }
    started_at_ = Now();
    if (!listener_.Start(error)) return false;
    running_ = true;
    return true;
}

void HqUServer::Impl::Stop() {
    listener_.Stop();
    running_ = false;
}

void HqUServer::Impl::Serve(Connection& connection) {
    const std::string& peer = connection.peer();
    while (!connection.stopping()) {
        uint8_t raw_head[kRequestHeadSize];
        if (!connection.ReadExact(raw_head, sizeof raw_head)) break;
        RequestHead head;
        BodySpec shape;
        const HeadResult parsed = ParseHead(raw_head, &head, &shape);
        if (parsed == HeadResult::BadFraming) break;
        std::vector<uint8_t> body(static_cast<size_t>(shape.size));
        if (shape.size > 0 && !connection.ReadExact(body.data(), body.size())) break;
        if (!connection.RequestRead()) break;

        RequestLogEntry entry;
        entry.peer = peer;
        entry.request = std::to_string(head.command);
        entry.bytes_in = sizeof raw_head + body.size();
        const std::optional<HqUFault> fault = faults_.Take(
            [&](const HqUFault& f) { return f.command == -1 || f.command == head.command; });
        const HqUFaultKind kind = fault ? fault->kind : HqUFaultKind::None;
        entry.fault = kind;
        if (kind == HqUFaultKind::CloseConnection ||
            (kind == HqUFaultKind::Delay &&
             !connection.Pause(std::chrono::milliseconds(fault->delay_ms)))) {
            requests_.Add(std::move(entry));
            break;
        }
        Reply reply;
        if (parsed == HeadResult::UnknownCommand) {
            reply = {BareHead(0, kHqUUnknownCommand), true};
        } else if (kind == HqUFaultKind::ForceStatus) {
            reply.bytes = StatusReply(head.command, fault->status);
            // The figures block has no status field: the bare head is all the client gets.
            reply.close_after = head.command == 277;
        } else {
            reply = Handle(head, body, peer);
        }
        entry.status = ReplyStatus(reply.bytes);
        if (kind == HqUFaultKind::WrongHead && reply.bytes.size() >= 4) {
            PutI32(reply.bytes.data(), GetI32(reply.bytes.data()) + 4);
        }
        if (kind == HqUFaultKind::WrongKind && reply.bytes.size() >= 8) {
            PutI32(reply.bytes.data() + 4, GetI32(reply.bytes.data() + 4) ^ 0x40);
        }
        size_t length = reply.bytes.size();
        if (kind == HqUFaultKind::ShortReply) length /= 2;
        // Logged before the reply leaves, so a client that has its answer finds the line.
        entry.bytes_out = length;
        requests_.Add(std::move(entry));
        const bool sent = connection.WriteAll(reply.bytes.data(), length);
        if (!sent || reply.close_after || kind == HqUFaultKind::ShortReply) break;
    }
}

HqUServer::HqUServer(HqUServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}
HqUServer::~HqUServer() = default;
bool HqUServer::Start(std::string* error) { return impl_->Start(error); }
void HqUServer::Stop() { impl_->Stop(); }
uint16_t HqUServer::port() const { return impl_->port(); }
void HqUServer::InjectFault(const HqUFault& fault) { impl_->InjectFault(fault); }
void HqUServer::ClearFaults() { impl_->ClearFaults(); }
Listener& HqUServer::listener() { return impl_->listener(); }
RequestLog& HqUServer::requests() { return impl_->requests(); }
bool HqUServer::KeepAlive(const std::string& address) { return impl_->KeepAlive(address); }
bool HqUServer::LoadFixtures(const std::string& dir, std::string* error) {
    return impl_->LoadFixtures(dir, error);
}

}  // namespace standins
