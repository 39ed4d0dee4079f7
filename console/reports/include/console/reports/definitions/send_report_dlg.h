// CSendReportDlg (template 21019), opened by SendReportRequest: the recipients of a report mail,
// typed into edit 4003, which starts empty. OK hands whatever was typed back (an empty text too:
// the page that sends decides what to do with it); Cancel leaves the request as it was.
#pragma once

#include <string>

#include "console/common/requests/send_report_request.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

class CSendReportDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21019;
    static constexpr int kRecipients = 4003;

    explicit CSendReportDlg(SendReportRequest& request);

    BOOL OnInitDialog() override;

    // The text the edit held at the last exchange.
    CString m_strRecipients;
    CDSEdit m_edRecipients;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    SendReportRequest& m_request;
};
