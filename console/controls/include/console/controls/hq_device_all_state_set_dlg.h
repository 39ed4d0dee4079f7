// HqDeviceAllStateSetDlg: the settings of a device-state view (template 4063): its name, the
// devices it shows (ticked in a check tree of groups and devices, listed below it) and its
// refresh interval (30, 60, 120 or 240 seconds). The view tree sets the title, name, device ids
// and interval, and on IDOK reads name, device ids and interval back.
//
// The list is filled from the ids when the dialog opens (ids the document does not hold are
// left out, and so out of the ids returned); the chooser's first report (2117) is its own
// opening and is skipped, every later one lists the devices ticked. An interval that is not one
// of the four is shown as a further item, none selected, and comes back unchanged unless the
// operator picks one. An empty name is refused (34549).
#pragma once

#include <string>
#include <vector>

#include "console/controls/dialog_notice.h"
#include "console/controls/monitor_combo_ex.h"
#include "platform/cstring.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class HqDeviceAllStateSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4063;
    static constexpr int kNameEdit = 4003;
    static constexpr int kDeviceCombo = 4001;
    static constexpr int kIntervalCombo = 4067;
    static constexpr UINT kDeviceListId = 900;
    static constexpr DWORD kDeviceListStyle = 9;
    static constexpr unsigned kAddText = 34430;
    static constexpr unsigned kSaveText = 33158;
    static constexpr unsigned kSeveralText = 34303;
    static constexpr unsigned kEmptyNameText = 34549;
    static constexpr int kIntervals[4] = {30, 60, 120, 240};

    explicit HqDeviceAllStateSetDlg(
        CWnd* parent = nullptr, CMonitorComboEx::Source source = CMonitorComboEx::DocumentSource());

    BOOL OnInitDialog() override;

    CString m_strTitle;
    CString m_strName;
    std::vector<std::string> m_listDeviceIds;
    int m_nInterval = 0;
    int m_bSkipNext = 0;
    DialogTeller m_tell;

    CMonitorComboEx& DeviceChooser() { return m_cbDevices; }
    CDSListBox& DeviceList() { return m_lbDevices; }
    CDSComboBox& IntervalChooser() { return m_cbInterval; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    LRESULT OnChooserApplied(WPARAM wParam, LPARAM lParam);
    void OnIntervalChanged();
    DECLARE_MESSAGE_MAP()

    CMonitorComboEx::Source m_source;
    CMonitorComboEx m_cbDevices;
    CDSListBox m_lbDevices;
    CDSComboBox m_cbInterval;
};
