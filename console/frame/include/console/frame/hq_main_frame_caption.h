// CHqMainFrameCaption: the main frame's skinned caption and non-client handling. The frame keeps
// its ordinary window style (caption, system menu, sizing border, minimise and maximise boxes)
// so the window system treats it as a normal top-level window, but the caption is a CDSTitleBar
// it paints and operates itself: the system's non-client area shrinks to a 30-pixel caption, a
// 1-pixel border left and right and a 3-pixel border at the bottom; the system never paints a
// caption; non-client mouse input goes to the title bar first.
//
// The frame hands every message to HandleMessage before its own handling:
//
//     LRESULT CHqMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
//         LRESULT result = 0;
//         if (m_caption.HandleMessage(*this, msg, wParam, lParam, result)) return result;
//         return CMDIFrameWnd::WindowProc(msg, wParam, lParam);
//     }
//
// The frame's base handling that a message needs (before or after the caption's part) runs
// inside HandleMessage, through the frame's CFrameWnd::WindowProc (message map, then default).
//
// Settings: `titleback` (the caption's background picture) and `AbcoutDlg` (the about-box
// library) of section [Window] of config.ini in the program folder, at most 258 characters each,
// read when the frame's non-client area is created.
//
// Display: from WM_NCCREATE to WM_NCDESTROY the frame carries the own-caption property
// (platform/own_caption.h), so a display with a window manager adds no caption of its own.
//
// Lifetime: the title bar exists from WM_NCCREATE to WM_NCDESTROY; without it every message
// gets the frame's default handling. HandleMessage touches nothing of this object once the
// frame's base handling of WM_NCDESTROY or SC_CLOSE ran: the frame may delete itself there.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/frame_wnd.h"

class CDSTitleBar;

class CHqMainFrameCaption {
public:
    // Height of the non-client caption area, and of the title bar's band inside it.
    static constexpr int kCaptionHeight = 30;
    static constexpr int kTitleBarHeight = 27;
    // The title bar's style: system buttons, sizing frame, minimise and maximise boxes, dialog
    // frame. kBorderStyle: the title bar also paints the frame's border (kept while not
    // maximised).
    static constexpr DWORD kTitleBarStyle = 0x4F0000;
    static constexpr DWORD kBorderStyle = 0x800000;
    // The frame's smallest size outside and inside full-screen mode.
    static constexpr int kMinWidth = 840, kMinHeight = 600;
    static constexpr int kFullScreenMinWidth = 800, kFullScreenMinHeight = 600;
    // What WM_SETTEXT and the system's own caption-painting messages answer.
    static constexpr LRESULT kSetTextAnswer = 133;
    // Longest value read from [Window].
    static constexpr int kSettingLength = 258;

    CHqMainFrameCaption();
    ~CHqMainFrameCaption();
    CHqMainFrameCaption(const CHqMainFrameCaption&) = delete;
    CHqMainFrameCaption& operator=(const CHqMainFrameCaption&) = delete;

    // Handles `msg` for `frame`: true with `result` set when handled here (the frame then does
    // nothing more), false to let the frame handle it as usual.
    bool HandleMessage(CFrameWnd& frame, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The title bar; null before WM_NCCREATE and after WM_NCDESTROY.
    CDSTitleBar* GetTitleBar() const { return m_pTitleBar.get(); }
    // Whether the title bar exists and is shown.
    bool IsCaptionShown() const;
    // Full-screen mode: the non-client area is left as the system computes it, the title bar is
    // hidden, and the size limits change. Turning it off shows the title bar again. The caller
    // changes the frame's style and placement and recomputes its frame afterwards.
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const { return m_bFullScreen; }
    // The about-box library named by [Window] AbcoutDlg (empty when none).
    const std::string& GetAboutLibraryPath() const { return m_strAboutLibrary; }

private:
    LRESULT OnNcCreate(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(CFrameWnd& frame);
    LRESULT OnNcActivate(CFrameWnd& frame);
    LRESULT OnNcHitTest(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcMouse(CFrameWnd& frame, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCursor(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommand(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText();
    LRESULT OnSize(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnInitMenuPopup(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfo(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcDestroy(CFrameWnd& frame, WPARAM wParam, LPARAM lParam);

    // The title bar can paint and take input: it exists, is shown, and the frame is a window.
    bool CanDraw(CFrameWnd& frame) const;

    std::unique_ptr<CDSTitleBar> m_pTitleBar;
    bool m_bFullScreen = false;
    std::string m_strAboutLibrary;
};
