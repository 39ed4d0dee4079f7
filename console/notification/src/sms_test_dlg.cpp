/*
 * Sets up the shared alert test dialog for an SMS test. The constructor passes the base class its
 * template, the SMS exchange kind, the phone field and the size changes, and focus on the phone
 * field shows the recipient hint.
 */
#include "console/notification/sms_test_dlg.h"

#include <utility>

namespace {

constexpr int kTextPhoneHint = 140;
// The details box's window sizes: the bottom 20 pixels lower, and 70 less high.
constexpr int kSmsTestFullExtra = 20;
constexpr int kSmsTestCollapsedLess = 70;

}  // namespace

BEGIN_MESSAGE_MAP(CSmsTestDlg, CAlertTestDlg)
ON_EN_SETFOCUS(CSmsTestDlg::kPhone, OnPhoneFocus)
END_MESSAGE_MAP()

CSmsTestDlg::CSmsTestDlg(std::string server, int deviceId, std::string kind, std::string clientGuid,
                         AlertTestWaiter::Hooks hooks, CWnd* parent)
    : CAlertTestDlg({kTemplate, AlertTestExchange::Kind::kSms, kPhone, kTextPhoneHint,
                     kSmsTestFullExtra, kSmsTestCollapsedLess},
                    std::move(server), deviceId, std::move(kind), std::string(),
                    std::move(clientGuid), std::move(hooks), parent) {}

// Takes the hint from the setup, so the constructor stays the one place that chooses it.
void CSmsTestDlg::OnPhoneFocus() { ShowHint(m_setup.recipientHint); }
