/*
 * Keeps a traffic report's device entries in step with the interfaces it covers, using the
 * console's document tree to relate interfaces to devices. An entry covers either a whole device
 * (m_nSelectAll is 1) or just the interfaces in m_monitorIds, and the functions here convert
 * between the two forms when one interface is exchanged for another. TrafficEntriesCopy holds the
 * entries by value so that they can be put back later.
 */
#include "console/reportpages/traffic/traffic_interface_entries.h"

#include <algorithm>
#include <memory>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/reports/traffic/traffic_device.h"
#include "console/reports/traffic/traffic_monitor.h"
#include "console/reports/traffic/traffic_report.h"

namespace {

// Yields null when there is no application instance, which both tree lookups below treat as a
// failed search.
CHqDataDocoment* TrafficDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

bool ListsId(const CTrafficDevice& entry, const std::string& id) {
    return std::find(entry.m_monitorIds.begin(), entry.m_monitorIds.end(), id) !=
           entry.m_monitorIds.end();
}

}  // namespace

// The device is taken to be the parent node of the monitor. FindTreeData reports success with 0,
// and deviceId is left unchanged on failure.
bool DocumentTrafficTree::DeviceOf(const std::string& monitorId, std::string& deviceId) {
    CHqDataDocoment* document = TrafficDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(monitorId, node) != 0 || node == nullptr ||
        node->m_pParent == nullptr)
        return false;
    deviceId = node->m_pParent->GetId().GetString();
    return true;
}

// Appends to ids without clearing it. A device with no matching interfaces still returns true,
// while an unknown id or a node of another kind returns false.
bool DocumentTrafficTree::InterfacesOf(const std::string& deviceId, std::vector<std::string>& ids) {
    CHqDataDocoment* document = TrafficDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(deviceId, node) != 0 || node == nullptr ||
        node->m_nType != TreeData::kKindDevice)
        return false;
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        const std::string id = child->GetId().GetString();
        CCommObj* object = nullptr;
        std::string plugin;
        // Other monitors can sit under the same device, so a child counts only if its object is
        // found and its plug-in name matches.
        if (document->FindCommObj(id, object) == 0 && object != nullptr &&
            object->GetPluginName(plugin) && plugin == kTrafficInterfacePlugin)
            ids.push_back(id);
    }
    return true;
}

// The result mixes two kinds of id: a whole-device entry gives the device's own id, any other
// entry gives its interface ids.
std::vector<std::string> CollectTrafficReportIds(const CTrafficReport& report) {
    std::vector<std::string> ids;
    for (const auto& entry : report.m_devices) {
        if (entry == nullptr) continue;
        if (entry->m_nSelectAll == 1)
            ids.push_back(entry->m_strDeviceId);
        else
            ids.insert(ids.end(), entry->m_monitorIds.begin(), entry->m_monitorIds.end());
    }
    return ids;
}

// The pointer stays owned by the report. Adding another entry does not invalidate it, since the
// list holds the entries through smart pointers.
CTrafficDevice* FindTrafficDeviceEntry(CTrafficReport& report, const std::string& deviceId) {
    for (const auto& entry : report.m_devices)
        if (entry != nullptr && entry->m_strDeviceId == deviceId) return entry.get();
    return nullptr;
}

// Removes one interface from an entry. A whole-device entry has no list to erase from, so it is
// first turned into an explicit list of the others: with A, B and C under the device, dropping A
// leaves B and C.
void DropFromDeviceEntry(CTrafficDevice& entry, const std::string& monitorId,
                         TrafficInterfaceTree& tree) {
    if (entry.m_nSelectAll != 1) {
        std::erase(entry.m_monitorIds, monitorId);
        return;
    }
    entry.m_nSelectAll = 0;
    std::vector<std::string> ids;
    // If the tree cannot list the device, the entry is no longer a whole-device one and keeps just
    // the ids it already had.
    if (!tree.InterfacesOf(entry.m_strDeviceId, ids)) return;
    for (const std::string& id : ids)
        if (id != monitorId && !ListsId(entry, id)) entry.m_monitorIds.push_back(id);
}

// Returns false with the report untouched when the id is unchanged or its device cannot be found.
// On true, newDeviceId names the device of the new interface.
bool MoveInterfaceEntry(CTrafficReport& report, const CTrafficMonitor& monitor,
                        const std::string& newId, TrafficInterfaceTree& tree,
                        std::string& newDeviceId) {
    if (newId == monitor.m_strKey) return false;
    if (!tree.DeviceOf(newId, newDeviceId)) return false;
    CTrafficDevice* target = FindTrafficDeviceEntry(report, newDeviceId);
    CTrafficDevice* own = FindTrafficDeviceEntry(report, monitor.m_strDeviceId);
    if (target == nullptr) {
        if (own != nullptr) DropFromDeviceEntry(*own, monitor.m_strKey, tree);
        auto entry = std::make_unique<CTrafficDevice>();
        entry->m_strDeviceId = newDeviceId;
        entry->m_monitorIds.push_back(newId);
        report.m_devices.push_back(std::move(entry));
        return true;
    }
    // The target already covers newId, so neither entry is changed.
    if (target->m_nSelectAll == 1 || ListsId(*target, newId)) return true;
    // own and target may be the same entry; the old id is then erased and the new one appended to
    // the same list.
    if (own != nullptr) DropFromDeviceEntry(*own, monitor.m_strKey, tree);
    target->m_monitorIds.push_back(newId);
    return true;
}

TrafficEntriesCopy::TrafficEntriesCopy(const CTrafficReport& report) {
    for (const auto& device : report.m_devices) {
        if (device == nullptr) continue;
        m_entries.push_back({device->m_nSelectAll, device->m_strLabel, device->m_strDeviceId,
                             device->m_monitorIds});
    }
}

// Builds new entry objects from the stored values, so pointers taken from the report beforehand do
// not refer to the restored entries. The copy itself is unchanged and can be restored again.
void TrafficEntriesCopy::RestoreInto(CTrafficReport& report) const {
    report.ClearDevices();
    for (const Entry& e : m_entries) {
        auto device = std::make_unique<CTrafficDevice>();
        device->m_nSelectAll = e.selectAll;
        device->m_strLabel = e.label;
        device->m_strDeviceId = e.deviceId;
        device->m_monitorIds = e.monitorIds;
        report.m_devices.push_back(std::move(device));
    }
}
