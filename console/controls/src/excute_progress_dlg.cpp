#include "console/controls/excute_progress_dlg.h"

#include "console/controls/job_stop_owner.h"

BEGIN_MESSAGE_MAP(CExcuteProgressDlg, CJobProgressDlg)
ON_COMMAND(CExcuteProgressDlg::kStopButton, OnStop)
END_MESSAGE_MAP()

CExcuteProgressDlg::CExcuteProgressDlg(CWnd* parent) : CJobProgressDlg(kTemplate, parent) {}

void CExcuteProgressDlg::OnStop() {
    if (m_pOwner != nullptr) m_pOwner->SetStopFlags();
}
