// URL helpers: taking a URL apart, reading query parameters, and percent-encoding and -decoding
// the texts that go into URLs (optionally through UTF-8).
#pragma once

#include <map>
#include <string>

namespace vorn {

using UrlParams = std::map<std::string, std::string>;

// Class bits of the percent-encoding table. Letters, digits and * - . = _ carry all three;
// '+' and '/' only 4; every other byte none. A byte is kept when its bits meet the mask.
constexpr int kUrlKeepUnreserved = 1;
constexpr int kUrlKeepFormSpacePlus = 2;  // also turns a blank into '+'
constexpr int kUrlKeepPathChars = 4;

class UrlParts {
public:
    UrlParts() = default;
    ~UrlParts() = default;

    void Clear();
    // Takes a URL apart; does not clear first. False only when a scheme's authority has no
    // '/' after it. With decode true the path part is percent-decoded before it is split.
    bool Parse(const std::string& text, bool decode);
    // Path, '?' query, '#' fragment; always true.
    bool ParsePathQuery(const std::string& text);
    std::string GetFileExtension() const;
    bool GetQueryParams(UrlParams& params) const;

    std::string m_strScheme;
    std::string m_strHost;
    std::string m_strUser;
    std::string m_strPassword;
    std::string m_strPath;
    std::string m_strQuery;
    std::string m_strFragment;
};

// Splits "a=1&b=2" into the map (a later name wins); false for an empty text.
bool ParseQueryString(const std::string& query, UrlParams& params);
// With a null buffer: returns (and stores in *length) the size needed, NUL included. With too
// small a *length: stores the size needed and returns 0. Otherwise encodes, stores and returns
// the bytes written (NUL not counted).
int PercentEncode(const char* text, char* buffer, int* length, int mask);
// The encoded text, optionally converted from the ANSI code page to UTF-8 first; empty on any
// failure.
std::string UrlEncode(const char* text, int mask, bool utf8);
// Decodes %XX and '+' into the buffer (at least strlen(text)+1 bytes); returns the bytes written.
int PercentDecode(const char* text, char* buffer, int* length);
// The decoded text (converted from UTF-8 to the ANSI code page when utf8 is true); empty on any
// failure.
std::string UrlDecode(const char* text, bool utf8);

}  // namespace vorn
