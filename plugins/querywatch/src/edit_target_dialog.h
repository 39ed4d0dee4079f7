// CEditTargetDialog (template 8): the title, name, unit, data type and chart flag of one output
// column. The caller fills the members, runs it modally and reads them back on IDOK. The data
// type member holds the stored names "int32", "double", "text".
#pragma once

#include <string>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CEditTargetDialog : public CDSDialog {
public:
    explicit CEditTargetDialog(CWnd* parent = nullptr);

    std::string m_strServer;
    std::string m_strTitle;
    std::string m_strName;
    std::string m_strUnit;
    std::string m_strDataType;
    int m_bChart = 1;
    std::string m_strCaption;
    // False for a template without the name edit: the caller makes the name, OK checks the
    // title only.
    bool m_bNameEdit = true;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

    void TakeControls();
    void PutControls();
    // The stored name of the chosen entry: 0 int32, 1 double, 2 text.
    int ChosenType() const;

    CDSComboBox m_type;
};
