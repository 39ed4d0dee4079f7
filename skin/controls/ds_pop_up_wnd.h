// CDSPopUpWnd: the base of the small top-most windows that drop down from a control (the combo
// box's list): it never takes activation from its owner's window, stays inside the work area,
// reports opening and closing to its owner (DSPN_*), hands every command and every private
// message (0x401 to 0x83FF) on to the owner, and closes with cancel when the application loses
// activation. It draws nothing itself; derived windows do, and decide what else closes it.
//
// Each accepted PopUp yields one DSPN_OPENING; each accepted ClosePopUp one DSPN_CLOSED followed
// by DSPN_CLOSEDOK or DSPN_CLOSEDCANCEL. Notifications are sent, so the owner's handlers run
// inside PopUp and ClosePopUp.
#pragma once

#include "platform/wnd.h"

constexpr WORD DSPN_OPENING = 1;
constexpr WORD DSPN_CLOSED = 2;
constexpr WORD DSPN_CLOSEDOK = 3;
constexpr WORD DSPN_CLOSEDCANCEL = 4;

class CDSPopUpWnd : public CWnd {
    DECLARE_DYNAMIC(CDSPopUpWnd)
public:
    // Private messages in this range go to the owner first.
    static constexpr UINT kFirstForwarded = WM_USER + 1;
    static constexpr UINT kLastForwarded = 0x83FF;

    CDSPopUpWnd() = default;
    ~CDSPopUpWnd() override;

    // Remembers `notify` in m_hNotifyWnd, then Create.
    virtual BOOL CreatePopUp(DWORD style, const RECT& rect, CWnd* owner, HWND notify, UINT id);
    // A hidden-or-shown top-most pop-up (WS_POPUP, never WS_CHILD) at `rect` in screen
    // coordinates, owned by `owner`. FALSE, with m_pOwner unchanged, when it cannot be made.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* owner, UINT id);
    // Opens: FALSE when open already or CanPopUp refuses.
    virtual BOOL PopUp();
    // Closes with OK (non-zero) or cancel: FALSE when closed already or CanClosePopUp refuses.
    virtual BOOL ClosePopUp(BOOL ok);
    virtual BOOL CanPopUp();
    virtual BOOL CanClosePopUp();
    virtual void OnPopUp();
    virtual void OnClosePopUp();

    // The skin's window classes are registered for the module that started the toolkit (a
    // plug-in's own, not the program's): the pop-up is made for that module.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    BOOL IsPoppedUp() const { return m_bPoppedUp; }
    BOOL WasClosedOK() const { return m_bCloseOK; }

    // Moves `window` left and up by what it sticks out past the work area's right and bottom
    // edges (plus one); its size stays.
    static void KeepInWorkArea(CWnd* window);

    CWnd* m_pOwner = nullptr;
    HWND m_hNotifyWnd = nullptr;

protected:
    void NotifyOwner(WORD code);
    // Whether `self` is still this object's window (the owner's handlers may destroy it).
    bool Alive(HWND self) const;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    void OnActivateApp(BOOL active, DWORD threadId);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bPoppedUp = FALSE;
    BOOL m_bCloseOK = FALSE;
};
