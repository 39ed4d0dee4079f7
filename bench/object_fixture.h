// Writes a fixture set of many monitored objects for the stand-in data server: top group "1",
// groups "1.SG.<g>" of 10 devices "1.SG.<g>.SD.<d>", each device with monitors
// "<device>.SubMonitor.Ping_<m>", every level carrying zqtype (top group 4, group 3, device 2,
// monitor 1) and zqindex. `objects` is the total count (rounded to whole devices).
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

namespace tarvex_bench {

inline int WriteObjectFixture(const std::string& path, int objects, int monitorsPerDevice = 4) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto entity = [&](const std::string& id, int type, int index, const std::string& name) {
        out << "entity ZQSE " << id << "\n"
            << "prop zqname text " << name << "\n"
            << "prop zqtype text " << type << "\n"
            << "prop zqindex text " << index << "\n"
            << "prop zqdisable text 0\n";
    };
    entity("1", 4, 0, "Generated");
    out << "prop zqlabel text Generated\n";
    int written = 1;
    constexpr int kDevicesPerGroup = 10;
    for (int g = 1; written < objects; ++g) {
        const std::string group = "1.SG." + std::to_string(g);
        entity(group, 3, g, "group " + std::to_string(g));
        ++written;
        for (int d = 1; d <= kDevicesPerGroup && written < objects; ++d) {
            const std::string device = group + ".SD." + std::to_string(d);
            entity(device, 2, d, "device " + std::to_string(g) + "-" + std::to_string(d));
            out << "prop zq_logdbserver text DB" << (g % 3 + 1) << "\n"
                << "prop zqdevicetype text Server\\\\Windows\n";
            ++written;
            for (int m = 1; m <= monitorsPerDevice && written < objects; ++m) {
                entity(device + ".SubMonitor.Ping_" + std::to_string(m), 1, m, "Ping");
                out << "prop zqpluginname text Ping\n";
                ++written;
            }
        }
    }
    return written;
}

}  // namespace tarvex_bench
