// CHqAccendantView: centre page 38, the contact information of the devices the operator picks
// (list id 450): number, type, name, address, then one column per field of ContactInfo (the
// responsible person, a telephone number...). A device without an object is left out with
// everything below it. See CDeviceInfoListPage for the search and the exports.
#pragma once

#include "console/pages/view/device_info_list_page.h"

class CHqAccendantView : public CDeviceInfoListPage {
public:
    static constexpr int kPageCode = 38;
    static constexpr UINT kListId = 450;
    static constexpr UINT kDoneMessage = 2131;

    CHqAccendantView();

protected:
    bool TakeChoice(const MonitorStatRequest&) override { return true; }
    bool Visit(const DeviceInfoTarget& target, DeviceInfoRow& row, std::stop_token stop) override;
    std::vector<std::string> RowCells(const DeviceInfoRow& row) override;
    unsigned WaitText() const override { return 284; }
};
