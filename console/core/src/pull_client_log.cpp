#include "console/core/pull_client_log.h"

#include <cstdio>
#include <mutex>

#include "console/data/console_utilities.h"
#include "platform/calendar.h"
#include "platform/paths.h"

namespace {
std::mutex& PullClientLogLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

void WritePullClientLog(const std::string& text) {
    // The day of the file is taken before the lock, the entry's time under it.
    SYSTEMTIME day{};
    GetLocalTime(&day);
    char name[64];
    std::snprintf(name, sizeof name, "%s%d%d%d.log", "pullclient", day.wYear, day.wMonth, day.wDay);
    std::string path = tarvex::native_path(GetModuleFolder() + "log\\" + name);
    std::lock_guard<std::mutex> guard(PullClientLogLock());
    std::FILE* file = std::fopen(path.c_str(), "a+");
    if (file == nullptr) return;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::fprintf(file, "%d-%02d-%02d %02d:%02d:%02d\t%s\n", now.wYear, now.wMonth, now.wDay,
                 now.wHour, now.wMinute, now.wSecond, text.c_str());
    std::fclose(file);
}
