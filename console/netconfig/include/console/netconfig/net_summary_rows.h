// The rows of the configuration summary: a device's SNMP access properties and its login settings
// for configuration backup, each row a label (by text id) and the value as shown; a row only for a
// property the device has. The two passwords (net_password, net_enable_password) are never read.
// And the configuration text of a backup record's "Config" value: the first entry of the ZIP
// archive it holds, unpacked in memory up to a bound.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

class CCommObj;

struct SummaryRow {
    unsigned labelText;
    std::string value;
};

// _target_ip, _port, _snmp_version, _snmpdevicetype, securityLevel, securityModel, in this order.
std::vector<SummaryRow> BuildDevicePropertyRows(CCommObj& device);
// net_dev_type, net_username, net_enable_level, net_communi_method, net_Telnet_Port,
// net_SSH_Port, in this order.
std::vector<SummaryRow> BuildLoginRows(CCommObj& device);

// The largest configuration entry unpacked by default (16 MiB).
constexpr std::size_t kDefaultConfigEntryLimit = 16u << 20;
// The bytes of entry 0 of the archive in `config` (a binary or text value); empty for a value
// that is no ZIP archive, an archive without entries, or a first entry larger than `limit`.
std::string ExtractConfigText(const vorn::VariableData& config,
                              std::size_t limit = kDefaultConfigEntryLimit);
