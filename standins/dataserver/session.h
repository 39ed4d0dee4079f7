// What a connection remembers between its requests, and the pieces every service shares.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "request.h"
#include "wire.h"

namespace standins {

class Database;
class KeyCursor;

// Per connection: what the open calls opened. Later requests name none of it again.
struct Session {
    int fd = -1;                         // the connection's socket (to notice a vanished peer)
    std::string queue;                   // queue opened by OpenMQ; empty = none
    std::shared_ptr<Database> database;  // database opened by OpenDB
    std::shared_ptr<KeyCursor> key;      // key opened by OpenKey
    Session();
    ~Session();
    // True when the peer has closed or reset the connection (checked during long waits).
    bool PeerGone() const;
};

// The reply head {12, 1 << service, status}.
inline std::string ReplyHead(int32_t service, int32_t status) {
    std::string out;
    wire::PutI32(out, 12);
    wire::PutI32(out, 1 << service);
    wire::PutI32(out, status);
    return out;
}

// A counted block: int32 length then the bytes.
inline void PutCounted(std::string& out, std::string_view bytes) {
    wire::PutI32(out, static_cast<int32_t>(bytes.size()));
    out.append(bytes.data(), bytes.size());
}

// Seconds since 1970-01-01 UTC now.
int64_t NowSeconds();

}  // namespace standins
