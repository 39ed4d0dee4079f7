// CTarvex: the console's application object. It overrides only the start (InitInstance: the
// application state's start-up) and the exit (ExitInstance: the one exit of every path).
#pragma once

#include "console/core/program_arguments.h"
#include "platform/win_app.h"

class CTarvex : public CWinApp {
public:
    CTarvex();

    // The program's arguments, handed over by main before AfxWinMain runs.
    void SetArguments(int argc, char** argv);

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    // Step B of the start: the log folder, the crash report, the application state, the
    // folders, InitApp and the window's restore.
    BOOL StartApplication(const std::string& folder);

    ProgramArguments m_arguments;
    int m_nExitCode = 1;
    // A run without main window reports its exit (threads joined, queue deleted).
    bool m_bReportExit = false;
};
