// Little-endian fields at fixed offsets of the HqU's request and reply blocks.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace hubclient {

inline void PutI32(char* block, size_t offset, int32_t v) {
    for (int i = 0; i < 4; ++i)
        block[offset + i] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
}

inline int32_t GetI32(const char* block, size_t offset) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(block[offset + i])) << (8 * i);
    return static_cast<int32_t>(v);
}

inline int64_t GetI64(const char* block, size_t offset) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= static_cast<uint64_t>(static_cast<uint8_t>(block[offset + i])) << (8 * i);
    return static_cast<int64_t>(v);
}

inline void PutF64(char* block, size_t offset, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) block[offset + i] = static_cast<char>(bits >> (8 * i));
}

inline double GetF64(const char* block, size_t offset) {
    uint64_t bits = static_cast<uint64_t>(GetI64(block, offset));
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

// A text field: up to its first NUL, never beyond the field's width.
inline std::string GetText(const char* block, size_t offset, size_t width) {
    const char* start = block + offset;
    const void* nul = std::memchr(start, '\0', width);
    return std::string(start, nul ? static_cast<const char*>(nul) - start : width);
}

// Copies a text into a zeroed field; false when it does not fit with its NUL.
inline bool PutText(char* block, size_t offset, size_t width, const std::string& text) {
    if (text.size() >= width) return false;
    std::memcpy(block + offset, text.data(), text.size());
    return true;
}

}  // namespace hubclient
