/*
 * Lets the user edit two numbers under a caption taken from the request. The numbers travel from
 * the request through members and edits, and OnOK is the one place that writes them back.
 */
#include "console/reports/definitions/tchart_set_dlg.h"

CTChartSetDlg::CTChartSetDlg(TChartSetRequest& request)
    : CDSDialog(kTemplate, nullptr),
      m_dFirst(request.first),
      m_dSecond(request.second),
      m_strCaption(request.caption),
      m_request(request) {}

std::string CTChartSetDlg::TrimmedCaption(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Empty or all-blank text has to leave here, since substr throws when its start is npos.
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

void CTChartSetDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFirst, m_dFirst);
    DDX_Text(pDX, kSecond, m_dSecond);
}

BOOL CTChartSetDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();  // exchanges the numbers into the edits
    const std::string caption = TrimmedCaption(m_strCaption);
    SetWindowText(caption.c_str());
    SetTitleText(caption.c_str());
    CenterWindow();
    return TRUE;
}

void CTChartSetDlg::OnOK() {
    // A refused exchange keeps the dialog open and leaves the request untouched.
    if (!UpdateData(TRUE)) return;
    m_request.first = m_dFirst;
    m_request.second = m_dSecond;
    EndDialog(IDOK);
}
