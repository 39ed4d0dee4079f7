#include "console/core/text_format.h"

#include <vector>

namespace {

// The conversion at `text` (just behind a '%'): its length and whether it wants a text (true)
// or an integer (false); 0 when it is not one of the accepted forms.
std::size_t ConversionAt(std::string_view text, bool& wantsText) {
    if (text.empty()) return 0;
    if (text[0] == 's') {
        wantsText = true;
        return 1;
    }
    wantsText = false;
    if (text[0] == 'd' || text[0] == 'i' || text[0] == 'u') return 1;
    if (text.size() >= 2 && text[0] == 'l' && (text[1] == 'd' || text[1] == 'u')) return 2;
    return 0;
}

}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<TextFormatValue> values) {
    const std::vector<TextFormatValue> args(values);
    std::size_t next = 0;
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        bool wantsText = false;
        const std::size_t length = ConversionAt(pattern.substr(i + 1), wantsText);
        const bool fits = length != 0 && next < args.size() &&
                          (wantsText ? std::holds_alternative<std::string_view>(args[next])
                                     : std::holds_alternative<std::int64_t>(args[next]));
        if (!fits) {
            out += '%';
            continue;
        }
        if (wantsText)
            out += std::get<std::string_view>(args[next]);
        else
            out += std::to_string(std::get<std::int64_t>(args[next]));
        ++next;
        i += length;
    }
    return out;
}
