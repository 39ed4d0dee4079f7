// CAlertTestDlg: what the e-mail and SMS test dialogs share. Send (4020) hands the test to the
// exchange; the answer box (4022) animates on a 500 ms timer while the test waits and then shows
// the answer, or that none came. The waiter posts kAnswerMessage instead of touching a control;
// send stays disabled while a test waits; the window's destruction ends the wait (joins the
// worker) before the controls go, so a late answer is never shown. A dialog whose setup names
// two sizes opens collapsed and grows with its details box (4024) to show the hint box.
#pragma once

#include <memory>
#include <string>

#include "console/configuration/toggle_dialog_details.h"
#include "console/notification/alert_test_exchange.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CAlertTestDlg : public CDSDialog {
public:
    static constexpr int kAnswer = 4022, kHint = 4002, kSend = 4020;
    static constexpr UINT kWaitTimer = 1;
    static constexpr UINT kWaitTimerMs = 500;
    static constexpr UINT kAnswerMessage = WM_APP + 0x71;
    static constexpr int kTextNotSent = 61522;

    struct Setup {
        UINT templateId;
        AlertTestExchange::Kind kind;
        int recipientId;    // the edit of the address or telephone number
        int recipientHint;  // its hint text
        // The details box's window sizes, from the client area at the start; 0 and 0: no box.
        int fullExtra = 0;
        int collapsedLess = 0;
    };

    // `server`: the data server of the login; `id`: the stored sender, modem or library;
    // `deviceKind`: "com" for a modem; `recipient`: the address shown first. `hooks` replace the
    // waiter's queue calls and clock.
    CAlertTestDlg(const Setup& setup, std::string server, int id, std::string deviceKind,
                  std::string recipient, std::string clientGuid, AlertTestWaiter::Hooks hooks,
                  CWnd* parent);
    ~CAlertTestDlg() override;

    BOOL OnInitDialog() override;
    AlertTestExchange* Exchange() { return m_exchange.get(); }
    const DialogDetailSizes& DetailSizes() const { return m_sizes; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSend();
    void OnTimer(UINT_PTR id);
    void OnDetails();
    void OnDestroy();
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
    // The hint of a focused field.
    void ShowHint(int textId);
    DECLARE_MESSAGE_MAP()

    const Setup m_setup;

private:
    void EndWait();

    std::string m_strServer;
    int m_nId;
    std::string m_strDeviceKind;
    std::string m_strRecipient;
    std::string m_strClientGuid;
    AlertTestWaiter::Hooks m_hooks;
    std::unique_ptr<AlertTestExchange> m_exchange;
    UINT_PTR m_nTimer = 0;
    CDSEdit m_edRecipient;
    CDSEdit m_edAnswer;
    CDSEdit m_edHint;
    DialogDetailSizes m_sizes;
};
