// Reading one Datalane request off a connection: the 12-byte head, the fixed body of the
// command and every trailing block the command carries, each length checked before it is used.
// The parser knows the framing only; what the fields mean is the services' business.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace standins {

// Services and their reply kinds (1 << service).
enum Service : int32_t { kDatabase = 1, kQueue = 2, kTree = 3, kSystem = 4 };

// Largest counted block the server accepts in one request (a value list, a queue message, a
// property record); a sub-tree image for import may be larger.
constexpr uint32_t kMaxBlock = 64u << 20;
constexpr uint32_t kMaxImage = 256u << 20;

struct Request {
    int32_t service = 0;
    int32_t command = 0;
    std::string body;                // the fixed body, its length word included (may be empty)
    std::vector<std::string> parts;  // trailing blocks in wire order: fixed blocks whole, counted
                                     // blocks without their count word
    uint8_t operation() const {      // byte 4 of the body (table, key, ini operations; queue block)
        return body.size() > 4 ? static_cast<uint8_t>(body[4]) : 0;
    }
};

// Where request bytes come from: a socket in the server, a buffer in the fuzz target.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads exactly n bytes; false on end of input or failure.
    virtual bool ReadExact(void* buffer, size_t n) = 0;
};

// Request bytes held in memory (tests, the fuzz target).
class MemorySource : public ByteSource {
public:
    MemorySource(const void* data, size_t size)
        : data_(static_cast<const char*>(data)), size_(size) {}
    bool ReadExact(void* buffer, size_t n) override {
        if (size_ - pos_ < n) {
            pos_ = size_;
            return false;
        }
        std::copy(data_ + pos_, data_ + pos_ + n, static_cast<char*>(buffer));
        pos_ += n;
        return true;
    }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

enum class ParseStatus {
    kOk,
    kEnd,        // the input ended cleanly before a new request began
    kTruncated,  // the input ended inside a request
    kMalformed,  // a length word or a fixed block's own length is wrong
    kUnknown,    // a service, command or operation the protocol does not have
};

// Reads one whole request. On kMalformed and kUnknown `why` says what was wrong; the head's
// service and command are filled as far as they were read, so an answer can still be sent.
ParseStatus ReadRequest(ByteSource& source, Request& request, std::string* why);

}  // namespace standins
