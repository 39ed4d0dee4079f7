// HqMonitorViewSetDlg: a monitor-view group's name (4013) and devices (template 4066). The device
// combo (4064) is a check tree of groups and devices; the rows of the list (900, in place of the
// placeholder 4037) name each chosen node and its kind. The opener (the views tree, through
// MonitorViewSetRequest) sets the title (34430 to add, 33158 to edit) and for an edit the name
// and the device ids, and reads both back after IDOK; it stores the group itself.
//
// When the dialog opens, each id the document knows gives a row (unknown ids give none but stay
// in the ids until the operator chooses anew). The combo's first report (0x845) is its own
// opening and is skipped; every later one replaces the ids and rows: a device adds its id, a
// group its devices, walking groups of kind 3 below it (kind 4 groups and monitors are passed
// over). OK trims the name; an empty one is refused (33257).
#pragma once

#include <functional>
#include <list>
#include <string>

#include "console/controls/monitor_combo_ex.h"
#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

struct TreeData;

class HqMonitorViewSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4066;
    static constexpr int kNameEdit = 4013;
    static constexpr int kDeviceCombo = 4064;
    static constexpr int kPlaceholder = 4037;
    static constexpr UINT kListId = 900;
    static constexpr int kAddText = 34430;
    static constexpr int kSaveText = 33158;
    static constexpr int kSeveralText = 34303;
    static constexpr int kNameColumnText = 34186;
    static constexpr int kKindColumnText = 33760;
    static constexpr int kDeviceKindText = 34535;
    static constexpr int kGroupKindText = 34915;
    static constexpr int kEmptyNameText = 33257;

    explicit HqMonitorViewSetDlg(
        CWnd* parent = nullptr, CMonitorComboEx::Source source = CMonitorComboEx::DocumentSource());

    std::string m_strTitle;
    CString m_strName;
    std::list<std::string> m_deviceIds;
    // Shows a refusal (a notice box unless set).
    std::function<void(const std::string&)> m_notice;

    CMonitorComboEx& DeviceChooser() { return m_cbDevices; }
    CDSListCtrl& Rows() { return m_rows; }
    // The ids of the devices below a group, in its children's order.
    static void CollectGroupDevices(TreeData* group, std::list<std::string>& ids);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    LRESULT OnDevicesChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void FillPresetRows();
    void AddRow(TreeData* node);

    CMonitorComboEx::Source m_source;
    CMonitorComboEx m_cbDevices;
    CDSListCtrl m_rows;
    bool m_bSkipFirst = true;
};
