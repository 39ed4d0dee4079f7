#include "foundation/values/string_helpers.h"

#include <strings.h>

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/codepage.h"

namespace vorn {

bool SplitString(std::string text, std::string separator, std::list<std::string>& pieces) {
    if (text.empty()) return false;
    std::string::size_type found = text.find(separator, 0);
    if (found == std::string::npos) {
        pieces.push_back(text);
        return true;
    }
    std::string::size_type start = 0;
    do {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
        found = text.find(separator, start);
    } while (found != std::string::npos && found > 0);
    if (start < text.size()) pieces.push_back(text.substr(start));
    return true;
}

int CompareNoCase(const char* a, const char* b) { return ::strcasecmp(a, b); }

namespace {
std::string Lowered(const char* text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

int FindNoCase(const char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr) return -1;
    std::string t = Lowered(text);
    std::string p = Lowered(pattern);
    const char* hit = std::strstr(t.c_str(), p.c_str());
    return hit == nullptr ? -1 : static_cast<int>(hit - t.c_str());
}

std::string ToLower(const char* text) {
    if (text == nullptr) return "";
    return Lowered(text);
}

std::string ToUpper(const char* text) {
    if (text == nullptr) return "";
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Utf8ToAnsi(const char* utf8, int byteCount, std::string& out) {
    if (utf8 == nullptr) return false;
    int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8, byteCount, nullptr, 0);
    if (wideLength <= 0) return false;
    std::vector<WCHAR> wide(static_cast<size_t>(wideLength) + 1, 0);
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, byteCount, wide.data(), wideLength) != wideLength)
        return false;
    int ansiLength =
        WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    if (ansiLength <= 0) return false;
    std::vector<char> ansi(static_cast<size_t>(ansiLength), 0);
    if (WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), -1, ansi.data(), ansiLength, nullptr,
                            nullptr) <= 0)
        return false;
    out.assign(ansi.data());
    return true;
}

bool AnsiToUtf8(std::string text, char* out, int* outSize) {
    if (outSize == nullptr) return false;
    int wideLength =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (wideLength <= 0) return false;
    std::vector<WCHAR> wide(static_cast<size_t>(wideLength) + 1, 0);
    if (MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            wideLength) != wideLength)
        return false;
    int needed =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (out == nullptr || *outSize == 0) {
        *outSize = needed;
        return true;
    }
    if (needed <= 0 || *outSize < needed) return false;
    return WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, out, needed, nullptr, nullptr) >
           0;
}

}  // namespace vorn
