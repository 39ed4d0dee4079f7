// HqTraceRroutDlg: traces the route to a host from the workstation (template 25833): a line per
// hop in the read-only output, then whether the trace completed (text 34867) or failed or was
// cancelled (34006). The host is typed in edit 4161 or given by the opener, who may ask for the
// trace to start at once; button 4160 ("TraceRoute", or Enter) starts one and stays disabled
// while it runs.
//
// The worker reaches the dialog only by sent 2061 through a CDialogWorker whose guard the
// dialog clears before it goes; closing asks the trace to stop (the next probe or hop ends it)
// and joins the worker.
#pragma once

#include <atomic>
#include <string>

#include "console/common/dialog_worker.h"
#include "console/controls/flat_edit.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"

class HqTraceRroutDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 25833;
    static constexpr int kStartButton = 4160;
    static constexpr int kHostEdit = 4161;
    static constexpr int kOutputEdit = 4162;
    static constexpr UINT kMsgAppend = 2061;
    static constexpr UINT kMsgEnded = 2062;
    static constexpr int kMaxOutputLines = 0xFFFE;
    static constexpr unsigned kCompletedText = 34867;
    static constexpr unsigned kFailedText = 34006;
    static constexpr unsigned kEmptyHostText = 34531;

    explicit HqTraceRroutDlg(CWnd* parent = nullptr);
    ~HqTraceRroutDlg() override;

    BOOL OnInitDialog() override;

    std::string m_strHost;
    bool m_bAutoStart = false;

    // Starts a trace of the edit's host (the button's click); nothing while one runs.
    void OnStart();
    bool IsRunning() const { return m_worker.Running() && !m_bEnded; }
    const CDialogWorker& Worker() const { return m_worker; }
    CFlatEdit& Output() { return m_output; }
    CDSButton& StartButton() { return m_btnStart; }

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
    std::atomic<bool> m_bStop{false};
    bool m_bEnded = true;
};
