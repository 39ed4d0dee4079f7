#include "console/controls/dyn_evt_edit.h"

BEGIN_MESSAGE_MAP(CDynEvtEdit, CDSEdit)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CDynEvtEdit::OnSetFocus(CWnd* oldWnd) {
    const HWND self = m_hWnd;
    CDSEdit::OnSetFocus(oldWnd);
    if (!::IsWindow(self)) return;
    controls::SendFocusMessage(*this, m_pOwner, m_nFocusMessage);
}
