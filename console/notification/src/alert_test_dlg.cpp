#include "console/notification/alert_test_dlg.h"

#include <utility>

#include "console/notification/notification_page_host.h"

BEGIN_MESSAGE_MAP(CAlertTestDlg, CDSDialog)
ON_BN_CLICKED(CAlertTestDlg::kSend, OnSend)
ON_WM_TIMER()
ON_BN_CLICKED(kDialogDetailsBox, OnDetails)
ON_WM_DESTROY()
ON_MESSAGE(CAlertTestDlg::kAnswerMessage, OnAnswer)
END_MESSAGE_MAP()

CAlertTestDlg::CAlertTestDlg(const Setup& setup, std::string server, int id, std::string deviceKind,
                             std::string recipient, std::string clientGuid,
                             AlertTestWaiter::Hooks hooks, CWnd* parent)
    : CDSDialog(setup.templateId, parent),
      m_setup(setup),
      m_strServer(std::move(server)),
      m_nId(id),
      m_strDeviceKind(std::move(deviceKind)),
      m_strRecipient(std::move(recipient)),
      m_strClientGuid(std::move(clientGuid)),
      m_hooks(std::move(hooks)) {}

CAlertTestDlg::~CAlertTestDlg() { m_exchange.reset(); }

void CAlertTestDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_setup.recipientId, m_edRecipient);
    DDX_Control(pDX, kAnswer, m_edAnswer);
    DDX_Control(pDX, kHint, m_edHint);
}

BOOL CAlertTestDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    if (m_setup.fullExtra != 0 || m_setup.collapsedLess != 0)
        m_sizes = KeepDialogDetailSizes(*this, m_setup.fullExtra, m_setup.collapsedLess);
    SetDlgItemText(m_setup.recipientId, m_strRecipient.c_str());
    HWND self = m_hWnd;
    m_exchange = std::make_unique<AlertTestExchange>(
        m_setup.kind, [self] { ::PostMessage(self, kAnswerMessage, 0, 0); }, m_hooks);
    CenterWindow();
    return TRUE;
}

void CAlertTestDlg::OnSend() {
    if (!m_exchange || m_exchange->IsWaiting()) return;
    CString recipient;
    GetDlgItemText(m_setup.recipientId, recipient);
    m_strRecipient = recipient.GetString();
    const AlertTestExchange::Begun begun =
        m_exchange->Begin(m_strServer, m_nId, m_strDeviceKind, m_strRecipient, m_strClientGuid);
    NotificationPageHost& host = GetNotificationPageHost();
    switch (begun) {
        case AlertTestExchange::Begun::kNothing:
        case AlertTestExchange::Begun::kBusy:
            return;
        case AlertTestExchange::Begun::kNoReplyQueue:
            SetDlgItemText(kAnswer, host.Text(AlertTestExchange::kTextSmsNoQueue).c_str());
            return;
        case AlertTestExchange::Begun::kNotSent:
            SetDlgItemText(kAnswer, host.Text(kTextNotSent).c_str());
            return;
        case AlertTestExchange::Begun::kWaiting:
        case AlertTestExchange::Begun::kNotAwaited:
            break;
    }
    if (begun == AlertTestExchange::Begun::kWaiting) GetDlgItem(kSend)->EnableWindow(FALSE);
    m_nTimer = SetTimer(kWaitTimer, kWaitTimerMs, nullptr);
}

void CAlertTestDlg::OnTimer(UINT_PTR id) {
    if (id != kWaitTimer || !m_exchange) return;
    const std::string text =
        m_exchange->Tick(GetNotificationPageHost().Text(AlertTestExchange::kTextWaiting));
    if (!text.empty()) SetDlgItemText(kAnswer, text.c_str());
}

LRESULT CAlertTestDlg::OnAnswer(WPARAM, LPARAM) {
    if (!m_exchange) return 0;
    std::string shown;
    const std::string noAnswer = GetNotificationPageHost().Text(m_exchange->NoAnswerTextId());
    if (!m_exchange->Finish(noAnswer, shown)) return 0;
    if (m_nTimer) KillTimer(kWaitTimer);
    m_nTimer = 0;
    SetDlgItemText(kAnswer, shown.c_str());
    GetDlgItem(kSend)->EnableWindow(TRUE);
    return 0;
}

void CAlertTestDlg::OnDetails() { ToggleDialogDetails(*this, m_sizes); }

void CAlertTestDlg::ShowHint(int textId) {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(textId).c_str());
}

void CAlertTestDlg::EndWait() {
    if (m_nTimer) KillTimer(kWaitTimer);
    m_nTimer = 0;
    // Ends the wait and joins the worker; the reply queue is closed once, by the waiter.
    m_exchange.reset();
}

void CAlertTestDlg::OnDestroy() {
    EndWait();
    CDSDialog::OnDestroy();
}
