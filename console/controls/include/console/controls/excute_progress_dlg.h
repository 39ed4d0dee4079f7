// CExcuteProgressDlg: the modeless progress box of the batch command execution of the network
// configuration (template 21065): only the progress bar of CJobProgressDlg, moved by the job's
// worker. The batch command dialog creates it once and sets m_pOwner; Stop (command 21156) sets
// the owner's stop flag, which the worker polls.
#pragma once

#include "console/controls/job_progress_dlg.h"

class CJobStopOwner;

class CExcuteProgressDlg : public CJobProgressDlg {
public:
    static constexpr UINT kTemplate = 21065;
    static constexpr int kStopButton = 21156;

    explicit CExcuteProgressDlg(CWnd* parent = nullptr);
    ~CExcuteProgressDlg() override = default;

    CJobStopOwner* m_pOwner = nullptr;

protected:
    void OnStop();
    DECLARE_MESSAGE_MAP()
};
