// Little-endian writing and bounded reading of the packed buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace taskpack {

// Counts bytes without storing them: the first of the two packing passes.
class ByteCounter {
public:
    void Bytes(const void*, size_t n) { size_ += n; }
    size_t size() const { return size_; }

private:
    size_t size_ = 0;
};

// Writes into a buffer that the counting pass sized exactly.
class ByteWriter {
public:
    explicit ByteWriter(char* buffer) : out_(buffer) {}
    void Bytes(const void* data, size_t n) {
        if (n > 0) std::memcpy(out_ + size_, data, n);
        size_ += n;
    }
    size_t size() const { return size_; }

private:
    char* out_;
    size_t size_ = 0;
};

template <typename Sink>
void PutU8(Sink& sink, uint8_t v) {
    sink.Bytes(&v, 1);
}

template <typename Sink>
void PutI32(Sink& sink, int32_t v) {
    uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    sink.Bytes(b, 4);
}

template <typename Sink>
void PutU16(Sink& sink, uint16_t v) {
    uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    sink.Bytes(b, 2);
}

template <typename Sink>
void PutI64(Sink& sink, int64_t v) {
    uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
    sink.Bytes(b, 8);
}

template <typename Sink>
void PutText(Sink& sink, const char* text) {
    if (text == nullptr) text = "";
    sink.Bytes(text, std::strlen(text) + 1);
}

template <typename Sink>
void PutText(Sink& sink, const std::string& text) {
    // Up to the first NUL, as a C text would be written.
    sink.Bytes(text.c_str(), std::strlen(text.c_str()) + 1);
}

// Reads fields from a buffer; every read is checked against the end, and a failed read leaves
// the reader failed for good.
class ByteReader {
public:
    ByteReader(const char* data, size_t length) : data_(data), length_(length) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return length_ - position_; }

    bool U8(uint8_t* v) {
        if (!Need(1)) return false;
        *v = static_cast<uint8_t>(data_[position_++]);
        return true;
    }
    bool Flag(bool* v) {
        uint8_t b = 0;
        if (!U8(&b)) return false;
        *v = b == 1;
        return true;
    }
    bool U16(uint16_t* v) {
        if (!Need(2)) return false;
        *v = static_cast<uint16_t>(Byte(0) | (Byte(1) << 8));
        position_ += 2;
        return true;
    }
    bool I32(int32_t* v) {
        if (!Need(4)) return false;
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(Byte(i)) << (8 * i);
        *v = static_cast<int32_t>(u);
        position_ += 4;
        return true;
    }
    bool I64(int64_t* v) {
        if (!Need(8)) return false;
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(Byte(i)) << (8 * i);
        *v = static_cast<int64_t>(u);
        position_ += 8;
        return true;
    }
    bool Raw(void* out, size_t n) {
        if (!Need(n)) return false;
        if (n > 0) std::memcpy(out, data_ + position_, n);
        position_ += n;
        return true;
    }
    // A pointer to the next n bytes, which the caller copies.
    const char* Take(size_t n) {
        if (!Need(n)) return nullptr;
        const char* p = data_ + position_;
        position_ += n;
        return p;
    }
    // A text up to its NUL, which must lie before the end.
    bool Text(std::string* out) {
        if (!ok_) return false;
        const void* nul = std::memchr(data_ + position_, '\0', length_ - position_);
        if (nul == nullptr) return Fail();
        size_t n = static_cast<const char*>(nul) - (data_ + position_);
        out->assign(data_ + position_, n);
        position_ += n + 1;
        return true;
    }

private:
    uint32_t Byte(int i) const { return static_cast<uint8_t>(data_[position_ + i]); }
    bool Need(size_t n) {
        if (!ok_ || n > length_ - position_) return Fail();
        return true;
    }
    bool Fail() {
        ok_ = false;
        return false;
    }

    const char* data_;
    size_t length_;
    size_t position_ = 0;
    bool ok_ = true;
};

// A malloc'ed copy of a text, as the raw text members own them.
inline char* DuplicateText(const char* text) {
    if (text == nullptr) return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy != nullptr) std::memcpy(copy, text, n);
    return copy;
}

}  // namespace taskpack
