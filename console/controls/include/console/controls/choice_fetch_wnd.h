// CChoiceFetchWnd: the hidden child of a form's host through which a plug-in fetch's worker hands
// its result to the user-interface thread (a posted kReadyMessage), and which gives the fetch up
// when the host closes. Made by the field (CControlWnd) that owns it, with the row's windows.
#pragma once

#include "platform/wnd.h"

class CControlWnd;

class CChoiceFetchWnd : public CWnd {
public:
    static constexpr UINT kReadyMessage = WM_USER + 0x5F1;

    explicit CChoiceFetchWnd(CControlWnd& field) : m_field(field) {}
    BOOL CreateIn(CWnd* parent);

protected:
    LRESULT OnReady(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CControlWnd& m_field;
};
