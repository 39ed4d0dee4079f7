#include "console/maps/snmp_device_arp.h"

#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/device_tables.h"
#include "console/data/entity_tree.h"

std::vector<SnmpTableRow> CSnmpDeviceARP::ReadRows(CCommObj& device) {
    if (EntityTreeNode::IsEmpty(device.PartsView().m_deviceData.View())) device.GetDeviceProperty();
    const CString server(GetDataHost().GetServerAddress().c_str());
    device.GetArpTable(server, CString(device.m_strId.GetString()));
    return MakeSnmpArpRows(*device.Parts().m_arpTable, *device.Parts().m_deviceData);
}
