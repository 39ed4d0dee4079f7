// HqManageViewSetDlg: the management-view settings dialog (template 4061) that the all-device
// state page opens (command 257, ManageViewSetRequest): a view chooser (4056, one view of the
// devices and groups), a list (4057) and a choice (4002, three items). It returns nothing to its
// opener: OK reads the controls and closes.
#pragma once

#include "console/controls/monitor_combo_ex.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class HqManageViewSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4061;
    static constexpr int kViewCombo = 4056;
    static constexpr int kList = 4057;
    static constexpr int kChoiceCombo = 4002;

    explicit HqManageViewSetDlg(CWnd* parent = nullptr,
                                CMonitorComboEx::Source source = CMonitorComboEx::DocumentSource());

    CMonitorComboEx& ViewChooser() { return m_cbViews; }
    CDSListBox& List() { return m_list; }
    CDSComboBox& Choice() { return m_cbChoice; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CMonitorComboEx m_cbViews;
    CDSListBox m_list;
    CDSComboBox m_cbChoice;
};
