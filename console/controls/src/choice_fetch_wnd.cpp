/*
 * A hidden child window of no size that turns the ready message into a call of its field's
 * OnChoicesArrived, and cancels the field's fetch when it is destroyed.
 */
#include "console/controls/choice_fetch_wnd.h"

#include "console/controls/control_wnd.h"

BEGIN_MESSAGE_MAP(CChoiceFetchWnd, CWnd)
ON_MESSAGE(CChoiceFetchWnd::kReadyMessage, OnReady)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CChoiceFetchWnd::CreateIn(CWnd* parent) {
    return CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD, 0, 0, 0, 0,
                    parent != nullptr ? parent->m_hWnd : nullptr, nullptr);
}

LRESULT CChoiceFetchWnd::OnReady(WPARAM, LPARAM) {
    m_field.OnChoicesArrived();
    return 0;
}

void CChoiceFetchWnd::OnDestroy() {
    m_field.CancelFetch();
    CWnd::OnDestroy();
}
