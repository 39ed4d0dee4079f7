// The bounds of one update, from section "Update" of the program folder's config.ini: the
// largest package downloaded, the bytes and entries it may unpack to, the rounds spent ending
// running consoles and the HTTP time-out. Values that are missing, zero or out of range keep
// their defaults.
#pragma once

#include <cstdint>
#include <string>

struct UpdateLimits {
    std::int64_t maxPackageBytes = 1024ll << 20;   // MaxPackageMB
    std::int64_t maxUnpackedBytes = 2048ll << 20;  // MaxUnpackedMB
    int maxEntries = 20000;                        // MaxEntries
    int closeRounds = 10;                          // CloseRounds (1..100)
    int closeWaitMs = 2000;                        // how long one round waits for an end
    int httpTimeoutSeconds = 60;                   // HttpTimeout
};

UpdateLimits ReadUpdateLimits(const std::string& iniPath);
