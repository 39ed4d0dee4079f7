// Ending the running consoles before an install: only this user's processes whose executable is
// <program folder>/<console file name> (the whole path the process was started from), never a
// console of another folder or another user's process. A round finds them, terminates each and
// waits for each end (up to the round's wait); the rounds are bounded, so a console that cannot
// be ended makes the close fail instead of keeping the updater searching.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"

class CConsoleCloser {
public:
    explicit CConsoleCloser(std::string programPath) : m_strProgramPath(std::move(programPath)) {}

    // The ids of the matching processes running now (never this process).
    std::vector<DWORD> FindConsoles() const;
    // True when none is left after at most `rounds` rounds.
    bool EndConsoles(int rounds, int waitMs);

    // TerminateProcess unless a test replaces it.
    std::function<BOOL(HANDLE, UINT)> m_terminate;

private:
    std::string m_strProgramPath;
};
