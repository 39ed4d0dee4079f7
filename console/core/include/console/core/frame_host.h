// What the core needs of the console's main window, without knowing it: the frame area installs
// a host at start-up (before InitApp), and the core calls it at the frame's steps of start-up and
// exit. Without a host the console starts "without main window": start-up ends after the data
// load and the program leaves through the same exit as after a closed main window.
#pragma once

#include <string>

#include "platform/frame_wnd.h"

class CHqBaseApp;

class CFrameHost {
public:
    virtual ~CFrameHost() = default;

    // Creates the command-bar registry and registers every bar (start-up step 9).
    virtual void RegisterCommandBars() = 0;
    // Empties and destroys the command-bar registry (exit); safe when never registered.
    virtual void ReleaseCommandBars() = 0;
    // Creates and loads the main frame (resource 128) and shows its two mini views; null when the
    // frame could not be loaded (the reason is in the client log).
    virtual CFrameWnd* CreateMainFrame(CHqBaseApp& app) = 0;
    // The frame's part of restoring the main window after start-up: placement, first page, home
    // view.
    virtual void RestoreMainWindow(CHqBaseApp& app) = 0;
    // Sets the main window's title text.
    virtual void SetTitle(const std::string& title) = 0;
    // Closes the main frame (its close runs the core's shutdown routine).
    virtual void CloseMainFrame() = 0;
};

// The host in use; null when none is installed. Not owned.
CFrameHost* GetFrameHost();
void SetFrameHost(CFrameHost* host);
