#include "update/update_limits.h"

#include "platform/profile.h"

namespace {

int ReadBounded(const std::string& ini, const char* key, int fallback, int low, int high) {
    const int value = static_cast<int>(GetPrivateProfileIntA("Update", key, fallback, ini.c_str()));
    return value < low || value > high ? fallback : value;
}

}  // namespace

UpdateLimits ReadUpdateLimits(const std::string& iniPath) {
    UpdateLimits limits;
    limits.maxPackageBytes = std::int64_t{ReadBounded(iniPath, "MaxPackageMB", 1024, 1, 1 << 20)}
                             << 20;
    limits.maxUnpackedBytes = std::int64_t{ReadBounded(iniPath, "MaxUnpackedMB", 2048, 1, 1 << 20)}
                              << 20;
    limits.maxEntries = ReadBounded(iniPath, "MaxEntries", limits.maxEntries, 1, 10000000);
    limits.closeRounds = ReadBounded(iniPath, "CloseRounds", limits.closeRounds, 1, 100);
    limits.httpTimeoutSeconds =
        ReadBounded(iniPath, "HttpTimeout", limits.httpTimeoutSeconds, 1, 3600);
    return limits;
}
