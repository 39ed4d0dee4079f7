// CShowTextDialog (template 20): an agent's log for one monitor. The fetch starts with the
// dialog and shows "loading..." until its text arrives (posted by the fetch's worker, read here
// on the user-interface thread); OK closes. The dialog's end stops the fetch (the reply wait is
// cancelled) and joins its worker before the window goes, so the export returns with no thread
// of ours left running.
#pragma once

#include "journalfetch/agent_log_fetch.h"
#include "skin/controls/ds_dialog.h"

class CShowTextDialog : public CDSDialog {
public:
    CShowTextDialog(const AgentLogRequest& request, CWnd* parent = nullptr);

    CString m_strText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT OnTextArrived(WPARAM, LPARAM);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    AgentLogRequest m_request;
    CAgentLogFetch m_fetch;
};
