// CHqMaintainView: centre page 37, the maintenance records of the devices the operator picks
// (list id 805): number, type, name, address, the fields of MaintenanceInfo, and a status:
// expired (34722), not expired (33815) or no valid end date (33144). The end moment is the end
// date at 23:59:59; it is judged by the data server's time, or with the date option by the
// chosen date (then only expired devices are listed). Begin and end dates show without leading
// zeros ("2012-03-05" as "2012-3-5"). See CDeviceInfoListPage for the search and the exports.
#pragma once

#include <string>

#include "console/pages/view/device_info_list_page.h"

// "%d-%d-%d" read (unread parts 0) and written again; an empty text stays empty.
std::string NormalizeDateText(const std::string& text);

class CHqMaintainView : public CDeviceInfoListPage {
public:
    static constexpr int kPageCode = 37;
    static constexpr UINT kListId = 805;
    static constexpr UINT kDoneMessage = 2135;
    static constexpr unsigned kExpiredText = 34722;
    static constexpr unsigned kValidText = 33815;
    static constexpr unsigned kNoEndDateText = 33144;
    static constexpr unsigned kStatusTitle = 33443;

    CHqMaintainView();

    bool DateOption() const { return m_bDateOption; }

protected:
    void AddExtraColumns() override;
    bool TakeChoice(const MonitorStatRequest& request) override;
    bool Visit(const DeviceInfoTarget& target, DeviceInfoRow& row, std::stop_token stop) override;
    std::vector<std::string> RowCells(const DeviceInfoRow& row) override;
    unsigned WaitText() const override { return 34721; }

private:
    bool m_bDateOption = false;
    int m_nYear = 0, m_nMonth = 0, m_nDay = 0;
};
