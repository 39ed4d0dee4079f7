// Little-endian helpers for the Datalane wire: fixed request blocks are built field by field
// into zeroed byte arrays, and reply data is read through a bounded reader that never steps
// outside the bytes that were received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace datalane {

inline void PutU8(std::uint8_t* at, std::uint8_t v) { at[0] = v; }

inline void PutU32(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
    at[2] = static_cast<std::uint8_t>(v >> 16);
    at[3] = static_cast<std::uint8_t>(v >> 24);
}

inline void PutI32(std::uint8_t* at, std::int32_t v) { PutU32(at, static_cast<std::uint32_t>(v)); }

inline void PutI64(std::uint8_t* at, std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    PutU32(at, static_cast<std::uint32_t>(u));
    PutU32(at + 4, static_cast<std::uint32_t>(u >> 32));
}

inline std::uint32_t GetU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

inline std::int32_t GetI32(const std::uint8_t* at) { return static_cast<std::int32_t>(GetU32(at)); }

inline std::int64_t GetI64(const std::uint8_t* at) {
    const std::uint64_t lo = GetU32(at);
    const std::uint64_t hi = GetU32(at + 4);
    return static_cast<std::int64_t>(lo | (hi << 32));
}

// A fixed-size request block: every byte starts at zero, so padding and the room behind a
// text's terminator go out as zero without further work.
class Block {
public:
    explicit Block(std::size_t size) : bytes_(size, 0) {}

    void I32(std::size_t offset, std::int32_t v) { PutI32(&bytes_[offset], v); }
    void U32(std::size_t offset, std::uint32_t v) { PutU32(&bytes_[offset], v); }
    void I64(std::size_t offset, std::int64_t v) { PutI64(&bytes_[offset], v); }
    void U8(std::size_t offset, std::uint8_t v) { bytes_[offset] = v; }
    // Copies a text into a field of `field` bytes; callers have checked that the text and its
    // terminator fit, the copy is bounded all the same.
    void Text(std::size_t offset, std::size_t field, std::string_view text) {
        const std::size_t n = text.size() < field ? text.size() : field - 1;
        if (n > 0) std::memcpy(&bytes_[offset], text.data(), n);
    }

    const char* data() const { return reinterpret_cast<const char*>(bytes_.data()); }
    int size() const { return static_cast<int>(bytes_.size()); }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// The request head {12, service, command} and the reply head {12, kind, status}.
inline Block RequestHead(std::int32_t service, std::int32_t command) {
    Block head(12);
    head.I32(0, 12);
    head.I32(4, service);
    head.I32(8, command);
    return head;
}

// Length of a NUL-terminated text that must end inside [at, at + room); -1 when it does not.
inline std::ptrdiff_t BoundedTextLength(const std::uint8_t* at, std::size_t room) {
    const void* nul = room == 0 ? nullptr : std::memchr(at, 0, room);
    if (nul == nullptr) return -1;
    return static_cast<const std::uint8_t*>(nul) - at;
}

// The two passes of a list or record writer: with no buffer only the size is given back;
// otherwise the buffer, `size` bytes long, must hold `total` and `fill()` writes it. False when
// the total does not fit an int32, the buffer is short or the fill fails.
template <typename Fill>
bool WriteSized(std::int64_t total, std::uint8_t* buffer, int& size, Fill fill) {
    if (total > INT32_MAX) return false;
    if (buffer == nullptr) {
        size = static_cast<int>(total);
        return true;
    }
    if (size < total) return false;
    return fill();
}

// Walks `count` items that each stand behind an int32 size, starting at `at` and never past
// `length`: `read(item, size)` takes each one. False as soon as a size word or an item leaves
// the bytes, or `read` refuses an item.
template <typename Read>
bool ReadSizedItems(const std::uint8_t* buffer, std::int64_t length, std::int64_t at,
                    std::int32_t count, Read read) {
    for (std::int32_t i = 0; i < count; ++i) {
        if (at + 4 > length) return false;
        const std::int64_t n = GetI32(buffer + at);
        at += 4;
        if (n < 0 || at + n > length) return false;
        if (!read(buffer + at, n)) return false;
        at += n;
    }
    return true;
}

}  // namespace datalane
