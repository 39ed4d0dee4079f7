// A device object's tables: interface labels from its device data, the forwarding and ARP
// tables from ZQSE, and the self-get-property functions its entity templates name.
#include <algorithm>
#include <cstdio>
#include <list>
#include <string>

#include "arborstore/arborstore.h"
#include "console/data/comm_obj.h"
#include "console/data/entity_tree_node.h"
#include "console/data/key_properties.h"
#include "console/data/pair_data.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kZqseMode = 40;
constexpr unsigned kTreeMode = 8;

struct DatalaneKey {
    void* handle = reinterpret_cast<void*>(-1);
    ~DatalaneKey() { CloseCTHandle(handle); }
};

struct TreeKey {
    void* handle = reinterpret_cast<void*>(-1);
    ~TreeKey() { ARB_CloseARBHandle(handle); }
};

// Reads the rows of one table key of a device: fills `columns` (one vector per column name, one
// text per row) and the count. False, nothing touched, when the key or its rows cannot be
// listed.
bool ReadDeviceTable(const CString& server, const CString& deviceId, const char* table,
                     std::initializer_list<const char*> names,
                     std::initializer_list<std::vector<CString>*> columns, int& count) {
    DatalaneKey key;
    if (OpenDatalaneKey(server.GetString(), "ZQSE", "", key.handle, kZqseMode) != 1) return false;
    const std::string path = std::string(deviceId.GetString()) + "." + table;
    std::list<std::string> rows;
    if (ReopenSubKey(key.handle, path, kZqseMode) != 1 || SelectSubKeys(key.handle, rows) != 1)
        return false;
    count = static_cast<int>(rows.size());
    for (std::vector<CString>* column : columns) column->assign(rows.size(), CString());
    std::size_t i = 0;
    for (const std::string& row : rows) {
        if (ReopenSubKey(key.handle, row, kZqseMode) == 1) {
            auto column = columns.begin();
            for (const char* name : names) {
                std::string text;
                if (ReadKeyPropertyString(name, key.handle, text)) (**column)[i] = text.c_str();
                ++column;
            }
        }
        ++i;
    }
    return true;
}

// The level with its last component dropped; false when it has no backslash after its first
// character.
bool DropLastLevel(std::string& level) {
    const std::size_t pos = level.rfind('\\');
    if (pos == std::string::npos || pos == 0) return false;
    level.resize(pos);
    return true;
}

std::string PropertyText(const std::list<std::pair<std::string, vorn::VariableData>>& props,
                         const char* name) {
    for (const auto& [n, v] : props)
        if (n == name) return VariableDataToString(v);
    return std::string();
}

// The items of one template level's SelfGetProperty key.
void CollectSelfGetItems(void*& key, const std::string& level, std::list<PairData>& out) {
    const std::string base = level + "\\Property\\SelfGetProperty";
    std::list<std::string> items;
    if (ARB_ReopenSubKey(key, base, kTreeMode) != 1 || ARB_SelectSubKeys(key, items) != 1) return;
    for (const std::string& item : items) {
        std::list<std::pair<std::string, vorn::VariableData>> props;
        if (ARB_ReopenSubKey(key, base + "\\" + item, kTreeMode) != 1 ||
            ARB_SelectKeyPropertys(key, props) != 1)
            continue;
        PairData pair{PropertyText(props, "zqdll"), PropertyText(props, "zqdllfun")};
        if (pair.m_strFirst.empty() || pair.m_strSecond.empty()) continue;
        const bool known = std::any_of(out.begin(), out.end(), [&](const PairData& p) {
            return p.m_strFirst == pair.m_strFirst && p.m_strSecond == pair.m_strSecond;
        });
        if (!known) out.push_back(std::move(pair));
    }
}

}  // namespace

CString CCommObj::GetInterfaceLabel(int number) {
    if (EntityTreeNode::IsEmpty(PartsView().m_deviceData.View())) GetDeviceProperty();
    char name[16];
    std::snprintf(name, sizeof name, "%d", number);
    EntityTreeNode* row =
        EntityTreeNode::FindNode(*Parts().m_deviceData, "Auto\\Interfaces", "Name", name);
    std::string label;
    if (row) EntityTreeNode::GetProp(*row, "Label", label);
    return label.c_str();
}

void CCommObj::GetPortTable(const CString& server, const CString& deviceId) {
    PortTable read;
    if (ReadDeviceTable(server, deviceId, "Property.Auto.AFT",
                        {"index", "Port", "Status", "zq_mac"},
                        {&read.m_index, &read.m_port, &read.m_status, &read.m_mac}, read.m_nCount))
        *Parts().m_portTable = std::move(read);
}

void CCommObj::GetArpTable(const CString& server, const CString& deviceId) {
    ArpTable read;
    if (ReadDeviceTable(server, deviceId, "Property.Auto.Arp", {"ifindex", "ip", "zq_mac"},
                        {&read.m_ifindex, &read.m_ip, &read.m_mac}, read.m_nCount))
        *Parts().m_arpTable = std::move(read);
}

void CCommObj::RunSelfGetProperty(void*& treeFile, CCommObj& object, std::list<PairData>& out) {
    auto type = object.m_props.find("zqdevicetype");
    if (type == object.m_props.end()) return;
    TreeKey key;
    if (ARB_OpenKey(treeFile, key.handle, "EntityTemplate", "", kTreeMode) != 1) return;
    std::string level = type->second.m_strValue;
    for (;;) {
        CollectSelfGetItems(key.handle, level, out);
        // Two levels up at a time, as the template loader walks a type path.
        if (!DropLastLevel(level) || !DropLastLevel(level)) break;
        if (level.find('\\', 1) == std::string::npos) break;
        if (ARB_ReopenSubKey(key.handle, level, kTreeMode) != 1) break;
    }
}
