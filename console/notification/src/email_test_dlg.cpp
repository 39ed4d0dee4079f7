#include "console/notification/email_test_dlg.h"

#include <utility>

#include "console/notification/notification_page_host.h"

BEGIN_MESSAGE_MAP(CEmailTestDlg, CDSDialog)
ON_BN_CLICKED(CEmailTestDlg::kSend, OnSend)
ON_EN_SETFOCUS(CEmailTestDlg::kRecipient, OnRecipientFocus)
ON_EN_SETFOCUS(CEmailTestDlg::kAnswer, OnAnswerFocus)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(CEmailTestDlg::kAnswerMessage, OnAnswer)
END_MESSAGE_MAP()

CEmailTestDlg::CEmailTestDlg(std::string server, int senderId, std::string recipient,
                             std::string clientGuid, AlertTestWaiter::Hooks hooks, CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_strServer(std::move(server)),
      m_nSenderId(senderId),
      m_strRecipient(std::move(recipient)),
      m_strClientGuid(std::move(clientGuid)),
      m_hooks(std::move(hooks)) {}

CEmailTestDlg::~CEmailTestDlg() { m_exchange.reset(); }

void CEmailTestDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kRecipient, m_edRecipient);
    DDX_Control(pDX, kAnswer, m_edAnswer);
    DDX_Control(pDX, kHint, m_edHint);
}

BOOL CEmailTestDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    SetDlgItemText(kRecipient, m_strRecipient.c_str());
    HWND self = m_hWnd;
    m_exchange = std::make_unique<AlertTestExchange>(
        AlertTestExchange::Kind::kEmail, [self] { ::PostMessage(self, kAnswerMessage, 0, 0); },
        m_hooks);
    CenterWindow();
    return TRUE;
}

void CEmailTestDlg::OnSend() {
    if (!m_exchange || m_exchange->IsWaiting()) return;
    CString recipient;
    GetDlgItemText(kRecipient, recipient);
    m_strRecipient = recipient.GetString();
    const AlertTestExchange::Begun begun =
        m_exchange->Begin(m_strServer, m_nSenderId, std::string(), m_strRecipient, m_strClientGuid);
    NotificationPageHost& host = GetNotificationPageHost();
    switch (begun) {
        case AlertTestExchange::Begun::kNothing:
        case AlertTestExchange::Begun::kBusy:
            return;
        case AlertTestExchange::Begun::kNotSent:
        case AlertTestExchange::Begun::kNoReplyQueue:
            SetDlgItemText(kAnswer, host.Text(kTextNotSent).c_str());
            return;
        case AlertTestExchange::Begun::kWaiting:
        case AlertTestExchange::Begun::kNotAwaited:
            break;
    }
    if (begun == AlertTestExchange::Begun::kWaiting) GetDlgItem(kSend)->EnableWindow(FALSE);
    m_nTimer = SetTimer(kWaitTimer, kWaitTimerMs, nullptr);
}

void CEmailTestDlg::OnTimer(UINT_PTR id) {
    if (id != kWaitTimer || !m_exchange) return;
    const std::string text =
        m_exchange->Tick(GetNotificationPageHost().Text(AlertTestExchange::kTextWaiting));
    if (!text.empty()) SetDlgItemText(kAnswer, text.c_str());
}

LRESULT CEmailTestDlg::OnAnswer(WPARAM, LPARAM) {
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

void CEmailTestDlg::OnRecipientFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(132).c_str());
}

void CEmailTestDlg::OnAnswerFocus() {
    SetDlgItemText(kHint, GetNotificationPageHost().Text(133).c_str());
}

void CEmailTestDlg::EndWait() {
    if (m_nTimer) KillTimer(kWaitTimer);
    m_nTimer = 0;
    // Ends the wait and joins the worker; the reply queue is closed once, by the waiter.
    m_exchange.reset();
}

void CEmailTestDlg::OnDestroy() {
    EndWait();
    CDSDialog::OnDestroy();
}
