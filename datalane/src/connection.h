// The frame shared by every Datalane service: library settings, the connection behind each
// handle, the one-shot connection of server-level calls, the handle objects and the helpers
// that send a request and read a reply head and reply data.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "foundation/net/tcp_socket.h"
#include "wire.h"

namespace datalane {

// Services and the reply kind that answers each (1 << service).
constexpr int kServiceDatabase = 1;
constexpr int kServiceQueue = 2;
constexpr int kServiceKeys = 3;
constexpr int kServiceSystem = 4;
constexpr int ReplyKind(int service) { return 1 << service; }

// Result codes shared by all services.
constexpr int kOk = 1;
constexpr int kBadArgument = 102;
constexpr int kNoConnection = 105;
constexpr int kNoHandleMemory = 106;
constexpr int kTransport = 107;
constexpr int kBadReply = 108;
constexpr int kNoHandle = 109;
constexpr int kNoBuffer = 110;
constexpr int kNotSerialisable = 111;
constexpr int kCaught = 1000;

// A wait without limit: the stream treats a negative number of seconds that way.
constexpr int kNoLimit = -1;

// Settings read afresh at every use.
std::uint16_t PortSetting();
int TimeoutSetting();
std::uint32_t MaxReplyLengthSetting();

// Every object a caller holds as a handle starts from this base, so that a handle can be
// checked for its kind before it is used. Record sets and cursors carry the kind words 56 and
// 64; the connection handles have kinds of their own.
enum HandleKind : std::int32_t {
    kQueueHandleKind = 0x4D51,  // "QM"
    kKeyHandleKind = 0x5443,    // "CT"
    kDbHandleKind = 0x4244,     // "DB"
    kRecordSetKind = 56,
    kCursorKind = 64,
};

struct HandleBase {
    explicit HandleBase(std::int32_t k) : kind(k) {}
    virtual ~HandleBase() = default;
    std::int32_t kind;
};

inline bool IsNoHandle(void* handle) {
    return handle == nullptr || handle == reinterpret_cast<void*>(~std::uintptr_t{0});
}
inline bool IsMinusOne(void* handle) {
    return handle == reinterpret_cast<void*>(~std::uintptr_t{0});
}
inline void* NoHandle() { return reinterpret_cast<void*>(~std::uintptr_t{0}); }
inline void* ToHandle(HandleBase* object) { return static_cast<void*>(object); }

// The handle object of the given kind behind a caller's variable, or null.
template <typename T>
T* HandleAs(void* handle, std::int32_t kind) {
    if (IsNoHandle(handle)) return nullptr;
    auto* base = static_cast<HandleBase*>(handle);
    if (base->kind != kind) return nullptr;
    return static_cast<T*>(base);
}

// The code of an argument rule: 102 when it is broken.
inline int BadArgumentIf(bool broken) { return broken ? kBadArgument : kOk; }

// The order of checks of a call on a handle: -1 first, then the arguments (`checkArguments()`
// gives 1 when they are good, otherwise the code to give back), then a handle that is not of
// the kind.
template <typename T, typename CheckArguments>
int CheckCall(void* handle, std::int32_t kind, CheckArguments checkArguments, T** used) {
    if (IsMinusOne(handle)) return kNoHandle;
    const int argumentCode = checkArguments();
    if (argumentCode != kOk) return argumentCode;
    *used = HandleAs<T>(handle, kind);
    return *used == nullptr ? kNoHandle : kOk;
}

// Where a request goes and its reply comes from: a handle's connection (exact direct reads,
// never read-ahead) or the one-shot stream of a server-level call (buffered reads).
class Link {
public:
    virtual ~Link() = default;
    // Buffered write of n bytes; true when all were taken.
    virtual bool Send(const void* data, int n) = 0;
    // Sends what was buffered; true on success.
    virtual bool Flush() = 0;
    // Receives exactly n bytes waiting at most `seconds` per wait (kNoLimit: no limit).
    virtual bool Receive(void* buffer, int n, int seconds) = 0;
};

class DatalaneConnection : public HandleBase, public Link {
public:
    explicit DatalaneConnection(std::int32_t kind);
    ~DatalaneConnection() override;

    // -1 bad host or port, -2 no stream, -3 not connected, 1 connected.
    int Open(const char* host, std::uint16_t port);
    int Connect();
    int Send(const char* data, int n, int seconds);
    int Flush(int seconds);
    int Receive(char* buffer, int n, int seconds);

    bool Send(const void* data, int n) override;
    bool Flush() override;
    bool Receive(void* buffer, int n, int seconds) override;

private:
    // Exactly n bytes straight from the socket within the time-out; a server found silent
    // under a watch is not waited for again.
    int ReceiveWaiting(char* buffer, int n, int seconds);

    // Reply bytes are read ahead into a buffer of this size: a reply's head and a small body
    // come in one receive instead of one wait and one receive per field.
    static constexpr int kReadAheadBytes = 16 * 1024;

    std::unique_ptr<vorn::TcpSocket> stream_;
    char host_[50] = {};
    std::uint16_t port_ = 0;
    // Received and not yet read (emptied with every new stream).
    std::unique_ptr<char[]> readAhead_;
    int readAheadPos_ = 0;
    int readAheadEnd_ = 0;
};

// The one-shot connection of a server-level call; it is closed (reset) when destroyed.
class OneShot : public Link {
public:
    OneShot();
    ~OneShot() override;
    // Connects to the server with the port setting; false when it cannot. No-delay and linger 0
    // are set; the stream stays blocking.
    bool Connect(const std::string& server);
    bool Send(const void* data, int n) override;
    bool Flush() override;
    bool Receive(void* buffer, int n, int seconds) override;

private:
    std::unique_ptr<vorn::TcpSocket> stream_;
    std::string host_;
    std::uint16_t port_ = 0;
};

// A run of request bytes; one of no bytes is passed over.
struct Piece {
    Piece() = default;
    Piece(const void* d, int n) : data(d), size(n) {}
    Piece(const Block& block) : data(block.data()), size(block.size()) {}  // NOLINT: implicit
    const void* data = nullptr;
    int size = 0;
};

// Sends the pieces in order and flushes: 1, or 107 when a piece is not taken whole or the
// flush fails.
int SendRequest(Link& link, std::initializer_list<Piece> pieces);

// One request and its reply head: the request head {12, service, command}, the pieces, a flush,
// then the reply head read with the given wait. 1 with *status set, or 107/108.
int Exchange(Link& link, int service, int command, const Piece* pieces, std::size_t count,
             int seconds, std::int32_t* status);
inline int Exchange(Link& link, int service, int command, std::initializer_list<Piece> pieces,
                    int seconds, std::int32_t* status) {
    return Exchange(link, service, command, pieces.begin(), pieces.size(), seconds, status);
}

// A server-level call: connects the link (105 when it cannot), then Exchange.
int CallServer(OneShot& link, const std::string& server, int service, int command,
               std::initializer_list<Piece> pieces, int seconds, std::int32_t* status);

// The result of an exchange answered by its status alone.
inline int StatusOf(int exchanged, std::int32_t status) {
    return exchanged != kOk ? exchanged : status;
}

// Reads a reply head with the given wait. 1 with *status set; 107 when short; 108 when the
// first word is not 12 or the kind is not the service's.
int ReceiveReplyHead(Link& link, int service, int seconds, std::int32_t* status);

// Reads an int32 length with the given wait, then that many bytes with the time-out setting.
// 107 short read; 108 a negative length or one above the reply-length limit; `tooShortCode`
// for a length below `minimum` (nothing more is read); 110 no buffer.
int ReceiveReplyData(Link& link, int lengthWait, std::vector<std::uint8_t>& data,
                     std::int32_t minimum, int tooShortCode);

// The reply data behind a reply head: `exchanged` when the exchange failed, the status when it
// is not 1, otherwise ReceiveReplyData.
int DataAfterHead(int exchanged, std::int32_t status, Link& link, int lengthWait,
                  std::vector<std::uint8_t>& data, std::int32_t minimum, int tooShortCode);

// Reads an int32 with the given wait; false when short.
bool ReceiveI32(Link& link, int seconds, std::int32_t* value);

// Receives n bytes through a link straight into caller memory (mapped files).
bool ReceiveInto(Link& link, void* at, std::uint32_t n);

// Receives a file the server sends (a length word, then its bytes) into `path`: 1; 107 short;
// 1000 for a length of 0; 108 beyond the reply-length limit; `notCreated` or `notMapped` when
// the local file cannot be created or mapped.
int ReceiveFile(Link& link, const std::string& path, int notCreated, int notMapped);

// Opening course shared by OpenMQ, OpenKey and OpenDB once the object exists: connect, send
// head and body, read and check the reply head. Returns 1 and the status, or 105/107/108.
int OpenExchange(DatalaneConnection& connection, const std::string& server, int service,
                 int command, const Block& body, std::int32_t* status);

// OpenExchange, then on status 1 the caller's variable takes the object, unless `keep` is
// false (an action without a handle). The status otherwise, or 105/107/108.
template <typename T>
int OpenHandle(std::unique_ptr<T> object, const std::string& server, int service, int command,
               const Block& body, bool keep, void*& handle) {
    std::int32_t status = 0;
    const int rc = OpenExchange(*object, server, service, command, body, &status);
    if (rc != kOk) return rc;
    if (status != kOk) return status;
    if (keep) handle = ToHandle(object.release());
    return kOk;
}

}  // namespace datalane
