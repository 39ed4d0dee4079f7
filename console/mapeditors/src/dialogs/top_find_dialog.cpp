#include "console/mapeditors/top_find_dialog.h"

#include <cstring>
#include <memory>

#include "platform/messages.h"

BEGIN_MESSAGE_MAP(CTopFindDialog, CDSDialog)
ON_COMMAND(CTopFindDialog::kFindButton, OnFind)
ON_COMMAND(IDCANCEL, OnClose)
END_MESSAGE_MAP()

BOOL CTopFindDialog::CreateModeless() { return Create(kTemplate, m_pOwner); }

void CTopFindDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kSearchEdit, m_strSearch);
}

BOOL CTopFindDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (!m_strCaption.IsEmpty())
        if (CWnd* caption = GetDlgItem(kCaptionStatic))
            caption->SetWindowText(m_strCaption.GetString());
    UpdateData(FALSE);
    return TRUE;
}

void CTopFindDialog::OnFind() {
    if (CWnd* edit = GetDlgItem(kSearchEdit)) edit->GetWindowText(m_strSearch);
    if (m_pOwner == nullptr || m_pOwner->m_hWnd == nullptr || !::IsWindow(m_pOwner->m_hWnd)) return;
    // A cleared copy with room to spare, released once the owner has answered.
    const size_t length = static_cast<size_t>(m_strSearch.GetLength());
    std::unique_ptr<char[]> copy(new char[length + 5]());
    std::memcpy(copy.get(), m_strSearch.GetString(), length);
    ::SendMessage(m_pOwner->m_hWnd, WM_TOPO_FIND_TEXT, 0, reinterpret_cast<LPARAM>(copy.get()));
}

BOOL CTopFindDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) &&
        GetKeyState(VK_CONTROL) >= 0) {
        CWnd* edit = GetDlgItem(kSearchEdit);
        HWND focus = ::GetFocus();
        if (edit != nullptr && (focus == edit->m_hWnd || ::IsChild(edit->m_hWnd, focus))) {
            ::TranslateMessage(msg);
            ::DispatchMessage(msg);
            OnFind();
            return TRUE;
        }
    }
    return CDSDialog::PreTranslateMessage(msg);
}

void CTopFindDialog::OnCancel() { DestroyWindow(); }

void CTopFindDialog::OnClose() { DestroyWindow(); }

// The search has no OK: an Enter the dialog manager turns into one leaves the window open.
void CTopFindDialog::OnOK() {}

void CTopFindDialog::PostNcDestroy() {
    CDSDialog::PostNcDestroy();
    delete this;
}
