// How a page asks the main frame to show one of its windows on the whole screen and to leave
// that mode again. The main frame installs its switch while it exists; without one the pages
// keep their own full-screen state and the frame stays as it is. Not owned; user-interface
// thread only.
#pragma once

class CWnd;

class CFullScreenSwitch {
public:
    virtual ~CFullScreenSwitch() = default;
    // Shows `window` over the whole screen; `mode` 1 is the mode of a page or one of its panes.
    virtual void EnterFullScreen(int mode, CWnd* window) = 0;
    // Leaves full-screen mode; when it ends, the frame posts 2078 to the window it showed.
    virtual void LeaveFullScreen() = 0;
};

// The switch in use; null when none is installed.
CFullScreenSwitch* GetFullScreenSwitch();
void SetFullScreenSwitch(CFullScreenSwitch* fullScreenSwitch);
