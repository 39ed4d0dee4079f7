#include "console/administration/task_abso_manage.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"

BEGIN_MESSAGE_MAP(CTaskAbsoManage, CDSDialog)
ON_EN_SETFOCUS(4014, OnDay1SetFocus)
END_MESSAGE_MAP()

CTaskAbsoManage::CTaskAbsoManage(CWnd* parent)
    : CDSDialog(kTemplate, parent), m_notice([](const std::string& text) {
          return static_cast<int>(ShowNoticeBox(text, std::string(), 0));
      }) {}

void CTaskAbsoManage::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, m_strName);
    DDX_Text(pDX, kDescription, m_strDes);
    for (int d = 0; d < 7; ++d) DDX_Text(pDX, kDayFields[d], m_strDay[d]);
}

BOOL CTaskAbsoManage::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetWindowText(m_strTitle.c_str());
    SetTitleText(m_strTitle.c_str());
    const bool adding = m_strTitle == GetDataHost().LoadText(kAddTitleText);
    const std::string okText =
        adding ? GetDataHost().LoadText(kAddButtonText) : GetDataHost().LoadText(kEditButtonText);
    SetDlgItemText(IDOK, okText.c_str());
    UpdateData(FALSE);
    if (m_strDay[0].IsEmpty()) {
        SetDlgItemText(kDayFields[0], kSampleTimes);
        m_bSampleShown = true;
    }
    return TRUE;
}

void CTaskAbsoManage::OnDay1SetFocus() {
    if (!m_bSampleShown || !m_strDay[0].IsEmpty()) return;
    m_bSampleShown = false;
    SetDlgItemText(kDayFields[0], "");
}

void CTaskAbsoManage::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_strName.Trim();
    SetDlgItemText(kName, m_strName.GetString());
    if (m_strName.IsEmpty()) {
        if (m_notice) m_notice(GetDataHost().LoadText(kNoNameText));
        return;
    }
    CDSDialog::OnOK();
}
