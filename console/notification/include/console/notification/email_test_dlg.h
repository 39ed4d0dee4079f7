// CEmailTestDlg: tests a stored e-mail sender (template 4034). Send (4020) puts the test request
// on "alertmq" and waits for the alert service's answer on a private reply queue; the answer box
// (4022) animates while the test waits and then shows the answer, or that none came within 3
// minutes. The wait runs on the exchange's worker, which posts kAnswerMessage instead of
// touching a control; send stays disabled while a test waits. Closing the dialog ends the wait
// first, so a late answer is never shown.
#pragma once

#include <memory>
#include <string>

#include "console/notification/alert_test_exchange.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CEmailTestDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4034;
    static constexpr int kRecipient = 4013, kAnswer = 4022, kHint = 4002, kSend = 4020;
    static constexpr UINT kWaitTimer = 1;
    static constexpr UINT kWaitTimerMs = 500;
    static constexpr UINT kAnswerMessage = WM_APP + 0x71;
    static constexpr int kTextNotSent = 61522;

    // `server`: the data server of the login; `senderId`: the stored sender; `recipient`: the
    // address shown first (the sender's own). `hooks` replace the waiter's queue calls and clock.
    CEmailTestDlg(std::string server, int senderId, std::string recipient, std::string clientGuid,
                  AlertTestWaiter::Hooks hooks = {}, CWnd* parent = nullptr);
    ~CEmailTestDlg() override;

    BOOL OnInitDialog() override;
    AlertTestExchange* Exchange() { return m_exchange.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSend();
    void OnRecipientFocus();
    void OnAnswerFocus();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void EndWait();

    std::string m_strServer;
    int m_nSenderId;
    std::string m_strRecipient;
    std::string m_strClientGuid;
    AlertTestWaiter::Hooks m_hooks;
    std::unique_ptr<AlertTestExchange> m_exchange;
    UINT_PTR m_nTimer = 0;
    CDSEdit m_edRecipient;
    CDSEdit m_edAnswer;
    CDSEdit m_edHint;
};
