// C run-time helpers of the original platform that glibc lacks or spells differently: case-blind
// comparison, in-place case changes, 64-bit text/number conversions and the bounded printf
// forms. The printf forms share CString::Format's engine, so %I64d and CString arguments work.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstddef>

#define _TRUNCATE (static_cast<std::size_t>(-1))

// Comparison folding ASCII letters; negative, 0 or positive. Null texts compare as empty.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, std::size_t count);
// Comparison of multibyte texts by character; with the byte order of both supported kinds of
// code page (UTF-8 and the double-byte pages) this is the order of unsigned bytes.
int _mbscmp(const unsigned char* a, const unsigned char* b);
// ASCII case change in place, leaving the second byte of a double-byte character alone;
// returns text (null stays null).
char* _strlwr(char* text);
char* _strupr(char* text);

// Leading 64-bit integer of a text (white space, sign, decimal digits); 0 when there is none,
// clamped to the 64-bit range on overflow.
LONGLONG _atoi64(const char* text);
LONGLONG _strtoi64(const char* text, char** end, int base);
ULONGLONG _strtoui64(const char* text, char** end, int base);
// Number to text in radix 2..36 (lower-case digits); a negative value has a minus sign only in
// radix 10, otherwise its two's-complement bits are printed. Returns buffer; the caller gives
// room for the longest form (65 bytes for 64-bit values in radix 2).
char* _itoa(int value, char* buffer, int radix);
char* _ltoa(LONG value, char* buffer, int radix);
char* _ultoa(ULONG value, char* buffer, int radix);
char* _i64toa(LONGLONG value, char* buffer, int radix);
char* _ui64toa(ULONGLONG value, char* buffer, int radix);

namespace tarvex::crt {
// Formats into buffer: the full length on success, -1 when it did not fit; `terminate_on_cut`
// picks between _snprintf (no terminator then) and _snprintf_s with _TRUNCATE (terminated).
int format_into(char* buffer, std::size_t size, bool terminateOnCut, const char* pattern,
                const tarvex::fmt::Arg* args, std::size_t count);
}  // namespace tarvex::crt

// Writes at most count bytes; returns the length written, or -1 when the text was cut (the
// buffer then holds count bytes and no terminator).
template <typename... Args>
int _snprintf(char* buffer, std::size_t count, const char* pattern, const Args&... args) {
    const tarvex::fmt::Arg list[] = {tarvex::fmt::make_arg(args)..., tarvex::fmt::Arg{}};
    return tarvex::crt::format_into(buffer, count, false, pattern, list, sizeof...(Args));
}

// Writes the text and a terminator into size bytes; when it does not fit the buffer is left
// empty and -1 is returned.
template <typename... Args>
int sprintf_s(char* buffer, std::size_t size, const char* pattern, const Args&... args) {
    const tarvex::fmt::Arg list[] = {tarvex::fmt::make_arg(args)..., tarvex::fmt::Arg{}};
    int n = tarvex::crt::format_into(buffer, size, true, pattern, list, sizeof...(Args));
    if (n < 0 && buffer && size > 0) buffer[0] = '\0';
    return n;
}

// Writes at most count bytes (_TRUNCATE: as many as fit) and a terminator into size bytes;
// -1 when the text was cut to fit.
template <typename... Args>
int _snprintf_s(char* buffer, std::size_t size, std::size_t count, const char* pattern,
                const Args&... args) {
    const tarvex::fmt::Arg list[] = {tarvex::fmt::make_arg(args)..., tarvex::fmt::Arg{}};
    std::size_t room = size;
    if (count != _TRUNCATE && count < size) room = count + 1;
    int n = tarvex::crt::format_into(buffer, room, true, pattern, list, sizeof...(Args));
    if (n < 0 && count != _TRUNCATE && buffer && size > 0 && count >= size) buffer[0] = '\0';
    return n;
}

template <std::size_t N, typename... Args>
int sprintf_s(char (&buffer)[N], const char* pattern, const Args&... args) {
    return sprintf_s(buffer, N, pattern, args...);
}
