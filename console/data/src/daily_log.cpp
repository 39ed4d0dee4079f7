#include "console/data/daily_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>

#include "console/data/data_host.h"
#include "foundation/values/time_face.h"
#include "platform/paths.h"

namespace {

struct ChannelMap {
    std::mutex lock;
    // Channels live until the process ends; lines may still be written during static teardown.
    std::map<std::string, LogChannel*> channels;
};

ChannelMap& Channels() {
    static ChannelMap* map = new ChannelMap;
    return *map;
}

std::atomic<int> g_level{0};

}  // namespace

void RegisterLog(const std::string& folder, const std::string& name) {
    if (name.empty()) return;
    std::lock_guard<std::mutex> guard(Channels().lock);
    if (Channels().channels.count(name)) return;
    auto* channel = new LogChannel;
    channel->name = name;
    channel->folder = folder;
    if (!channel->folder.empty() && channel->folder.back() != '\\') channel->folder += '\\';
    Channels().channels[name] = channel;
}

void SplitLastPath(const std::string& path) {
    auto slash = path.rfind('\\');
    if (slash == std::string::npos)
        RegisterLog("", path);
    else
        RegisterLog(path.substr(0, slash + 1), path.substr(slash + 1));
}

LogChannel* FindLogChannel(const std::string& nameOrPath) {
    SplitLastPath(nameOrPath);
    auto slash = nameOrPath.rfind('\\');
    std::string name = slash == std::string::npos ? nameOrPath : nameOrPath.substr(slash + 1);
    std::lock_guard<std::mutex> guard(Channels().lock);
    auto it = Channels().channels.find(name);
    return it == Channels().channels.end() ? nullptr : it->second;
}

std::string BuildLogFileName(const LogChannel& channel) {
    std::string base = channel.name, extension;
    auto dot = base.rfind('.');
    if (dot != std::string::npos) {
        extension = base.substr(dot + 1);
        base = base.substr(0, dot);
    }
    vorn::TimeFace now(GetDataHost().Now());
    char date[32];
    std::snprintf(date, sizeof date, "%d%d%d", now.GetYear(), now.GetMonth(), now.GetDay());
    std::string path = channel.folder + base + date;
    if (dot != std::string::npos) path += "." + extension;
    return path;
}

void AppendTimedLogLine(const std::string& nameOrPath, int level, const std::string& text) {
    if (g_level.load() < level) return;
    LogChannel* channel = FindLogChannel(nameOrPath);
    if (channel == nullptr) return;
    std::lock_guard<std::mutex> guard(channel->lock);
    std::string path = tarvex::native_path(BuildLogFileName(*channel));
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (file == nullptr) return;
    vorn::TimeFace now(GetDataHost().Now());
    std::fprintf(file, "%d-%d-%d %d:%d:%d %s\r\n", now.GetYear(), now.GetMonth(), now.GetDay(),
                 now.GetHour(), now.GetMinute(), now.GetSecond(), text.c_str());
    std::fclose(file);
}

void LogPrintf(const std::string& nameOrPath, int level, const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    char buffer[4096];
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length <= 0 || length > 4094) return;
    AppendTimedLogLine(nameOrPath, level, buffer);
}

void SetLogLevel(int level) { g_level.store(level); }
int GetLogLevel() { return g_level.load(); }
