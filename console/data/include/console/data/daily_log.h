// Named daily log files: a channel per registered name (the first registration's folder stays),
// a new file per local day ("comm.log" on 5 March 2024 writes comm202435.log), and one global
// level: a line of level L is written only while the level is at least L. The channel map is
// locked, so channels may register on first use from any thread; each channel's own lock keeps
// its lines whole. Logging never fails its caller: a line that cannot be written is lost.
#pragma once

#include <mutex>
#include <string>

struct LogChannel {
    std::string folder;  // empty, or ending in a backslash
    std::mutex lock;
    std::string name;
};

void RegisterLog(const std::string& folder, const std::string& name);
// Registers a path: the part up to the last backslash is the folder, the rest the name.
void SplitLastPath(const std::string& path);
// Registers the name or path and returns its channel (null for an empty name).
LogChannel* FindLogChannel(const std::string& nameOrPath);
// Today's file of the channel: folder, base, year, month, day, ".", extension.
std::string BuildLogFileName(const LogChannel& channel);
void AppendTimedLogLine(const std::string& nameOrPath, int level, const std::string& text);
// Formats printf-style; a text over 4094 characters or an empty one is dropped.
void LogPrintf(const std::string& nameOrPath, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

void SetLogLevel(int level);
int GetLogLevel();
