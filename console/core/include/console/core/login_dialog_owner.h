// The login dialog's hidden owner window. It hears the dialog's modal loop go idle: the first
// time, the dialog has painted, so the screenshot asked for is taken and the scripted keys are
// typed. When a script has been typed and the dialog is still open once everything has been
// handled, nothing else will end it: the owner ends it with IDABORT (the login then counts as
// cancelled), so a scripted run never hangs.
#pragma once

#include <string>
#include <vector>

#include "console/core/key_script.h"
#include "platform/wnd.h"

class CLoginDialogOwner : public CWnd {
public:
    // Creates the hidden owner; FALSE when the window cannot be made.
    BOOL CreateOwner();

    std::string m_strScreenshot;  // PNG of the dialog after its first paint; empty: none
    bool m_bScripted = false;
    std::vector<ScriptKey> m_keys;

    bool m_bScreenshotFailed = false;
    bool m_bScriptLeftOpen = false;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bShown = false;
    bool m_bTyped = false;
};

// The window as the screen shows it now (the composed desktop cut to the window) as a PNG.
bool CaptureWindowPng(HWND window, const std::string& path);
