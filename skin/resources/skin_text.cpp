/*
 * Turns the raw text of skin values into numbers, colours, points, rectangles and strings, and
 * supplies the splitting, path and comparison helpers for such text. Parenthesised lists go
 * through one walker, which cuts out the tokens; the typed parsers convert them and arrange the
 * results. Path and bounded-copy helpers step by whole characters of the ANSI code page, so that
 * the second byte of a double-byte character is not taken for a separator. Null is checked in the
 * outer functions before the internal helpers see the text. No state is kept between calls.
 */
#include "skin/resources/skin_text.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace skin {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes past the limit are dropped silently, so an overlong token is cut and the list goes on
// parsing.
void Append(std::string& out, char c, std::size_t limit) {
    if (out.size() < limit) out.push_back(c);
}

// Walks a parenthesised list, handing each stored token to `store` (which answers whether
// more are wanted). Blanks and tabs are dropped unless `keepBlanks`.
template <typename Store>
int WalkParenList(const char* text, bool keepBlanks, std::size_t limit, int n, Store store) {
    // Text before the first parenthesis is ignored. A null text must be turned away by the caller,
    // since strchr cannot take one.
    const char* p = std::strchr(text, '(');
    if (p == nullptr || n <= 0) return 0;
    std::string token;
    int stored = 0;
    for (++p; *p; ++p) {
        const char c = *p;
        // A token is stored only when a comma or closing parenthesis ends it: "(1,2)" gives two
        // tokens, "(1,2" just the first, and "()" one empty token, which the number parsers read
        // as 0.
        if (c == ',' || c == ')') {
            store(stored++, token);
            token.clear();
            if (c == ')' || stored == n) break;
            continue;
        }
        if (!keepBlanks && IsBlank(c)) continue;
        Append(token, c, limit);
    }
    return stored;
}

float ToFloat(const std::string& token) {
    // atof reads the "C" notation here whatever the locale: a dot is the decimal point.
    char* end = nullptr;
    // strtod stops at the first character that does not fit, so trailing text is ignored.
    const double v = std::strtod(token.c_str(), &end);
    // No number at all and NaN (the one value unequal to itself) both become 0. The two limits
    // below also catch infinities, because converting a double outside the float range is
    // undefined.
    if (end == token.c_str() || v != v) return 0.0f;
    if (v > 3.4e38) return 3.4e38f;
    if (v < -3.4e38) return -3.4e38f;
    return static_cast<float>(v);
}

// The byte offsets where characters start, for searches that must not match a trail byte.
template <typename Visit>
void ForEachChar(const char* text, Visit visit) {
    // The visitor gets the byte offset and byte length of each character and stops the walk by
    // returning false. The length must be at least 1 or the loop would not advance.
    for (std::size_t i = 0; text[i];) {
        const int length = tarvex::ansi_char_length(text + i);
        if (!visit(i, length)) return;
        i += static_cast<std::size_t>(length);
    }
}

// An overlong path part becomes empty and is not shortened, so a caller never gets a cut path that
// names something else.
std::string Refuse(const std::string& part) {
    return part.size() > kMaxPath ? std::string() : part;
}

}  // namespace

// ---- Number lists
// --------------------------------------------------------------------------------

int ParseParenIntList(const char* text, int* values, int n) {
    if (text == nullptr || values == nullptr) return -1;
    // The result is the number of values written; entries past it keep what the caller put there,
    // which is why the value parsers below start from zeros.
    return WalkParenList(text, false, kMaxToken, n, [&](int i, const std::string& token) {
        values[i] = TextToIntOf(token.c_str());
    });
}

int ParseParenFloatList(const char* text, float* values, int n) {
    if (text == nullptr || values == nullptr) return -1;
    return WalkParenList(text, false, kMaxToken, n,
                         [&](int i, const std::string& token) { values[i] = ToFloat(token); });
}

// Blanks belong to the items here: "(a, b)" gives "a" and " b".
int ParseParenStringList(const char* text, std::string* items, int n) {
    if (text == nullptr || items == nullptr) return -1;
    return WalkParenList(text, true, kMaxListItem, n,
                         [&](int i, const std::string& token) { items[i] = token; });
}

// The list without parentheses. Unlike the walker it also stores the token that the end of the
// text closes, so "5,6" gives 2 values, "5," gives 5 and 0, and an empty text gives a single 0.
int ParseIntList(const char* text, int* values, int n) {
    if (text == nullptr || values == nullptr) return -1;
    if (n <= 0) return 0;
    std::string token;
    int stored = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == ',') {
            values[stored++] = TextToIntOf(token.c_str());
            token.clear();
            if (stored == n) return stored;
            continue;
        }
        if (!IsBlank(*p)) Append(token, *p, kMaxToken);
    }
    values[stored++] = TextToIntOf(token.c_str());
    return stored;
}

// ---- Values
// ----------------------------------------------------------------------------------------

void ParseColorValue(const char* text, std::uint32_t* out) {
    if (text == nullptr || out == nullptr) return;
    // The first number lands in the top byte and the other three in reverse order below it:
    // "(0,255,128,64)" becomes 0x004080FF. Missing numbers count as 0, and of each number only the
    // low 8 bits survive.
    int v[4] = {0, 0, 0, 0};
    ParseParenIntList(text, v, 4);
    *out = static_cast<std::uint32_t>(v[0]) << 24 | (static_cast<std::uint32_t>(v[3]) & 255) << 16 |
           (static_cast<std::uint32_t>(v[2]) & 255) << 8 | (static_cast<std::uint32_t>(v[1]) & 255);
}

std::uint32_t ParseColorValueOf(const char* text) {
    std::uint32_t out = 0;
    ParseColorValue(text, &out);
    return out;
}

void ParsePairValue(const char* text, POINT* out) {
    if (text == nullptr || out == nullptr) return;
    // A short list leaves zeros: "(7)" gives the point 7, 0.
    int v[2] = {0, 0};
    ParseParenIntList(text, v, 2);
    *out = POINT{v[0], v[1]};
}

POINT ParsePairValueOf(const char* text) {
    POINT out{0, 0};
    ParsePairValue(text, &out);
    return out;
}

void ParseRectValue(const char* text, RECT* out) {
    if (text == nullptr || out == nullptr) return;
    // The four numbers go into left, top, right and bottom in text order; nothing is converted
    // from a width or height.
    int v[4] = {0, 0, 0, 0};
    ParseParenIntList(text, v, 4);
    *out = RECT{v[0], v[1], v[2], v[3]};
}

RECT ParseRectValueOf(const char* text) {
    RECT out{0, 0, 0, 0};
    ParseRectValue(text, &out);
    return out;
}

void TextToInt(const char* text, int* out) {
    if (text == nullptr || out == nullptr) return;
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long value = 0;
    // Capping at 2^32 on every digit keeps the multiplication from overflowing however long the
    // number is, yet stays beyond the int range, so the clamp below still saturates: "3000000000"
    // gives 2147483647. The first non-digit ends the number, and text without digits gives 0.
    for (; *p >= '0' && *p <= '9'; ++p) value = std::min(value * 10 + (*p - '0'), 1LL << 32);
    if (negative) value = -value;
    *out = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int TextToIntOf(const char* text) {
    int out = 0;
    TextToInt(text, &out);
    return out;
}

void TextToFloat(const char* text, float* out) {
    if (text == nullptr || out == nullptr) return;
    *out = ToFloat(text);
}

float TextToFloatOf(const char* text) {
    float out = 0;
    TextToFloat(text, &out);
    return out;
}

// ---- Splitting and fields ----------------------------------------------------------------------

void SplitAtDelimiters(const char* text, std::string* first, std::string* rest,
                       std::string_view delimiters) {
    if (text == nullptr) return;
    // Blanks vanish from the whole first part but only from the start of the rest: "a b = c d"
    // split at "=" gives "ab" and "c d". Without a delimiter the rest is empty. The text must not
    // lie inside either output, as both are written before the remainder is copied.
    std::string head;
    const char* p = text;
    for (; *p && delimiters.find(*p) == std::string_view::npos; ++p)
        if (!IsBlank(*p)) head.push_back(*p);
    if (first) *first = head;
    if (rest) rest->clear();
    if (*p == '\0') return;
    for (++p; IsBlank(*p); ++p) {
    }
    if (rest) *rest = p;
}

void SplitAtChar(const char* text, std::string* first, std::string* rest, char c) {
    SplitAtDelimiters(text, first, rest, std::string_view(&c, 1));
}

int CountFields(const char* text, char c) {
    if (text == nullptr || *text == '\0') return 0;
    // A separator at the very end opens no further field: "a,b," counts 2, while "a,,b" counts 3
    // with an empty one in the middle.
    int count = 1;
    for (const char* p = text; *p; ++p)
        if (*p == c && p[1] != '\0') ++count;
    return count;
}

int SplitFields(const char* text, std::string* fields, int n, char c) {
    if (text == nullptr || fields == nullptr || n <= 0) return 0;
    int field = 0;
    fields[0].clear();
    for (const char* p = text; *p; ++p) {
        // The same test as in CountFields, so a final separator stays as text of the last field:
        // "a,b," gives "a" and "b,". An empty text still gives one empty field here, where
        // CountFields says 0.
        if (*p == c && p[1] != '\0') {
            // The array is full: the remaining text is dropped, not joined to the last field.
            if (field + 1 == n) break;
            fields[++field].clear();
            continue;
        }
        if (*p != '\t') fields[field].push_back(*p);
    }
    return field + 1;
}

std::string ReplaceChar(const char* source, char from, char to) {
    std::string out;
    if (source == nullptr) return out;
    ForEachChar(source, [&](std::size_t i, int length) {
        if (length == 1 && source[i] == from)
            out.push_back(to);
        else
            out.append(source + i, static_cast<std::size_t>(length));
        return true;
    });
    return out;
}

std::string ExtractBetween(const char* text, char open, char close) {
    if (text == nullptr) return {};
    const char* a = std::strchr(text, open);
    if (a == nullptr) return {};
    // Searching from behind the opening character lets both marks be the same, such as a pair of
    // double quotes.
    const char* b = std::strchr(a + 1, close);
    if (b == nullptr) return {};
    return std::string(a + 1, b);
}

int CountOccurrences(const char* text, const char* pattern) {
    // An empty pattern would match without advancing and loop forever. Matches do not overlap:
    // "aa" occurs twice in "aaaa".
    if (text == nullptr || pattern == nullptr || *pattern == '\0') return 0;
    const std::size_t length = std::strlen(pattern);
    int count = 0;
    for (const char* p = std::strstr(text, pattern); p; p = std::strstr(p + length, pattern))
        ++count;
    return count;
}

int FindText(const char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr) return -1;
    const char* p = std::strstr(text, pattern);
    return p ? static_cast<int>(p - text) : -1;
}

// ---- Paths
// ---------------------------------------------------------------------------------------

std::string GetFolderOfPath(const char* path) {
    if (path == nullptr) return {};
    const int slash = FindLastChar(path, '\\');
    if (slash < 0) return {};
    return Refuse(std::string(path, static_cast<std::size_t>(slash)));
}

std::string GetFileNameOfPath(const char* path, bool keepExtension) {
    if (path == nullptr) return {};
    const int slash = FindLastChar(path, '\\');
    // Without a backslash the index is -1, so the whole path is the name. The dot is then sought
    // in the name alone, leaving dots in folder names out of it.
    std::string name = path + (slash + 1);
    if (!keepExtension) {
        const int dot = FindLastChar(name.c_str(), '.');
        if (dot >= 0) name.resize(static_cast<std::size_t>(dot));
    }
    return Refuse(name);
}

std::string GetFileTitleOfPath(const char* path) {
    if (path == nullptr) return {};
    const int slash = FindLastChar(path, '\\');
    // A path without a backslash has no title: "a.bmp" gives an empty string, where
    // GetFileNameOfPath without extension gives "a".
    if (slash < 0) return {};
    std::string name = path + (slash + 1);
    const int dot = FindLastChar(name.c_str(), '.');
    if (dot >= 0) name.resize(static_cast<std::size_t>(dot));
    return Refuse(name);
}

std::string GetFileExtensionOfPath(const char* path) {
    if (path == nullptr) return {};
    const int dot = FindLastChar(path, '.');
    if (dot < 0) return {};
    return Refuse(path + (dot + 1));
}

int CollapseBackslashes(const char* source, std::string* target, std::size_t size) {
    if (target == nullptr) return 1;
    target->clear();
    if (source == nullptr) return 1;
    ForEachChar(source, [&](std::size_t i, int length) {
        // Stops before a character that would not fit whole, so the target never exceeds `size`
        // bytes.
        if (target->size() + static_cast<std::size_t>(length) > size) return false;
        const bool slash = length == 1 && source[i] == '\\';
        // Drops a backslash that is first, last or followed by another; the last of an inner run
        // remains. "\a\\b\" becomes "a\b".
        if (slash && (i == 0 || source[i + 1] == '\\' || source[i + 1] == '\0')) return true;
        target->append(source + i, static_cast<std::size_t>(length));
        return true;
    });
    return 1;
}

// ---- Multibyte wrappers
// --------------------------------------------------------------------------

int CompareNoCase(const char* a, const char* b) {
    // Null sorts before any text, and two nulls are equal.
    if (a == nullptr || b == nullptr) return a == b ? 0 : a == nullptr ? -1 : 1;
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
        // A second byte may have the value of an ASCII letter; folding it would make two different
        // characters equal.
        if (tarvex::ansi_char_length(a) == 2 && tarvex::ansi_char_length(b) == 2) {
            ++a, ++b;  // the second byte compared as it is, never case-folded
            if (*a != *b)
                return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
        }
    }
}

int FindLastChar(const char* text, char c) {
    if (text == nullptr) return -1;
    // Scans forward and remembers the last hit, because from the end a second byte cannot be told
    // from a single one. In code pages such as 932 that byte can be 0x5C, the backslash.
    int last = -1;
    ForEachChar(text, [&](std::size_t i, int length) {
        if (length == 1 && text[i] == c) last = static_cast<int>(i);
        return true;
    });
    return last;
}

std::string FillText(char c, std::size_t count) { return std::string(count, c); }

std::string CopyBounded(const char* text, std::size_t limit) {
    std::string out;
    if (text == nullptr) return out;
    ForEachChar(text, [&](std::size_t i, int length) {
        // A character crossing the limit is left out whole, whereas CompareBounded includes it:
        // for two double-byte characters and limit 3, this keeps 2 bytes and that compares 4.
        if (i + static_cast<std::size_t>(length) > limit) return false;
        out.append(text + i, static_cast<std::size_t>(length));
        return true;
    });
    return out;
}

int CompareBounded(const char* a, const char* b, std::size_t limit) {
    // The bytes before the limit, a character that starts before it taken whole.
    auto cut = [limit](const char* text) {
        std::size_t end = 0;
        // Null compares like an empty text here, unlike in CompareNoCase.
        if (text == nullptr) return std::string();
        while (end < limit && text[end])
            end += static_cast<std::size_t>(tarvex::ansi_char_length(text + end));
        return std::string(text, end);
    };
    const int r = std::strcmp(cut(a).c_str(), cut(b).c_str());
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

std::string CopyModelName(const char* text) { return CopyBounded(text, kMaxModelName); }

}  // namespace skin
