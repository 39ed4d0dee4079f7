#include "console/alerts/alert_test_dlg.h"

#include <utility>

#include "console/alerts/alert_notification_port.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"

namespace alerts {

BEGIN_MESSAGE_MAP(CAlertTestDlg, CDSDialog)
ON_MESSAGE(CMonitorComboEx::kChosenMessage, OnObjectChosen)
END_MESSAGE_MAP()

CAlertTestDlg::CAlertTestDlg(CWnd* parent, CMonitorComboEx::Source source)
    : CDSDialog(kTemplate, parent),
      m_tell([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }),
      m_cbObject(std::move(source)) {}

void CAlertTestDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kObjectCombo, m_cbObject);
}

std::string CAlertTestDlg::TestBody(int alertId, const std::string& objectId) {
    return std::to_string(alertId) + ":" + objectId;
}

int CAlertTestDlg::SendTest() {
    return PushAlertCommand(TestBody(m_nAlertId, m_strObjectId), kCommandLabel) == 1 ? kTextSent
                                                                                     : kTextNotSent;
}

BOOL CAlertTestDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    m_cbObject.CreateDropTree();
    return TRUE;
}

LRESULT CAlertTestDlg::OnObjectChosen(WPARAM, LPARAM lParam) {
    const char* id = reinterpret_cast<const char*>(lParam);
    m_strObjectId = id != nullptr ? id : "";
    return 0;
}

void CAlertTestDlg::OnOK() {
    const bool sent = SendTest() == kTextSent;
    if (m_tell)
        m_tell(sent ? GetDataHost().LoadText(kTextSent) : GetDataHost().LoadText(kTextNotSent));
}

}  // namespace alerts
