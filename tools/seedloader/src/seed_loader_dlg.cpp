#include "seed_loader_dlg.h"

#include <utility>

#include "platform/resource_images.h"
#include "seed_notice.h"
#include "seedloader_ids.h"

BEGIN_MESSAGE_MAP(CSeedLoaderDlg, CDSDialog)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CString SeedText(unsigned id) {
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

CSeedLoaderDlg::CSeedLoaderDlg(std::string server, CWnd* parent)
    : CDSDialog(IDD_SEEDLOADER_DIALOG, parent),
      m_showFailure([](const std::string& text) { ShowSeedNotice(text); }),
      m_strServer(std::move(server)) {}

BOOL CSeedLoaderDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    SetTitleText(caption.GetString());
    m_hIcon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_SEEDLOADER_ICON));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_windows.Create(IDD_ADD_WINDOWS, this);
    m_oracle.Create(IDD_ADD_ORACLE, this);
    m_webLogic.Create(IDD_ADD_WEBLOGIC, this);
    CRect client;
    GetClientRect(&client);
    m_sheet.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, client.Width() - 10, client.Height() - 40),
                   this, IDC_SEED_SHEET);
    m_sheet.AddPage(&m_windows, SeedText(IDS_SEED_TAB_WINDOWS).GetString());
    m_sheet.AddPage(&m_oracle, SeedText(IDS_SEED_TAB_ORACLE).GetString());
    m_sheet.AddPage(&m_webLogic, SeedText(IDS_SEED_TAB_WEBLOGIC).GetString());
    m_sheet.SetActivePage(0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return TRUE;
}

void CSeedLoaderDlg::TakeValues() {
    m_windows.UpdateData(TRUE);
    m_oracle.UpdateData(TRUE);
    m_webLogic.UpdateData(TRUE);
    SampleEntityValues typed;
    typed.windowsAddress = m_windows.m_strAddress.GetString();
    typed.oracleUser = m_oracle.m_strUser.GetString();
    typed.oraclePassword = m_oracle.m_strPassword.GetString();
    typed.oracleSid = m_oracle.m_strSid.GetString();
    typed.oracleAddress = m_oracle.m_strAddress.GetString();
    typed.oraclePort = m_oracle.m_strPort.GetString();
    typed.webLogicAddress = m_webLogic.m_strAddress.GetString();
    typed.webLogicPort = m_webLogic.m_strPort.GetString();
    typed.webLogicUser = m_webLogic.m_strUser.GetString();
    typed.webLogicPassword = m_webLogic.m_strPassword.GetString();
    typed.javaHome = m_webLogic.m_strJavaHome.GetString();
    m_values = TrimmedValues(typed);
}

void CSeedLoaderDlg::OnOK() {
    TakeValues();
    EndDialog(IDOK);
    m_bWritten = WriteSampleEntities(m_strServer, m_values, m_cipher);
    if (!m_bWritten && m_showFailure) m_showFailure(SeedText(IDS_SEED_FAILED).GetString());
}

void CSeedLoaderDlg::OnDestroy() {
    // The pages are ours: they go before the dialog's window.
    for (CWnd* page : {static_cast<CWnd*>(&m_windows), static_cast<CWnd*>(&m_oracle),
                       static_cast<CWnd*>(&m_webLogic)})
        if (page->m_hWnd != nullptr) page->DestroyWindow();
    CDSDialog::OnDestroy();
}
