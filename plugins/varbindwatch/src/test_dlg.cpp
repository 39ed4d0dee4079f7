#include "test_dlg.h"

#include "plugins/common/hqu_server_entry.h"
#include "plugins/common/monitor_help_file.h"
#include "varbindwatch/oid_test_read.h"
#include "varbindwatch_ids.h"

namespace varbindwatch {

namespace {

// Posted by the worker when the read is over.
constexpr UINT kMsgOidReadDone = WM_APP + 0x51;

}  // namespace

BEGIN_MESSAGE_MAP(CTestDlg, CDSDialog)
ON_MESSAGE(kMsgOidReadDone, OnReadDone)
END_MESSAGE_MAP()

CTestDlg::CTestDlg(CWnd* parent) : CDSDialog(IDD_VW_TEST, parent) {}

CTestDlg::~CTestDlg() { EndWait(); }

void CTestDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VW_RESULT, m_result);
}

BOOL CTestDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    std::string help;
    if (tarvex::plugins::ReadMonitorHelpFile(IDD_VW_TEST, help, m_strServer) == 1)
        m_strHelpFile = help;
    ReadOidOnTaskServer();
    return TRUE;
}

void CTestDlg::ReadOidOnTaskServer() {
    // The module's cluster object, made for the first server a test asks and kept.
    CHqUObject* hqu = tarvex::plugins::GetPluginCluster(m_strServer);
    const HWND dialog = m_hWnd;
    m_worker = std::thread([this, hqu, dialog] {
        std::string answer;
        varbindwatch::ReadOidOnTaskServer(m_strServer, m_strTaskServer, m_parameters, hqu,
                                          &m_cancel, answer);
        m_answer = answer;
        ::PostMessage(dialog, kMsgOidReadDone, 0, 0);
    });
}

LRESULT CTestDlg::OnReadDone(WPARAM, LPARAM) {
    if (m_worker.joinable()) m_worker.join();
    m_strResult = m_answer;
    SetDlgItemText(IDC_VW_RESULT, m_strResult.c_str());
    return 0;
}

void CTestDlg::EndWait() {
    m_cancel.store(true);
    if (m_worker.joinable()) m_worker.join();
}

void CTestDlg::OnOK() {
    EndWait();
    CDSDialog::OnOK();
}

void CTestDlg::OnCancel() {
    EndWait();
    CDSDialog::OnCancel();
}

}  // namespace varbindwatch
