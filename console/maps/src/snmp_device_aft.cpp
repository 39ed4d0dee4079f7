#include "console/maps/snmp_device_aft.h"

#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/device_tables.h"
#include "console/data/entity_tree.h"

std::vector<SnmpTableRow> CSnmpDeviceAFT::ReadRows(CCommObj& device) {
    const CString server(GetDataHost().GetServerAddress().c_str());
    device.GetPortTable(server, CString(device.m_strId.GetString()));
    return MakeSnmpForwardingRows(*device.Parts().m_portTable);
}
