// CConfirmAlertDialog: the remark with which the selected alert events are confirmed (template
// 4217, edit 4003). OK ends it with the remark; the alert event page confirms after IDOK.
#pragma once

#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

namespace alerts {

class CConfirmAlertDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4217;
    static constexpr int kRemarkEdit = 4003;

    explicit CConfirmAlertDialog(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

    std::string m_strRemark;  // in and, after IDOK, out

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CDSEdit m_edRemark;
};

}  // namespace alerts
