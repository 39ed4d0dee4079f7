// Request and reply bytes of the Datalane wire for tests that script a data server (the peer
// itself is tarvex_test::LoopbackPeer).
#pragma once

#include <cstdint>
#include <string>

namespace datalane_test {

// Little-endian byte builder for requests and replies.
class Bytes {
public:
    Bytes& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    Bytes& U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& I64(std::int64_t v) {
        const auto u = static_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) s_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& U8(std::uint8_t v) {
        s_.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& Zero(std::size_t n) {
        s_.append(n, '\0');
        return *this;
    }
    // A text in a fixed field of n bytes, zero-filled.
    Bytes& Field(const std::string& text, std::size_t n) {
        std::string f = text.substr(0, n);
        f.resize(n, '\0');
        s_ += f;
        return *this;
    }
    // A text and its terminator.
    Bytes& Cstr(const std::string& text) {
        s_ += text;
        s_.push_back('\0');
        return *this;
    }
    Bytes& Raw(const std::string& raw) {
        s_ += raw;
        return *this;
    }
    Bytes& Head(std::int32_t a, std::int32_t b, std::int32_t c) { return I32(a).I32(b).I32(c); }
    const std::string& str() const { return s_; }
    std::size_t size() const { return s_.size(); }
    operator const std::string&() const { return s_; }

private:
    std::string s_;
};

// Hex dump of bytes for readable failures.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
        out.push_back(' ');
    }
    return out;
}

}  // namespace datalane_test
