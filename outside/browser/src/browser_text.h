// Text conversions of the browser: the process code page to UTF-8 (what the page holds), and
// UTF-8 to UTF-16 (what the platform draws and measures).
#pragma once

#include <string>
#include <string_view>

namespace browser {

std::string AcpToUtf8(std::string_view text);
// The same for text no longer needed: handed back as it is when the code page is UTF-8.
std::string AcpToUtf8(std::string&& text);
std::u16string Utf8ToWide(std::string_view text);
std::string Utf8ToAcp(std::string_view text);

}  // namespace browser
