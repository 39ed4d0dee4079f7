// EsxHostSummary: what the ESX host total report gathers about one host while it walks the
// host's monitors (those of the types "cpu", "mem", "disk" and "net") and reads back when it
// draws: the labels of each kind's monitors appended one after another, the two values of the
// CPU and memory monitors taken from their settings, and the host's power state. One record per
// report; no lock (the report's own thread fills and reads it).
#pragma once

#include <string>

struct EsxHostSummary {
    static constexpr int kDefaultValue = 100;

    std::string cpuMonitors;
    int cpuValue1 = kDefaultValue;
    int cpuValue2 = kDefaultValue;
    std::string memoryMonitors;
    int memoryValue1 = kDefaultValue;
    int memoryValue2 = kDefaultValue;
    // "PowerOn", "PowerOff" or "Suspended"; empty until the report has read it.
    std::string powerState;
    std::string diskMonitors;
    std::string networkMonitors;

    // Every value back to 100, every text empty (as constructed).
    void Reset() { *this = EsxHostSummary(); }
};
