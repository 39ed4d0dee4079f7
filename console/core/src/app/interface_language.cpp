#include "console/core/interface_language.h"

#include <atomic>

#include "platform/profile.h"
#include "platform/resources.h"

namespace {
std::atomic<int> g_defaultLanguage{0};
}  // namespace

int InterfaceLanguageFor(LCID locale) {
    return PRIMARYLANGID(LANGIDFROMLCID(locale)) == LANG_CHINESE ? 0 : 1;
}

void SetDefaultInterfaceLanguage(int language) { g_defaultLanguage.store(language); }

int GetDefaultInterfaceLanguage() { return g_defaultLanguage.load(); }

int ReadInterfaceLanguage(const std::string& iniPath) {
    return static_cast<int>(
        GetPrivateProfileIntA("Client", "language", g_defaultLanguage.load(), iniPath.c_str()));
}
