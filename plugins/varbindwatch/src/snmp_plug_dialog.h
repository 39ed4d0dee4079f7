// CSnmpPlugDialog (template 13): one custom SNMP monitor type, new or edited: its label, its
// description and its OIDs (list 500: OID, return name, unit, type). Nothing reaches the server
// before OK: OK checks the fields, draws a type id for a new type (once per dialog), saves
// through the definition and ends with IDOK, or with kSaveFailed after the failing step's text
// and 1030/1031, so that the opener adds no row for a type that is not there. Test reads the
// clicked row's OID on the task server (CTestDlg) with the device's entries and its own two.
#pragma once

#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_list_ctrl.h"
#include "varbindwatch/snmp_monitor_definition.h"

namespace varbindwatch {

class COutputDlg;
class CTestDlg;

class CSnmpPlugDialog : public CDSDialog {
public:
    // The dialog's result after a save that failed.
    static constexpr INT_PTR kSaveFailed = 100;

    explicit CSnmpPlugDialog(CWnd* parent = nullptr);

    std::string m_strDeviceType;
    std::string m_strServer;
    std::string m_strTaskServer;
    std::vector<std::string> m_deviceProperties;
    std::string m_strLabel;
    std::string m_strTypeId;
    std::string m_strDescription;
    std::string m_strNewTypeId;
    std::string m_strMonitorKeyPath;
    HWND m_hNotify = nullptr;
    bool m_bEditMode = false;
    int m_nSelectedRow = -1;
    SnmpMonitorDefinition m_definition;
    CDSListCtrl m_list;

    // The OID dialog and the test dialog run through these when set (tests).
    using OutputRunner = INT_PTR (*)(COutputDlg& dialog);
    using TestRunner = INT_PTR (*)(CTestDlg& dialog);
    static void SetRunners(OutputRunner output, TestRunner test);

    void OnAddOid();
    void OnDeleteOid();
    void OnEditOid();
    void OnTest();
    int RowCount() { return m_list.GetItemCount(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    void AddRow(OidOutputItem* item);
    void PutRow(int row, const OidOutputItem& item);
    OidOutputItem* SelectedItem();
    INT_PTR RunOutput(COutputDlg& dialog);

    CDSEdit m_label;
    CDSEdit m_typeId;
    CDSEdit m_description;
};

}  // namespace varbindwatch
