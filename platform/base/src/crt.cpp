/*
 * Provides Microsoft-style C runtime helpers: case-insensitive comparison, case changes, number
 * parsing, number-to-text conversion and bounded formatting. Case handling covers ASCII letters
 * only, and the in-place case functions step through text by whole characters of the active code
 * page. The integer-to-text functions share one digit writer, and the signed ones first decide
 * whether a minus sign applies.
 */
#include "platform/crt.h"

#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

unsigned char fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

template <typename F>
char* change_case(char* text, F convert) {
    if (!text) return text;
    std::size_t n = std::strlen(text);
    std::string_view view(text, n);
    for (std::size_t i = 0; i < n;) {
        int len = tarvex::ansi_char_length(view, i);
        // Only single-byte characters are converted, because the second byte of a double-byte
        // character can look like a letter. In page 932 the pair 83 41 must keep its 41, which
        // alone would be 'A'.
        if (len == 1) text[i] = convert(text[i]);
        i += static_cast<std::size_t>(len);
    }
    return text;
}

// The buffer size is not known here, so the caller must provide room: a 64-bit value in radix 2
// needs 64 digits plus the terminator. A radix outside 2 to 36 gives an empty string.
char* unsigned_to_text(unsigned long long value, bool negative, char* buffer, int radix) {
    if (!buffer) return buffer;
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char digits[72];
    int n = 0;
    // Digits come out lowest first and are copied back in reverse. The body runs at least once, so
    // 0 gives "0".
    do {
        unsigned d = static_cast<unsigned>(value % static_cast<unsigned>(radix));
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        value /= static_cast<unsigned>(radix);
    } while (value);
    char* p = buffer;
    if (negative) *p++ = '-';
    while (n > 0) *p++ = digits[--n];
    *p = '\0';
    return buffer;
}

char* signed_to_text(long long value, unsigned long long asUnsigned, char* buffer, int radix) {
    if (radix == 10 && value < 0) {
        // Negating as unsigned also works for the smallest value, whose positive form does not fit
        // in long long.
        return unsigned_to_text(0ULL - static_cast<unsigned long long>(value), true, buffer, radix);
    }
    // Other radixes show the bit pattern at the caller's own width, so _itoa(-1, buffer, 16) gives
    // "ffffffff" and not sixteen digits.
    return unsigned_to_text(asUnsigned, false, buffer, radix);
}

}  // namespace

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, static_cast<std::size_t>(-1)); }

int _strnicmp(const char* a, const char* b, std::size_t count) {
    // Null compares like an empty string.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char x = fold(p[i]), y = fold(q[i]);
        // Letters are compared in lower case, which affects order: '_' (5F) sorts before 'A',
        // folded to 61.
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
    return 0;
}

int _mbscmp(const unsigned char* a, const unsigned char* b) {
    const char* p =
        reinterpret_cast<const char*>(a ? a : reinterpret_cast<const unsigned char*>(""));
    const char* q =
        reinterpret_cast<const char*>(b ? b : reinterpret_cast<const unsigned char*>(""));
    // Compares plain bytes, whatever the code page, and reduces the result to -1, 0 or 1.
    int r = std::strcmp(p, q);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

char* _strlwr(char* text) {
    return change_case(
        text, [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
}

char* _strupr(char* text) {
    return change_case(
        text, [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
}

LONGLONG _atoi64(const char* text) { return text ? _strtoi64(text, nullptr, 10) : 0; }

LONGLONG _strtoi64(const char* text, char** end, int base) {
    if (!text) {
        if (end) *end = nullptr;
        return 0;
    }
    // errno is put back afterwards, so a value out of range shows only as the clamped limit that
    // strtoll returns.
    int saved = errno;
    long long v = std::strtoll(text, end, base);
    errno = saved;
    return v;
}

ULONGLONG _strtoui64(const char* text, char** end, int base) {
    if (!text) {
        if (end) *end = nullptr;
        return 0;
    }
    int saved = errno;
    unsigned long long v = std::strtoull(text, end, base);
    errno = saved;
    return v;
}

char* _itoa(int value, char* buffer, int radix) {
    return signed_to_text(value, static_cast<unsigned int>(value), buffer, radix);
}
char* _ltoa(LONG value, char* buffer, int radix) {
    return signed_to_text(value, static_cast<ULONG>(value), buffer, radix);
}
char* _ultoa(ULONG value, char* buffer, int radix) {
    return unsigned_to_text(value, false, buffer, radix);
}
char* _i64toa(LONGLONG value, char* buffer, int radix) {
    return signed_to_text(value, static_cast<ULONGLONG>(value), buffer, radix);
}
char* _ui64toa(ULONGLONG value, char* buffer, int radix) {
    return unsigned_to_text(value, false, buffer, radix);
}

namespace tarvex::crt {

// Returns the length written, or -1 if the text was cut or the arguments are unusable.
// terminateOnCut decides whether a cut result still ends in a terminator.
int format_into(char* buffer, std::size_t size, bool terminateOnCut, const char* pattern,
                const tarvex::fmt::Arg* args, std::size_t count) {
    if (!buffer || size == 0 || !pattern) return -1;
    std::string text = tarvex::fmt::format(pattern, args, count);
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return -1;
    // Strictly less, because the terminator needs a byte too; the copy of size() + 1 includes it.
    if (text.size() < size) {
        std::memcpy(buffer, text.data(), text.size() + 1);
        return static_cast<int>(text.size());
    }
    if (terminateOnCut) {
        // With size 4, "abcd" is stored as "abc" plus the terminator, and -1 is returned.
        std::memcpy(buffer, text.data(), size - 1);
        buffer[size - 1] = '\0';
    } else {
        // Fills the whole buffer with no terminator. With size 4, "abcd" returns 4, while "abcde"
        // stores "abcd" and returns -1.
        std::memcpy(buffer, text.data(), std::min(size, text.size()));
        if (text.size() == size) return static_cast<int>(size);  // fits exactly, unterminated
    }
    return -1;
}

}  // namespace tarvex::crt
