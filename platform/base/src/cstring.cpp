/*
 * Implements a mutable byte string on top of one std::string, taking int positions and counts and
 * mostly clamping or ignoring those out of range. Lengths and positions count bytes; case mapping
 * and reversal step over whole characters through ansi_char_length, while searching, trimming and
 * cutting work byte by byte. Substring methods end in Mid, whitespace trims in the character-set
 * overloads, and formatting in tarvex::fmt. A caller that writes through GetBuffer must follow
 * with ReleaseBuffer so that the length matches the text. Threads share one thing here, the atomic
 * hook through which LoadString fetches a text by id.
 */
#include "platform/cstring.h"

#include "platform/codepage.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// Null until a hook is set, and LoadString then returns FALSE. Atomic, so it can be replaced while
// another thread is loading a text.
std::atomic<CString::LoadStringHook> g_loadStringHook{nullptr};

constexpr const char* kWhitespace = " \t\r\n\v\f";

int clamp_to(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The '\0' test is needed because strchr also finds the terminator, so an embedded NUL byte would
// count as a member of any set. A null set contains nothing, so trimming with it leaves the text
// unchanged.
bool in_set(const char* set, char ch) {
    return set && ch != '\0' && std::strchr(set, ch) != nullptr;
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

namespace tarvex::fmt {
const char* string_arg(const CString& s) { return s.GetString(); }
}  // namespace tarvex::fmt

void CString::SetLoadStringHook(LoadStringHook hook) { g_loadStringHook.store(hook); }
CString::LoadStringHook CString::GetLoadStringHook() { return g_loadStringHook.load(); }

CString::CString(const char* s, int length) {
    // A null pointer or a length of zero or less leaves the string empty. Otherwise s must have
    // length readable bytes, and NUL bytes among them are kept.
    if (s && length > 0) m_s.assign(s, static_cast<std::size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0) m_s.assign(static_cast<std::size_t>(repeat), ch);
}

CString::CString(const WCHAR* s) {
    if (!s) return;
    // Counts UTF-16 units, not characters. The converted text can have a different number of
    // bytes, so n must not be used as its length.
    std::size_t n = 0;
    while (s[n]) ++n;
    m_s = tarvex::from_utf16(std::u16string_view(s, n));
}

char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) return '\0';
    return m_s[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    if (index < 0 || index >= GetLength()) return;
    m_s[static_cast<std::size_t>(index)] = ch;
}

void CString::SetString(const char* s, int length) {
    if (!s || length <= 0) {
        // Bad input empties the string here, whereas Append leaves the old text in place for the
        // same arguments.
        m_s.clear();
        return;
    }
    m_s.assign(s, static_cast<std::size_t>(length));
}

void CString::Append(const char* s, int length) {
    if (s && length > 0) m_s.append(s, static_cast<std::size_t>(length));
}

void CString::FormatV(const char* pattern, va_list args) {
    // The new text is complete before it is assigned, so the arguments may point into this
    // string's own buffer.
    m_s = tarvex::fmt::vformat(pattern, args);
}

void CString::AppendFormatV(const char* pattern, va_list args) {
    m_s += tarvex::fmt::vformat(pattern, args);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    first = clamp_to(first, 0, GetLength());
    // Depends on first being clamped already, which keeps the upper limit from going negative. On
    // "abcdef", first 4 and count 10 become 4 and 2, giving "ef"; a first of -2 becomes 0 without
    // shortening count.
    count = clamp_to(count, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
    // Clamping before the subtraction keeps a very large negative count from overflowing it.
    count = clamp_to(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* charSet) const {
    if (!charSet) return CString();
    // strspn works on C text, so an embedded NUL ends the span. A null set gives an empty result
    // here, but the whole string in SpanExcluding.
    return Left(static_cast<int>(std::strspn(m_s.c_str(), charSet)));
}

CString CString::SpanExcluding(const char* charSet) const {
    if (!charSet) return *this;
    return Left(static_cast<int>(std::strcspn(m_s.c_str(), charSet)));
}

// Returns one token per call and keeps the scan position in start, which the caller sets to 0
// first. The end is signalled by start becoming -1, together with an empty result. Runs of
// delimiters are skipped, so "a,,b" split at "," gives "a" with start 2, then "b" with start 4,
// then -1.
CString CString::Tokenize(const char* delimiters, int& start) const {
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    std::size_t pos = static_cast<std::size_t>(start);
    if (!delimiters || !*delimiters) {
        start = GetLength();
        return Mid(static_cast<int>(pos));
    }
    pos = m_s.find_first_not_of(delimiters, pos);
    if (pos == std::string::npos) {
        start = -1;
        return CString();
    }
    std::size_t end = m_s.find_first_of(delimiters, pos);
    if (end == std::string::npos) end = m_s.size();
    // Steps past the one delimiter that ended the token. A token reaching the end leaves start at
    // the length, so it is still returned normally and the next call reports -1.
    start = static_cast<int>(end == m_s.size() ? end : end + 1);
    return CString(m_s.substr(pos, end - pos));
}

int CString::Find(char ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    std::size_t pos = m_s.find(ch, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
    if (!sub) return -1;
    if (start < 0) start = 0;
    // A start equal to the length is accepted, unlike in the character overload, because an empty
    // text is found there: Find("", 3) on "abc" gives 3.
    if (start > GetLength()) return -1;
    std::size_t pos = m_s.find(sub, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
    std::size_t pos = m_s.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* charSet) const {
    if (!charSet || !*charSet) return -1;
    std::size_t pos = m_s.find_first_of(charSet);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(char oldCh, char newCh) {
    int n = 0;
    for (char& c : m_s) {
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    }
    return n;
}

int CString::Replace(const char* oldText, const char* newText) {
    // An empty search text would match at the same position again and again, and the loop below
    // would not end.
    if (!oldText || !*oldText) return 0;
    std::string_view from(oldText);
    std::string_view to(newText ? newText : "");
    std::string result;
    int n = 0;
    // pos marks the first byte not yet copied. The search runs over the old text, so inserted text
    // is not searched again: replacing "aa" by "a" in "aaa" gives "aa" and returns 1.
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = m_s.find(from, pos);
        if (hit == std::string::npos) break;
        result.append(m_s, pos, hit - pos);
        result.append(to);
        pos = hit + from.size();
        ++n;
    }
    if (n == 0) return 0;
    result.append(m_s, pos, std::string::npos);
    m_s.swap(result);
    return n;
}

int CString::Remove(char ch) {
    auto it = std::remove(m_s.begin(), m_s.end(), ch);
    // std::remove only moves the kept bytes forward and returns their new end. The count has to be
    // taken before erase drops the leftover tail.
    int n = static_cast<int>(m_s.end() - it);
    m_s.erase(it, m_s.end());
    return n;
}

int CString::Insert(int index, char ch) {
    index = clamp_to(index, 0, GetLength());
    m_s.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s) {
    index = clamp_to(index, 0, GetLength());
    if (s) m_s.insert(static_cast<std::size_t>(index), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    // A negative index moves to 0 without reducing count, so Delete(-2, 3) removes the first three
    // bytes.
    if (index < 0) index = 0;
    if (index < GetLength() && count > 0) {
        // Compares count with what is left instead of adding it to index, which could overflow
        // int.
        count = std::min(count, GetLength() - index);
        m_s.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

void CString::Truncate(int length) {
    if (length >= 0 && length < GetLength()) m_s.resize(static_cast<std::size_t>(length));
}

// The tail goes first, which leaves fewer bytes for TrimLeft to shift forward.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const char* charSet) { return TrimRight(charSet).TrimLeft(charSet); }

CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }

CString& CString::TrimLeft(char ch) {
    std::size_t n = 0;
    while (n < m_s.size() && m_s[n] == ch) ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(const char* charSet) {
    std::size_t n = 0;
    while (n < m_s.size() && in_set(charSet, m_s[n])) ++n;
    m_s.erase(0, n);
    return *this;
}

CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::TrimRight(char ch) {
    std::size_t n = m_s.size();
    while (n > 0 && m_s[n - 1] == ch) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(const char* charSet) {
    std::size_t n = m_s.size();
    while (n > 0 && in_set(charSet, m_s[n - 1])) --n;
    m_s.resize(n);
    return *this;
}

CString& CString::MakeUpper() {
    for (std::size_t i = 0; i < m_s.size();) {
        // Bytes inside a multi-byte character are skipped, because in some code pages they can
        // equal ASCII letters and changing them would alter the character. The loop needs a length
        // of at least 1 to advance.
        int len = tarvex::ansi_char_length(m_s, i);
        if (len == 1) m_s[i] = ascii_upper(m_s[i]);
        i += static_cast<std::size_t>(len);
    }
    return *this;
}

CString& CString::MakeLower() {
    for (std::size_t i = 0; i < m_s.size();) {
        int len = tarvex::ansi_char_length(m_s, i);
        if (len == 1) m_s[i] = ascii_lower(m_s[i]);
        i += static_cast<std::size_t>(len);
    }
    return *this;
}

CString& CString::MakeReverse() {
    // Reverses characters, not bytes, so multi-byte characters stay readable.
    std::string out(m_s.size(), '\0');
    std::size_t w = m_s.size();
    for (std::size_t i = 0; i < m_s.size();) {
        std::size_t len = static_cast<std::size_t>(tarvex::ansi_char_length(m_s, i));
        // Fills out from its end towards the front while i moves forward. With characters of 1 and
        // 2 bytes, w goes from 3 to 2 for the first and to 0 for the second. The lengths must add
        // up to the string size, or w would wrap below zero.
        w -= len;
        std::memcpy(&out[w], &m_s[i], len);
        i += len;
    }
    m_s.swap(out);
    return *this;
}

int CString::Compare(const char* s) const {
    std::string_view other(s ? s : "");
    // Orders by unsigned byte value, and a text that is a prefix of the other sorts first. Null
    // compares as empty text.
    int r = std::string_view(m_s).compare(other);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const {
    // Unsigned bytes make values from 0x80 up sort after ASCII, in line with Compare. Only ASCII
    // letters are folded.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(m_s.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(s ? s : "");
    std::size_t na = m_s.size(), nb = std::strlen(reinterpret_cast<const char*>(b));
    for (std::size_t i = 0; i < na && i < nb; ++i) {
        unsigned char ca = static_cast<unsigned char>(ascii_lower(static_cast<char>(a[i])));
        unsigned char cb = static_cast<unsigned char>(ascii_lower(static_cast<char>(b[i])));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

char* CString::GetBuffer() { return m_s.data(); }

char* CString::GetBuffer(int minLength) {
    // The added bytes count towards the length until ReleaseBuffer cuts them off. They are NUL, so
    // the end of a shorter text can still be found.
    if (minLength > GetLength()) m_s.resize(static_cast<std::size_t>(minLength), '\0');
    return m_s.data();
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<std::size_t>(length < 0 ? 0 : length), '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0) {
        // After GetBuffer(10) and a write of "abc" this cuts the length to 3. The bound keeps a
        // buffer filled without a terminator at its full size.
        m_s.resize(strnlen(m_s.c_str(), m_s.size()));
    } else if (static_cast<std::size_t>(newLength) < m_s.size()) {
        m_s.resize(static_cast<std::size_t>(newLength));
    }
}

void CString::Preallocate(int length) {
    if (length > 0) m_s.reserve(static_cast<std::size_t>(length));
}

BOOL CString::LoadString(UINT id) {
    // Reads the hook once, so the null test and the call use the same pointer even if it is
    // replaced in between.
    LoadStringHook hook = g_loadStringHook.load();
    if (!hook) return FALSE;
    // Loads into a temporary, so a failing hook leaves the current text unchanged.
    CString loaded;
    if (!hook(id, loaded)) return FALSE;
    m_s.swap(loaded.m_s);
    return TRUE;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
