#include "console/core/window_layout.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <vector>

#include "console/core/user.h"
#include "platform/profile.h"

namespace {

// The leading decimal integer of the text (blanks skipped, optional sign); 0 when none. Values
// beyond int saturate instead of overflowing.
int LeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) value = INT_MAX + 1LL;
    }
    value = negative ? -value : value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The text between `from` and `to` (exclusive); empty when the range is not inside the text.
std::string Between(const std::string& text, std::size_t from, std::size_t to) {
    if (from >= text.size() || to <= from) return std::string();
    return text.substr(from, std::min(to, text.size()) - from);
}

std::string Trimmed(const std::string& text) {
    std::size_t a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return std::string();
    std::size_t b = text.find_last_not_of(" \t\r\n");
    return text.substr(a, b - a + 1);
}

std::string ReadProfile(const std::string& file, const char* key) {
    std::vector<char> buffer(1025, '\0');
    GetPrivateProfileStringA("Page", key, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                             file.c_str());
    return std::string(buffer.data());
}

}  // namespace

void ParsePageInfo(const std::string& text, int& page, int& subPage) {
    page = 0;
    subPage = 0;
    std::size_t first = text.find(':');
    if (first != std::string::npos && first + 1 < text.size() &&
        std::isdigit(static_cast<unsigned char>(text[first + 1])))
        page = text[first + 1] - '0';
    std::size_t second = text.size() > 2 ? text.find(':', 2) : std::string::npos;
    if (second != std::string::npos) subPage = LeadingInt(text.substr(second + 1));
    if (subPage < 0) subPage = 0;
}

bool ParseWinRect(const std::string& text, int screenHeight, RECT& rect, bool& rewrite) {
    rewrite = false;
    const std::string value = Trimmed(text);
    if (value.empty() || value.rfind("MaxSizeFrame", 0) == 0) return false;
    const std::size_t l = value.find('l'), t = value.find('t'), r = value.find('r'),
                      b = value.find('b');
    long long left = 0, top = 0, right = 0, bottom = 0;
    if (l != std::string::npos && t != std::string::npos && r != std::string::npos &&
        b != std::string::npos && l < t && t < r && r < b) {
        left = LeadingInt(Between(value, l + 2, t - 1));
        top = LeadingInt(Between(value, t + 2, r - 1));
        right = LeadingInt(Between(value, r + 2, b - 1));
        bottom = LeadingInt(Between(value, b + 2, value.size()));
    }
    if (right - left < 1 || bottom - top < 1 || top < -29 || bottom >= screenHeight) {
        rewrite = true;
        return false;
    }
    rect = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                static_cast<LONG>(bottom)};
    return true;
}

void LoadWindowLayout(const std::string& iniFile, int screenHeight, WindowLayout& layout) {
    ParsePageInfo(ReadProfile(iniFile, "pageInfo"), layout.firstPage, layout.subPage);
    bool rewrite = false;
    RECT rect{0, 0, 0, 0};
    if (ParseWinRect(ReadProfile(iniFile, "WinRect"), screenHeight, rect, rewrite)) {
        layout.maximised = 0;
        layout.rect = rect;
    } else {
        layout.maximised = 1;
        if (rewrite) WritePrivateProfileStringA("Page", "WinRect", "MaxSizeFrame", iniFile.c_str());
    }
    layout.showHomePage =
        GetPrivateProfileIntA("Page", "DisHomePage", 1, iniFile.c_str()) == 1 ? 1 : 0;
}

std::string FormatPageInfo(int page, int subPage) {
    char text[32];
    std::snprintf(text, sizeof text, "M:%d;L:%d", page, subPage);
    return text;
}

std::string FormatWinRect(const RECT& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "l:%d,t:%d,r:%d,b:%d", static_cast<int>(rect.left),
                  static_cast<int>(rect.top), static_cast<int>(rect.right),
                  static_cast<int>(rect.bottom));
    return text;
}

void StoreWindowLayout(const std::string& iniFile, int page, int subPage, const RECT* normalRect) {
    const std::string pageInfo = FormatPageInfo(page, subPage);
    const std::string winRect = normalRect != nullptr ? FormatWinRect(*normalRect) : "MaxSizeFrame";
    WritePrivateProfileStringA("Page", "pageInfo", pageInfo.c_str(), iniFile.c_str());
    WritePrivateProfileStringA("Page", "WinRect", winRect.c_str(), iniFile.c_str());
}

void ApplyFirstPageRights(WindowLayout& layout, const CUser& user) {
    if ((layout.firstPage == 3 && !user.CanOperateReports()) ||
        (layout.firstPage == 4 && !user.CanOpenSettings())) {
        layout.firstPage = 0;
        layout.subPage = 0;
    }
    if (layout.firstPage == 1 && (layout.subPage == 2 || layout.subPage == 3)) layout.subPage = 0;
}

std::string MakeMainTitle(const std::string& text239, const std::string& server,
                          const std::string& loginName) {
    const std::string pattern = text239 + "(%s)";
    const std::string* args[] = {&server, &loginName};
    std::size_t next = 0;
    std::string title;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            if (pattern[i + 1] == '%') {
                title += '%';
                ++i;
                continue;
            }
            if (pattern[i + 1] == 's') {
                if (next < 2) title += *args[next++];
                ++i;
                continue;
            }
        }
        title += pattern[i];
    }
    return title;
}
