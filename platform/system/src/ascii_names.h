// Internal: names (profile sections and keys, registry keys and values, program names) compared
// as the system compares them, ignoring the case of ASCII letters only.
#pragma once

#include <string_view>

namespace tarvex::detail {

// The lower case of an ASCII capital; every other byte (UTF-8 included) as it is.
inline char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a and b are the same name when ASCII capitals count as their lower case.
inline bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

}  // namespace tarvex::detail
