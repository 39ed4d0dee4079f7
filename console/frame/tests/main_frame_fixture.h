// The console started as the program starts it, against the stand-in data server and web service
// in process: a program folder with the text, skin, Cipherpad and NoticeBox modules, a command-line
// login as the sample administrator, the frame host installed, InitApp and the window's restore,
// on a 1280 x 800 headless desktop. The client log is on, so tests read the frame's log lines.
//
// Tool windows: until their areas register classes, a test registers plain coloured windows for
// the frame's five tool-window codes (ToolWindowStandIns), each counting its live objects.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_main_frame.h"
#include "console/frame/main_frame_host.h"
#include "login_fixture.h"
#include "platform/display.h"
#include "skin/bars/ds_child_wnd.h"

class HqAppExitDlg;

namespace main_frame_test {

// A tool window: a flat colour.
class StandInToolWindow : public CDSChildWnd {
public:
    static int liveCount;
    static int made;
    COLORREF colour = RGB(255, 255, 255);
    StandInToolWindow() {
        ++liveCount;
        ++made;
    }
    ~StandInToolWindow() override { --liveCount; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

// Registers stand-in classes for `codes` while it lives, and removes them after.
class ToolWindowStandIns {
public:
    explicit ToolWindowStandIns(std::vector<int> codes = {3, 4, 5, 14, 15});
    ~ToolWindowStandIns();

private:
    std::vector<int> codes_;
};

// A step of the exit dialog, run each time its modal loop is idle.
using ExitStep = std::function<void(HqAppExitDlg&)>;

// A step of another modal box the frame owns (a notice box), run each time it is idle.
using BoxStep = std::function<void(HWND)>;

// The main frame with a script for its exit dialog: the dialog's idle notices reach the frame
// (its owner); a script that runs out ends the dialog with IDABORT, so no test hangs. Other
// boxes the frame owns follow `boxSteps` when a test gives some (and end with IDABORT when
// those run out); without any they are left alone.
class ScriptedMainFrame : public CHqMainFrame {
public:
    // What the frame saw, kept by the test beyond the frame object's end.
    struct Report {
        int dialogs = 0;          // exit dialogs shown
        int workersStopped = -2;  // GetWorkersStopped when the object went
    };
    using CHqMainFrame::CHqMainFrame;
    ~ScriptedMainFrame() override;
    std::vector<ExitStep> steps;
    std::size_t next = 0;
    std::vector<BoxStep> boxSteps;
    std::size_t nextBox = 0;
    std::shared_ptr<Report> report = std::make_shared<Report>();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class MainFrameTest : public LoginFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The program folder every test of the program shares (emptied but for its modules).
    static std::filesystem::path SuiteProgramFolder();

    void WriteIni(const std::string& text);
    std::string ReadIni() const;
    // The value of `key` in section Page of config.ini ("<none>" when absent).
    std::string PageValue(const char* key) const;
    // The text lines of the day's client log, without their time stamps.
    std::vector<std::string> ClientLog() const;
    // The lines of the client log that the frame's creation writes, in order.
    std::vector<std::string> CreationLines() const;

    // Logs in and starts the console through InitApp with the frame host; the frame made (null
    // when none). `restore` also runs the window's restore, as the program does.
    CHqMainFrame* Start(bool restore = true);
    // A frame of ours (scripted exit dialog) over the started console's state: logs in and runs
    // the start-up without a frame host, then loads this frame as the host would.
    ScriptedMainFrame* StartScripted();
    // The frame's window still exists.
    bool FrameAlive() const;
    // Closes the started console quietly (no exit question, no shutdown steps of the close) and
    // ends its application, so that the next Start begins a new console.
    void StopConsole();
    // Handles the queue until the document's monitor loader has ended (within a bound); whether
    // it loaded everything. Only with the document's load installed (InstallDocumentLoad).
    bool WaitForTheLoad();
    // Starts the console logged in, in `language` (config.ini's language id), and waits until
    // the monitor loader has loaded everything (fatal failures otherwise).
    void StartLoggedIn(int language);
    // Handles the queue, with the frame's idle update, until `done` holds (60 s at most);
    // whether it holds.
    bool Settle(const std::function<bool()>& done);
    // A press and release of the left button at the screen point `at`.
    void Click(POINT at);
    // A real click in the middle of a dialog control.
    ExitStep Click(int id);
    // Sets the dialog's keep-the-layout box.
    static ExitStep Check(bool on);
    void Screenshot(const std::string& name);

    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    // Options added to the login's command line (say "-pc" with a stand-in HqU's port).
    std::vector<std::string> extraArguments_;
    // The sample account the command line logs in with (the administrator unless a test says).
    std::string loginUser_ = "admin";
    std::string loginPassword_ = "admin";
    std::filesystem::path program_;
    CMainFrameHost* host_ = nullptr;
    CHqMainFrame* frame_ = nullptr;
    HWND frameWnd_ = nullptr;
    std::string stderr_;
};

// The console loading its document as the program does (caches, top group, the loaders): the
// monitor loader runs and reports to the frame.
class LoadingFrameTest : public MainFrameTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace main_frame_test
