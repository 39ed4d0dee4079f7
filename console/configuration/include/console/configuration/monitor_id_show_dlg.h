// CMonitorIdShowDlg (template 4190), opened by ShowMonitorIdRequest: the text in edit 4187,
// where the operator can select and copy it; OK closes.
#pragma once

#include "console/common/requests/show_monitor_id_request.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CMonitorIdShowDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4190;
    static constexpr int kTextEdit = 4187;

    explicit CMonitorIdShowDlg(ShowMonitorIdRequest& request);
    ~CMonitorIdShowDlg() override = default;

    BOOL OnInitDialog() override;

    CDSEdit m_edText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    ShowMonitorIdRequest& m_request;
};
