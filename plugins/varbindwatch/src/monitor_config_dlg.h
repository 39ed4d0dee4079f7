// varbindwatch::CMonitorConfigDlg (template 10): the custom SNMP monitor types of one device's
// type (the MonitorEx properties of EntityTemplate\<type>\MonitorEx whose key holds a label).
// Add and Edit open CSnmpPlugDialog; a type added here must get its default thresholds
// (CThresholdDlg, template 12) before OK or the close box end the dialog; Delete asks first,
// keeps the row and says so (text 1036) when the deletion fails. The console's window hears
// 0x81C after thresholds and 0x81D after a deletion, "<type>\MonitorEx\<type id>".
#pragma once

#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"
#include "varbindwatch/custom_type_list.h"

namespace varbindwatch {

class CSnmpPlugDialog;

class CMonitorConfigDlg : public CDSDialog {
public:
    explicit CMonitorConfigDlg(CWnd* parent = nullptr);

    std::string m_strDeviceKey;
    std::string m_strServer;
    std::string m_strDeviceType;
    std::string m_strTaskServer;
    HWND m_hNotify = nullptr;
    std::vector<std::string> m_deviceProperties;
    std::vector<std::string> m_pendingThresholds;

    using TypeRow = CustomTypeRow;
    std::vector<TypeRow> m_rows;
    CDSListBox m_list;

    // The custom monitor and threshold dialogs run through these when set (tests).
    using PlugRunner = INT_PTR (*)(CSnmpPlugDialog& dialog);
    using ThresholdRunner = INT_PTR (*)(CDSDialog& dialog);
    static void SetRunners(PlugRunner plug, ThresholdRunner threshold);

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnThreshold();
    void FillList();
    void BuildDeviceProperties();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSysCommand(UINT id, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int SelectedRow() const;
    void Notify(UINT message, const std::string& typeId);
    bool EndIfNothingPending();
};

}  // namespace varbindwatch
