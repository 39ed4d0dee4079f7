// CStatusTicker: the running text of the main frame's status bar. It shows the document's
// pending notices (pending_notices.h) one after the other: each text enters at the right end of
// the ticker area (50 pixels left of the status bar's buttons, 50 per button), moves 2 pixels to
// the left on every tick of the frame's timer 2004 (20 ms) until it has left the area at x = 410,
// and then the next notice starts; after the last one the first comes again. With no notice
// left the timer stops and the area is blanked.
//
// A notice shows its status-bar text followed by what the describer adds for its task server
// (the document's "(Label:...,IP:...)"). The texts are copied under the pending-notice lock; the
// describer runs outside it, once each time a notice starts its pass (it may ask the central
// control unit over the network, which a tick every 20 ms must not).
//
// The notice shown is the process-wide display position (GetPendingNoticePosition); the scroll
// offset is the ticker's. User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/wnd.h"

class CDSStatusBar;

class CStatusTicker {
public:
    static constexpr UINT_PTR kTimer = 2004;
    static constexpr UINT kStepMs = 20;
    static constexpr int kStep = 2;
    static constexpr int kStartOffset = 2;
    static constexpr int kLeftEdge = 410;
    static constexpr int kRightMargin = 50;
    static constexpr int kButtonWidth = 50;
    // PaintTicker's format when the text runs out at the left edge: aligned to the right end, so
    // the left is what is cut.
    static constexpr UINT kClipLeft = 2;

    // The text a task server adds to a notice (may be empty).
    using Describe = std::function<std::string(const std::string& taskServer)>;

    // `owner` runs the timer (its handle is read at each use); `bar` is drawn on.
    CStatusTicker(CWnd& owner, CDSStatusBar& bar, Describe describe);

    // A pending notice came: starts the timer when the display position is 0 or no notice is
    // pending, and brings a position past the end back to 0.
    void Start();
    // One tick of timer 2004.
    void Step();

    int GetOffset() const { return m_nOffset; }
    // The ticker area's right end for the bar's current size and buttons.
    int AreaRight() const;

private:
    CWnd& m_owner;
    CDSStatusBar& m_bar;
    Describe m_describe;
    int m_nOffset = kStartOffset;
    // The notice of the current pass and its shown text.
    std::string m_strShown;
    std::string m_strServer;
    std::string m_strText;
    bool m_bDescribed = false;
};
