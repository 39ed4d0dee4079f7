#include "console/reportpages/total/net_device_rules.h"

#include <cstdlib>

#include "console/data/value_conversion.h"

namespace net_device {

namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool Excluded(const std::string& id) { return Has(id, "Top5") || Has(id, "Process"); }

double Number(const vorn::VariableData& value) {
    return std::atof(VariableDataToString(value).c_str());
}

}  // namespace

bool IsCpuMonitorId(const std::string& id) {
    return !id.empty() && Has(id, "CPU") && !Excluded(id);
}

bool IsMemoryMonitorId(const std::string& id) {
    return !id.empty() && Has(id, "Mem") && !Excluded(id);
}

bool IsLastTimeMonitorId(const std::string& id) { return !id.empty() && Has(id, "LastStringTime"); }

bool IsPingName(const std::string& name) { return name.rfind("Ping", 0) == 0; }

int InterfaceColumn(const std::string& field) {
    static const char* const kColumns[] = {"interfacestate", "adminstatus",   "recivetraffic",
                                           "sendtraffic",    "inbanduse",     "outbanduse",
                                           "receivepks",     "sendpks",       "recvlossrate",
                                           "sendlossrate",   "recverrorrate", "senderrorrate"};
    for (int i = 0; i < 12; ++i)
        if (field == kColumns[i]) return i + 1;
    return -1;
}

std::vector<std::pair<int, std::string>> InterfaceCells(const std::vector<std::string>& fields,
                                                        const std::vector<std::string>& values) {
    std::vector<std::pair<int, std::string>> cells;
    size_t k = 0;
    for (const std::string& field : fields) {
        if (field.empty()) continue;
        ++k;
        const int column = InterfaceColumn(field);
        if (column < 0) continue;
        cells.emplace_back(column, k < values.size() ? values[k] : std::string());
    }
    return cells;
}

std::string VendorText(const std::string& vendor) {
    return vendor.size() > 18 ? vendor.substr(0, 15) + "..." : vendor;
}

bool CpuUsageOf(const RecordRow& record, double* usage) {
    auto found = record.find("usage");
    if (found == record.end()) found = record.find("cpuusage");
    if (found == record.end()) return false;
    *usage = Number(found->second);
    return true;
}

int MemoryUsageOf(const RecordRow& record) {
    int usage = 0;
    if (auto f = record.find("memoryusage"); f != record.end())
        usage = VariableDataToInt(f->second);
    if (auto f = record.find("memrealrate"); f != record.end())
        usage = VariableDataToInt(f->second);
    if (auto f = record.find("usedmemory"); f != record.end()) {
        const double used = Number(f->second);
        const auto a = record.find("availablememory");
        const double available = a != record.end() ? Number(a->second) : 0.0;
        usage = a != record.end() && used + available > 0
                    ? static_cast<int>(used * 100.0 / (used + available))
                    : 0;
    }
    return usage;
}

}  // namespace net_device
