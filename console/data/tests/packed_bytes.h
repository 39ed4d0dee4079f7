// Packed values written out by hand, so tests state the wire bytes they expect or send.
#pragma once

#include <cstdint>
#include <string>

inline std::string PackedText(const std::string& t) {
    std::string v(1, '\x01');
    v += t;
    v.push_back('\0');
    return v;
}
inline std::string PackedInt(std::int32_t n) {
    std::string v(1, '\x03');
    v.append(reinterpret_cast<const char*>(&n), 4);
    return v;
}
