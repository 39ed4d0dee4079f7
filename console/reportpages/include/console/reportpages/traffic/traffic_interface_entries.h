// The device entries of a history traffic report as the traffic page edits them: the ids the
// monitor picker starts with, an interface given up by its entry, an interface moved to another
// monitor, and a copy of the entries that puts a refused edit back. The tree the entries name is
// asked through TrafficInterfaceTree (the document's by DocumentTrafficTree, tests give tables).
//
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

class CTrafficDevice;
class CTrafficMonitor;
class CTrafficReport;

// The plug-in name of the interface monitors.
inline constexpr const char* kTrafficInterfacePlugin = "networkinterface";

class TrafficInterfaceTree {
public:
    virtual ~TrafficInterfaceTree() = default;
    // The id of the node above monitor `monitorId`; false when the monitor has no node or the
    // node no parent.
    virtual bool DeviceOf(const std::string& monitorId, std::string& deviceId) = 0;
    // The ids of the interface monitors below device `deviceId`, in child order; false when the
    // device has no device-level node.
    virtual bool InterfacesOf(const std::string& deviceId, std::vector<std::string>& ids) = 0;
};

// The application document's tree: nodes by id, a device's children whose objects have the
// plug-in name "networkinterface".
class DocumentTrafficTree : public TrafficInterfaceTree {
public:
    bool DeviceOf(const std::string& monitorId, std::string& deviceId) override;
    bool InterfacesOf(const std::string& deviceId, std::vector<std::string>& ids) override;
};

// The picker's ticks: per entry in order, the device id for a whole-device entry, else each of
// its monitor ids.
std::vector<std::string> CollectTrafficReportIds(const CTrafficReport& report);

// The first entry of `deviceId`, or null.
CTrafficDevice* FindTrafficDeviceEntry(CTrafficReport& report, const std::string& deviceId);

// `entry` gives up `monitorId`: an explicit entry drops it from its list; a whole-device entry
// becomes an explicit list of the device's other interface monitors, in child order (none when
// the device has no node), so interfaces the device gains later no longer appear.
void DropFromDeviceEntry(CTrafficDevice& entry, const std::string& monitorId,
                         TrafficInterfaceTree& tree);

// The entries after `monitor` was moved to the monitor `newId`: nothing for the same id or a
// monitor without a node; without an entry of the new monitor's device, the old entry gives up
// the old id and a new explicit entry of that device lists the new one; an entry that covers the
// whole device or lists the new id already stays as it is; otherwise the old entry gives up the
// old id and the target entry appends the new one. True when the new monitor has a node (the
// interface may take it), with its device's id in `newDeviceId`.
bool MoveInterfaceEntry(CTrafficReport& report, const CTrafficMonitor& monitor,
                        const std::string& newId, TrafficInterfaceTree& tree,
                        std::string& newDeviceId);

// A copy of a report's entries: a refused store puts them back.
class TrafficEntriesCopy {
public:
    explicit TrafficEntriesCopy(const CTrafficReport& report);
    void RestoreInto(CTrafficReport& report) const;

private:
    struct Entry {
        int selectAll = 0;
        std::string label, deviceId;
        std::vector<std::string> monitorIds;
    };
    std::vector<Entry> m_entries;
};
