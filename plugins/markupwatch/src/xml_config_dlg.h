// CXmlConfigDlg (template 3 of MarkupWatch): QueryWatch's definition list with MarkupWatch's
// record and pages. Add and Copy look the device's task server up (text 417 and the data server
// when none is found); Copy takes the chosen definition's XML address and encoding into the
// create page and proposes "<key>_1".
#pragma once

#include <memory>
#include <string>

#include "monitor_config_dlg.h"

namespace markupwatch {

class CXmlConfigDlg : public CMonitorConfigDlg {
public:
    using CMonitorConfigDlg::CMonitorConfigDlg;

protected:
    std::unique_ptr<querywatch::CMonitorTpl> MakeRecord() override;
    std::unique_ptr<CMonitorCtreateDialog> MakeCreatePage() override;
    std::unique_ptr<CSQLTableDialog> MakeTablePage() override;
    void FillCopy(const std::string& key) override;
};

}  // namespace markupwatch
