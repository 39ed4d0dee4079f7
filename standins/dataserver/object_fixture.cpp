#include "standins/object_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace standins {

namespace {

// The number after the last occurrence of `marker` in `id` (0 when absent).
int NumberAfter(const std::string& id, const std::string& marker) {
    const std::size_t at = id.rfind(marker);
    if (at == std::string::npos) return 0;
    return std::atoi(id.c_str() + at + marker.size());
}

}  // namespace

std::vector<std::string> GeneratedObjectIds(const ObjectFixtureShape& shape) {
    const int total = std::max(1, shape.objects);
    const int perGroup = std::max(1, shape.devicesPerGroup);
    const int perDevice = std::max(0, shape.monitorsPerDevice);
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(total));
    if (shape.withTop) ids.push_back(shape.top);
    auto full = [&] { return static_cast<int>(ids.size()) >= total; };
    for (int g = std::max(1, shape.firstGroup); !full(); ++g) {
        const std::string group = shape.top + ".SG." + std::to_string(g);
        ids.push_back(group);
        for (int d = 1; d <= perGroup && !full(); ++d) {
            const std::string device = group + ".SD." + std::to_string(d);
            ids.push_back(device);
            for (int m = 1; m <= perDevice && !full(); ++m)
                ids.push_back(device + ".SubMonitor.Ping_" + std::to_string(m));
        }
    }
    return ids;
}

int GeneratedObjectType(const std::string& id) {
    if (id.find(".SubMonitor.") != std::string::npos) return 1;
    if (id.find(".SD.") != std::string::npos) return 2;
    if (id.find(".SG.") != std::string::npos) return 3;
    return 4;
}

int WriteObjectFixture(const std::string& path, const ObjectFixtureShape& shape) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return -1;
    const int servers = std::max(1, shape.dbServers);
    const std::vector<std::string> ids = GeneratedObjectIds(shape);
    for (const std::string& id : ids) {
        const int type = GeneratedObjectType(id);
        int index = 0;
        std::string name = "Generated";
        switch (type) {
            case 3:
                index = NumberAfter(id, ".SG.");
                name = "group " + std::to_string(index);
                break;
            case 2:
                index = NumberAfter(id, ".SD.");
                name = "device " + std::to_string(NumberAfter(id, ".SG.")) + "-" +
                       std::to_string(index);
                break;
            case 1:
                index = NumberAfter(id, ".SubMonitor.Ping_");
                name = "Ping";
                break;
            default:
                break;
        }
        out << "entity ZQSE " << id << "\n"
            << "prop zqname text " << name << "\n"
            << "prop zqtype text " << type << "\n"
            << "prop zqindex text " << index << "\n"
            << "prop zqdisable text 0\n";
        if (type == 4) out << "prop zqlabel text Generated\n";
        if (type == 2)
            out << "prop zq_logdbserver text DB" << ((NumberAfter(id, ".SG.") - 1) % servers + 1)
                << "\n"
                << "prop zqdevicetype text Server\\\\Windows\n";
        if (type == 1) out << "prop zqpluginname text Ping\n";
    }
    out.flush();
    return out ? static_cast<int>(ids.size()) : -1;
}

}  // namespace standins
