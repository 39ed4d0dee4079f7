// CSnmpDeviceIntFace: the device's interfaces: every child of its data's "Auto\\Interfaces", read
// after the device's data was fetched again (GetDeviceProperty); left-aligned columns. Template
// 298; the rest is CSnmpDeviceTableView's.
#pragma once

#include "console/maps/snmp_device_table_view.h"

class CSnmpDeviceIntFace : public CSnmpDeviceTableView {
public:
    static constexpr UINT kTemplate = 298;
    explicit CSnmpDeviceIntFace(CWnd* parent = nullptr) : CSnmpDeviceTableView(kTemplate, parent) {}

protected:
    const std::vector<SnmpTableColumn>& Columns() const override { return SnmpInterfaceColumns(); }
    int ColumnFormat() const override { return LVCFMT_LEFT; }
    std::vector<SnmpTableRow> ReadRows(CCommObj& device) override;
};
