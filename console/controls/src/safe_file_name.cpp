/*
 * Replaces control characters, quotes, slashes and other characters unfit for a file name with a
 * dash; empty or dots-only text becomes one dash.
 */
#include "console/controls/safe_file_name.h"

#include <cstring>

std::string MakeSafeFileName(const std::string& text) {
    std::string name = text;
    for (char& ch : name) {
        // The cast keeps bytes from 0x80 up, which a signed char would see as negative.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F || std::strchr("\\/:*?\"'<>|", ch))
            ch = '-';
    }
    if (name.find_first_not_of('.') == std::string::npos) return "-";
    return name;
}
