/*
 * Small string operations that build new values rather than edit their input: cutting, replacing,
 * splitting and percent decoding. The buffer form of PercentDecode wraps the string form and adds
 * truncation and a terminator.
 */
#include "console/data/text_helpers.h"

#include <cstring>

void RemoveTextFromList(std::list<std::string>& list, const std::string& text) {
    list.remove(text);
}

std::string LeftText(const std::string& text, int n) {
    if (n <= 0) return std::string();
    // A count beyond the text gives the whole text, since substr clamps it.
    return text.substr(0, static_cast<std::size_t>(n));
}

std::string RightText(const std::string& text, int n) {
    if (n <= 0) return std::string();
    std::size_t count = static_cast<std::size_t>(n);
    return count >= text.size() ? text : text.substr(text.size() - count);
}

std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement) {
    // An empty pattern is found at every position without moving forward, so the loop would not
    // end.
    if (pattern.empty()) return text;
    std::string result;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(pattern, start);
        if (at == std::string::npos) break;
        result.append(text, start, at - start);
        result += replacement;
        // The search resumes after the match, so inserted text is not scanned again: replacing
        // "aa" by "b" in "aaa" gives "ba".
        start = at + pattern.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

// Appends to the list without clearing it and drops empty pieces: "a;;b;" adds "a" and "b".
void SplitText(const std::string& text, char separator, std::list<std::string>& out) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}
}  // namespace

std::string PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the sign: "%41" becomes "A", while a final "%4" is copied as
        // it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

int PercentDecode(const char* text, char* output, std::size_t outputSize, int& length) {
    length = 0;
    if (output == nullptr || outputSize == 0) return 0;
    std::string decoded = PercentDecode(std::string(text ? text : ""));
    // One byte is kept for the terminator, so a buffer of 4 receives at most 3 decoded bytes.
    std::size_t n = decoded.size() < outputSize ? decoded.size() : outputSize - 1;
    std::memcpy(output, decoded.data(), n);
    output[n] = '\0';
    length = static_cast<int>(n);
    return length;
}
