/*
 * Launches the program at an absolute path and closes both handles at once, since nobody waits for
 * the new process.
 */
#include "update/console_start.h"

#include "platform/handles.h"
#include "platform/process.h"

bool StartConsole(const std::string& programPath) {
    if (programPath.empty() || programPath.front() != '/') return false;
    // Quoted so that a path with spaces stays one argument.
    std::string line = "\"" + programPath + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(programPath.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}
