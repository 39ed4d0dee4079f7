// Little-endian field helpers and the fixed block sizes of the HqU protocol.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace standins::hqu {

constexpr int32_t kRequestHeadSize = 64;
constexpr int32_t kReplyHeadSize = 12;
constexpr int32_t kTextReplySize = 60;
constexpr int32_t kNameFieldOffset = 8;
constexpr int32_t kNameFieldWidth = 52;
constexpr size_t kMaxName = 49;            // characters of a server name
constexpr size_t kMaxLabel = 99;           // characters of a task-server label
constexpr int32_t kMaxRequestText = 4096;  // a request body text, NUL included

constexpr int32_t kRegTSInfoSize = 240;
constexpr int32_t kRegTSInfoExSize = 336;
constexpr int32_t kRegDSInfoSize = 68;
constexpr int32_t kRegDSInfoExSize = 168;
constexpr int32_t kRegTSReplySize = 212;
constexpr int32_t kRegTSReplyExSize = 312;
constexpr int32_t kRegDSReplyExSize = 160;
constexpr int32_t kTSInfoSize = 272;
constexpr int32_t kDBSInfoSize = 80;
constexpr int32_t kOverallSize = 128;

inline uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }
inline uint64_t GetU64(const uint8_t* p) {
    return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32;
}
inline double GetF64(const uint8_t* p) {
    uint64_t bits = GetU64(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}
inline void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutI32(uint8_t* p, int32_t v) { PutU32(p, static_cast<uint32_t>(v)); }
inline void PutU64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutF64(uint8_t* p, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    PutU64(p, bits);
}

// A fixed-width text field: up to its first NUL, never past the field.
inline std::string GetText(const uint8_t* p, size_t width) {
    size_t n = 0;
    while (n < width && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}
// Copies at most width-1 bytes so the field always ends with a NUL (the block is zeroed first).
inline void PutText(uint8_t* p, size_t width, std::string_view text) {
    size_t n = text.size() < width ? text.size() : width - 1;
    std::memcpy(p, text.data(), n);
}

// A growing reply buffer written field by field.
class ReplyWriter {
public:
    void I32(int32_t v) {
        uint8_t b[4];
        PutI32(b, v);
        bytes_.insert(bytes_.end(), b, b + 4);
    }
    void Bytes(const void* data, size_t n) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
    }
    void TextWithNul(std::string_view text) {
        Bytes(text.data(), text.size());
        bytes_.push_back(0);
    }
    void Head(int32_t word, int32_t status) {
        I32(kReplyHeadSize);
        I32(word);
        I32(status);
    }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace standins::hqu
