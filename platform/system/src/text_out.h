// Internal: the ways the system calls hand text back to a caller's buffer.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace tarvex::detail {

// The whole text plus NUL when it fits and its length is returned; otherwise nothing is copied
// and the size needed (with NUL) is returned.
inline DWORD copy_out_or_size(std::string_view text, DWORD size, LPSTR buffer) {
    if (buffer == nullptr || size < text.size() + 1) return static_cast<DWORD>(text.size() + 1);
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

// At most size - 1 characters plus NUL; returns the characters copied. `truncated` tells
// whether the text was cut.
inline DWORD copy_truncated(std::string_view text, DWORD size, LPSTR buffer,
                            bool* truncated = nullptr) {
    if (truncated) *truncated = false;
    if (buffer == nullptr || size == 0) {
        if (truncated) *truncated = !text.empty();
        return 0;
    }
    size_t n = text.size();
    if (n > size - 1) {
        n = size - 1;
        if (truncated) *truncated = true;
    }
    if (n > 0) std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Names one after another, each ended by NUL, the list ended by a second NUL. When the list
// does not fit it is cut to size - 2 characters, ended by two NULs, and size - 2 returns.
// Otherwise the result counts every character except the final NUL.
inline DWORD copy_list(const std::vector<std::string>& items, DWORD size, LPSTR buffer) {
    if (buffer == nullptr || size == 0) return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    std::string packed;
    for (const auto& item : items) {
        packed += item;
        packed.push_back('\0');
    }
    if (packed.size() + 1 <= size) {
        if (!packed.empty()) std::memcpy(buffer, packed.data(), packed.size());
        buffer[packed.size()] = '\0';
        if (packed.empty()) buffer[1] = '\0';
        return static_cast<DWORD>(packed.size());
    }
    std::memcpy(buffer, packed.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

}  // namespace tarvex::detail
