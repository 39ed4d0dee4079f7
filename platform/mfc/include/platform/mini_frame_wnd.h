// CMiniFrameWnd: a small pop-up frame with a tool-window caption, the kind of frame bars float
// in. Its MFS_* styles live in the window style word (bits the window system leaves free for a
// pop-up): MFS_4THICKFRAME asks for a sizing frame on all four sides, MFS_MOVEFRAME lets a drag
// anywhere on the frame move it, MFS_SYNCACTIVE draws the caption active together with the frame
// that owns it (WM_FLOATSTATUS), MFS_BLOCKSYSMENU keeps the system menu away.
//
// Frames keep their floating pop-ups in step: a frame that is shown, hidden, activated or
// deactivated sends WM_FLOATSTATUS (FS_* flags) to the pop-ups it owns; a mini frame hidden that
// way comes back when its frame is shown again.
#pragma once

#include "platform/control_bar.h"
#include "platform/frame_wnd.h"

constexpr DWORD MFS_SYNCACTIVE = 0x00000100;
constexpr DWORD MFS_4THICKFRAME = 0x00000200;
constexpr DWORD MFS_THICKFRAME = 0x00000400;
constexpr DWORD MFS_MOVEFRAME = 0x00000800;
constexpr DWORD MFS_BLOCKSYSMENU = 0x00001000;

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    // A pop-up mini frame owned by pParentWnd's top-level window. dwStyle takes window styles
    // and MFS_* bits: MFS_THICKFRAME or MFS_4THICKFRAME make it sizable; a caption (WS_CAPTION)
    // is drawn in the tool-window height.
    virtual BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = nullptr, UINT nID = 0);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                          const RECT& rect, CWnd* pParentWnd = nullptr, UINT nID = 0);
    using CWnd::CreateEx;

    // The window rectangle around a client rectangle for a mini frame of these styles.
    static void CalcBorders(LPRECT lpClientRect, DWORD dwStyle = WS_THICKFRAME | WS_CAPTION,
                            DWORD dwExStyle = 0);

    BOOL m_bSysMenu = FALSE;
    BOOL m_bActive = FALSE;         // the caption draws active
    BOOL m_bHiddenByFrame = FALSE;  // hidden by FS_HIDE; FS_SHOW shows it again

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    BOOL OnNcActivate(BOOL bActive);

    DECLARE_MESSAGE_MAP()
};
