// CProgramOutput: where TarvexEx's standard output goes. The libraries under the console print
// their trace lines on standard output (the HTTP layer's request and response head lines, the
// tree store's page and thread traces, the image codecs' count); an operator who runs the program
// wants only the program's own report lines there. Unless the run is verbose, Open points the
// process's standard output (descriptor 1, so every library's prints follow) at the day's trace
// log in the log folder, "trace<Y><M><D>.log" (appended, no leading zeros, as the client log is
// named), and keeps the original descriptor for the program's own lines (Print). A verbose run,
// or one whose log cannot be opened, leaves standard output as it is. Standard error is never
// touched: message boxes of a headless run and start-up failures stay where the operator sees
// them.
//
// One object per process, opened once on the user-interface thread before anything prints;
// Print is for that thread only. The destructor puts standard output back.
#pragma once

#include <cstdio>
#include <string>

class CProgramOutput {
public:
    CProgramOutput() = default;
    ~CProgramOutput();
    CProgramOutput(const CProgramOutput&) = delete;
    CProgramOutput& operator=(const CProgramOutput&) = delete;

    // Routes standard output to the trace log of `logFolder` (created when missing) unless
    // `verbose`. True when the routing is in place; false for a verbose run, a second call or a
    // log that cannot be opened (standard output unchanged).
    bool Open(const std::string& logFolder, bool verbose);
    // Whether standard output goes to the trace log.
    bool IsRouted() const { return m_pTerminal != nullptr; }
    // The trace log's path once routed; empty otherwise.
    const std::string& GetLogPath() const { return m_strLogPath; }

    // One of the program's own lines (a line end is added) where the operator sees it: the
    // original standard output when routed, else standard output. Flushed at once.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The name of the day's trace log, "trace<Y><M><D>.log".
    static std::string LogName(int year, int month, int day);

private:
    std::FILE* m_pTerminal = nullptr;  // the original standard output while routed
    int m_nSavedOut = -1;              // a copy of descriptor 1 as it was, to put back
    std::string m_strLogPath;
    bool m_bOpened = false;
};
