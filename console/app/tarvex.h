// CTarvex: the console's application object. It overrides only the start (InitInstance: the
// application state's start-up) and the exit (ExitInstance: the one exit of every path).
#pragma once

#include <string>

#include "console/core/program_arguments.h"
#include "platform/win_app.h"
#include "program_output.h"

namespace tarvex::display {
class HeadlessDisplay;
}
class CHqMainFrame;

class CTarvex : public CWinApp {
public:
    CTarvex();

    // The program's arguments, handed over by main before AfxWinMain runs.
    void SetArguments(int argc, char** argv);
    // The headless screen when the program runs on one (null on X11); not owned.
    void SetDisplay(tarvex::display::HeadlessDisplay* display) { m_pHeadless = display; }

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    // Step B of the start: the log folder, the crash report, the application state, the
    // folders, InitApp and the window's restore.
    BOOL StartApplication(const std::string& folder);
    // Whether this run shows the main frame: on X11, or to take its screenshot. A headless run
    // without one has nobody to close the frame and runs without main window.
    bool WantsMainFrame() const;
    // --page=CODE: the centre shows page CODE once the load is done (before a screenshot).
    void ShowStartPage(CHqMainFrame& frame);
    // The screenshot run's end: the desktop written as PNG, then the frame closed quietly.
    void TakeScreenshotAndClose(CHqMainFrame& frame);
    static void OnScreenshotTimeout(HWND frame, UINT, UINT_PTR, DWORD);

    ProgramArguments m_arguments;
    // Standard output: the libraries' traces to the trace log, the program's lines to the
    // operator (unless --verbose).
    CProgramOutput m_output;
    int m_nExitCode = 1;
    // A run without main window reports its exit (threads joined, queue deleted).
    bool m_bReportExit = false;
    tarvex::display::HeadlessDisplay* m_pHeadless = nullptr;
    std::string m_strScreenshot;  // --screenshot=FILE: the PNG to write once the tree is built
    bool m_bScreenshotTaken = false;
    int m_nStartPage = 0;  // --page=CODE, 0 for none
};
