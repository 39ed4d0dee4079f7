/*
 * Converts UTF-8 to the process's ANSI code page by way of UTF-16; null gives an empty text, and a
 * failed size query gives the input back unchanged.
 */
#include "console/data/code_page_text.h"

#include <vector>

#include "platform/codepage.h"

std::string CodePageText(const char* utf8) {
    std::string text(utf8 ? utf8 : "");
    if (GetACP() == CP_UTF8 || text.empty()) return text;
    int wide = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (wide <= 0) return text;
    std::vector<WCHAR> buffer(static_cast<std::size_t>(wide));
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, buffer.data(), wide);
    int bytes = WideCharToMultiByte(CP_ACP, 0, buffer.data(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return text;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, buffer.data(), -1, out.data(), bytes, nullptr, nullptr);
    // The length -1 made the count include the closing NUL, which is dropped here.
    out.resize(static_cast<std::size_t>(bytes - 1));
    return out;
}
