// CMonitorCtreateDialog (template 5): the first page of the wizard, the new monitor type's name
// and SQL statement. Next checks the name (text 420 empty, 455 against the key rule, 421 taken
// under PluginData) and the statement (422), runs the test on a worker thread while the page
// keeps its messages flowing (Cancel gives up the wait), and shows the result page when it
// reads the reply.
#pragma once

#include <atomic>
#include <string>

#include "plugins/common/task_side_call.h"
#include "querywatch/definition_store.h"
#include "skin/controls/ds_dialog.h"

class CHqUObject;

namespace querywatch {
class CMonitorTpl;
}

class CMonitorCtreateDialog : public CDSDialog {
public:
    explicit CMonitorCtreateDialog(CWnd* parent = nullptr);

    std::string m_strName;
    std::string m_strSql;
    std::string m_strServer;
    std::string m_strTaskServer;
    querywatch::CMonitorTpl* m_pRecord = nullptr;
    char* m_pBuffer = nullptr;
    CWnd* m_pNextPage = nullptr;
    // The data server's settings as the list read them, and the export's port.
    querywatch::DataServerSettings m_settings;
    int m_nWebPort = 8121;

    // Name := text 419, statement empty, controls refreshed.
    virtual void ResetForm();
    // The members into the controls, and back.
    virtual void PutControls();
    virtual void TakeControls();
    // True while a test run waits.
    bool Running() const { return m_bRunning; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

    // 1 when the reply is in the buffer; else the page has shown why.
    int RunTest();
    // The checked values into the record, before the test run.
    virtual void FillRecord();
    // The test run itself, on the worker thread.
    virtual tarvex::plugins::TaskCallResult RunTestCall(CHqUObject* cluster);

    std::atomic<bool> m_cancel{false};
    bool m_bRunning = false;
};
