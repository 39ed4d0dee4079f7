#include "console/core/app_data_lock.h"

#include <mutex>

// Re-entrant for its owner thread, as callers nest it (a save inside a bulk change).
std::recursive_mutex& AppDataMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

void LockAppData() { AppDataMutex().lock(); }

void UnlockAppData() { AppDataMutex().unlock(); }
