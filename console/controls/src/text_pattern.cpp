#include "console/controls/text_pattern.h"

std::string FillTextPattern(const std::string& pattern, const std::string& value) {
    const std::size_t at = pattern.find("%s");
    if (at == std::string::npos) return pattern + value;
    return pattern.substr(0, at) + value + pattern.substr(at + 2);
}
