// Feeds arbitrary bytes to the report pages' readers of server records. The first byte picks the
// target (modulo 2):
//   0  a record map of any fields (the names the readers know or any other) with values of every
//      tag: the server panel's readers take exactly the fields they name and change nothing;
//   1  a device id and a monitor id split at the first NUL: the id classes, the candidate ids,
//      the operating system's name and the disk label.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/reportpages/total/server_monitor_rules.h"

namespace {

using namespace server_panel;

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int64_t Long() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
        return static_cast<int64_t>(v);
    }
    std::string Text() {
        const size_t n = Byte() % 20;
        std::string t;
        for (size_t i = 0; i < n && !Empty(); ++i) t.push_back(static_cast<char>(Byte()));
        return t;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

constexpr const char* kNames[] = {"responsetime",  "successrate",  "usage",        "usedpercent",
                                  "recivetraffic", "Inbkts",       "rxkillobytes", "sendtraffic",
                                  "Outbkts",       "txkillobytes", "InPks",        "rxpackages",
                                  "OutPks",        "txpackages"};

vorn::VariableData Value(Input& in) {
    switch (in.Byte() % 8) {
        case 0:
            return vorn::VariableData(in.Text().c_str());
        case 1:
            return vorn::VariableData(static_cast<int>(in.Long()));
        case 2: {
            double d = 0;
            const int64_t bits = in.Long();
            std::memcpy(&d, &bits, sizeof d);
            return vorn::VariableData(d);
        }
        case 3:
            return vorn::VariableData(in.Long());
        case 4:
            return vorn::VariableData(static_cast<float>(static_cast<int32_t>(in.Long())));
        case 5: {
            const std::string bytes = in.Text();
            return vorn::VariableData(bytes.data(), static_cast<int>(bytes.size()));
        }
        case 6:
            return vorn::VariableData(static_cast<short>(in.Long()));
        default:
            return vorn::VariableData();
    }
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

void Records(Input& in) {
    RecordRow record;
    for (int i = 0; i < 24 && !in.Empty(); ++i) {
        const uint8_t pick = in.Byte();
        const std::string name =
            pick < 200 ? kNames[pick % (sizeof kNames / sizeof kNames[0])] : in.Text();
        record[name] = Value(in);
    }
    const size_t before = record.size();
    const PingValues ping = PingValuesOf(record);
    Check(ping.hasTime == (record.count("responsetime") == 1));
    Check(ping.hasRate == (record.count("successrate") == 1));
    if (ping.hasTime && record.at("responsetime").GetType() != vorn::VariableData::kDouble)
        Check(ping.responseTime == 0.0);
    for (MonitorKind kind : {MonitorKind::Cpu, MonitorKind::PhysicalMemory, MonitorKind::Memory}) {
        double usage = -1;
        const bool found = UsageOf(record, kind, &usage);
        Check(found == (record.count("usage") == 1 ||
                        (kind == MonitorKind::Memory && record.count("usedpercent") == 1)));
    }
    const InterfaceValues v = InterfaceValuesOf(record);
    Check(v.hasReceivedPackets == (record.count("InPks") + record.count("rxpackages") > 0));
    Check(v.hasSentPackets == (record.count("OutPks") + record.count("txpackages") > 0));
    TwoDecimals(v.received);
    TwoDecimals(v.sentPackets);
    Check(record.size() == before);
}

void Ids(const std::string& rest) {
    const size_t nul = rest.find('\0');
    const std::string device = rest.substr(0, nul);
    const std::string id = nul == std::string::npos ? std::string() : rest.substr(nul + 1);
    IsPingMonitorId(device, id);
    const bool cpu = IsCpuMonitorId(id);
    Check(!cpu || id.find("CPU") != std::string::npos);
    Check(!(IsMemoryMonitorId(id) && id.find("Physical") != std::string::npos));
    IsPhysicalMemoryMonitorId(id);
    IsDiskMonitorId(id);
    IsInterfacePlugin(id);
    for (MonitorKind kind :
         {MonitorKind::Ping, MonitorKind::Cpu, MonitorKind::PhysicalMemory, MonitorKind::Memory}) {
        IsCandidateId(device, id, kind);
        const std::string found = FindKindId(
            device, kind, [&id](const std::string& candidate) { return candidate == id; });
        Check(found.empty() || found == id);
    }
    OperatingSystemOf(id);
    const std::string label = DiskLabel(nullptr, &id);
    Check(label.size() <= 13);
    Check(DiskLabel(&device, &id) == device);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    if (data[0] % 2 == 0) {
        Input in(data + 1, size - 1);
        Records(in);
    } else {
        Ids(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    return 0;
}
