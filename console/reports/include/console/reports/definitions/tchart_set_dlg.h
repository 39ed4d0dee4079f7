// CTChartSetDlg (template 21011), opened by TChartSetRequest: two numbers of a chart (edits 21000
// and 21001) under the request's caption, trimmed of spaces at both ends. OK takes the numbers
// by the standard data exchange, which refuses a text that is no number and keeps the dialog
// open; the request changes only after IDOK.
#pragma once

#include <string>

#include "console/common/requests/tchart_set_request.h"
#include "skin/controls/ds_dialog.h"

class CTChartSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21011;
    static constexpr int kFirst = 21000;
    static constexpr int kSecond = 21001;

    explicit CTChartSetDlg(TChartSetRequest& request);

    BOOL OnInitDialog() override;

    // `text` without spaces at both ends.
    static std::string TrimmedCaption(const std::string& text);

    double m_dFirst = 0.0;
    double m_dSecond = 0.0;
    std::string m_strCaption;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    TChartSetRequest& m_request;
};
