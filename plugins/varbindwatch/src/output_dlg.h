// COutputDlg (template 14): one OID of a custom monitor type, its return name, unit and data
// type ("text", "double", "int32", shown as texts 1009, 1010, 1011). OK refuses an empty OID
// (1012), an OID the stored list could not hold (";", "=", control characters: 1037), an empty
// return name (1013) and an empty type (1014); the unit may stay empty.
#pragma once

#include <string>

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

namespace varbindwatch {

class COutputDlg : public CDSDialog {
public:
    explicit COutputDlg(CWnd* parent = nullptr);

    std::string m_strServer;
    std::string m_strTitle;
    std::string m_strOid;
    std::string m_strReturnName;
    std::string m_strUnit;
    std::string m_strDataType;

    // The shown text of a stored type; another value as it is.
    static std::string TypeText(const std::string& dataType);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

    CDSEdit m_oid;
    CDSEdit m_returnName;
    CDSEdit m_unit;
    CDSComboBox m_type;
};

}  // namespace varbindwatch
