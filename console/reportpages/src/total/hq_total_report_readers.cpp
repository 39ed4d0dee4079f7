// The server panel's readers: which monitors hold its values, one monitor's newest record into a
// reading slot, and the six readers that turn records into values, gauges, disk bars and
// interface rows. Each reads only while the current node is a device.
#include <list>

#include "console/common/chart_calls.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/hq_total_report_view.h"

namespace sp = server_panel;

namespace {

// Passed to sp::FindKindId as its existence test. FindTreeData answers 0 on success, and a null
// node still counts as absent. Without an app instance no id exists, so every search by kind fails
// quietly.
bool NodeExists(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    TreeData* node = nullptr;
    return app != nullptr && app->GetDataDocument().FindTreeData(id, node) == 0 && node != nullptr;
}

// With a null device the caller's string keeps whatever it held; otherwise it is overwritten, and
// is empty on a miss. Go by the result, not by the string.
bool FindKind(const TreeData* device, sp::MonitorKind kind, std::string& id) {
    if (device == nullptr) return false;
    id = sp::FindKindId(device->GetId().GetString(), kind, NodeExists);
    return !id.empty();
}

bool ObjectDisabled(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

// The walk runs over a copy of the child list, so the readers' loops do not depend on the tree's
// own list staying unchanged. The nodes still belong to the tree.
std::vector<TreeData*> ChildrenOf(TreeData* device) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(device, children);
    return std::vector<TreeData*>(children.begin(), children.end());
}

}  // namespace

bool CHqTotalReportView::FindPingMonitorId(std::string& id) const {
    return FindKind(CurrentDevice(), sp::MonitorKind::Ping, id);
}

bool CHqTotalReportView::FindCpuMonitorId(std::string& id) const {
    return FindKind(CurrentDevice(), sp::MonitorKind::Cpu, id);
}

bool CHqTotalReportView::FindPhysicalMemoryMonitorId(std::string& id) const {
    return FindKind(CurrentDevice(), sp::MonitorKind::PhysicalMemory, id);
}

bool CHqTotalReportView::FindMemoryMonitorId(std::string& id) const {
    return FindKind(CurrentDevice(), sp::MonitorKind::Memory, id);
}

// A ping id is judged against the id of the device, so without a current device the answer is
// false. The other kinds are judged from the monitor id alone.
bool CHqTotalReportView::IsPingMonitorId(const std::string& id) const {
    const TreeData* device = CurrentDevice();
    return device != nullptr && sp::IsPingMonitorId(device->GetId().GetString(), id);
}

bool CHqTotalReportView::IsCpuMonitorId(const std::string& id) { return sp::IsCpuMonitorId(id); }

bool CHqTotalReportView::IsPhysicalMemoryMonitorId(const std::string& id) {
    return sp::IsPhysicalMemoryMonitorId(id);
}

bool CHqTotalReportView::IsMemoryMonitorId(const std::string& id) {
    return sp::IsMemoryMonitorId(id);
}

bool CHqTotalReportView::IsDiskMonitorId(const std::string& id) { return sp::IsDiskMonitorId(id); }

// The kind comes from a property of the monitor's object, not from the id. An id whose object is
// not in the data document is therefore never an interface.
bool CHqTotalReportView::IsInterfaceMonitor(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (id.empty() || app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0 ||
        object == nullptr)
        return false;
    return sp::IsInterfacePlugin(NodeObjectProperty(*object, "zqpluginname"));
}

// The slot is emptied before any check, so a failed read cannot leave another monitor's record in
// it. A true result does not promise a record: the callers also test the slot for being empty. All
// disks share one slot and all interfaces another, so a record must be used before the next read.
bool CHqTotalReportView::ReadNewestRecord(const std::string& id, Slot slot) {
    RecordRows& records = m_slots[slot];
    records.clear();
    if (id.empty() || !m_source) return false;
    return m_source->ReadNewestRecord(id, &records);
}

void CHqTotalReportView::ReadPingAndHealth() {
    TreeData* device = CurrentDevice();
    if (device == nullptr) return;
    // The mark falls only once a device is known; without one, the earlier reading stays as it
    // was.
    m_bPingLoaded = false;
    std::string id;
    if (FindPingMonitorId(id) && ReadNewestRecord(id, kPingSlot) && !m_slots[kPingSlot].empty()) {
        const sp::PingValues values = sp::PingValuesOf(m_slots[kPingSlot].front());
        if (values.hasTime) m_dResponseTime = values.responseTime;
        if (values.hasRate) m_dSuccessRate = values.successRate;
        m_bPingLoaded = true;
    }
    // Health comes from the states of the child nodes, not from the ping record, so it is
    // refreshed even when the ping read found nothing.
    std::vector<int> states;
    for (TreeData* child : ChildrenOf(device)) states.push_back(child->m_nState.load());
    const int health = sp::HealthOf(states);
    CCommObj* object = FindNodeObject(device);
    if (object == nullptr) return;
    // A disabled device shows 0 on both the dial and the number, while m_nHealth keeps the last
    // value computed when it was enabled. With a health of 80 and the device then disabled, the
    // dial shows 0 and m_nHealth stays 80.
    const int shown = ObjectDisabled(*object) ? 0 : health;
    if (!ObjectDisabled(*object)) m_nHealth = health;
    chart_calls::SetGaugeValue(m_health, 0, shown);
    chart_calls::SetNumericText(m_numeric, 0, " " + std::to_string(shown));
}

namespace {

// One usage gauge's reading: 100 and not loaded unless the kind's monitor gives a record.
struct UsageReading {
    double usage = 100.0;
    bool loaded = false;
};

}  // namespace

void CHqTotalReportView::ReadCpuUsage() {
    if (CurrentDevice() == nullptr) return;
    UsageReading r;
    std::string id;
    if (FindCpuMonitorId(id) && ReadNewestRecord(id, kCpuSlot) && !m_slots[kCpuSlot].empty()) {
        // Two kinds of failure differ here. No monitor or no record leaves 100 and "not loaded",
        // so the retry timer asks again; a record without a usable value gives 0 and counts as
        // loaded, so it does not.
        if (!sp::UsageOf(m_slots[kCpuSlot].front(), sp::MonitorKind::Cpu, &r.usage)) r.usage = 0;
        r.loaded = true;
    }
    // Member, mark and gauge are written on failure too; otherwise the dial would keep the reading
    // of the device shown before.
    m_dCpuUsage = r.usage;
    m_bCpuLoaded = r.loaded;
    chart_calls::SetGaugeValue(m_cpu, 0, r.usage);
}

// Follows the same steps as ReadCpuUsage with its own slot, kind and gauge, so the rules for 100
// and 0 must stay alike in the three usage readers.
void CHqTotalReportView::ReadPhysicalMemoryUsage() {
    if (CurrentDevice() == nullptr) return;
    UsageReading r;
    std::string id;
    if (FindPhysicalMemoryMonitorId(id) && ReadNewestRecord(id, kPhysicalSlot) &&
        !m_slots[kPhysicalSlot].empty()) {
        if (!sp::UsageOf(m_slots[kPhysicalSlot].front(), sp::MonitorKind::PhysicalMemory, &r.usage))
            r.usage = 0;
        r.loaded = true;
    }
    m_dPhysicalUsage = r.usage;
    m_bPhysicalLoaded = r.loaded;
    chart_calls::SetGaugeValue(m_physical, 0, r.usage);
}

void CHqTotalReportView::ReadMemoryUsage() {
    if (CurrentDevice() == nullptr) return;
    UsageReading r;
    std::string id;
    if (FindMemoryMonitorId(id) && ReadNewestRecord(id, kMemorySlot) &&
        !m_slots[kMemorySlot].empty()) {
        if (!sp::UsageOf(m_slots[kMemorySlot].front(), sp::MonitorKind::Memory, &r.usage))
            r.usage = 0;
        r.loaded = true;
    }
    m_dMemoryUsage = r.usage;
    m_bMemoryLoaded = r.loaded;
    chart_calls::SetGaugeValue(m_memory, 0, r.usage);
}

void CHqTotalReportView::ReadDiskUsages() {
    TreeData* device = CurrentDevice();
    if (device == nullptr) {
        Invalidate(TRUE);
        return;
    }
    using namespace chart_calls;
    // The chart is rebuilt from nothing on each read; without this step every read would add one
    // more series.
    RemoveAllSeries(m_disks);
    // The three vectors run in parallel: bar i has usage i, label i and id i. OnDoubleClick turns
    // a bar's index into a monitor id through them, so they are cleared and filled together.
    m_diskUsages.clear();
    m_diskLabels.clear();
    m_diskIds.clear();
    const int bars = AddSeries(m_disks, ChartKind::Bar);
    SetSeriesColour(m_disks, bars, kDiskColour);
    SetLegendShown(m_disks, false);
    m_bDisksLoaded = false;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    for (TreeData* child : ChildrenOf(device)) {
        const std::string id = child->GetId().GetString();
        // The id test comes first, so monitors of other kinds cost no record read.
        if (!IsDiskMonitorId(id) || !ReadNewestRecord(id, kDiskSlot)) continue;
        // A disk without a record (or without "usage") hides no later disk: the walk goes on.
        double usage = 0;
        if (m_slots[kDiskSlot].empty() ||
            !sp::FieldNumber(m_slots[kDiskSlot].front(), "usage", &usage))
            continue;
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0 ||
            object == nullptr)
            continue;
        // A missing property is passed to DiskLabel as a null pointer, which keeps it apart from
        // one that is present but empty.
        std::string disk, index;
        const bool hasDisk = object->GetPropValueText("_disk_Label", disk);
        const bool hasIndex = object->GetPropValueText("_diskindex_Label", index);
        const std::string label =
            sp::DiskLabel(hasDisk ? &disk : nullptr, hasIndex ? &index : nullptr);
        if (!label.empty()) {
            m_diskLabels.push_back(label);
            m_diskUsages.push_back(usage);
            m_diskIds.push_back(id);
        }
        // One disk with a usage and an object is enough to mark the block as loaded, even if its
        // label was empty and it got no bar.
        m_bDisksLoaded = true;
    }
    SetSeriesMarks(m_disks, bars, false);
    // The axis is fixed, so a bar of 50 reaches the middle whatever the other disks hold.
    SetAxisRange(m_disks, ChartAxisKind::Value, 0, 100);
    SetMouseZoom(m_disks, false);
    for (size_t i = 0; i < m_diskUsages.size(); ++i)
        AddValue(m_disks, bars, m_diskUsages[i], m_diskLabels[i], kDiskColour);
    Invalidate(TRUE);
}

void CHqTotalReportView::ReadInterfaceTraffic() {
    if (m_list.m_hWnd == nullptr) return;
    // Rows go before the device check, so the list is empty when the current node is no device.
    m_list.ClearRows();
    TreeData* device = CurrentDevice();
    if (device == nullptr) return;
    m_bInterfacesListed = false;
    int row = 0;
    const std::string received = NodeText(34587), receivedPackets = NodeText(33954),
                      sent = NodeText(33953), sentPackets = NodeText(33549);
    for (TreeData* child : ChildrenOf(device)) {
        const std::string id = child->GetId().GetString();
        if (!IsInterfaceMonitor(id) || !ReadNewestRecord(id, kInterfaceSlot)) continue;
        // An interface without a record hides no later interface: the walk goes on.
        if (m_slots[kInterfaceSlot].empty()) continue;
        const sp::InterfaceValues v = sp::InterfaceValuesOf(m_slots[kInterfaceSlot].front());
        const std::string name = child->GetName().GetString();
        // Each interface takes three rows: its name, the received traffic and the sent traffic.
        m_list.AppendRowData(row, name.c_str(), name.c_str());
        m_list.AppendRowData(row + 1, received.c_str(), nullptr);
        m_list.SetItemText(row + 1, 1, sp::TwoDecimals(v.received).c_str());
        m_list.SetItemText(row + 1, 2, receivedPackets.c_str());
        // A missing packet count leaves the cell blank instead of showing a false 0.00.
        m_list.SetItemText(row + 1, 3,
                           v.hasReceivedPackets ? sp::TwoDecimals(v.receivedPackets).c_str() : "");
        m_list.AppendRowData(row + 2, sent.c_str(), nullptr);
        m_list.SetItemText(row + 2, 1, sp::TwoDecimals(v.sent).c_str());
        m_list.SetItemText(row + 2, 2, sentPackets.c_str());
        m_list.SetItemText(row + 2, 3,
                           v.hasSentPackets ? sp::TwoDecimals(v.sentPackets).c_str() : "");
        // Moves on only after an interface has written its rows, so skipped monitors leave no gap:
        // the first fills rows 0 to 2, the second rows 3 to 5.
        row += 3;
    }
    // A device without interface rows stays unlisted, so each retry reads this block again until
    // the retries run out.
    m_bInterfacesListed = m_list.GetItemCount() > 0;
}
