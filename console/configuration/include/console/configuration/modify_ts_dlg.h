// CModifyTsDlg (template 4202, command 588): binds many devices at once to task servers, or
// releases them to automatic placement ("Auto"). A tick tree of groups and devices, the task-
// server chooser and the "load while the fixed server is absent" box; OK sends
// "BatchModifyFrequnce", and once the server accepted it updates the console's devices and
// tells their task servers ("ENTITY:UPDATE"). The dialog closes after OK with the outcome told.
#pragma once

#include <list>
#include <string>

#include "console/configuration/batch_dialog_source.h"
#include "console/configuration/batch_param_record.h"
#include "console/controls/dyn_combo_box.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

class CModifyTsDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4202;
    static constexpr UINT kCommand = 588;
    static constexpr int kServerCombo = 4202;
    static constexpr int kLoadCheck = 4007;

    CModifyTsDlg();
    explicit CModifyTsDlg(BatchDialogSource source);
    ~CModifyTsDlg() override = default;

    BOOL OnInitDialog() override;

    // The chooser's value as sent: the ticked servers joined by ";", empty for "Auto".
    static std::string ServerText(const CString& selection);
    static BatchParamRecord MakeRecord(bool loadWhileAbsent, const std::string& servers,
                                       const std::list<std::string>& ids);

    CDSTreeCtrl m_tree;
    CDynComboBox m_cbServer;
    CDSButton m_btnLoad;
    std::string m_strServer;
    std::list<std::string> m_ids;  // the ticked devices, last in tree order first

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    BatchDialogSource m_source;
};
