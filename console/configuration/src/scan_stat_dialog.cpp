#include "console/configuration/scan_stat_dialog.h"

#include <string>

#include "console/data/data_host.h"

CScanStatDialog::CScanStatDialog(ScanStatRequest& request)
    : CDSDialog(kTemplate, nullptr), m_request(request) {}

BOOL CScanStatDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    SetDlgItemText(kTitle, m_request.kind == 2 ? host.LoadText(kTextTopologyDiscovery).c_str()
                                               : host.LoadText(kTextDeviceDiscovery).c_str());
    if (m_request.statistics) {
        SetDlgItemText(kSecondCount, std::to_string(m_request.statistics->m_nSecond).c_str());
        SetDlgItemText(kFirstCount, std::to_string(m_request.statistics->m_nFirst).c_str());
    }
    return TRUE;
}
