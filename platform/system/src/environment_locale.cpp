#include "platform/environment_locale.h"

#include <cstdlib>
#include <string>

#include "platform/threads.h"

namespace tarvex {

LCID locale_from_name(std::string_view name) {
    // The language is what comes before the territory, the codeset and the modifier.
    const std::size_t end = name.find_first_of("_.@");
    const std::string_view language = name.substr(0, end);
    if (language.empty() || language == "C" || language == "POSIX") return 0;
    if (language == "zh") return LOCALE_CHINESE_PRC;
    return LOCALE_ENGLISH_US;
}

LCID environment_locale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return locale_from_name(value);
    }
    return 0;
}

}  // namespace tarvex
