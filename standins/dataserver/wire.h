// Little-endian helpers for the Datalane wire: every field is read and written one by one,
// every read checked against the bytes that are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace standins::wire {

inline void PutU8(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }

inline void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutI32(std::string& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }

inline void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutI64(std::string& out, int64_t v) { PutU64(out, static_cast<uint64_t>(v)); }

// A text in a fixed-size field: the text, its NUL, zero up to the width. A text that does not
// fit with its NUL is cut.
inline void PutFixedText(std::string& out, std::string_view text, size_t width) {
    size_t n = text.size() < width ? text.size() : (width == 0 ? 0 : width - 1);
    out.append(text.data(), n);
    out.append(width - n, '\0');
}

inline void PutZeros(std::string& out, size_t n) { out.append(n, '\0'); }

// Overwrites an int32 at an offset of an already built buffer (lengths known only at the end).
inline void PatchI32(std::string& out, size_t offset, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

inline uint32_t GetU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }
inline uint64_t GetU64(const uint8_t* p) {
    return static_cast<uint64_t>(GetU32(p)) | static_cast<uint64_t>(GetU32(p + 4)) << 32;
}
inline int64_t GetI64(const uint8_t* p) { return static_cast<int64_t>(GetU64(p)); }

// A bounded view over received bytes. Every getter fails (returns false) instead of reading
// past the end; after a failure the position is unchanged.
class Reader {
public:
    Reader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit Reader(std::string_view bytes) : Reader(bytes.data(), bytes.size()) {}

    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    const uint8_t* here() const { return data_ + pos_; }

    bool U8(uint8_t& v) {
        if (remaining() < 1) return false;
        v = data_[pos_++];
        return true;
    }
    bool I32(int32_t& v) {
        if (remaining() < 4) return false;
        v = GetI32(data_ + pos_);
        pos_ += 4;
        return true;
    }
    bool U32(uint32_t& v) {
        if (remaining() < 4) return false;
        v = GetU32(data_ + pos_);
        pos_ += 4;
        return true;
    }
    bool I64(int64_t& v) {
        if (remaining() < 8) return false;
        v = GetI64(data_ + pos_);
        pos_ += 8;
        return true;
    }
    bool Skip(size_t n) {
        if (remaining() < n) return false;
        pos_ += n;
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (remaining() < n) return false;
        out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }
    // A NUL-terminated text whose NUL lies inside the remaining bytes.
    bool CString(std::string& out) {
        const void* nul = std::memchr(data_ + pos_, 0, remaining());
        if (nul == nullptr) return false;
        size_t n = static_cast<const uint8_t*>(nul) - (data_ + pos_);
        out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n + 1;
        return true;
    }
    // A fixed-size text field: the text up to its first NUL, or the whole field without one.
    bool FixedText(size_t width, std::string& out) {
        if (remaining() < width) return false;
        const void* nul = std::memchr(data_ + pos_, 0, width);
        size_t n =
            nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - (data_ + pos_)) : width;
        out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += width;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// A fixed-size text field at an offset of a block already known to be long enough.
inline std::string FieldText(std::string_view block, size_t offset, size_t width) {
    std::string out;
    if (offset + width > block.size()) return out;
    Reader r(block.data() + offset, width);
    r.FixedText(width, out);
    return out;
}

}  // namespace standins::wire
