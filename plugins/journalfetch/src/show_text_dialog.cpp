#include "show_text_dialog.h"

#include "journalfetch_ids.h"
#include "plugins/common/hqu_server_entry.h"

namespace {

// The dialog's refresh: the fetch's text into the edit field.
constexpr UINT kMsgShowFetchedText = 0x00E6;

}  // namespace

BEGIN_MESSAGE_MAP(CShowTextDialog, CDSDialog)
ON_MESSAGE(kMsgShowFetchedText, OnTextArrived)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CShowTextDialog::CShowTextDialog(const AgentLogRequest& request, CWnd* parent)
    : CDSDialog(IDD_SHOW_TEXT, parent), m_request(request) {}

void CShowTextDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SHOW_TEXT, m_strText);
}

BOOL CShowTextDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    SetTitleText(caption.GetString());
    m_strText = m_fetch.Text().c_str();
    UpdateData(FALSE);
    const HWND self = m_hWnd;
    m_fetch.Start(m_request, tarvex::plugins::GetPluginCluster(m_request.server),
                  [self] { ::PostMessage(self, kMsgShowFetchedText, 0, 0); });
    return TRUE;
}

LRESULT CShowTextDialog::OnTextArrived(WPARAM, LPARAM) {
    m_strText = m_fetch.Text().c_str();
    UpdateData(FALSE);
    return 0;
}

void CShowTextDialog::OnDestroy() {
    m_fetch.Stop();
    CDSDialog::OnDestroy();
}
