// CXmlCreateDialog (template 5 of MarkupWatch): QueryWatch's create page with the XML address in
// place of the statement (edit 1107, text 422 when empty) and the page's encoding (combo 1017:
// texts 449 "Automatic identification", 450 "GBK", 452 "UTF-8"; the first chosen at start, any
// text may be typed). Its test run is RunTestXml (markupwatch/xml_test_run.h) on the page's
// worker thread.
#pragma once

#include <string>

#include "monitor_ctreate_dialog.h"
#include "skin/controls/ds_combo_box.h"

namespace markupwatch {

class CXmlCreateDialog : public CMonitorCtreateDialog {
public:
    CXmlCreateDialog() = default;

    std::string m_strEncoding;
    // The combo line PutControls chooses: 0-2, or -1 to leave the combo as it is.
    int m_nEncodingLine = 0;

    void ResetForm() override;
    void PutControls() override;
    void TakeControls() override;

    tarvex::plugins::TaskCallResult RunTestXml();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void FillRecord() override;
    tarvex::plugins::TaskCallResult RunTestCall(CHqUObject* cluster) override;

    CDSComboBox m_encoding;
};

}  // namespace markupwatch
