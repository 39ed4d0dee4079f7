// Settings every open store carries, the install-folder lookup and the daily log line.
#pragma once

#include <cstdint>
#include <string>

namespace arb {

struct StoreSettings {
    uint32_t maxFileSize = 2097152000u;  // 0x7D000000
    int32_t pageSize = 1024;
    int32_t newStorePages = 10;
    std::string storePath;
    int32_t growthPages = 1024;
    int32_t evictionsPerPass = 20000;
    int32_t dataBufferInitial = 1000, dataBufferMax = 0, dataBufferKept = 2000000;
    int32_t pageBufferInitial = 1000, pageBufferMax = 0, pageBufferKept = 2000000;
    int32_t cacheSizeLimit = 200000;
    int32_t cacheAgeLimit = 60;
    int32_t checkInterval = 30;
    std::string rootNodeName = "ZQCONFIG -- ROOT";
    std::string reservedMainKeyName = "ZQDM_SYSTEMNKEY";
    bool allowReservedMainKeyName = false;
    bool ignoreReadOnlyFlag = false;
    bool allowMainKeyCreateAndRename = true;
    bool listHiddenMainKeys = false;
    bool refuseMainKeyDelete = true;
    // Names the in-memory child index may hold over all parents; 0 turns it off (every lookup
    // walks the child list on disk).
    int64_t childIndexBudget = 1000000;
};

// The product's install folder from the registry value InstallPath under
// HKEY_LOCAL_MACHINE\SOFTWARE\ZQSoft\Quillet, with one trailing backslash removed; empty when
// the key cannot be opened.
std::string InstallFolder();
// Removes one trailing backslash.
std::string TrimInstallPath(const std::string& value);

// Composes the timestamped line ("%d-%02d-%02d %02d:%02d:%02d\t<message>\n", local time) and
// the daily file name ("<folder>/log/<y>-<m>-<d>-zqdm.log").
void ComposeDailyLog(const std::string& message, int64_t nowSeconds, const std::string& folder,
                     std::string& line, std::string& fileName);

// False for an empty message. Otherwise composes the line and appends it to the day's file when
// the install folder has a log folder; true.
bool WriteDailyLog(const std::string& message);
// The last line composed (tests and diagnostics).
std::string LastDailyLogLine();

}  // namespace arb
