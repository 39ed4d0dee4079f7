#include "setup_settings.h"

#include <cstdio>
#include <cstdlib>

#include "datalane/datalane.h"
#include "platform/paths.h"

namespace setupaid {
namespace {

// Cipherpad1("tarvex") under the shipped key; see README.md.
constexpr const char* kShippedPasswordText = "TM7MJQ9WBP44RPX39WRBP2JP9BM27HH4QWWMTQ39MHMQ";

std::string from_environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

std::string DefaultPasswordText() {
    return from_environment("TARVEX_SETUPAID_DEFAULT_PASSWORD", kShippedPasswordText);
}

std::string InstallLogPath() {
    char temp[1024] = {};
    DWORD n = GetTempPath(sizeof temp, temp);
    std::string folder = (n > 0 && n < sizeof temp) ? std::string(temp, n) : std::string("/tmp/");
    return from_environment("TARVEX_SETUPAID_LOG", tarvex::join_path(folder, "zq-install.log"));
}

void AppendInstallLog(const std::string& text) {
    std::FILE* log = std::fopen(InstallLogPath().c_str(), "ab");
    if (log == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), log);
    std::fclose(log);
}

std::string ReadInstallPath() { return GetZQInstallPath(); }

}  // namespace setupaid
