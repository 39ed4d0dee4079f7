/*
 * Creates random GUIDs and converts them to and from the 36-character hyphenated text. from_bytes
 * builds the structure for both the generator and the parser, and format_guid writes the text for
 * both output functions. StringFromGUID2 fills the caller's buffer, whereas UuidToStringA
 * allocates a text that the caller must release with RpcStringFreeA. Failures are reported through
 * return values.
 */
#include "platform/guid.h"

#include <uuid/uuid.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr HRESULT kOk = 0;
constexpr HRESULT kNullPointer = static_cast<HRESULT>(0x80004003u);

// The text forms list the fields in the order of the 16 bytes libuuid produces: Data1, Data2
// and Data3 big-endian, then the 8 bytes of Data4.
GUID from_bytes(const unsigned char b[16]) {
    GUID g;
    // The casts come before the shifts because a byte promotes to int, where shifting a high value
    // by 24 would reach the sign bit. Bytes 12 34 56 78 in hex give 0x12345678.
    g.Data1 = (static_cast<DWORD>(b[0]) << 24) | (static_cast<DWORD>(b[1]) << 16) |
              (static_cast<DWORD>(b[2]) << 8) | b[3];
    g.Data2 = static_cast<WORD>((b[4] << 8) | b[5]);
    g.Data3 = static_cast<WORD>((b[6] << 8) | b[7]);
    std::memcpy(g.Data4, b + 8, 8);
    return g;
}

void format_guid(const GUID& g, bool upper, char out[37]) {
    // 32 digits, 4 hyphens and the terminator fill the 37 bytes exactly.
    std::snprintf(out, 37,
                  upper ? "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"
                        : "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned>(g.Data1), static_cast<unsigned>(g.Data2),
                  static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3],
                  g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

HRESULT CoCreateGuid(GUID* out) {
    if (!out) return kNullPointer;
    uuid_t raw;
    uuid_generate_random(raw);
    *out = from_bytes(raw);
    return kOk;
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int bufferCount) {
    // Needs 36 characters, two braces and the terminator, counted in WCHARs and not in bytes. A
    // shorter buffer is left untouched, and the 39 returned on success includes the terminator.
    if (!buffer || bufferCount < 39) return 0;
    char text[37];
    format_guid(guid, true, text);
    buffer[0] = u'{';
    for (int i = 0; i < 36; ++i) buffer[i + 1] = static_cast<WCHAR>(text[i]);
    buffer[37] = u'}';
    buffer[38] = u'\0';
    return 39;
}

RPC_STATUS UuidCreate(UUID* out) { return CoCreateGuid(out) == kOk ? RPC_S_OK : RPC_S_INVALID_ARG; }

RPC_STATUS UuidToStringA(const UUID* uuid, RPC_CSTR* out) {
    if (!uuid || !out) return RPC_S_INVALID_ARG;
    // Must come from malloc, since RpcStringFreeA releases it with std::free.
    char* text = static_cast<char*>(std::malloc(37));
    if (!text) return RPC_S_OUT_OF_MEMORY;
    format_guid(*uuid, false, text);
    *out = reinterpret_cast<RPC_CSTR>(text);
    return RPC_S_OK;
}

RPC_STATUS UuidFromStringA(RPC_CSTR text, UUID* out) {
    if (!out) return RPC_S_INVALID_ARG;
    const char* s = reinterpret_cast<const char*>(text);
    // The exact length keeps the reads of s[i + 1] below within the text. It also rejects the
    // braced form that StringFromGUID2 writes.
    if (!s || std::strlen(s) != 36) return RPC_S_INVALID_STRING_UUID;
    // Collects the bytes locally, so out stays unchanged when the text turns out to be malformed.
    unsigned char b[16];
    int k = 0;
    for (int i = 0; i < 36;) {
        // The groups between hyphens have even lengths, so steps of two land exactly on these
        // positions.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (s[i] != '-') return RPC_S_INVALID_STRING_UUID;
            ++i;
            continue;
        }
        int hi = hex_value(s[i]), lo = hex_value(s[i + 1]);
        if (hi < 0 || lo < 0) return RPC_S_INVALID_STRING_UUID;
        // The digits "7f" give 7 * 16 + 15 = 127. The 32 digits fill b exactly.
        b[k++] = static_cast<unsigned char>(hi * 16 + lo);
        i += 2;
    }
    *out = from_bytes(b);
    return RPC_S_OK;
}

RPC_STATUS RpcStringFreeA(RPC_CSTR* text) {
    if (!text) return RPC_S_INVALID_ARG;
    // free accepts null, and the pointer is cleared afterwards, so a repeated call on the same
    // variable does nothing.
    std::free(*text);
    *text = nullptr;
    return RPC_S_OK;
}
