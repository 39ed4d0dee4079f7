// CHqFrameCommands: the main frame's commands (WM_COMMAND) from its menu bar, the tray menu, the
// status bar, the history menu and the configured menu entries.
//
// The frame's routing runs in two parts, as the frame's OnCommand and OnCmdMsg call them:
//  - OnCommand, before the frame's base handling, with wParam compared whole: the page
//    commands 506, 507 and 509 to 526 (those without a menu item, 513 and 520, open item 0's
//    first tab) select a main-menu item and open one of its tabs; 527 and 528 run the ping and
//    trace-route dialogs; any other id that is a configured entry starts its program. Then, for
//    ids from 632, the history menu: 632 + i opens entry i, 642 clears after a question.
//  - OnFrameCommand, from the frame's base handling, for the commands of the frame itself:
//    the dialogs by command (503, 508, 532, 545, 588, 589, 61217, 61218; command_dialogs.h),
//    Telnet (529) and remote desktop (530), the server tables (531, server_table_setup.h), the
//    notice 533, the two help files (541, 542), the home page (595), the about box (57664) and
//    the exit (57665, which closes the frame). 505 and 543 are commands that do nothing.
//
// A command whose dialog cannot be shown does nothing. A program that does not start is not
// reported; a Telnet client that does not start from the first place is looked for in the
// second. Programs and files are started through the process layer, which maps the Windows
// names to the programs of this system.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/win_types.h"

class CFrameCommandTarget;

class CHqFrameCommands {
public:
    // The home page's view event: its sender code, and its record's left pane, page and title.
    static constexpr int kHomePageSender = 8;
    static constexpr int kHomePageSource = 9;
    static constexpr unsigned kHomePageTitle = 33201;

    // Main-menu item and tab of a page command; item -1 for an id without a menu item (and
    // for ids that are no page command).
    struct PagePlace {
        int item;
        int tab;
    };
    static bool IsPageCommand(WPARAM id);
    static PagePlace PageOfCommand(WPARAM id);

    explicit CHqFrameCommands(CFrameCommandTarget& target);
    CHqFrameCommands(const CHqFrameCommands&) = delete;
    CHqFrameCommands& operator=(const CHqFrameCommands&) = delete;

    // The part of the routing before the frame's base handling; true when it acted.
    bool OnCommand(WPARAM wParam);
    // The frame's own commands: true when `id` is one of them; runs it unless `query` is set
    // (a menu asking whether the command has a handler).
    bool OnFrameCommand(UINT id, bool query = false);

    // Command 595: restores a minimised frame, updates the remembered page, brings the frame
    // to the foreground and shows the home page: view event 1 from the frame, sender code 8,
    // with {9, 117, text 33201}.
    void OnShowMainWindow();

    // How the commands reach the outside; each starts as the console's own and a test may wrap
    // it. A box: (text, box type) -> the button pressed.
    std::function<unsigned(const std::string& text, int type)> m_notice;
    // A program: (command line, show command) -> WinExec's answer (32 or more: started).
    std::function<UINT(const std::string& commandLine, UINT show)> m_startProgram;
    // A file below the program folder -> TRUE when it was opened (OpenHelpFile).
    std::function<int(const std::string& relativePath)> m_openHelpFile;

private:
    void OpenPage(WPARAM id);
    void StartTelnet();
    void StartRemoteDesktop();
    // A box naming the Windows program that did not start (and its mapped command, if any).
    void ReportMissingProgram(const std::string& program);
    void CreateServerTables();

    CFrameCommandTarget& m_target;
};
