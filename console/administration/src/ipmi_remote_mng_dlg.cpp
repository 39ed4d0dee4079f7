#include "console/administration/ipmi_remote_mng_dlg.h"

#include "console/data/data_host.h"
#include "skin/controls/ds_property_sheet.h"

CIpmiRemoteMngDlg::CIpmiRemoteMngDlg(CWnd* parent) : CDSDialog(kTemplate, parent) {}

CIpmiRemoteMngDlg::~CIpmiRemoteMngDlg() {
    // The page is a child of the dialog: the window goes before the page.
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CIpmiRemoteMngDlg::OnInitDialog() {
    if (!CDSDialog::OnInitDialog()) return FALSE;
    CDataHost& host = GetDataHost();
    SetTitleText(host.LoadText(static_cast<int>(kTitleText)).c_str());
    CRect client;
    GetClientRect(&client);
    m_pSheet = std::make_unique<CDSPropertySheet>();
    m_pSheet->Create(
        WS_CHILD | WS_VISIBLE,
        CRect(client.left + 10, client.top + 10, client.right - 10, client.bottom - 45), this,
        kSheetId);
    m_page.m_pDevice = m_pDevice;
    m_page.CreatePage(this);
    m_pSheet->AddPage(&m_page, host.LoadText(static_cast<int>(kTabText)).c_str());
    m_pSheet->SetActivePage(0);
    m_pSheet->Invalidate(TRUE);
    m_pSheet->ShowActivePage();
    CenterWindow(GetParent());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return TRUE;
}
