// CMainFrameHost: the frame area's side of the core's frame host. The program installs one
// before start-up (InstallMainFrameHost); the core then registers the command bars before the
// login, makes the main frame (CHqMainFrame, resource 128) after the data load, and the program
// restores the window from section Page of config.ini.
//
// The host keeps the frame it made until the frame's window goes. User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "console/core/frame_host.h"

class CHqMainFrame;

class CMainFrameHost : public CFrameHost {
public:
    void RegisterCommandBars() override;
    void ReleaseCommandBars() override;
    // Loads a CHqMainFrame (overlapped window, title from the document's title), makes it the
    // program's main window and hides the two collapsed bars (codes 5 and 15); null when the
    // frame cannot be loaded.
    CFrameWnd* CreateMainFrame(CHqBaseApp& app) override;
    // The Page section of config.ini (pageInfo, WinRect): the first page and sub-page (as the
    // user's rights allow) into the application state, the frame shown maximised or at the
    // stored rectangle, the main title set.
    void RestoreMainWindow(CHqBaseApp& app) override;
    // The frame's title and its caption's text.
    void SetTitle(const std::string& title) override;
    // Sends the frame WM_CLOSE (its close asks the exit question unless it closes quietly).
    void CloseMainFrame() override;

    // Runs once the monitor loader has reported the end of the load to the frame made next.
    void SetLoadDoneHandler(std::function<void(CHqMainFrame&)> handler) {
        m_onLoadDone = std::move(handler);
    }
    // The frame made, while its window lives; null otherwise.
    CHqMainFrame* GetFrame() const;

private:
    HWND m_hFrame = nullptr;
    CHqMainFrame* m_pFrame = nullptr;
    std::function<void(CHqMainFrame&)> m_onLoadDone;
};

// The process's host, installed as the core's frame host; returns it.
CMainFrameHost& InstallMainFrameHost();
