// IPv4 addresses as the discovery dialogs keep them: dotted-decimal texts (the last addresses
// used, stored on the server) and 32-bit numbers in host order (the address fields and the
// discovery record). A stored text is outside input: it is read strictly, four decimal fields
// of 0 to 255 with nothing around them, or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// True with `address` set when `text` is exactly "a.b.c.d" (each field 1 to 3 digits, at most
// 255); false, `address` unchanged, for anything else (blanks, signs, empty or extra fields).
bool ParseIpText(std::string_view text, std::uint32_t& address);
// "a.b.c.d" of a host-order number.
std::string FormatIpText(std::uint32_t address);
