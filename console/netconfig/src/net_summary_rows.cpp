#include "console/netconfig/net_summary_rows.h"

#include <utility>

#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "outside_zip/zip_archive.h"

namespace {

using Convert = std::string (*)(const std::string&);

struct RowSource {
    const char* property;
    unsigned labelText;
    Convert convert;
};

std::string AsStored(const std::string& value) { return value; }

std::string Pick(const std::string& value,
                 std::initializer_list<std::pair<const char*, const char*>> table) {
    for (const auto& [stored, shown] : table)
        if (value == stored) return shown;
    return value;
}

std::string SnmpVersion(const std::string& v) {
    return Pick(v, {{"0", "V1"}, {"1", "V2"}, {"2", "V3"}});
}

std::string SnmpDeviceType(const std::string& v) {
    if (v == "2") return LoadText(280);
    if (v == "3") return LoadText(281);
    if (v == "4") return LoadText(282);
    return v;
}

std::string SecurityLevel(const std::string& v) {
    return Pick(v, {{"1", "NOAUTH_NOPRIV"}, {"2", "AUTH_NOPRIV"}, {"3", "AUTH_PRIV"}});
}

std::string SecurityModel(const std::string& v) {
    return Pick(v, {{"0", "Any"}, {"1", "V1"}, {"2", "V2"}, {"3", "USM"}});
}

std::string EnableLevel(const std::string& v) { return "enabel " + v; }

std::string Method(const std::string& v) { return Pick(v, {{"0", "Telnet"}, {"1", "SSH"}}); }

std::vector<SummaryRow> Build(CCommObj& device, std::initializer_list<RowSource> sources) {
    std::vector<SummaryRow> rows;
    for (const RowSource& source : sources) {
        std::string value;
        if (!device.GetPropValueText(source.property, value)) continue;
        rows.push_back({source.labelText, source.convert(value)});
    }
    return rows;
}

}  // namespace

std::vector<SummaryRow> BuildDevicePropertyRows(CCommObj& device) {
    return Build(device, {{"_target_ip", 33632, &AsStored},
                          {"_port", 276, &AsStored},
                          {"_snmp_version", 277, &SnmpVersion},
                          {"_snmpdevicetype", 33480, &SnmpDeviceType},
                          {"securityLevel", 278, &SecurityLevel},
                          {"securityModel", 279, &SecurityModel}});
}

std::vector<SummaryRow> BuildLoginRows(CCommObj& device) {
    // The passwords have no row: they are never read for display.
    return Build(device, {{"net_dev_type", 34801, &AsStored},
                          {"net_username", 265, &AsStored},
                          {"net_enable_level", 264, &EnableLevel},
                          {"net_communi_method", 266, &Method},
                          {"net_Telnet_Port", 267, &AsStored},
                          {"net_SSH_Port", 268, &AsStored}});
}

std::string ExtractConfigText(const vorn::VariableData& config, std::size_t limit) {
    std::string bytes;
    if (const std::uint8_t* data = config.GetBinaryData())
        bytes.assign(reinterpret_cast<const char*>(data),
                     static_cast<std::size_t>(config.GetBinaryLength()));
    if (bytes.empty()) return {};
    try {
        CZipMemFile archiveFile(bytes.data(), bytes.size());
        CZipArchive archive;
        archive.Open(archiveFile, CZipArchive::zipOpenReadOnly);
        std::string text;
        if (archive.GetCount() > 0 && archive.GetEntrySize(0) <= limit) {
            CZipMemFile entry;
            if (archive.ExtractFile(0, entry) && entry.GetLength() <= limit)
                text.assign(reinterpret_cast<const char*>(entry.GetData()), entry.GetLength());
        }
        archive.Close();
        return text;
    } catch (const CZipException&) {
        return {};
    }
}
