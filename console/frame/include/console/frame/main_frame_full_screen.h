// CMainFrameFullScreen: the main frame's full-screen mode, the switch the pages use
// (CFullScreenSwitch) to show one of their windows over the whole screen.
//
// Entering takes the caption, the menu bar, the status bar and the five tool windows away, drops
// the frame's overlapped-window styles and the centre frame's page margin, keeps the frame's
// window placement, puts the frame at the screen's size and moves the page's window to cover the
// screen. Leaving (also Escape) gives back styles, caption, bars and the tool windows 3, 4 and 14
// (the collapsed side bars 5 and 15 stay hidden), puts the kept placement back and posts 2078 to
// the page's window. Entering again while on the full screen only changes the window and the
// hide flag: the placement kept is still the one from before.
//
// The frame's float window (frame_float_window.h), when the program offers one: shown 500 ms
// after entering (timer 2002) when the pages enabled it, shown when the cursor has stayed at the
// screen's top edge for 200 ms (timer 2003), hidden by a left click outside it when the hide flag
// is set. Both timers run on the window system's clock. Without a float window none of that
// happens.
//
// Owned by the frame; user-interface thread only.
#pragma once

#include "console/frame/full_screen_switch.h"
#include "platform/window_placement.h"
#include "platform/wnd.h"

class CFrameFloatWindow;
class CHqMainFrame;

class CMainFrameFullScreen : public CFullScreenSwitch {
public:
    static constexpr UINT_PTR kFloatTimer = 2002;
    static constexpr UINT kFloatDelayMs = 500;
    static constexpr UINT_PTR kTopEdgeTimer = 2003;
    static constexpr UINT kTopEdgeDelayMs = 200;
    // Posted to the page's window when full-screen mode ends.
    static constexpr UINT kFullScreenEndedMessage = 2078;
    // Caption, system menu, sizing frame, minimise and maximise boxes.
    static constexpr DWORD kOverlappedStyles = 0xCF0000;
    static constexpr DWORD kFloatHideMs = 300;
    // The top edge: x from 0 to the screen's width, y from -1 to 3, bounds included.
    static constexpr int kTopEdgeFrom = -1;
    static constexpr int kTopEdgeTo = 3;

    explicit CMainFrameFullScreen(CHqMainFrame& frame);
    ~CMainFrameFullScreen() override;
    CMainFrameFullScreen(const CMainFrameFullScreen&) = delete;
    CMainFrameFullScreen& operator=(const CMainFrameFullScreen&) = delete;

    // Shows `window` (a page or one of its panes) over the screen; `hide` set: a click outside
    // the float window hides it. A null window still puts the frame in full-screen mode.
    void EnterFullScreen(int hide, CWnd* window) override;
    // Back to the frame as it was; nothing when not in full-screen mode.
    void LeaveFullScreen() override;

    // The pages enable the float window before they ask for full screen; leaving clears it.
    void SetFloatEnabled(BOOL enabled) { m_bFloatEnabled = enabled; }
    BOOL IsFloatEnabled() const { return m_bFloatEnabled; }

    BOOL IsFullScreen() const { return m_bFullScreen; }
    int GetHideFlag() const { return m_nHide; }
    // The frame's placement from before full-screen mode (valid while in it).
    const WINDOWPLACEMENT& GetSavedPlacement() const { return m_placement; }

    // The frame's PreTranslateMessage steps of full-screen mode: Escape leaves, a mouse move
    // watches the top edge, a left-button release outside the float window hides it. Never
    // consumes the message.
    void PreTranslateMessage(const MSG& msg);
    // Timers 2002 and 2003 (each runs once); false for other timers.
    bool OnTimer(UINT_PTR id);
    // The frame's window goes: its timers stop and the float window is let go.
    void OnDestroy();

private:
    // The frame's float window; null when the program offers none.
    CFrameFloatWindow* Float() const;
    bool FloatVisible() const;
    bool CursorAtTopEdge() const;
    void ShowFrameParts(BOOL show);
    void ApplyFrameStyle(DWORD remove, DWORD add);

    CHqMainFrame& m_frame;
    BOOL m_bFullScreen = FALSE;
    BOOL m_bFloatEnabled = FALSE;
    int m_nHide = 0;
    HWND m_hFullScreenWnd = nullptr;
    WINDOWPLACEMENT m_placement{};
    // When the cursor reached the top edge (the window system's clock), 0 when it is elsewhere.
    DWORD m_dwHoverTime = 0;
};
