// CScanStatDialog: the statistics of a finished discovery (template 246), opened by
// ScanStatRequest: its title by kind (34808 for a topology discovery, else 34441) and, with
// the service's statistics record, the two counts.
#pragma once

#include "console/common/requests/scan_stat_request.h"
#include "skin/controls/ds_dialog.h"

class CScanStatDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 246;
    static constexpr int kTitle = 1198;
    static constexpr int kSecondCount = 1199;
    static constexpr int kFirstCount = 1200;
    static constexpr int kTextDeviceDiscovery = 34441;
    static constexpr int kTextTopologyDiscovery = 34808;

    explicit CScanStatDialog(ScanStatRequest& request);
    BOOL OnInitDialog() override;

private:
    ScanStatRequest& m_request;
};
