/*
 * Stores a traffic report as a key named RealO plus its number, with Device and Monitor sub-keys
 * beneath it, and reads it back. A new report must get its number first, since the item's path is
 * built from it, and its properties are written before its devices. Saving again rewrites the
 * current devices, then removes stored ones no longer chosen. Reading moves one handle of the
 * caller's from key to key, by full path.
 */
#include "console/reports/traffic/traffic_report.h"

#include <list>
#include <set>
#include <utility>

#include "console/common/definition_store.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

// A key handle closed when the scope ends, on every path.
class TrafficKey {
public:
    TrafficKey() = default;
    ~TrafficKey() { CloseCTHandle(handle); }
    TrafficKey(const TrafficKey&) = delete;
    TrafficKey& operator=(const TrafficKey&) = delete;
    // Gives the destructor a defined value to pass on even when nothing was opened.
    void* handle = reinterpret_cast<void*>(-1);
};

bool OpenTrafficItem(const std::string& server, const std::string& path, TrafficKey& key) {
    return OpenDatalaneKey(server, definition_store::kTable, path, key.handle,
                           definition_store::kOpenPath) == kKeyOk;
}

// Appends the two empty sub-keys every item has, the handle standing on the item.
bool AppendItemKeys(void*& key) {
    std::string device = "Device";
    std::string monitor = "Monitor";
    return AppendSubKey(key, device) == kKeyOk && AppendSubKey(key, monitor) == kKeyOk;
}

bool FetchProperties(void*& key, PropertyList& properties) {
    return SelectKeyPropertys(key, properties) == kKeyOk;
}

}  // namespace

CTrafficReport::~CTrafficReport() { ClearAll(); }

std::string CTrafficReport::KeyPath() const {
    return definition_store::JoinKeyPath(m_strMainKey, "RealO" + std::to_string(m_nId));
}

bool CTrafficReport::AddNew(const std::string& server) {
    const int number = definition_store::AddItem(server, m_strMainKey, "RealMax", "RealO", true);
    if (number < 0) return false;
    // Has to be set before KeyPath is used: 7 leads to an item named RealO7.
    m_nId = number;
    {
        // Scoped so that this handle is closed before WriteAll does its own writing.
        TrafficKey key;
        if (!OpenTrafficItem(server, KeyPath(), key) || !AppendItemKeys(key.handle)) return false;
    }
    return WriteAll(server);
}

// Example: with A and B stored and B and C chosen, B and C are written, then A is removed. The
// result is false only if the item cannot be opened or its properties are refused; failed device
// writes do not show in it.
bool CTrafficReport::Save(const std::string& server) {
    const std::string item = KeyPath();
    {
        // A report another console deleted gets nothing written.
        TrafficKey key;
        if (!OpenTrafficItem(server, item, key)) return false;
    }
    if (!WriteProperties(server)) return false;
    std::set<std::string> current;
    for (const auto& device : m_devices) {
        current.insert(device->m_strDeviceId);
        WriteDevice(server, m_strMainKey, m_nId, *device);
    }
    // Only once the current devices are written do the entries of devices no longer chosen
    // go; a device whose write was refused keeps its old entry. The "Monitor" entries, which
    // nothing here writes, stay as they are.
    TrafficKey key;
    // The properties are already stored here, so failing to reopen the item only skips the
    // clean-up.
    if (!OpenTrafficItem(server, item, key)) return true;
    const std::string devices = definition_store::JoinKeyPath(item, "Device");
    std::list<std::string> stored;
    if (ListSubKeys(devices, key.handle, stored))
        for (const std::string& name : stored)
            if (current.count(name) == 0)
                DeleteSubKey(definition_store::JoinKeyPath(devices, name),
                             definition_store::kOpenPath, key.handle);
    // Makes sure both containers still exist. After a failed reopen the handle goes back to the
    // item first, because the missing sub-key has to be appended there.
    for (const char* part : {"Device", "Monitor"}) {
        if (ReopenSubKey(key.handle, definition_store::JoinKeyPath(item, part),
                         definition_store::kOpenPath) == kKeyOk)
            continue;
        std::string name = part;
        if (ReopenSubKey(key.handle, item, definition_store::kOpenPath) == kKeyOk)
            AppendSubKey(key.handle, name);
    }
    return true;
}

bool CTrafficReport::WriteProperties(const std::string& server) {
    // The chain stops at the first property refused, leaving the later ones unwritten.
    return definition_store::WriteItem(server, KeyPath(), [this](void*& key) {
        return PutKeyPropertyInt("zq_id", m_nId, key) &&
               PutKeyPropertyString("zqlabel", m_strLabel, key) &&
               PutKeyPropertyString("zqRemark", m_strRemark, key);
    });
}

// Device failures do not change the result; true means that the report's own properties were
// stored.
bool CTrafficReport::WriteAll(const std::string& server) {
    if (!WriteProperties(server)) return false;
    for (const auto& device : m_devices) WriteDevice(server, m_strMainKey, m_nId, *device);
    return true;
}

bool CTrafficReport::WriteDevice(const std::string& server, const std::string& mainKey, int number,
                                 const CTrafficDevice& device) {
    // The id names the entry: one that is empty or a path would write somewhere else.
    if (device.m_strDeviceId.empty() || device.m_strDeviceId.find('\\') != std::string::npos)
        return false;
    // Built from the arguments, not from KeyPath, so mainKey and number alone choose the report: 7
    // leads to RealO7, then Device.
    const std::string parent = definition_store::JoinKeyPath(
        definition_store::JoinKeyPath(mainKey, "RealO" + std::to_string(number)), "Device");
    TrafficKey key;
    if (!CreateSubKeyPath(server, definition_store::kTable, parent, device.m_strDeviceId,
                          key.handle))
        return false;
    // A non-zero flag is stored as 1, the only value CTrafficDevice::TakeProperties reads as set.
    return PutKeyPropertyInt("zq_selectall", device.m_nSelectAll != 0 ? 1 : 0, key.handle) &&
           PutKeyPropertyString("zqlabel", device.m_strLabel, key.handle) &&
           PutKeyPropertyString("zq_deviceid", device.m_strDeviceId, key.handle) &&
           PutKeyPropertyString("zq_monitorid", CTrafficDevice::JoinMonitorIds(device.m_monitorIds),
                                key.handle);
}

bool CTrafficReport::RecreateSubKeys(const std::string& server) {
    const std::string item = KeyPath();
    TrafficKey key;
    if (!OpenTrafficItem(server, item, key)) return false;
    DeleteSubKey(definition_store::JoinKeyPath(item, "Monitor"), definition_store::kOpenPath,
                 key.handle);
    DeleteSubKey(definition_store::JoinKeyPath(item, "Device"), definition_store::kOpenPath,
                 key.handle);
    // Back to the item, so that the new sub-keys are appended under it.
    if (ReopenSubKey(key.handle, item, definition_store::kOpenPath) != kKeyOk) return false;
    AppendItemKeys(key.handle);
    return true;
}

// Removes only the stored item; this object and its lists stay in memory.
bool CTrafficReport::Delete(const std::string& server) {
    return definition_store::DeleteItem(server, KeyPath());
}

void CTrafficReport::TakeProperties(const PropertyList& properties) {
    m_strLabel = FindPropertyString(properties, "zqlabel", "");
    m_strRemark = FindPropertyString(properties, "zqRemark", "");
    // A missing number becomes -1. The collection files the report under this value, so it must be
    // read before the report is added.
    m_nId = FindPropertyInt(properties, "zq_id", -1);
}

// Takes ownership and replaces the colour read from the key with a palette entry chosen by how
// many monitors are already held: the first gets entry 0, and after kPaletteSize of them the
// palette starts again.
void CTrafficReport::AddMonitor(std::unique_ptr<CTrafficMonitor> monitor) {
    if (monitor == nullptr) return;
    monitor->m_nColor = kPalette[m_monitors.size() % kPaletteSize];
    // std::move is only a cast, so m_strKey can still be read for the index. A monitor whose label
    // is already present replaces the earlier one.
    m_monitors[monitor->m_strKey] = std::move(monitor);
}

// Meant for a fresh report, since devices are appended to those already there. Only an item that
// cannot be opened gives false; a Monitor or Device entry that cannot be opened is passed over.
// The handle may end up on a sub-key, so the caller must reopen by full path.
bool CTrafficReport::ReadProperties(const std::string& itemName, void*& key) {
    const std::string item = definition_store::JoinKeyPath(m_strMainKey, itemName);
    if (ReopenSubKey(key, item, definition_store::kOpenPath) != kKeyOk) return false;
    PropertyList own;
    if (FetchProperties(key, own)) TakeProperties(own);
    std::list<std::string> names;
    const std::string monitors = definition_store::JoinKeyPath(item, "Monitor");
    if (ListSubKeys(monitors, key, names)) {
        for (const std::string& name : names) {
            if (ReopenSubKey(key, definition_store::JoinKeyPath(monitors, name),
                             definition_store::kOpenPath) != kKeyOk)
                continue;
            auto monitor = std::make_unique<CTrafficMonitor>();
            monitor->ReadProperties(key);
            AddMonitor(std::move(monitor));
        }
    }
    // The list is reused, and left-over monitor names must not be looked up as devices.
    names.clear();
    const std::string devices = definition_store::JoinKeyPath(item, "Device");
    if (ListSubKeys(devices, key, names)) {
        for (const std::string& name : names) {
            if (ReopenSubKey(key, definition_store::JoinKeyPath(devices, name),
                             definition_store::kOpenPath) != kKeyOk)
                continue;
            auto device = std::make_unique<CTrafficDevice>();
            device->ReadProperties(key);
            m_devices.push_back(std::move(device));
        }
    }
    return true;
}

void CTrafficReport::ClearDevices() { m_devices.clear(); }

void CTrafficReport::ClearAll() {
    ClearDevices();
    m_monitors.clear();
}
