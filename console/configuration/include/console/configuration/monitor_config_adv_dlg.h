// CMonitorConfigAdvDlg (template 4129): the other-types page of the monitor configuration
// dialog: a list of the further monitor types of the device's template (kind 2), of which the
// operator picks one; the owner then adds it through its parameter dialog. The template's own
// control 4053 is hidden in favour of the list box the page makes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CCommObj;
class CMonitorConfigDlg;

class CMonitorConfigAdvDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4129;
    static constexpr int kList = 4053;

    CMonitorConfigAdvDlg();
    ~CMonitorConfigAdvDlg() override;

    BOOL CreatePage(CWnd* parent);
    BOOL OnInitDialog() override;
    // Reads the kind 2 types of the device type's MonitorEx; true when there is one at least.
    bool LoadTypeList();
    // Takes the selected type into the owner; with `onlyValid` nothing ends unless a type is
    // selected.
    void ChooseType(bool onlyValid);

    const std::vector<std::string>& Labels() const { return m_labels; }
    CDSListBox& List() { return m_list; }

    std::string m_strDeviceType;
    CCommObj* m_pDevice = nullptr;
    CMonitorConfigDlg* m_pOwner = nullptr;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDblClk();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CDSListBox m_list;
    std::map<int, std::string> m_types;
    std::vector<std::string> m_labels;
    CRect m_rcLast;
    bool m_bLaidOut = false;
};
