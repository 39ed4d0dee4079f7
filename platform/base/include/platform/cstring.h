// CString: a byte string in the process "ANSI" code page (see platform/codepage.h), with the
// members the product uses. Positions and lengths are byte counts, as in the original, and
// out-of-range positions are clamped rather than trusted.
//
// Format/AppendFormat take printf-style patterns including the Windows length prefixes %I64d,
// %I64u, %I64x, %I32d and %Id. Arguments are captured with their real types, so a CString or a
// std::string passed for %s works, and %d/%ld read 32 bits and %I64d/%lld 64 bits whatever the
// width of the argument actually passed (the 32-bit-long model of the original).
#pragma once

#include "platform/win_types.h"

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString;

namespace tarvex::fmt {

// One captured Format argument.
struct Arg {
    enum class Kind : unsigned char { Signed, Unsigned, Double, String, WideString, Pointer };
    Kind kind;
    union {
        long long i;
        unsigned long long u;
        double d;
        const char* s;
        const char16_t* w;
        const void* p;
    };
};

// Builds the text of a printf-style pattern from captured arguments. Missing arguments print
// as nothing; an argument of the wrong kind is converted as sensibly as possible.
std::string format(const char* pattern, const Arg* args, std::size_t count);
// The same over a C va_list (arguments of C callers); Windows length prefixes are understood.
std::string vformat(const char* pattern, va_list args);

const char* string_arg(const CString& s);

template <typename T>
Arg make_arg(const T& v) {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    Arg a{};
    if constexpr (std::is_same_v<U, CString>) {
        a.kind = Arg::Kind::String;
        a.s = string_arg(v);
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        // A string_view need not be terminated; only std::string is accepted for %s.
        static_assert(std::is_same_v<U, std::string>, "pass a terminated text to Format");
        a.kind = Arg::Kind::String;
        a.s = v.c_str();
    } else if constexpr (std::is_same_v<U, char*> || std::is_same_v<U, const char*> ||
                         std::is_same_v<U, unsigned char*> ||
                         std::is_same_v<U, const unsigned char*>) {
        a.kind = Arg::Kind::String;
        a.s = reinterpret_cast<const char*>(v);
    } else if constexpr (std::is_array_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>) {
        a.kind = Arg::Kind::String;
        a.s = v;
    } else if constexpr (std::is_same_v<U, char16_t*> || std::is_same_v<U, const char16_t*>) {
        a.kind = Arg::Kind::WideString;
        a.w = v;
    } else if constexpr (std::is_array_v<U> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char16_t>) {
        a.kind = Arg::Kind::WideString;
        a.w = v;
    } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
        a.kind = Arg::Kind::Pointer;
        a.p = nullptr;
    } else if constexpr (std::is_pointer_v<U>) {
        a.kind = Arg::Kind::Pointer;
        a.p = reinterpret_cast<const void*>(v);
    } else if constexpr (std::is_floating_point_v<U>) {
        a.kind = Arg::Kind::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_enum_v<U>) {
        using B = std::underlying_type_t<U>;
        if constexpr (std::is_signed_v<B>) {
            a.kind = Arg::Kind::Signed;
            a.i = static_cast<long long>(v);
        } else {
            a.kind = Arg::Kind::Unsigned;
            a.u = static_cast<unsigned long long>(v);
        }
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (std::is_signed_v<U>) {
            a.kind = Arg::Kind::Signed;
            a.i = static_cast<long long>(v);
        } else {
            a.kind = Arg::Kind::Unsigned;
            a.u = static_cast<unsigned long long>(v);
        }
    } else {
        static_assert(sizeof(U) == 0, "argument type not printable by Format");
    }
    return a;
}

}  // namespace tarvex::fmt

class CString {
public:
    // Fills a string from a resource string table; set by the resource layer. Returns FALSE when
    // the id is unknown.
    using LoadStringHook = BOOL (*)(UINT id, CString& out);
    static void SetLoadStringHook(LoadStringHook hook);
    static LoadStringHook GetLoadStringHook();

    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char* s) : m_s(s ? s : "") {}  // NOLINT: implicit as in the original
    CString(const unsigned char* s) : CString(reinterpret_cast<const char*>(s)) {}
    CString(const char* s, int length);
    CString(char ch, int repeat = 1);
    CString(std::string_view s) : m_s(s) {}
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) noexcept : m_s(std::move(s)) {}
    // From UTF-16, converted to the process code page.
    CString(const WCHAR* s);
    CString(std::nullptr_t) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char* s) {
        m_s.assign(s ? s : "");
        return *this;
    }
    CString& operator=(const WCHAR* s) {
        *this = CString(s);
        return *this;
    }
    CString& operator=(std::nullptr_t) {
        m_s.clear();
        return *this;
    }
    CString& operator=(char ch) {
        m_s.assign(1, ch);
        return *this;
    }
    CString& operator=(std::string_view s) {
        m_s.assign(s);
        return *this;
    }
    CString& operator=(const std::string& s) {
        m_s.assign(s);
        return *this;
    }
    CString& operator=(std::string&& s) noexcept {
        m_s = std::move(s);
        return *this;
    }

    // Size and access.
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // Index outside the string gives 0 (reads) or does nothing (writes).
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    // A template so that any integer index prefers this over the built-in subscript of the
    // LPCSTR conversion.
    template <typename I, typename = std::enable_if_t<std::is_integral_v<I>>>
    char operator[](I index) const {
        return GetAt(static_cast<int>(index));
    }
    operator LPCSTR() const { return m_s.c_str(); }  // NOLINT: implicit as in the original
    LPCSTR GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string_view view() const { return m_s; }

    // Assignment and appending.
    void SetString(const char* s) { *this = s; }
    void SetString(const char* s, int length);
    void Append(const char* s) {
        if (s) m_s.append(s);
    }
    void Append(const char* s, int length);
    void Append(const CString& s) { m_s.append(s.m_s); }
    void AppendChar(char ch) { m_s.push_back(ch); }
    CString& operator+=(const CString& s) {
        m_s.append(s.m_s);
        return *this;
    }
    CString& operator+=(const char* s) {
        Append(s);
        return *this;
    }
    CString& operator+=(char ch) {
        m_s.push_back(ch);
        return *this;
    }
    CString& operator+=(std::string_view s) {
        m_s.append(s);
        return *this;
    }

    // Formatting.
    template <typename... Args>
    void Format(const char* pattern, const Args&... args) {
        const tarvex::fmt::Arg list[] = {tarvex::fmt::make_arg(args)..., tarvex::fmt::Arg{}};
        m_s = tarvex::fmt::format(pattern, list, sizeof...(Args));
    }
    // Pattern loaded by resource id (through the LoadString hook); an unknown id leaves the
    // string empty.
    template <typename... Args>
    void Format(UINT patternId, const Args&... args) {
        CString pattern;
        if (!pattern.LoadString(patternId)) {
            m_s.clear();
            return;
        }
        Format(pattern.GetString(), args...);
    }
    template <typename... Args>
    void AppendFormat(const char* pattern, const Args&... args) {
        const tarvex::fmt::Arg list[] = {tarvex::fmt::make_arg(args)..., tarvex::fmt::Arg{}};
        m_s += tarvex::fmt::format(pattern, list, sizeof...(Args));
    }
    void FormatV(const char* pattern, va_list args);
    void AppendFormatV(const char* pattern, va_list args);

    // Extraction. Negative positions count as 0, counts are clamped to the string.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;
    // Next token after start, skipping leading delimiters; start moves past the delimiter that
    // ends it. With no token left the result is empty and start becomes -1.
    CString Tokenize(const char* delimiters, int& start) const;

    // Searching: byte positions, -1 when absent or start is past the end.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    // Editing; each returns the count of replacements/removals or the new length.
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    void Truncate(int length);

    // Trimming: whitespace (space, tab, CR, LF, VT, FF), one character, or any of a set.
    CString& Trim();
    CString& Trim(char ch);
    CString& Trim(const char* charSet);
    CString& TrimLeft();
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* charSet);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* charSet);

    // Case and order. Only ASCII letters change case, and in a double-byte code page the
    // second byte of a character is never touched.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Comparison: <0, 0, >0 by unsigned bytes; CompareNoCase folds ASCII letters.
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const { return Compare(s); }
    int CollateNoCase(const char* s) const { return CompareNoCase(s); }

    // Direct buffer access. GetBuffer returns room for at least minLength bytes plus the
    // terminator; ReleaseBuffer(-1) takes the length up to the first NUL, ReleaseBuffer(n) sets
    // it to n (clamped to the buffer).
    char* GetBuffer();
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
    void Preallocate(int length);

    // Loads string id from the resource layer; FALSE when no loader is set or the id is
    // unknown (the string is then left as it was).
    BOOL LoadString(UINT id);

private:
    std::string m_s;
};

// Concatenation.
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

// Comparison with another CString or a C text (a null text compares as empty).
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(b == a); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept {
        return std::hash<std::string>{}(s.str());
    }
};

using CStringA = CString;
