#include "console/configuration/net_config_adv_dlg.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CNetConfigAdvDlg, CDSDialog)
ON_MESSAGE(CNetConfigAdvDlg::kFetchButtonMessage, OnFetchButton)
ON_MESSAGE(CNetConfigAdvDlg::kFetchDoneMessage, OnFetchDone)
END_MESSAGE_MAP()

CNetConfigAdvDlg::CNetConfigAdvDlg() : CDSDialog(kTemplate) {}

CNetConfigAdvDlg::~CNetConfigAdvDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CNetConfigAdvDlg::CreatePage(CWnd* parent) {
    m_pOwner = parent;
    return Create(kTemplate, parent);
}

BOOL CNetConfigAdvDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

LRESULT CNetConfigAdvDlg::PassOn(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) {
        // Nobody takes a finished fetch's text: it is freed here.
        if (message == kFetchDoneMessage && lParam != 0) std::free(reinterpret_cast<void*>(lParam));
        return 0;
    }
    return m_pOwner->SendMessage(message, wParam, lParam);
}

LRESULT CNetConfigAdvDlg::OnFetchButton(WPARAM wParam, LPARAM lParam) {
    return PassOn(kFetchButtonMessage, wParam, lParam);
}

LRESULT CNetConfigAdvDlg::OnFetchDone(WPARAM wParam, LPARAM lParam) {
    return PassOn(kFetchDoneMessage, wParam, lParam);
}
