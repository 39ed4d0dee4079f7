// CMainFrameMessages: how the main frame answers the private messages with which pages and
// worker threads report to it. The frame's message map hands each of them here.
//
//   2170  lParam a text for the status bar's main text (null: answer 0, nothing changes).
//         wParam kHandedTextMark: the text was handed over (a posted copy) and is freed here;
//         wParam 0: the text is lent for the call and stays its sender's. Answer 1.
//   2191  lParam a handed-over text shown in a message box (empty caption, one button), then
//         freed here. Answer 1.
//   2209  wParam a handed-over text or 0, lParam a progress value: the text and the value go to
//         the status bar's progress area when the bar has a window; the text is freed in every
//         case. Answer 0. Without a text nothing changes.
//   2214  as 2209 (the frame sends itself 2209 with the same parameters).
//   2215  the frame sends itself 2209 with a new 256-byte empty text and the value 1.
//   2216  the frame sends itself 2209 with a new 256-byte text holding the id of the thread that
//         runs the handler (the user-interface thread) in decimal, and the value 100.
//   kMsgThreadStatus  what SetThreadStatusText posted: the progress of one thread among several.
//
// Every text named "handed over" comes from handed_text.h and is freed exactly once: by the
// handler, or, when the frame's window goes before the message was handled, by DropPending.
// User-interface thread only, except SetThreadStatusText.
#pragma once

#include "platform/wnd.h"

class CDSStatusBar;

class CMainFrameMessages {
public:
    static constexpr UINT kMsgStatusText = 2170;
    static constexpr UINT kMsgNoticeText = 2191;
    static constexpr UINT kMsgProgress = 2209;
    static constexpr UINT kMsgWorkerProgress = 2214;
    static constexpr UINT kMsgProgressStart = 2215;
    static constexpr UINT kMsgProgressThread = 2216;
    // SetThreadStatusText's message: lParam a record only this class makes and frees.
    static constexpr UINT kMsgThreadStatus = WM_APP + 0x2209;
    // The size of the texts the frame makes itself for 2215 and 2216.
    static constexpr std::size_t kOwnTextSize = 256;

    // `frame` receives the messages; `statusBar` is the frame's, whose window may be missing.
    CMainFrameMessages(CWnd& frame, CDSStatusBar& statusBar);

    LRESULT OnStatusText(WPARAM wParam, LPARAM lParam);
    LRESULT OnNoticeText(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorkerProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressStart(WPARAM wParam, LPARAM lParam);
    LRESULT OnProgressThread(WPARAM wParam, LPARAM lParam);
    LRESULT OnThreadStatus(WPARAM wParam, LPARAM lParam);

    // Frees the texts and records of these messages still queued for the frame's window, which
    // is going: nobody else would. Called while the window is destroyed.
    void DropPending();

    // The status bar's main text becomes `text`, repainted at once (nothing without a window).
    void SetStatusText(const char* text);

private:
    bool HasStatusWindow() const;

    CWnd& m_frame;
    CDSStatusBar& m_statusBar;
};

// Shows `text` and `value` in the status bar's progress area of `frame`, as the progress of the
// calling thread (keyed by the decimal text of its id: the most recent thread moves the bar).
// Callable from any thread: the change is posted to the frame's thread, which alone touches the
// status bar. Nothing happens without a frame window.
void SetThreadStatusText(CWnd* frame, int value, const char* text);
