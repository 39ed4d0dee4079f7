#include "console/notification/email_test_dlg.h"

#include <utility>

namespace {

constexpr int kTextRecipientHint = 132;
constexpr int kTextAnswerHint = 133;

}  // namespace

BEGIN_MESSAGE_MAP(CEmailTestDlg, CAlertTestDlg)
ON_EN_SETFOCUS(CEmailTestDlg::kRecipient, OnRecipientFocus)
ON_EN_SETFOCUS(CAlertTestDlg::kAnswer, OnAnswerFocus)
END_MESSAGE_MAP()

// No details box: the e-mail test has one size.
CEmailTestDlg::CEmailTestDlg(std::string server, int senderId, std::string recipient,
                             std::string clientGuid, AlertTestWaiter::Hooks hooks, CWnd* parent)
    : CAlertTestDlg(
          {kTemplate, AlertTestExchange::Kind::kEmail, kRecipient, kTextRecipientHint, 0, 0},
          std::move(server), senderId, std::string(), std::move(recipient), std::move(clientGuid),
          std::move(hooks), parent) {}

void CEmailTestDlg::OnRecipientFocus() { ShowHint(m_setup.recipientHint); }
void CEmailTestDlg::OnAnswerFocus() { ShowHint(kTextAnswerHint); }
