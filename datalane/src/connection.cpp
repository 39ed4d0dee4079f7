// Connection, request frame and handle close calls.
#include "connection.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "datalane/datalane.h"
#include "foundation/files/file_mapping.h"
#include "foundation/net/tcp_socket.h"
#include "parsers.h"
#include "silence_watch.h"
#include "wire.h"

namespace datalane {
namespace {

// What the stream's reads give when a wait ran out.
constexpr int kTimedOut = -4;

// The socket layer is started when the library is loaded and stopped when it is unloaded.
vorn::Init_Wsa g_socketLibrary;

// Read when a connection is made. A DatalaneConnection keeps the port it was opened with, so a
// later SetServerPort does not move it.
std::uint16_t g_port = 8123;
int g_timeout = 20;
// The calling thread's own time-out, when it set one.
thread_local bool t_hasThreadTimeout = false;
// Counts only while the flag above is set. The flag is separate because every int, negative ones
// included, is a usable time-out.
thread_local int t_threadTimeout = 0;
// Largest reply length or inner length the client accepts from a server before it allocates
// anything or creates a file of that size.
std::uint32_t g_maxReplyLength = 256u * 1024u * 1024u;

// Deletes a handle object of one of the given kinds; a close never throws.
void CloseHandleOfKind(void*& handle, std::int32_t kind) {
    // An object of another kind is not deleted, but the caller's variable is reset all the same,
    // so a second close of that variable does nothing.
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
        // A constructor that throws becomes null. A non-null stream may still be unconnected, so
        // callers test both.
        return std::make_unique<vorn::TcpSocket>(host, port);
    } catch (...) {
        return nullptr;
    }
}

// Empty pieces are skipped and the first failed send ends the loop. The caller still has to flush.
bool SendPieces(Link& link, const Piece* pieces, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (pieces[i].size <= 0) continue;
        if (!link.Send(pieces[i].data, pieces[i].size)) return false;
    }
    return true;
}

}  // namespace

std::uint16_t PortSetting() { return g_port; }
// The thread's own value wins: with SetTimeout(20) and SetThreadTimeout(300), this thread waits up
// to 300 seconds and the others 20.
int TimeoutSetting() { return t_hasThreadTimeout ? t_threadTimeout : g_timeout; }
std::uint32_t MaxReplyLengthSetting() { return g_maxReplyLength; }

DatalaneConnection::DatalaneConnection(std::int32_t kind) : HandleBase(kind) {}

DatalaneConnection::~DatalaneConnection() = default;

int DatalaneConnection::Open(const char* host, std::uint16_t port) {
    // The name must leave room for its terminating zero, so one exactly as long as host_ is
    // refused.
    if (host == nullptr || port == 0 || std::strlen(host) >= sizeof(host_)) return -1;
    std::memset(host_, 0, sizeof(host_));
    std::memcpy(host_, host, std::strlen(host));
    port_ = port;
    stream_.reset();
    return Connect();
}

// Returns 1 when connected, -1 without an address, -2 when no socket object could be made and -3
// when the server was not reached. It uses the stored host and port, so Open must have set them.
int DatalaneConnection::Connect() {
    // Bytes left over from the previous connection would otherwise be taken for the start of the
    // next reply.
    readAheadPos_ = readAheadEnd_ = 0;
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

// Negative `seconds` means no limit and skips the silence check on both sides. Only a wait that
// ran out marks the server as silent; other failures do not.
int DatalaneConnection::ReceiveWaiting(char* buffer, int n, int seconds) {
    // A server found silent under a watch is not waited for again.
    const std::string host = host_;
    if (seconds >= 0 && IsKnownSilent(host, port_)) return kTimedOut;
    const int got = stream_->RecvAll(buffer, n, seconds);
    if (got == kTimedOut && seconds >= 0) NoteSilent(host, port_);
    return got;
}

// Small reads are served from a read-ahead buffer. For a 12-byte head with 40 bytes arrived, first
// is 1 and more is 39, so readAheadEnd_ becomes 40; 12 are copied and 28 stay for the next call.
// `seconds` limits each wait, not the whole call.
int DatalaneConnection::Receive(char* buffer, int n, int seconds) {
    if (!stream_) return 0;
    int got = 0;
    while (got < n) {
        // Buffered bytes came off the socket earlier, so they must be used up before anything new
        // is read.
        if (readAheadPos_ < readAheadEnd_) {
            const int take = std::min(n - got, readAheadEnd_ - readAheadPos_);
            std::memcpy(buffer + got, readAhead_.get() + readAheadPos_, static_cast<size_t>(take));
            readAheadPos_ += take;
            got += take;
            continue;
        }
        const int rest = n - got;
        if (rest >= kReadAheadBytes) {
            // Large bodies go straight into the caller's memory.
            const int r = ReceiveWaiting(buffer + got, rest, seconds);
            // A short or failed read returns r alone, without the bytes copied before it. That
            // suffices for the bool form, which only asks whether the result equals n.
            return r == rest ? n : r;
        }
        // One byte within the time-out, then whatever else has come, without waiting.
        if (!readAhead_) readAhead_ = std::make_unique<char[]>(kReadAheadBytes);
        const int first = ReceiveWaiting(readAhead_.get(), 1, seconds);
        if (first != 1) return first;
        // Nothing more to read, or an error here, still leaves the one byte already received; a
        // lasting error shows up at the next wait.
        const int more = stream_->RecvSome(readAhead_.get() + 1, kReadAheadBytes - 1);
        readAheadPos_ = 0;
        readAheadEnd_ = 1 + (more > 0 ? more : 0);
    }
    return n;
}

bool DatalaneConnection::Send(const void* data, int n) {
    return Send(static_cast<const char*>(data), n, TimeoutSetting()) == n;
}

// The stream test is needed: the int form returns 0 without a stream, which would pass as success
// here.
bool DatalaneConnection::Flush() { return stream_ && Flush(TimeoutSetting()) >= 0; }

bool DatalaneConnection::Receive(void* buffer, int n, int seconds) {
    // An empty body succeeds without touching the socket or the pointer, which may be null for an
    // empty vector.
    if (n == 0) return true;
    return Receive(static_cast<char*>(buffer), n, seconds) == n;
}

OneShot::OneShot() = default;

OneShot::~OneShot() = default;

// The stream is stored only once it is connected. Send, Flush and Receive use it unchecked, so
// they may be called only after this returned true.
bool OneShot::Connect(const std::string& server) {
    auto stream = NewStream(server.c_str(), PortSetting());
    if (!stream || !stream->IsConnected()) return false;
    host_ = server;
    port_ = PortSetting();
    stream->SetNoDelay();
    stream->SetLinger(true, 0);
    stream_ = std::move(stream);
    return true;
}

bool OneShot::Send(const void* data, int n) {
    return stream_->Write(static_cast<const char*>(data), n, TimeoutSetting()) == n;
}

bool OneShot::Flush() { return stream_->Flush(TimeoutSetting()) >= 0; }

bool OneShot::Receive(void* buffer, int n, int seconds) {
    if (n == 0) return true;
    // Follows the same silence rule as DatalaneConnection, so both kinds of link share what is
    // known about a server.
    if (seconds >= 0 && IsKnownSilent(host_, port_)) return false;
    const int got = stream_->Read(static_cast<char*>(buffer), n, seconds);
    if (got == kTimedOut && seconds >= 0) NoteSilent(host_, port_);
    return got == n;
}

int SendRequest(Link& link, std::initializer_list<Piece> pieces) {
    if (!SendPieces(link, pieces.begin(), pieces.size()) || !link.Flush()) return kTransport;
    return kOk;
}

// The result tells whether the exchange worked; the server's own verdict goes into *status, which
// is not written on failure. A caller has to look at both.
int Exchange(Link& link, int service, int command, const Piece* pieces, std::size_t count,
             int seconds, std::int32_t* status) {
    Block head = RequestHead(service, command);
    const Piece headPiece = head;
    if (!SendPieces(link, &headPiece, 1) || !SendPieces(link, pieces, count) || !link.Flush())
        return kTransport;
    return ReceiveReplyHead(link, service, seconds, status);
}

int CallServer(OneShot& link, const std::string& server, int service, int command,
               std::initializer_list<Piece> pieces, int seconds, std::int32_t* status) {
    if (!link.Connect(server)) return kNoConnection;
    return Exchange(link, service, command, pieces, seconds, status);
}

int ServerNameList(const std::string& server, int service, int command,
                   std::list<std::string>& names) {
    OneShot link;
    std::int32_t status = 0;
    int rc = CallServer(link, server, service, command, {}, TimeoutSetting(), &status);
    std::vector<std::uint8_t> data;
    // Passes on the first failure of the call, the status or the data, so one check is enough. A
    // block under 8 bytes gives the same code as a list that cannot be read.
    rc = DataAfterHead(rc, status, link, TimeoutSetting(), data, 8, kCaught);
    if (rc != kOk) return rc;
    if (!ReadNameList(data.data(), static_cast<int>(data.size()), names)) return kCaught;
    return kOk;
}

int ReceiveReplyHead(Link& link, int service, int seconds, std::int32_t* status) {
    std::uint8_t head[12];
    if (!link.Receive(head, 12, seconds)) return kTransport;
    // The head is three 32-bit words: its own length, 12, then the reply kind belonging to the
    // service, then the status.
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

// `lengthWait` covers just the wait for the length word, which may be unlimited; once the length
// is there, the body follows under the normal time-out.
int ReceiveReplyData(Link& link, int lengthWait, std::vector<std::uint8_t>& data,
                     std::int32_t minimum, int tooShortCode) {
    std::int32_t length = 0;
    if (!ReceiveI32(link, lengthWait, &length)) return kTransport;
    // Checked before any memory is taken. With the default limit of 268435456, a length of
    // 268435457 is refused.
    if (length < 0 || static_cast<std::uint32_t>(length) > MaxReplyLengthSetting())
        return kBadReply;
    if (length < minimum) return tooShortCode;
    try {
        data.assign(static_cast<std::size_t>(length), 0);
    } catch (...) {
        return kNoBuffer;
    }
    if (!link.Receive(data.data(), length, TimeoutSetting())) return kTransport;
    return kOk;
}

int DataAfterHead(int exchanged, std::int32_t status, Link& link, int lengthWait,
                  std::vector<std::uint8_t>& data, std::int32_t minimum, int tooShortCode) {
    if (exchanged != kOk) return exchanged;
    // For any status but success no data block is read, and the status itself becomes the result.
    if (status != kOk) return status;
    return ReceiveReplyData(link, lengthWait, data, minimum, tooShortCode);
}

bool ReceiveInto(Link& link, void* at, std::uint32_t n) {
    return link.Receive(at, static_cast<int>(n), TimeoutSetting());
}

int ReceiveFile(Link& link, const std::string& path, int notCreated, int notMapped) {
    std::int32_t length = 0;
    if (!ReceiveI32(link, TimeoutSetting(), &length)) return kTransport;
    if (length == 0) return kCaught;
    // The file takes the length the server names; never one beyond the reply limit.
    const auto size = static_cast<std::uint32_t>(length);
    // This also catches negative lengths: -1 becomes 4294967295, above any limit SetMaxReplyLength
    // can store.
    if (size > MaxReplyLengthSetting()) return kBadReply;
    vorn::FileMapping mapping(path, "");
    if (!mapping.Create(size, 0, 0x048)) return notCreated;
    void* view = mapping.MapView(0x04);
    if (view == nullptr) return notMapped;
    // The body goes straight into the mapped file without a buffer of its own. The outcome is kept
    // aside so that the view is unmapped and the file closed on failure too.
    const bool complete = ReceiveInto(link, view, size);
    mapping.UnmapView(view);
    mapping.Close();
    return complete ? kOk : kTransport;
}

int OpenExchange(DatalaneConnection& connection, const std::string& server, int service,
                 int command, const Block& body, std::int32_t* status) {
    // Open gives 1 or a negative code; all its failures are reported as one, no connection. The
    // connection object stays with the caller.
    if (connection.Open(server.c_str(), PortSetting()) < 1) return kNoConnection;
    return Exchange(connection, service, command, {body}, TimeoutSetting(), status);
}

}  // namespace datalane

using namespace datalane;

extern "C" {

void SetServerPort(unsigned short port) { g_port = port; }
unsigned short GetServerPort() { return g_port; }
void SetTimeout(int seconds) { g_timeout = seconds; }
int GetTimeout() { return g_timeout; }
void SetThreadTimeout(int seconds) {
    t_threadTimeout = seconds;
    t_hasThreadTimeout = true;
}
// The number stays behind unused; clearing the flag is what brings the process-wide value back.
void ClearThreadTimeout() { t_hasThreadTimeout = false; }

// Takes effect from the next reply on; 3000000000, for example, is stored as 2147483647.
void SetMaxReplyLength(unsigned int bytes) {
    // The reads under a reply are counted in int; keep the limit inside that range.
    g_maxReplyLength =
        bytes > static_cast<unsigned>(INT_MAX) ? static_cast<unsigned>(INT_MAX) : bytes;
}
unsigned int GetMaxReplyLength() { return g_maxReplyLength; }

void CloseZQHandle(void*& handle) { CloseHandleOfKind(handle, kQueueHandleKind); }
void CloseCTHandle(void*& handle) { CloseHandleOfKind(handle, kKeyHandleKind); }
void CloseDBHandle(void*& handle) { CloseHandleOfKind(handle, kDbHandleKind); }
void CloseRSHandle(void*& handle) { CloseHandleOfKind(handle, kRecordSetKind); }
void CloseCRHandle(void*& handle) { CloseHandleOfKind(handle, kCursorKind); }

}  // extern "C"
