#include "console/configuration/ip_text.h"

bool ParseIpText(std::string_view text, std::uint32_t& address) {
    std::uint32_t value = 0;
    int fields = 0;
    std::size_t at = 0;
    while (fields < 4) {
        int digits = 0;
        unsigned field = 0;
        // A fourth digit is read on purpose, so that "1234" fails the check for more than three
        // digits; leading zeros as in "001" pass.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 4) {
            field = field * 10 + static_cast<unsigned>(text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0 || digits > 3 || field > 255) return false;
        value = (value << 8) | field;
        ++fields;
        if (fields < 4) {
            if (at >= text.size() || text[at] != '.') return false;
            ++at;
        }
    }
    if (at != text.size()) return false;
    address = value;
    return true;
}

std::string FormatIpText(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}
