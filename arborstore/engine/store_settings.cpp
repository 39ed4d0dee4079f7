#include "engine/store_settings.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "foundation/values/time_face.h"
#include "platform/last_error.h"
#include "platform/registry.h"

namespace arb {

namespace {
std::mutex& LogLock() {
    static std::mutex lock;
    return lock;
}
std::string g_lastLine;
}  // namespace

std::string TrimInstallPath(const std::string& value) {
    if (!value.empty() && value.back() == '\\') return value.substr(0, value.size() - 1);
    return value;
}

std::string InstallFolder() {
    HKEY key = nullptr;
    const char* path = "SOFTWARE\\ZQSoft\\Quillet";
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != LONG(ERROR_SUCCESS) &&
        RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) !=
            LONG(ERROR_SUCCESS)) {
        return std::string();
    }
    std::string folder;
    for (DWORD index = 0;; ++index) {
        char name[1024];
        BYTE data[1024];
        DWORD nameSize = sizeof(name);
        DWORD dataSize = sizeof(data) - 1;
        DWORD type = 0;
        LONG result = RegEnumValue(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
        if (result != LONG(ERROR_SUCCESS)) break;
        if (strcasecmp(name, "InstallPath") == 0) {
            data[dataSize < sizeof(data) ? dataSize : sizeof(data) - 1] = 0;
            folder = reinterpret_cast<const char*>(data);
            break;
        }
    }
    RegCloseKey(key);
    return TrimInstallPath(folder);
}

void ComposeDailyLog(const std::string& message, int64_t nowSeconds, const std::string& folder,
                     std::string& line, std::string& fileName) {
    vorn::TimeFace now(nowSeconds);
    char stamp[64];
    std::snprintf(stamp, sizeof(stamp), "%d-%02d-%02d %02d:%02d:%02d", now.GetYear(),
                  now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
    line = std::string(stamp) + "\t" + message + "\n";
    char name[64];
    std::snprintf(name, sizeof(name), "/log/%d-%d-%d-zqdm.log", now.GetYear(), now.GetMonth(),
                  now.GetDay());
    fileName = folder + name;
}

bool WriteDailyLog(const std::string& message) {
    if (message.empty()) return false;
    std::lock_guard<std::mutex> guard(LogLock());
    std::string folder = InstallFolder();
    std::string line;
    std::string fileName;
    ComposeDailyLog(message, vorn::TimeFace::GetNowTime().GetTime(), folder, line, fileName);
    g_lastLine = line;
    struct stat st;
    if (!folder.empty() && ::stat((folder + "/log").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (FILE* out = std::fopen(fileName.c_str(), "a")) {
            std::fwrite(line.data(), 1, line.size(), out);
            std::fclose(out);
        }
    }
    return true;
}

std::string LastDailyLogLine() {
    std::lock_guard<std::mutex> guard(LogLock());
    return g_lastLine;
}

}  // namespace arb
