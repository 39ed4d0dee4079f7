#include "console/reports/definitions/report_tpl_dlg.h"

#include "console/data/data_host.h"

CReportTplDlg::CReportTplDlg(ReportLabelRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

void CReportTplDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kName, m_edName);
    DDX_Control(pDX, kRemark, m_edRemark);
}

BOOL CReportTplDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (!m_request.label.empty()) m_edName.SetWindowText(m_request.label.c_str());
    if (!m_request.remark.empty()) m_edRemark.SetWindowText(m_request.remark.c_str());
    if (!m_request.title.empty()) {
        SetWindowText(m_request.title.c_str());
        SetTitleText(m_request.title.c_str());
    }
    const unsigned okText = m_request.mode == 1 ? kEditCaption : kAddCaption;
    SetDlgItemText(IDOK, GetDataHost().LoadText(static_cast<int>(okText)).c_str());
    CenterWindow();
    return TRUE;
}

void CReportTplDlg::OnOK() {
    CString name;
    CString remark;
    m_edName.GetWindowText(name);
    m_edRemark.GetWindowText(remark);
    if (name.IsEmpty()) {
        TellOperator(m_tell, kNoNameText);
        return;
    }
    m_request.label = name.GetString();
    m_request.remark = remark.GetString();
    CDSDialog::OnOK();
}
