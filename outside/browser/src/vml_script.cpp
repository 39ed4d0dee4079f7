/*
 * Recognises the one accepted script statement by comparing its fixed head and tail as plain text,
 * with no parsing, and checks the script language's name.
 */
#include "vml_script.h"

#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

namespace vml {

bool MatchFrameReloadScript(std::string_view script, std::string* frameName) {
    static constexpr std::string_view kHead = "window.parent.frames[\"";
    static constexpr std::string_view kTail = "\"].location.reload();";
    while (!script.empty() && IsBlank(script.front())) script.remove_prefix(1);
    while (!script.empty() && IsBlank(script.back())) script.remove_suffix(1);
    // The head has 22 characters and the tail 21, so 44 is the least that leaves a name; this also
    // keeps the two from overlapping.
    if (script.size() <= kHead.size() + kTail.size()) return false;
    if (script.substr(0, kHead.size()) != kHead) return false;
    if (script.substr(script.size() - kTail.size()) != kTail) return false;
    const std::string_view name =
        script.substr(kHead.size(), script.size() - kHead.size() - kTail.size());
    // A quote would end the string early and a backslash would start an escape; the name is copied
    // as written, so both are refused.
    if (name.find('"') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    if (frameName != nullptr) *frameName = std::string(name);
    return true;
}

bool IsScriptLanguageAccepted(std::string_view language) {
    static constexpr std::string_view kLanguage = "javascript";
    if (language.size() != kLanguage.size()) return false;
    for (std::size_t i = 0; i < language.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(language[i])) != kLanguage[i]) return false;
    return true;
}

}  // namespace vml
