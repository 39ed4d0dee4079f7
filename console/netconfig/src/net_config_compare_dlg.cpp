#include "console/netconfig/net_config_compare_dlg.h"

#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/netconfig/net_config_request.h"
#include "console/netconfig/show_diff_colored.h"
#include "linediff.h"

BEGIN_MESSAGE_MAP(CNetConfigCompareDlg, CDSDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CNetConfigCompareDlg::CNetConfigCompareDlg(const KeySource& panel, const std::string& server,
                                           int webPort, const std::string& clientId, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_panel(panel),
      m_strServer(server),
      m_pRequest(std::make_unique<CCommObj>(server, webPort, clientId)) {}

CNetConfigCompareDlg::~CNetConfigCompareDlg() = default;

std::string CNetConfigCompareDlg::FetchFileText(CCommObj& request, const std::string& key,
                                                const std::string& server) {
    ClearTaskRecord(request);
    request.m_strId = key.c_str();
    request.m_strServer = server;
    if (!CCommObj::SendMonitorCommand(request, "", kGetFileDataCommand)) return {};
    return request.Parts().m_commandTexts->m_strFileData;
}

BOOL CNetConfigCompareDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_left.SubclassDlgItem(kLeftPane, this);
    m_right.SubclassDlgItem(kRightPane, this);
    m_left.SetPartner(&m_right);
    m_right.SetPartner(&m_left);
    m_strFirstText = FetchFileText(*m_pRequest, m_panel.GetFirstCompareKey(), m_strServer);
    m_strSecondText = FetchFileText(*m_pRequest, m_panel.GetSecondCompareKey(), m_strServer);
    m_left.SetPaneText("");
    m_right.SetPaneText("");
    LineLists lists;
    CompareText(m_strFirstText.c_str(), static_cast<int32_t>(m_strFirstText.size()),
                m_strSecondText.c_str(), static_cast<int32_t>(m_strSecondText.size()), &lists);
    ShowDiffColored(m_left, m_right, lists, kDiffDarkGreen);
    return TRUE;
}

// The dialog's own area shows nothing but its panes.
void CNetConfigCompareDlg::OnPaint() {
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}
