// CTestDlg (template 15): the answer of one OID test read. The read runs on a worker thread
// while the dialog shows (empty until the answer comes); OK or closing the dialog gives the wait
// up, and the dialog ends once the worker is gone. The worker touches the entries, the answer
// and the cancel flag only, and posts when it is done.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

namespace varbindwatch {

class CTestDlg : public CDSDialog {
public:
    explicit CTestDlg(CWnd* parent = nullptr);
    ~CTestDlg() override;

    std::string m_strServer;
    std::string m_strTaskServer;
    std::vector<std::string> m_parameters;
    std::string m_strResult;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnReadDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void ReadOidOnTaskServer();
    void EndWait();

    CDSEdit m_result;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::string m_answer;
};

}  // namespace varbindwatch
