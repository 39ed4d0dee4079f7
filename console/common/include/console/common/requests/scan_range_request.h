// ScanRangeRequest: the operator prepares a device discovery over an address range, a subnet or
// from a seed device, on a chosen task server, with the SNMP communities and scan settings kept
// on the server. The dialog is CScanDeviceDialog, owned by the configuration area; it checks that
// the network-management service answers and is free, and stores the settings and the addresses
// it used, but sends no discovery itself.
#pragma once

#include <string>

#include "console/data/nnm_records.h"

struct ScanRangeRequest {
    // Out, after IDOK: the filled discovery record (reply queue, group id or "1", kind,
    // addresses, communities, scan settings; its server areas keep their preset, the opener sets
    // them) and the task server's address. Any other result leaves both as they were.
    NnmWideCommand record;
    std::string taskServer;
};
