// Feeds arbitrary bytes to the readers of the report definitions this area stores on the data
// server: the first byte picks the reader, the rest is its input. Property lists are lines
// "name=value" (a value starting with '#' is an integer, else a text). Monitor id texts must
// split into ids that join and split back the same; a traffic device, monitor or report takes
// any property list; the monitors of a report keep the palette's colours.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/reports/traffic/traffic_device.h"
#include "console/reports/traffic/traffic_monitor.h"
#include "console/reports/traffic/traffic_report.h"

namespace {

PropertyList TrafficPropertiesFrom(const std::string& text) {
    PropertyList list;
    std::size_t at = 0;
    while (at <= text.size() && list.size() < 64) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            const std::string value = line.substr(eq + 1);
            if (!value.empty() && value[0] == '#')
                list.emplace_back(line.substr(0, eq),
                                  vorn::VariableData(std::atoi(value.c_str() + 1)));
            else
                list.emplace_back(line.substr(0, eq), vorn::VariableData(value.c_str()));
        }
        at = end + 1;
    }
    return list;
}

bool InPalette(int colour) {
    for (int entry : CTrafficReport::kPalette)
        if (entry == colour) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 5;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string text = input.substr(0, input.find('\0'));
    switch (which) {
        case 0: {
            const auto ids = CTrafficDevice::SplitMonitorIds(text);
            for (const std::string& id : ids)
                if (id.empty() || id.find(';') != std::string::npos) std::abort();
            if (CTrafficDevice::SplitMonitorIds(CTrafficDevice::JoinMonitorIds(ids)) != ids)
                std::abort();
            break;
        }
        case 1: {
            CTrafficDevice device;
            device.TakeProperties(TrafficPropertiesFrom(text));
            if (device.m_nSelectAll != 0 && device.m_nSelectAll != 1) std::abort();
            break;
        }
        case 2: {
            CTrafficMonitor monitor;
            monitor.TakeProperties(TrafficPropertiesFrom(text));
            monitor.AllocValues(static_cast<int>(text.size() % 64) - 8);
            monitor.ClearData();
            break;
        }
        case 3: {
            CTrafficReport report;
            report.TakeProperties(TrafficPropertiesFrom(text));
            break;
        }
        case 4: {
            // Every line is a monitor entry of one report.
            CTrafficReport report;
            std::size_t at = 0;
            while (at <= text.size() && report.m_monitors.size() < 256) {
                std::size_t end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                auto monitor = std::make_unique<CTrafficMonitor>();
                monitor->TakeProperties(TrafficPropertiesFrom(text.substr(at, end - at)));
                report.AddMonitor(std::move(monitor));
                at = end + 1;
            }
            for (const auto& [key, monitor] : report.m_monitors)
                if (!InPalette(monitor->m_nColor)) std::abort();
            break;
        }
    }
    return 0;
}
