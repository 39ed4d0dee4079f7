// CSnmpDeviceARP: the ARP table ("<device>.Property.Auto.Arp"), each entry with the label of its
// interface from the device's data (fetched first when it is not loaded); centred columns. Template
// 297; the rest is CSnmpDeviceTableView's.
#pragma once

#include "console/maps/snmp_device_table_view.h"

class CSnmpDeviceARP : public CSnmpDeviceTableView {
public:
    static constexpr UINT kTemplate = 297;
    explicit CSnmpDeviceARP(CWnd* parent = nullptr) : CSnmpDeviceTableView(kTemplate, parent) {}

protected:
    const std::vector<SnmpTableColumn>& Columns() const override { return SnmpArpColumns(); }
    int ColumnFormat() const override { return LVCFMT_CENTER; }
    std::vector<SnmpTableRow> ReadRows(CCommObj& device) override;
};
