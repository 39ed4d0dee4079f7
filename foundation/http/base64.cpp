#include "foundation/http/base64.h"

#include <cstring>

namespace vorn {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned Value(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 26);
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0' + 52);
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0;
}
}  // namespace

unsigned short Base64Encode(const unsigned char* source, int length, char* destination) {
    unsigned n = static_cast<unsigned>(length) & 0xFFFFu;
    if (n == 0 || source == nullptr || destination == nullptr) return 0;
    unsigned out = 0;
    unsigned i = 0;
    for (; i + 3 <= n; i += 3) {
        unsigned v = static_cast<unsigned>(source[i]) << 16 |
                     static_cast<unsigned>(source[i + 1]) << 8 | source[i + 2];
        destination[out++] = kAlphabet[v >> 18 & 63];
        destination[out++] = kAlphabet[v >> 12 & 63];
        destination[out++] = kAlphabet[v >> 6 & 63];
        destination[out++] = kAlphabet[v & 63];
    }
    if (n - i == 1) {
        unsigned v = static_cast<unsigned>(source[i]) << 16;
        destination[out++] = kAlphabet[v >> 18 & 63];
        destination[out++] = kAlphabet[v >> 12 & 63];
        destination[out++] = '=';
        destination[out++] = '=';
    } else if (n - i == 2) {
        unsigned v = static_cast<unsigned>(source[i]) << 16 | static_cast<unsigned>(source[i + 1])
                                                                  << 8;
        destination[out++] = kAlphabet[v >> 18 & 63];
        destination[out++] = kAlphabet[v >> 12 & 63];
        destination[out++] = kAlphabet[v >> 6 & 63];
        destination[out++] = '=';
    }
    destination[out] = '\0';
    return static_cast<unsigned short>(out);
}

unsigned short Base64Decode(const char* text, unsigned char* destination) {
    if (text == nullptr || destination == nullptr) return 0;
    unsigned n = static_cast<unsigned>(std::strlen(text)) & 0xFFFFu;
    if (n % 4 != 0) return 0;
    unsigned out = 0;
    for (unsigned i = 0; i < n; i += 4) {
        unsigned v = Value(text[i]) << 18 | Value(text[i + 1]) << 12;
        if (text[i + 2] == '=') {
            destination[out] = static_cast<unsigned char>(v >> 16);
            return static_cast<unsigned short>(out + 1);
        }
        v |= Value(text[i + 2]) << 6;
        if (text[i + 3] == '=') {
            destination[out] = static_cast<unsigned char>(v >> 16);
            destination[out + 1] = static_cast<unsigned char>(v >> 8);
            return static_cast<unsigned short>(out + 2);
        }
        v |= Value(text[i + 3]);
        destination[out++] = static_cast<unsigned char>(v >> 16);
        destination[out++] = static_cast<unsigned char>(v >> 8);
        destination[out++] = static_cast<unsigned char>(v);
    }
    return static_cast<unsigned short>(out);
}

}  // namespace vorn
