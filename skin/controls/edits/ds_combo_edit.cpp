#include "skin/controls/ds_combo_edit.h"

IMPLEMENT_DYNAMIC(CComboEdit, CDSEdit)

BEGIN_MESSAGE_MAP(CComboEdit, CDSEdit)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CComboEdit::~CComboEdit() = default;

BOOL CComboEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_hWnd != nullptr) {
        if (HWND combo = ::GetParent(m_hWnd)) ::SendMessage(combo, WM_SETTEXT, 0, 0);
        return TRUE;
    }
    return CDSEdit::PreTranslateMessage(msg);
}

void CComboEdit::OnKeyDown(UINT, UINT, UINT) { Default(); }
