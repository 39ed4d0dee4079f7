#include "console/core/crash_dump_filter.h"

#include "platform/crash.h"

bool InstallCrashDumpFilter(const std::string& logFolder) {
    tarvex::CrashReportStyle style;
    style.stamp_only_name = true;
    style.extension = ".dmp";
    style.private_file = true;
    return tarvex::install_crash_handler(logFolder, "TarvexEx", style);
}

std::string CrashDumpFileName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char name[64];
    std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.dmp", &local);
    return name;
}
