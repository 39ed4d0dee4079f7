// CMonitorConfigDlg (template 3): the SQL monitor types defined for the selected device's type,
// and the hub of the plug-in: Add and Copy start the wizard (its three pages are children of this
// dialog, made once and kept until it is destroyed), Delete removes definitions no monitor uses,
// Default threshold opens the threshold page for one definition.
#pragma once

#include <memory>
#include <string>

#include "plugins/common/threshold_dlg.h"
#include "querywatch/monitor_tpl.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CMonitorCtreateDialog;
class CSQLTableDialog;

class CMonitorConfigDlg : public CDSDialog {
public:
    CMonitorConfigDlg(std::string deviceKey, std::string server, HWND notify,
                      CWnd* parent = nullptr);
    ~CMonitorConfigDlg() override;

    std::string m_strDeviceKey;
    std::string m_strServer;
    std::string m_strDeviceType;
    HWND m_hNotify = nullptr;
    int m_nWebPort = 8121;

    CDSListBox m_list;
    std::unique_ptr<querywatch::CMonitorTpl> m_pRecord;
    std::unique_ptr<char[]> m_pBuffer;
    std::unique_ptr<CMonitorCtreateDialog> m_pCreate;
    std::unique_ptr<CSQLTableDialog> m_pTable;
    std::unique_ptr<tarvex::plugins::CThresholdDlg> m_pThreshold;

    // The wizard's steps (also the buttons' handlers).
    void OnAdd();
    void OnCopy();
    void OnDelete();
    void OnThreshold();
    // Fills the list from the server (also at initialisation).
    void FillList();
    // Indices of the selected lines.
    std::vector<int> Selected() const;

protected:
    BOOL OnInitDialog() override;
    LRESULT OnDefinitionSaved(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // 1 when the record, the device, the buffer and the page objects are there.
    int Prepare();
    // The plug-in's record and pages (QueryWatch's own here).
    virtual std::unique_ptr<querywatch::CMonitorTpl> MakeRecord();
    virtual std::unique_ptr<CMonitorCtreateDialog> MakeCreatePage();
    virtual std::unique_ptr<CSQLTableDialog> MakeTablePage();
    // Copy: the chosen definition's values into the create page, named "<key>_1".
    virtual void FillCopy(const std::string& key);
    std::string FindTaskServer();
    // Hands the values to the pages and makes the missing page windows.
    void StartPages(const std::string& taskServer);

    bool m_bPrepared = false;
    bool m_bBufferFailed = false;
};
