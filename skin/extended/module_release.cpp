#include "skin/extended/module_release.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace skin::extended {
namespace {

std::mutex& ReleaseLock() {
    static std::mutex lock;
    return lock;
}

std::vector<ModuleRelease>& Pending() {
    static std::vector<ModuleRelease> pending;
    return pending;
}

}  // namespace

void AddModuleRelease(ModuleRelease release) {
    if (release == nullptr) return;
    std::lock_guard<std::mutex> guard(ReleaseLock());
    std::vector<ModuleRelease>& pending = Pending();
    if (std::find(pending.begin(), pending.end(), release) == pending.end())
        pending.push_back(release);
}

void ReleaseSkinModule() {
    for (;;) {
        ModuleRelease next = nullptr;
        {
            // The lock is not held while a release runs: a release may add another.
            std::lock_guard<std::mutex> guard(ReleaseLock());
            std::vector<ModuleRelease>& pending = Pending();
            if (pending.empty()) return;
            next = pending.back();
            pending.pop_back();
        }
        next();
    }
}

int PendingModuleReleases() {
    std::lock_guard<std::mutex> guard(ReleaseLock());
    return static_cast<int>(Pending().size());
}

}  // namespace skin::extended
