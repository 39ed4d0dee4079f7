#include "console/maps/snmp_device_int_face.h"

#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/device_tables.h"
#include "console/data/entity_tree.h"

std::vector<SnmpTableRow> CSnmpDeviceIntFace::ReadRows(CCommObj& device) {
    device.GetDeviceProperty();
    return MakeSnmpInterfaceRows(*device.Parts().m_deviceData);
}
