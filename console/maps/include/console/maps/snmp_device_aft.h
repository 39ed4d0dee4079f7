// CSnmpDeviceAFT: the address-forwarding table of a switch ("<device>.Property.Auto.AFT" of ZQSE,
// read with the console's server address); centred columns. Template 296; the rest is
// CSnmpDeviceTableView's.
#pragma once

#include "console/maps/snmp_device_table_view.h"

class CSnmpDeviceAFT : public CSnmpDeviceTableView {
public:
    static constexpr UINT kTemplate = 296;
    explicit CSnmpDeviceAFT(CWnd* parent = nullptr) : CSnmpDeviceTableView(kTemplate, parent) {}

protected:
    const std::vector<SnmpTableColumn>& Columns() const override { return SnmpForwardingColumns(); }
    int ColumnFormat() const override { return LVCFMT_CENTER; }
    std::vector<SnmpTableRow> ReadRows(CCommObj& device) override;
};
