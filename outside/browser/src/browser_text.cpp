/*
 * Converts text between the process code page, UTF-8 and UTF-16, going through UTF-16 between the
 * two byte encodings. When the process code page is already UTF-8, the byte-to-byte functions
 * return the bytes unchecked. Empty input and a failed conversion both give an empty string.
 */
#include "browser_text.h"

#include <utility>
#include <vector>

#include "platform/codepage.h"

namespace browser {

namespace {

std::u16string ToWide(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    const int count = static_cast<int>(text.size());
    // This call only measures. With an explicit length no terminator is counted, so the UTF-8
    // bytes C3 A9 give a size of 1.
    const int size = MultiByteToWideChar(codePage, 0, text.data(), count, nullptr, 0);
    if (size <= 0) return {};
    std::u16string out(static_cast<std::size_t>(size), u'\0');
    MultiByteToWideChar(codePage, 0, text.data(), count, out.data(), size);
    return out;
}

std::string FromWide(UINT codePage, const std::u16string& text) {
    if (text.empty()) return {};
    const int count = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(codePage, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), count, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

std::string AcpToUtf8(std::string_view text) {
    if (GetACP() == CP_UTF8) return std::string(text);
    return FromWide(CP_UTF8, ToWide(CP_ACP, text));
}

std::string AcpToUtf8(std::string&& text) {
    if (GetACP() == CP_UTF8) return std::move(text);
    return AcpToUtf8(std::string_view(text));
}

std::u16string Utf8ToWide(std::string_view text) { return ToWide(CP_UTF8, text); }

// Characters the process code page lacks are replaced without the caller being told.
std::string Utf8ToAcp(std::string_view text) {
    if (GetACP() == CP_UTF8) return std::string(text);
    return FromWide(CP_ACP, ToWide(CP_UTF8, text));
}

}  // namespace browser
