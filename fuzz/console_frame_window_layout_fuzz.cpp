// Feeds arbitrary text to the main window's placement reader: the page ("M:%d;L:%d") and the
// window rectangle ("l:%d,t:%d,r:%d,b:%d" or "MaxSizeFrame"), read directly and through section
// Page of an ini file. What is read is in range, both ways agree, and what the frame writes when
// it closes, written by the frame's own writer, reads back equal.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/core/window_layout.h"
#include "platform/profile.h"
#include "testing/temp_folder.h"

namespace {

constexpr int kScreenHeight = 800;

std::uint32_t Take(const std::uint8_t*& data, std::size_t& size) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && size > 0; ++i, --size)
        v |= static_cast<std::uint32_t>(*data++) << (8 * i);
    return v;
}

// A profile value keeps to one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Written as the frame writes them, from the first 24 bytes.
    const std::uint8_t* p = data;
    std::size_t left = size;
    const int page = static_cast<int>(Take(p, left) % 10);
    const int sub = static_cast<int>(Take(p, left) & 0x7FFFFFFF);
    RECT wrote{static_cast<LONG>(static_cast<std::int32_t>(Take(p, left))),
               static_cast<LONG>(static_cast<std::int32_t>(Take(p, left))),
               static_cast<LONG>(static_cast<std::int32_t>(Take(p, left))),
               static_cast<LONG>(static_cast<std::int32_t>(Take(p, left)))};
    int readPage = -1, readSub = -1;
    ParsePageInfo(FormatPageInfo(page, sub), readPage, readSub);
    if (readPage != page || readSub != sub) std::abort();
    const std::string text = FormatWinRect(wrote);
    RECT read{0, 0, 0, 0};
    bool rewrite = false;
    const bool normal = ParseWinRect(text, kScreenHeight, read, rewrite);
    const bool valid = static_cast<long long>(wrote.right) - wrote.left >= 1 &&
                       static_cast<long long>(wrote.bottom) - wrote.top >= 1 && wrote.top >= -29 &&
                       wrote.bottom < kScreenHeight;
    if (normal != valid || rewrite == valid) std::abort();
    if (normal && std::memcmp(&read, &wrote, sizeof read) != 0) std::abort();

    static tarvex_test::TempFolder folder("frame-window-layout-fuzz",
                                          tarvex_test::TempPlace::kPreferMemory);
    // Written by the frame's writer as it closes: the page, and the window's normal rectangle or
    // none (maximised). The start-up's reader gets the same page and rectangle back, or, for a
    // rectangle it does not take, a maximised window with the stored value made "MaxSizeFrame".
    {
        const std::string written = folder.Write("written.ini", "");
        StoreWindowLayout(written, page, sub, nullptr);
        WindowLayout maximised;
        LoadWindowLayout(written, kScreenHeight, maximised);
        if (maximised.firstPage != page || maximised.subPage != sub || maximised.maximised != 1)
            std::abort();
        StoreWindowLayout(written, page, sub, &wrote);
        WindowLayout back;
        LoadWindowLayout(written, kScreenHeight, back);
        if (back.firstPage != page || back.subPage != sub) std::abort();
        if (back.maximised != (valid ? 0 : 1)) std::abort();
        if (valid && std::memcmp(&back.rect, &wrote, sizeof wrote) != 0) std::abort();
        char again[96] = {};
        GetPrivateProfileStringA("Page", "WinRect", "", again, sizeof again, written.c_str());
        if (std::string(again) != (valid ? text : std::string("MaxSizeFrame"))) std::abort();
    }

    // The rest is stored text: the page info up to the first 0 byte, the rectangle after it.
    const std::string rest(reinterpret_cast<const char*>(p), left);
    const std::size_t cut = rest.find('\0');
    const std::string pageInfo = rest.substr(0, cut);
    const std::string winRect = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    int anyPage = -1, anySub = -1;
    ParsePageInfo(pageInfo, anyPage, anySub);
    if (anyPage < 0 || anyPage > 9 || anySub < 0) std::abort();
    RECT anyRect{0, 0, 0, 0};
    bool anyRewrite = false;
    const bool anyNormal = ParseWinRect(winRect, kScreenHeight, anyRect, anyRewrite);
    if (anyNormal && (anyRect.right - anyRect.left < 1 || anyRect.bottom - anyRect.top < 1 ||
                      anyRect.top < -29 || anyRect.bottom >= kScreenHeight || anyRewrite))
        std::abort();

    // The same values through section Page of an ini file.
    const std::string ini = folder.Write("config.ini", "[Page]\npageInfo=" + OneLine(pageInfo) +
                                                           "\nWinRect=" + OneLine(winRect) + "\n");
    // What the profile hands the reader (blanks and one pair of quotes taken off).
    char stored[1025] = {};
    GetPrivateProfileStringA("Page", "pageInfo", "", stored, sizeof stored, ini.c_str());
    int linePage = -1, lineSub = -1;
    ParsePageInfo(stored, linePage, lineSub);
    WindowLayout layout;
    LoadWindowLayout(ini, kScreenHeight, layout);
    if (layout.firstPage != linePage || layout.subPage != lineSub) std::abort();
    if (layout.maximised != 0 && layout.maximised != 1) std::abort();
    if (layout.maximised == 0 &&
        (layout.rect.right - layout.rect.left < 1 || layout.rect.bottom - layout.rect.top < 1))
        std::abort();
    return 0;
}
