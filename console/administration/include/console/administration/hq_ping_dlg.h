// HqPingDlg: pings a host from the workstation (template 4095): seven ICMP echo requests, one
// second apart, a line per request in the read-only output. The host is typed in edit 4161 or
// given by the opener, who may ask for the run to start at once; button 4160 (or Enter) starts a
// run, or stops the one running ("Ping" when idle, text 33255 while running).
//
// The worker (PingThreadProc) reaches the dialog only by sent 2061 (append a text; wParam 1 also
// gives the button its "Ping" caption back) and 2062 (the run ended), through a CDialogWorker
// whose guard the dialog clears before it goes; its one-second pauses wait on the stop signal.
// Closing the dialog stops a run and joins its worker. The ICMP functions come from "ICMP.DLL"
// (icmp_functions.h), loaded and released per run; the time of each line and the pause are the
// dialog's, so tests need no clock of their own.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "console/administration/icmp_functions.h"
#include "console/common/dialog_worker.h"
#include "console/controls/flat_edit.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"

class HqPingDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4095;
    static constexpr int kStartButton = 4160;
    static constexpr int kHostEdit = 4161;
    static constexpr int kOutputEdit = 4162;
    static constexpr UINT kMsgAppend = 2061;
    static constexpr UINT kMsgEnded = 2062;
    static constexpr int kEchoRequests = 7;
    static constexpr int kRequestBytes = 64;
    // The reply record as this platform lays it out (its pointer makes it 40 bytes, not the 28
    // of a 32-bit build), the echoed data and 8 bytes more, as IcmpSendEcho asks.
    // The reply record as this platform lays it out (its pointer makes it 40 bytes, not the 28
    // of a 32-bit build), the echoed data and 8 bytes more, as IcmpSendEcho asks.
    static constexpr int kReplyBytes =
        static_cast<int>(sizeof(ICMP_ECHO_REPLY)) + kRequestBytes + 8;
    static constexpr DWORD kEchoTimeoutMs = 1000;
    static constexpr int kMaxOutputLines = 0xFFFE;
    // Texts.
    static constexpr unsigned kNoIcmpText = 33004;
    static constexpr unsigned kNoHostText = 34054;
    static constexpr unsigned kAddressText = 33501;
    static constexpr unsigned kNoHandleText = 34417;
    static constexpr unsigned kNoBufferText = 33500;
    static constexpr unsigned kTimeText = 33663;
    static constexpr unsigned kMillisecondsText = 106;
    static constexpr unsigned kNoAnswerText = 34897;
    static constexpr unsigned kDoneText = 34532;
    static constexpr unsigned kEmptyHostText = 34531;
    static constexpr unsigned kStopCaptionText = 33255;

    explicit HqPingDlg(CWnd* parent = nullptr);
    ~HqPingDlg() override;

    BOOL OnInitDialog() override;

    // Set by the opener before the dialog runs.
    std::string m_strHost;
    bool m_bAutoStart = false;
    // The pause after each request (1,000 ms), and the local time text of a line ("%H:%M:%S"
    // unless set).
    int m_nPauseMs = 1000;
    std::function<std::string()> m_timeText;

    // Starts a run for the edit's host, or stops the running one (the button's click).
    void OnStartStop();
    bool IsRunning() const { return m_worker.Running() && !m_bEnded; }
    int GetEchoCount() const { return m_nEchoCount.load(); }
    const CDialogWorker& Worker() const { return m_worker; }
    CFlatEdit& Output() { return m_output; }
    CDSButton& StartButton() { return m_btnStart; }

    // The worker's run (on its thread): the lines of one ping of `host`.
    static void PingThreadProc(CDialogWorker& worker, std::string host, int pauseMs,
                               std::function<std::string()> timeText, std::atomic<int>& echoCount);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy();
    LRESULT OnAppend(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void StopWorker();

    CFlatEdit m_output;
    CDSButton m_btnStart;
    CDialogWorker m_worker;
    std::atomic<int> m_nEchoCount{0};
    bool m_bEnded = true;
};
