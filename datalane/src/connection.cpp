// Connection, request frame and handle close calls.
#include "connection.h"

#include <climits>
#include <cstring>
#include <new>

#include "datalane/datalane.h"
#include "foundation/net/tcp_socket.h"
#include "wire.h"

namespace datalane {
namespace {

// The socket layer is started when the library is loaded and stopped when it is unloaded.
vorn::Init_Wsa g_socketLibrary;

std::uint16_t g_port = 8123;
int g_timeout = 20;
// Largest reply length or inner length the client accepts from a server before it allocates
// anything or creates a file of that size.
std::uint32_t g_maxReplyLength = 256u * 1024u * 1024u;

// Deletes a handle object of one of the given kinds; a close never throws.
void CloseHandleOfKind(void*& handle, std::int32_t kind) {
    if (!IsNoHandle(handle)) {
        try {
            auto* base = static_cast<HandleBase*>(handle);
            if (base->kind == kind) delete base;
        } catch (...) {
        }
    }
    handle = NoHandle();
}

std::unique_ptr<vorn::TcpSocket> NewStream(const char* host, int port) {
    try {
        return std::make_unique<vorn::TcpSocket>(host, port);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

std::uint16_t PortSetting() { return g_port; }
int TimeoutSetting() { return g_timeout; }
std::uint32_t MaxReplyLengthSetting() { return g_maxReplyLength; }

DatalaneConnection::DatalaneConnection(std::int32_t kind) : HandleBase(kind) {}

DatalaneConnection::~DatalaneConnection() = default;

int DatalaneConnection::Open(const char* host, std::uint16_t port) {
    if (host == nullptr || port == 0 || std::strlen(host) >= sizeof(host_)) return -1;
    std::memset(host_, 0, sizeof(host_));
    std::memcpy(host_, host, std::strlen(host));
    port_ = port;
    stream_.reset();
    return Connect();
}

int DatalaneConnection::Connect() {
    if (host_[0] == '\0' || port_ == 0) return -1;
    stream_ = NewStream(host_, port_);
    if (!stream_) return -2;
    if (!stream_->IsConnected()) {
        stream_.reset();
        return -3;
    }
    stream_->SetNonBlocking(true);
    stream_->SetNoDelay();
    // Linger on with 0 seconds: closing a handle resets the connection at once.
    stream_->SetLinger(true, 0);
    return 1;
}

int DatalaneConnection::Send(const char* data, int n, int seconds) {
    if (!stream_) return 0;
    return stream_->Write(data, n, seconds);
}

int DatalaneConnection::Flush(int seconds) {
    if (!stream_) return 0;
    return stream_->Flush(seconds);
}

int DatalaneConnection::Receive(char* buffer, int n, int seconds) {
    if (!stream_) return 0;
    return stream_->RecvAll(buffer, n, seconds);
}

bool DatalaneConnection::Send(const void* data, int n) {
    return Send(static_cast<const char*>(data), n, TimeoutSetting()) == n;
}

bool DatalaneConnection::Flush() { return stream_ && Flush(TimeoutSetting()) >= 0; }

bool DatalaneConnection::Receive(void* buffer, int n, int seconds) {
    if (n == 0) return true;
    return Receive(static_cast<char*>(buffer), n, seconds) == n;
}

OneShot::OneShot(std::unique_ptr<vorn::TcpSocket> stream) : stream_(std::move(stream)) {}

OneShot::~OneShot() = default;

bool OneShot::Send(const void* data, int n) {
    return stream_->Write(static_cast<const char*>(data), n, TimeoutSetting()) == n;
}

bool OneShot::Flush() { return stream_->Flush(TimeoutSetting()) >= 0; }

bool OneShot::Receive(void* buffer, int n, int seconds) {
    if (n == 0) return true;
    return stream_->Read(static_cast<char*>(buffer), n, seconds) == n;
}

std::unique_ptr<vorn::TcpSocket> ConnectToServer(const std::string& server) {
    auto stream = NewStream(server.c_str(), PortSetting());
    if (!stream || !stream->IsConnected()) return nullptr;
    stream->SetNoDelay();
    stream->SetLinger(true, 0);
    return stream;
}

int SendRequest(Link& link, std::initializer_list<Piece> pieces) {
    for (const Piece& piece : pieces) {
        if (piece.size <= 0) continue;
        if (!link.Send(piece.data, piece.size)) return kTransport;
    }
    if (!link.Flush()) return kTransport;
    return kOk;
}

int ReceiveReplyHead(Link& link, int service, int seconds, std::int32_t* status) {
    std::uint8_t head[12];
    if (!link.Receive(head, 12, seconds)) return kTransport;
    if (GetI32(head) != 12 || GetI32(head + 4) != ReplyKind(service)) return kBadReply;
    *status = GetI32(head + 8);
    return kOk;
}

bool ReceiveI32(Link& link, int seconds, std::int32_t* value) {
    std::uint8_t word[4];
    if (!link.Receive(word, 4, seconds)) return false;
    *value = GetI32(word);
    return true;
}

int ReceiveReplyData(Link& link, int lengthWait, std::vector<std::uint8_t>& data,
                     std::int32_t minimum, int tooShortCode) {
    std::int32_t length = 0;
    if (!ReceiveI32(link, lengthWait, &length)) return kTransport;
    if (length < 0 || static_cast<std::uint32_t>(length) > MaxReplyLengthSetting()) return kBadReply;
    if (length < minimum) return tooShortCode;
    try {
        data.assign(static_cast<std::size_t>(length), 0);
    } catch (...) {
        return kNoBuffer;
    }
    if (!link.Receive(data.data(), length, TimeoutSetting())) return kTransport;
    return kOk;
}

bool ReceiveInto(Link& link, void* at, std::uint32_t n) {
    return link.Receive(at, static_cast<int>(n), TimeoutSetting());
}

int OpenExchange(DatalaneConnection& connection, const std::string& server, int service,
                 int command, const void* body, int bodySize, std::int32_t* status) {
    if (connection.Open(server.c_str(), PortSetting()) < 1) return kNoConnection;
    Block head = RequestHead(service, command);
    int rc = SendRequest(connection, {{head.data(), head.size()}, {body, bodySize}});
    if (rc != kOk) return rc;
    return ReceiveReplyHead(connection, service, TimeoutSetting(), status);
}

}  // namespace datalane

using namespace datalane;

extern "C" {

void SetServerPort(unsigned short port) { g_port = port; }
unsigned short GetServerPort() { return g_port; }
void SetTimeout(int seconds) { g_timeout = seconds; }
int GetTimeout() { return g_timeout; }

void SetMaxReplyLength(unsigned int bytes) {
    // The reads under a reply are counted in int; keep the limit inside that range.
    g_maxReplyLength = bytes > static_cast<unsigned>(INT_MAX) ? static_cast<unsigned>(INT_MAX) : bytes;
}
unsigned int GetMaxReplyLength() { return g_maxReplyLength; }

void CloseZQHandle(void*& handle) { CloseHandleOfKind(handle, kQueueHandleKind); }
void CloseCTHandle(void*& handle) { CloseHandleOfKind(handle, kKeyHandleKind); }
void CloseDBHandle(void*& handle) { CloseHandleOfKind(handle, kDbHandleKind); }
void CloseRSHandle(void*& handle) { CloseHandleOfKind(handle, kRecordSetKind); }
void CloseCRHandle(void*& handle) { CloseHandleOfKind(handle, kCursorKind); }

}  // extern "C"
