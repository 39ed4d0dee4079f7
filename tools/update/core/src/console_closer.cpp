/*
 * Finds the running processes that are the console at m_strProgramPath and ends them in bounded
 * rounds. FindConsoles narrows the process list by file name and confirms each hit by its full
 * path. EndConsoles scans again at the start of each round and after the last one, so its answer
 * rests on what still runs and not on what the terminate calls returned.
 */
#include "update/console_closer.h"

#include <unistd.h>

#include <cstring>

#include "platform/handles.h"

namespace {

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The executable of a process of this user, empty when it cannot be read.
std::string ImageOf(HANDLE process) {
    char name[4096];
    // Goes in as the room in `name` and comes back as the length of the path.
    DWORD size = sizeof name;
    if (!QueryFullProcessImageName(process, 0, name, &size)) return std::string();
    return std::string(name, size);
}

}  // namespace

std::vector<DWORD> CConsoleCloser::FindConsoles() const {
    std::vector<DWORD> found;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    const std::string fileName = BaseName(m_strProgramPath);
    const DWORD self = static_cast<DWORD>(getpid());
    PROCESSENTRY32 entry{};
    // Must be set before Process32First, which refuses an entry without its size.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        // The name test spares opening unrelated processes, and skipping `self` keeps the updater
        // from ending itself.
        if (entry.th32ProcessID == self || fileName != entry.szExeFile) continue;
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (process == nullptr) continue;
        if (ImageOf(process) == m_strProgramPath) found.push_back(entry.th32ProcessID);
        CloseHandle(process);
    }
    CloseHandle(snapshot);
    return found;
}

bool CConsoleCloser::EndConsoles(int rounds, int waitMs) {
    for (int round = 0; round < rounds; ++round) {
        const std::vector<DWORD> consoles = FindConsoles();
        if (consoles.empty()) return true;
        std::vector<HANDLE> opened;
        for (DWORD id : consoles) {
            HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, id);
            if (process == nullptr) continue;
            // Checked again on the handle: the id may have been taken by another program since.
            if (ImageOf(process) == m_strProgramPath &&
                (m_terminate ? m_terminate(process, 0) : TerminateProcess(process, 0)))
                opened.push_back(process);
            else
                CloseHandle(process);
        }
        // Waiting starts once all have been told to end. The wait is per process: with waitMs
        // 2000, two consoles that hang take up to 4 seconds of one round.
        for (HANDLE process : opened) {
            WaitForSingleObject(process, static_cast<DWORD>(waitMs));
            CloseHandle(process);
        }
    }
    return FindConsoles().empty();
}
