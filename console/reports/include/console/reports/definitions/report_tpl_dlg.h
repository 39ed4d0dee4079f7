// CReportTplDlg (template 4074), opened by ReportLabelRequest: the name and remark of a report
// template, new (OK captioned 34430) or edited (mode 1: 33158). OK refuses an empty name with
// text 34870 and stays open; a remark may be empty. The request changes only after IDOK.
#pragma once

#include "console/common/requests/report_label_request.h"
#include "console/controls/dialog_notice.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CReportTplDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4074;
    static constexpr int kName = 4013;
    static constexpr int kRemark = 4077;
    static constexpr unsigned kNoNameText = 34870;
    static constexpr unsigned kEditCaption = 33158;
    static constexpr unsigned kAddCaption = 34430;

    explicit CReportTplDlg(ReportLabelRequest& request);

    BOOL OnInitDialog() override;

    CDSEdit m_edName;
    CDSEdit m_edRemark;
    // How the dialog tells the operator; by default the notice box.
    DialogTeller m_tell;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    ReportLabelRequest& m_request;
};
