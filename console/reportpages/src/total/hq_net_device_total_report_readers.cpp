// The network-device panel's readers: the newest record of a monitor into a slot, the CPU and
// memory usages, the interface list, the last change and the Ping values.
#include <cstdlib>
#include <list>
#include <vector>

#include "console/common/chart_calls.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/total/hq_net_device_total_report.h"
#include "console/reportpages/total/net_device_rules.h"

namespace nd = net_device;

namespace {

std::list<TreeData*> NetChildren(TreeData* device) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(device, children);
    return children;
}

CCommObj* NetObject(const TreeData* node) {
    return node != nullptr ? FindNodeObject(node) : nullptr;
}

}  // namespace

bool HqNetDeviceTotalReport::ReadNewestRecord(const std::string& id, Slot slot) {
    RecordRows& records = m_slots[slot];
    records.clear();
    if (id.empty() || !m_source) return false;
    // A monitor without a record counts as unread on both roads, so the walk goes on.
    return m_source->ReadNewestRecord(id, &records) && !records.empty();
}

void HqNetDeviceTotalReport::ReadCpuUsage() {
    TreeData* device = CurrentDevice();
    if (device == nullptr) return;
    m_bCpuFound = false;
    bool candidate = false;
    for (TreeData* child : NetChildren(device)) {
        if (NetObject(child) == nullptr) continue;
        const std::string id = child->GetId().GetString();
        if (!nd::IsCpuMonitorId(id)) continue;
        candidate = true;
        if (!ReadNewestRecord(id, kCpuSlot)) continue;
        double usage = 0.0;
        if (nd::CpuUsageOf(m_slots[kCpuSlot].front(), &usage)) {
            m_dCpuUsage = usage;
            m_strCpuId = id;
            m_bCpuFound = true;
        }
        break;  // the first CPU monitor with a record decides
    }
    if (!m_bCpuFound) m_dCpuUsage = 0.0;
    if (candidate && !m_bCpuFound) m_bIncomplete = true;
    LabelGauges();
}

void HqNetDeviceTotalReport::ReadMemoryUsage() {
    TreeData* device = CurrentDevice();
    if (device == nullptr) return;
    m_nMemoryUsage = 0;
    bool candidate = false, read = false;
    for (TreeData* child : NetChildren(device)) {
        if (NetObject(child) == nullptr) continue;
        const std::string id = child->GetId().GetString();
        if (!nd::IsMemoryMonitorId(id)) continue;
        candidate = true;
        if (!ReadNewestRecord(id, kMemorySlot)) continue;
        read = true;
        m_nMemoryUsage = nd::MemoryUsageOf(m_slots[kMemorySlot].front());
        if (m_nMemoryUsage != 0) m_strMemoryId = id;
        break;
    }
    if (candidate && !read) m_bIncomplete = true;
    LabelGauges();
}

void HqNetDeviceTotalReport::FillInterfaceList() {
    if (m_list.m_hWnd == nullptr) return;
    m_list.DeleteAllItems();
    TreeData* device = CurrentDevice();
    CCommObj* object = NetObject(device);
    if (object == nullptr ||
        std::string(object->GetDeviceType().GetString()).rfind("Network", 0) != 0)
        return;
    std::vector<std::string> fields;
    if (m_fields)
        for (const ReportField& f : m_fields->PluginFields("networkinterface"))
            fields.push_back(f.name);
    for (TreeData* child : NetChildren(device)) {
        // A child without an object, or an interface without values, is passed over: the
        // interfaces after it still show.
        CCommObj* monitor = NetObject(child);
        if (monitor == nullptr || child->m_nType != TreeData::kKindMonitor ||
            std::string(monitor->GetPropByName("zqpluginname").GetString()) != "networkinterface")
            continue;
        const int row = m_list.GetItemCount();
        m_list.InsertItem(row, child->GetName().GetString());
        if (DSListItemData* cell = m_list.GetCell(row, 0)) {
            cell->m_bImageShown = 1;
            cell->m_strImageKey = GetEntityIconKey(child, false, false, false).GetString();
        }
        if (child->m_nState == TreeData::kStateGray) continue;
        if (monitor->m_props.empty())
            monitor->LoadFromTree(GetDataHost().GetServerAddress().c_str(),
                                  monitor->m_strId.GetString(), monitor->m_nDisabled);
        std::vector<std::string> values;
        for (const vorn::VariableData& value : monitor->PartsView().m_values.View())
            values.push_back(VariableDataToString(value));
        if (values.empty()) continue;
        for (const auto& [column, text] : nd::InterfaceCells(fields, values))
            m_list.SetItemText(row, column, text.c_str());
    }
}

bool HqNetDeviceTotalReport::InterfaceValuesMissing() {
    for (TreeData* child : NetChildren(CurrentDevice())) {
        CCommObj* monitor = NetObject(child);
        if (monitor == nullptr || child->m_nType != TreeData::kKindMonitor ||
            child->m_nState == TreeData::kStateGray ||
            std::string(monitor->GetPropByName("zqpluginname").GetString()) != "networkinterface")
            continue;
        if (monitor->PartsView().m_values.View().empty()) return true;
    }
    return false;
}

void HqNetDeviceTotalReport::ReadLastTime() {
    TreeData* device = CurrentDevice();
    if (device == nullptr) return;
    bool candidate = false, read = false;
    for (TreeData* child : NetChildren(device)) {
        if (NetObject(child) == nullptr) continue;
        const std::string id = child->GetId().GetString();
        if (!nd::IsLastTimeMonitorId(id)) continue;
        candidate = true;
        if (!ReadNewestRecord(id, kLastTimeSlot)) continue;
        read = true;
        const RecordRow& record = m_slots[kLastTimeSlot].front();
        if (auto found = record.find("lasttime"); found != record.end())
            m_strLastChange = VariableDataToString(found->second);
        break;
    }
    if (candidate && !read) m_bIncomplete = true;
}

void HqNetDeviceTotalReport::ReadPingValues() {
    TreeData* device = CurrentDevice();
    if (NetObject(device) == nullptr) return;
    bool candidate = false, read = false;
    for (TreeData* child : NetChildren(device)) {
        if (!nd::IsPingName(child->GetName().GetString())) continue;
        candidate = true;
        if (!ReadNewestRecord(child->GetId().GetString(), kPingSlot)) continue;
        read = true;
        const RecordRow& record = m_slots[kPingSlot].front();
        if (auto f = record.find("responsetime"); f != record.end())
            m_dResponseTime = std::atof(VariableDataToString(f->second).c_str());
        if (auto f = record.find("successrate"); f != record.end())
            m_dSuccessRate = std::atof(VariableDataToString(f->second).c_str());
        break;
    }
    if (candidate && !read) m_bIncomplete = true;
}
