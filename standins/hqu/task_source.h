// The monitors of the tree of keys (main key "ZQSE") as the HqU's tasks.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standins::hqu {

struct Monitor {
    std::string id;      // dotted monitor id, "<device>.SubMonitor.<type>_<n>"
    std::string device;  // the part in front of ".SubMonitor."
    std::string type;    // zqpluginname, else the key's last part up to its last '_' (Ping_1: Ping)
    std::vector<std::pair<std::string, std::string>> properties;  // name, value as text, in order
    bool disabled = false;                                        // property zqdisable is "1"
};

struct TreeContents {
    std::vector<Monitor> monitors;     // in tree order
    std::vector<std::string> devices;  // keys "<...>.SD.<n>"
};

// Walks ZQSE through the Datalane client; false when the data server cannot be read. A missing
// main key is an empty tree. The walk goes no deeper than a monitor key and 16 levels.
bool ReadTree(const std::string& host, TreeContents* out);

// The monitor type of a monitor key name's last part, and whether an id is a monitor id
// ("<device>.SubMonitor.<part>" with no dot in <part>).
bool SplitMonitorId(const std::string& id, std::string* device, std::string* type);

// A device id: its last dotted part follows an "SD" part.
bool IsDeviceId(const std::string& id);

// The task of a monitor packed by TaskPack: the task buffer, or empty when packing failed.
std::string PackMonitorTask(const Monitor& monitor);

}  // namespace standins::hqu
