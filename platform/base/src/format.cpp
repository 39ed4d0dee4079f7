// The printf engine behind CString::Format. Each conversion is parsed here, its argument is
// taken with the width the pattern names (Windows rules: %d and %ld are 32 bits, %I64d and %lld
// 64 bits, %Id pointer-sized), and the single conversion is then printed by the C library.
#include "platform/codepage.h"
#include "platform/cstring.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace tarvex::fmt {
namespace {

// The argument type a conversion asks of its source. It matters to VaSource, since va_arg must
// name the type that was passed; ArraySource ignores it because its arguments carry their own
// kind.
enum class Want { Int32, Int64, IntPtr, Double, Str, WStr, Ptr };

// Arguments captured with their types by the Format templates.
class ArraySource {
public:
    ArraySource(const Arg* args, std::size_t count) : m_args(args), m_count(count) {}
    bool next(Want, Arg& out) {
        // Running out of arguments is reported instead of reading past the array. For a value
        // argument, run then prints nothing for that conversion and goes on with the pattern.
        if (m_index >= m_count) return false;
        out = m_args[m_index++];
        return true;
    }

private:
    const Arg* m_args;
    std::size_t m_count;
    std::size_t m_index = 0;
};

// Arguments of a C variadic caller: read with the type the conversion asks for.
class VaSource {
public:
    // Holds a pointer, so successive reads advance the same list. That list must stay alive and
    // started for as long as this source is used.
    explicit VaSource(va_list* ap) : m_ap(ap) {}
    // A C argument list does not tell where it ends, so the result is true even when the pattern
    // asks for too much. The caller must pass arguments that match the pattern in number and type.
    bool next(Want want, Arg& out) {
        switch (want) {
            case Want::Int32:
                out.kind = Arg::Kind::Signed;
                // Unsigned conversions are read as int too. The value arrives sign-extended, and
                // run removes the extension again through unsigned int.
                out.i = va_arg(*m_ap, int);
                break;
            case Want::Int64:
                out.kind = Arg::Kind::Signed;
                out.i = va_arg(*m_ap, long long);
                break;
            case Want::IntPtr:
                out.kind = Arg::Kind::Signed;
                out.i = static_cast<long long>(va_arg(*m_ap, std::intptr_t));
                break;
            case Want::Double:
                out.kind = Arg::Kind::Double;
                out.d = va_arg(*m_ap, double);
                break;
            case Want::Str:
                out.kind = Arg::Kind::String;
                out.s = va_arg(*m_ap, const char*);
                break;
            case Want::WStr:
                out.kind = Arg::Kind::WideString;
                out.w = va_arg(*m_ap, const char16_t*);
                break;
            case Want::Ptr:
                out.kind = Arg::Kind::Pointer;
                out.p = va_arg(*m_ap, const void*);
                break;
        }
        return true;
    }

private:
    va_list* m_ap;
};

// Reduces an argument of any kind to 64 bits, so a typed argument that does not fit its conversion
// still prints a number. Large unsigned values turn negative but keep their bits, and run casts
// them back for the unsigned conversions. Texts and pointers give their address.
long long as_signed(const Arg& a) {
    switch (a.kind) {
        case Arg::Kind::Signed:
            return a.i;
        case Arg::Kind::Unsigned:
            return static_cast<long long>(a.u);
        case Arg::Kind::Double: {
            // Out-of-range doubles would be undefined to convert; clamp them instead.
            if (!(a.d == a.d)) return 0;
            // The limit lies just below 2^63, about 9.223e18, so any double that reaches the cast
            // fits in 64 bits.
            if (a.d >= 9.2e18) return INT64_MAX;
            if (a.d <= -9.2e18) return INT64_MIN;
            return static_cast<long long>(a.d);
        }
        case Arg::Kind::String:
            return static_cast<long long>(reinterpret_cast<std::intptr_t>(a.s));
        case Arg::Kind::WideString:
            return static_cast<long long>(reinterpret_cast<std::intptr_t>(a.w));
        case Arg::Kind::Pointer:
            return static_cast<long long>(reinterpret_cast<std::intptr_t>(a.p));
    }
    return 0;
}

// Lets an integer argument be printed with %f and its relatives. Texts and pointers have no
// sensible value here and give 0.0.
double as_double(const Arg& a) {
    switch (a.kind) {
        case Arg::Kind::Double:
            return a.d;
        case Arg::Kind::Signed:
            return static_cast<double>(a.i);
        case Arg::Kind::Unsigned:
            return static_cast<double>(a.u);
        default:
            return 0.0;
    }
}

void append_printf(std::string& out, const char* pattern, ...)
    __attribute__((format(printf, 2, 3)));
void append_printf(std::string& out, const char* pattern, ...) {
    char small[128];
    va_list ap;
    va_start(ap, pattern);
    va_list again;
    // The first vsnprintf uses up ap, so a second pass over the arguments needs its own copy, made
    // beforehand.
    va_copy(again, ap);
    int n = std::vsnprintf(small, sizeof small, pattern, ap);
    va_end(ap);
    // On an encoding or format error nothing is appended, and out keeps what it had.
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
    } else {
        std::size_t old = out.size();
        // n leaves out the terminator that vsnprintf also writes, so one more byte is reserved and
        // then dropped. For n of 200 the string grows by 201 bytes and is cut back to 200.
        out.resize(old + static_cast<std::size_t>(n) + 1);
        std::vsnprintf(&out[old], static_cast<std::size_t>(n) + 1, pattern, again);
        out.resize(old + static_cast<std::size_t>(n));
    }
    va_end(again);
}

// Pads text to width (left- or right-aligned) and cuts it to precision bytes.
void append_text(std::string& out, std::string_view text, bool left, int width, int precision) {
    // Cutting comes before padding, so "%5.2s" with "abcd" gives three spaces and "ab". The cut
    // counts bytes and can split a multi-byte character.
    if (precision >= 0 && text.size() > static_cast<std::size_t>(precision))
        text = text.substr(0, static_cast<std::size_t>(precision));
    std::size_t pad = width > 0 && static_cast<std::size_t>(width) > text.size()
                          ? static_cast<std::size_t>(width) - text.size()
                          : 0;
    if (!left) out.append(pad, ' ');
    out.append(text);
    if (left) out.append(pad, ' ');
}

// The length modifier found in the pattern. For integers it selects the argument width and the
// narrowing; for %c and %s, Long and Wide select UTF-16 input.
enum class Length { None, Char, Short, Long, LongLong, Int64, Int32, Ptr, LongDouble, Wide };

// Walks the pattern once, with p at the next unread character, and appends to out. Arguments are
// taken from the source in the order width, precision, value, which is the order a C caller passes
// them. A null pattern gives an empty string.
template <typename Source>
std::string run(const char* pattern, Source& src) {
    std::string out;
    if (!pattern) return out;
    const char* p = pattern;
    while (*p) {
        if (*p != '%') {
            const char* q = std::strchr(p, '%');
            std::size_t n = q ? static_cast<std::size_t>(q - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        // Remembers the '%' so that an unfinished or unknown conversion can be copied out as
        // written.
        const char* start = p++;
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        // The test of *p ends the loop at the terminator, which strchr would otherwise find as
        // part of the flag set.
        std::string flags;
        while (*p && std::strchr("-+ #0", *p)) flags.push_back(*p++);
        bool left = flags.find('-') != std::string::npos;
        int width = -1;
        if (*p == '*') {
            ++p;
            Arg a{};
            if (src.next(Want::Int32, a)) width = static_cast<int>(as_signed(a));
            if (width < 0) {
                // A negative width from an argument means left alignment, so -8 acts as '-' with
                // width 8. The flag is recorded twice: left serves append_text, and flags goes
                // into the pattern for the C library.
                left = true;
                flags.push_back('-');
                // INT32_MIN has no positive counterpart in int, so it falls back to 0.
                width = width == INT32_MIN ? 0 : -width;
            }
        } else {
            long w = 0;
            bool any = false;
            while (*p >= '0' && *p <= '9') {
                // Further digits are consumed but no longer added once w reaches 100000, which
                // keeps it well inside int. The digits 123456789 give 123456.
                if (w < 100000) w = w * 10 + (*p - '0');
                any = true;
                ++p;
            }
            if (any) width = static_cast<int>(w);
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                Arg a{};
                if (src.next(Want::Int32, a)) precision = static_cast<int>(as_signed(a));
                // A negative precision counts as not given.
                if (precision < 0) precision = -1;
            } else {
                long pr = 0;
                while (*p >= '0' && *p <= '9') {
                    if (pr < 100000) pr = pr * 10 + (*p - '0');
                    ++p;
                }
                // A '.' without digits means precision 0, so "%.s" prints no text at all.
                precision = static_cast<int>(pr);
            }
        }
        Length len = Length::None;
        // Longer modifiers must be tested before their prefixes. If 'I' came first, %I64d would be
        // taken as pointer-sized and the '6' read as the conversion.
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            len = Length::Int64;
            p += 3;
        } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
            len = Length::Int32;
            p += 3;
        } else if (p[0] == 'I') {
            len = Length::Ptr;
            p += 1;
        } else if (p[0] == 'h' && p[1] == 'h') {
            len = Length::Char;
            p += 2;
        } else if (p[0] == 'h') {
            len = Length::Short;
            p += 1;
        } else if (p[0] == 'l' && p[1] == 'l') {
            len = Length::LongLong;
            p += 2;
        } else if (p[0] == 'l') {
            len = Length::Long;
            p += 1;
        } else if (p[0] == 'q' || p[0] == 'j') {
            len = Length::LongLong;
            p += 1;
        } else if (p[0] == 'z' || p[0] == 't') {
            len = Length::Ptr;
            p += 1;
        } else if (p[0] == 'L') {
            len = Length::LongDouble;
            p += 1;
        } else if (p[0] == 'w') {
            len = Length::Wide;
            p += 1;
        }
        char conv = *p;
        if (!conv) {
            out.append(start);  // a lone '%' at the end stays as written
            break;
        }
        ++p;

        // Builds a pattern for this one conversion, with '*' replaced by the value taken. The
        // original length modifier is left out because the C library gives some of them another
        // meaning. "%-*I64d" with width 6 becomes "%-6lld".
        std::string pattern = "%" + flags;
        if (width >= 0) pattern += std::to_string(width);
        if (precision >= 0) pattern += "." + std::to_string(precision);

        switch (conv) {
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X': {
                Want want = Want::Int32;
                if (len == Length::Int64 || len == Length::LongLong) want = Want::Int64;
                if (len == Length::Ptr) want = Want::IntPtr;
                Arg a{};
                if (!src.next(want, a)) break;
                long long v = as_signed(a);
                bool is_signed = conv == 'd' || conv == 'i';
                unsigned long long uv = 0;
                switch (len) {
                    case Length::Char:
                        // Narrows as the modifier demands: %hhd with 200 prints -56, and %hhu with
                        // -1 prints 255.
                        v = is_signed ? static_cast<signed char>(v) : static_cast<unsigned char>(v);
                        break;
                    case Length::Short:
                        v = is_signed ? static_cast<short>(v) : static_cast<unsigned short>(v);
                        break;
                    case Length::Int64:
                    case Length::LongLong:
                    case Length::Ptr:
                        break;
                    default:
                        // Going through unsigned int clears the upper half. Otherwise %x with -1
                        // would print sixteen f digits instead of eight.
                        v = is_signed ? static_cast<int>(v)
                                      : static_cast<long long>(static_cast<unsigned int>(v));
                        break;
                }
                uv = static_cast<unsigned long long>(v);
                // The value is already narrowed and held in 64 bits, so "ll" is right whatever
                // modifier the pattern had.
                pattern += "ll";
                pattern += conv;
                if (is_signed)
                    append_printf(out, pattern.c_str(), v);
                else
                    append_printf(out, pattern.c_str(), uv);
                break;
            }
            case 'c':
            case 'C': {
                Arg a{};
                if (!src.next(Want::Int32, a)) break;
                bool wide = conv == 'C' || len == Length::Long || len == Length::Wide;
                if (wide) {
                    // Takes a single UTF-16 unit, so a character that needs a surrogate pair
                    // cannot be printed by one %C.
                    char16_t unit = static_cast<char16_t>(as_signed(a));
                    append_text(out, tarvex::from_utf16(std::u16string_view(&unit, 1)), left, width,
                                -1);
                } else {
                    char ch = static_cast<char>(as_signed(a));
                    // The view has an explicit length, so a character of value 0 is added as a
                    // real NUL byte.
                    append_text(out, std::string_view(&ch, 1), left, width, -1);
                }
                break;
            }
            case 's':
            case 'S': {
                bool wide = conv == 'S' || len == Length::Long || len == Length::Wide;
                Arg a{};
                // The requested width only steers VaSource. The branches below follow a.kind, so a
                // typed narrow text given for %S still prints correctly.
                if (!src.next(wide ? Want::WStr : Want::Str, a)) break;
                if (a.kind == Arg::Kind::Pointer && a.p) {
                    // An untyped buffer given for %s is read as a C text, as printf would.
                    a.kind = Arg::Kind::String;
                    a.s = static_cast<const char*>(a.p);
                }
                if (a.kind == Arg::Kind::WideString && a.w) {
                    // Conversion happens before the cut, so precision counts bytes of the
                    // converted text, not UTF-16 units. The wide text must be terminated even when
                    // a precision is given.
                    append_text(out, tarvex::from_utf16(std::u16string_view(a.w)), left, width,
                                precision);
                } else if (a.kind == Arg::Kind::String && a.s) {
                    // With a precision the text need not be terminated: never read past it.
                    std::size_t n = precision >= 0
                                        ? strnlen(a.s, static_cast<std::size_t>(precision))
                                        : std::strlen(a.s);
                    append_text(out, std::string_view(a.s, n), left, width, precision);
                } else {
                    // Reached for null pointers and for arguments that are no text, such as
                    // numbers. Precision applies here too, so "%.3s" gives "(nu".
                    append_text(out, "(null)", left, width, precision);
                }
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A': {
                Arg a{};
                if (!src.next(Want::Double, a)) break;
                // No length letter is added, because as_double returns a plain double.
                pattern += conv;
                append_printf(out, pattern.c_str(), as_double(a));
                break;
            }
            case 'p': {
                Arg a{};
                if (!src.next(Want::Ptr, a)) break;
                // Pointer-width upper-case hex without a prefix, as the original prints it.
                char buf[32];
                // Sixteen digits and the terminator fit in buf. The value 255 prints as
                // 00000000000000FF, and of the flags only left alignment has an effect.
                std::snprintf(buf, sizeof buf, "%016llX",
                              static_cast<unsigned long long>(as_signed(a)));
                append_text(out, buf, left, width, -1);
                break;
            }
            case 'n': {
                // Writing through an argument is never honoured; the argument is consumed.
                Arg a{};
                // Leaving it in place would shift the following conversions onto the wrong
                // arguments.
                src.next(Want::Ptr, a);
                break;
            }
            default:
                // Unknown conversion: keep the text as written.
                out.append(start, static_cast<std::size_t>(p - start));
                break;
        }
    }
    return out;
}

}  // namespace

// args must hold count entries, and texts they point to must stay valid during the call. Entries
// the pattern does not use are ignored.
std::string format(const char* pattern, const Arg* args, std::size_t count) {
    ArraySource src(args, count);
    return run(pattern, src);
}

std::string vformat(const char* pattern, va_list args) {
    va_list copy;
    // Reading from a copy leaves the caller's list where it was. The copy is also needed to take
    // an address: where va_list is an array type, the parameter has decayed to a pointer and &args
    // would have the wrong type.
    va_copy(copy, args);
    VaSource src(&copy);
    std::string out = run(pattern, src);
    va_end(copy);
    return out;
}

}  // namespace tarvex::fmt
