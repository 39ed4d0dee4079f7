#include "foundation/http/url_helpers.h"

#include <array>
#include <cstring>
#include <list>
#include <vector>

#include "foundation/values/string_helpers.h"

namespace vorn {

namespace {

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '*' || c == '-' || c == '.' || c == '=' ||
                          c == '_';
        if (unreserved) t[static_cast<size_t>(c)] = 1 | 2 | 4;
        if (c == '+' || c == '/') t[static_cast<size_t>(c)] = 4;
    }
    return t;
}
constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

void UrlParts::Clear() {
    m_strScheme.clear();
    m_strHost.clear();
    m_strUser.clear();
    m_strPassword.clear();
    m_strPath.clear();
    m_strQuery.clear();
    m_strFragment.clear();
}

bool UrlParts::Parse(const std::string& text, bool decode) {
    std::string::size_type colon = text.find(":/");
    if (colon == std::string::npos) colon = text.find(":\\");
    if (colon == std::string::npos) {
        ParsePathQuery(decode ? UrlDecode(text.c_str(), false) : text);
        return true;
    }
    m_strScheme = text.substr(0, colon);
    std::string::size_type start = colon + 1;
    while (start < text.size() && (text[start] == '/' || text[start] == '\\')) ++start;
    std::string::size_type slash = text.find('/', start);
    if (slash == std::string::npos) return false;
    std::string authority = text.substr(start, slash - start);
    std::string::size_type at = authority.find('@');
    if (at == std::string::npos) {
        m_strHost = authority;
    } else {
        m_strHost = authority.substr(at + 1);
        std::string::size_type userColon = authority.find(':');
        if (userColon != std::string::npos && userColon < at) {
            m_strUser = authority.substr(0, userColon);
            m_strPassword = authority.substr(userColon + 1, at - userColon - 1);
        } else {
            m_strUser = authority.substr(0, at);
            m_strPassword.clear();
        }
    }
    std::string rest = text.substr(slash + 1);
    ParsePathQuery(decode ? UrlDecode(rest.c_str(), false) : rest);
    return true;
}

bool UrlParts::ParsePathQuery(const std::string& text) {
    std::string::size_type question = text.find('?');
    if (question != std::string::npos) {
        std::string::size_type hash = text.find('#', question + 1);
        if (hash != std::string::npos) {
            m_strQuery = text.substr(question + 1, hash - question - 1);
            m_strFragment = text.substr(hash + 1);
        } else {
            m_strQuery = text.substr(question + 1);
        }
        m_strPath = text.substr(0, question);
    } else {
        std::string::size_type hash = text.find('#');
        if (hash != std::string::npos) {
            m_strFragment = text.substr(hash + 1);
            m_strPath = text.substr(0, hash);
        } else {
            m_strPath = text;
        }
    }
    std::string::size_type first = m_strPath.find_first_not_of('/');
    m_strPath.erase(0, first == std::string::npos ? m_strPath.size() : first);
    return true;
}

std::string UrlParts::GetFileExtension() const {
    std::string::size_type dot = m_strPath.rfind('.');
    return dot == std::string::npos ? "" : m_strPath.substr(dot + 1);
}

bool UrlParts::GetQueryParams(UrlParams& params) const {
    return ParseQueryString(m_strQuery, params);
}

bool ParseQueryString(const std::string& query, UrlParams& params) {
    if (query.empty()) return false;
    std::list<std::string> pieces;
    SplitString(query, "&", pieces);
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        std::string::size_type eq = piece.find('=');
        std::string name = eq == std::string::npos ? piece : piece.substr(0, eq);
        if (name.empty()) continue;
        params[name] = eq == std::string::npos ? "" : piece.substr(eq + 1);
    }
    return true;
}

int PercentEncode(const char* text, char* buffer, int* length, int mask) {
    if (text == nullptr || length == nullptr) return 0;
    static const char kHex[] = "0123456789ABCDEF";
    long long needed = 1;
    for (const char* p = text; *p != '\0'; ++p)
        needed += (kClasses[static_cast<unsigned char>(*p)] & mask) ? 1 : 3;
    if (needed > 0x7FFFFFFF) return 0;
    if (buffer == nullptr) {
        *length = static_cast<int>(needed);
        return *length;
    }
    if (*length < needed) {
        *length = static_cast<int>(needed);
        return 0;
    }
    int out = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (kClasses[c] & mask) {
            buffer[out++] = static_cast<char>(c);
        } else if (mask == kUrlKeepFormSpacePlus && c == ' ') {
            buffer[out++] = '+';
        } else {
            buffer[out++] = '%';
            buffer[out++] = kHex[c >> 4];
            buffer[out++] = kHex[c & 15];
        }
    }
    buffer[out] = '\0';
    *length = out;
    return out;
}

std::string UrlEncode(const char* text, int mask, bool utf8) {
    if (text == nullptr || *text == '\0') return "";
    std::string source = text;
    if (utf8) {
        int size = 0;
        if (!AnsiToUtf8(source, nullptr, &size) || size <= 0) return "";
        std::vector<char> converted(static_cast<size_t>(size) + 1, '\0');
        if (!AnsiToUtf8(source, converted.data(), &size)) return "";
        source.assign(converted.data());
        if (source.empty()) return "";
    }
    int size = 0;
    if (PercentEncode(source.c_str(), nullptr, &size, mask) <= 0) return "";
    std::vector<char> encoded(static_cast<size_t>(size), '\0');
    if (PercentEncode(source.c_str(), encoded.data(), &size, mask) <= 0) return "";
    return std::string(encoded.data(), static_cast<size_t>(size));
}

int PercentDecode(const char* text, char* buffer, int* length) {
    if (buffer == nullptr || text == nullptr) return 0;
    int out = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '%') {
            if (p[1] == '\0') {
                // A '%' that ends the text stays as it is.
                buffer[out++] = '%';
                continue;
            }
            int value = HexValue(p[1]);
            if (p[2] == '\0') {
                buffer[out++] = static_cast<char>(16 * value);
                break;
            }
            buffer[out++] = static_cast<char>(16 * value + HexValue(p[2]));
            p += 2;
        } else if (*p == '+') {
            buffer[out++] = ' ';
        } else {
            buffer[out++] = *p;
        }
    }
    buffer[out] = '\0';
    if (length != nullptr) *length = out;
    return out;
}

std::string UrlDecode(const char* text, bool utf8) {
    if (text == nullptr) return "";
    std::vector<char> decoded(std::strlen(text) + 1, '\0');
    int length = 0;
    if (PercentDecode(text, decoded.data(), &length) == 0) return "";
    if (!utf8) return std::string(decoded.data());
    std::string out;
    if (!Utf8ToAnsi(decoded.data(), length, out)) return "";
    return out;
}

}  // namespace vorn
