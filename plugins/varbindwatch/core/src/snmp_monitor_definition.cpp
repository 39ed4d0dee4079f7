#include "varbindwatch/snmp_monitor_definition.h"

#include <algorithm>
#include <list>

#include "console/data/console_helpers.h"
#include "console/data/key_properties.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"
#include "varbindwatch/oid_list.h"
#include "varbindwatch/template_key_node.h"

namespace varbindwatch {

namespace {

constexpr unsigned kSnmpPath = 8;
constexpr const char* kTemplateKey = "PluginDataTemplate";
// Ids already taken that a hand-out steps over before it gives up.
constexpr int kMaxIdSteps = 10000;

// A key handle of one table, closed when it goes out of scope.
class TreeKey {
public:
    TreeKey() = default;
    TreeKey(const TreeKey&) = delete;
    TreeKey& operator=(const TreeKey&) = delete;
    ~TreeKey() { CloseCTHandle(handle); }
    // The status of the open (1 on success); a failure other than 14 is logged.
    int Open(const std::string& server, const char* table, const std::string& path) {
        CloseCTHandle(handle);
        handle = reinterpret_cast<void*>(-1);
        const int status = OpenKey(server, table, path, handle, kSnmpPath);
        if (status != 1 && status != 14) LogDatalaneError(static_cast<unsigned>(status));
        return status;
    }
    // Moves the open handle to another key of its table; a failure other than 14 is logged.
    bool Reopen(const std::string& path) {
        const int status = ReopenSubKey(handle, path, kSnmpPath);
        if (status != 1 && status != 14) LogDatalaneError(static_cast<unsigned>(status));
        return status == 1;
    }
    void* handle = reinterpret_cast<void*>(-1);
};

bool PutText(void*& key, const std::string& name, const std::string& text) {
    return PutKeyPropertyString(name, text, key);
}

bool PutInt(void*& key, const std::string& name, int number) {
    return PutKeyPropertyInt(name, number, key);
}

// Deletes the key at the path: true when it is gone (deleted now, or not there: 14).
bool RemoveKey(const std::string& server, const char* table, const std::string& path) {
    TreeKey key;
    const int status = key.Open(server, table, path);
    if (status == 14) return true;
    if (status != 1) return false;
    const int deleted = DeleteKey(key.handle);
    if (deleted != 1) LogDatalaneError(static_cast<unsigned>(deleted));
    return deleted == 1;
}

// Deletes the property of the key at the path: true when it is gone.
bool RemoveProperty(const std::string& server, const char* table, const std::string& path,
                    const std::string& name) {
    TreeKey key;
    const int status = key.Open(server, table, path);
    if (status == 14) return true;
    if (status != 1) return false;
    vorn::VariableData value;
    if (GetKeyProperty(key.handle, name, value) != 1) return true;
    const int deleted = DeleteProperty(key.handle, name);
    if (deleted != 1) LogDatalaneError(static_cast<unsigned>(deleted));
    return deleted == 1;
}

std::string PropertyText(const std::list<std::pair<std::string, vorn::VariableData>>& list,
                         const std::string& name, bool& found) {
    for (const auto& [n, v] : list)
        if (n == name) {
            found = true;
            return VariableDataToString(v);
        }
    found = false;
    return std::string();
}

}  // namespace

void SnmpMonitorDefinition::SetTarget(const std::string& server, const std::string& deviceType,
                                      const std::string& name) {
    m_strServer = server;
    m_strDeviceType = deviceType;
    if (!name.empty()) m_strName = name;
}

void SnmpMonitorDefinition::Load(const std::string& server, const std::string& monitorKeyPath) {
    m_strServer = server;
    m_strDeviceType = monitorKeyPath;
    if (monitorKeyPath.empty()) return;
    TreeKey key;
    if (key.Open(server, "EntityTemplate", monitorKeyPath) != 1) return;
    vorn::VariableData value;
    if (GetKeyProperty(key.handle, "zqpluginname", value) == 1) {
        const std::string name = VariableDataToString(value);
        // The server's name becomes a key path: it must stay one key.
        if (!IsSafeKeyName(name)) return;
        m_strName = name;
    }
    if (key.Open(server, "PluginData", m_strName) != 1) return;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    if (SelectKeyPropertys(key.handle, properties) != 1) return;
    bool found = false;
    m_strLabel = PropertyText(properties, "zqlabel", found);
    if (found) m_strHelp = PropertyText(properties, "zqhelp", found);
    if (!found) {
        LogDatalaneError(14);
        return;
    }
    if (key.Open(server, "PluginData", m_strName + "\\Input\\page1\\_oid") != 1) return;
    if (GetKeyProperty(key.handle, "zqdefault", value) == 1)
        m_strOidListText = VariableDataToString(value);
    m_outputs.clear();
    for (const std::string& oid : ParseOidList(m_strOidListText)) {
        auto item = std::make_unique<OidOutputItem>();
        item->oid = oid;
        m_outputs.push_back(std::move(item));
    }
    // One handle moves from OID key to OID key, and each key's properties come in one request:
    // a type may hold a thousand OIDs.
    for (std::size_t k = 0; k < m_outputs.size(); ++k) {
        OidOutputItem& item = *m_outputs[k];
        const std::string path = m_strName + "\\Output\\Oid" + std::to_string(k + 1);
        if (!key.Reopen(path)) continue;
        properties.clear();
        const int status = SelectKeyPropertys(key.handle, properties);
        if (status != 1) {
            LogDatalaneError(static_cast<unsigned>(status));
            continue;
        }
        std::string* fields[] = {&item.returnName, &item.unit, &item.dataType};
        const char* names[] = {"zqlabel", "zqunit", "zqdatatype"};
        for (int f = 0; f < 3; ++f) {
            const std::string text = PropertyText(properties, names[f], found);
            if (!found) {
                LogDatalaneError(14);
                break;
            }
            *fields[f] = text;
        }
    }
}

bool SnmpMonitorDefinition::AddOutput(std::unique_ptr<OidOutputItem>& item) {
    if (!item) return false;
    for (const auto& existing : m_outputs)
        if (existing->oid == item->oid) return false;
    m_outputs.push_back(std::move(item));
    return true;
}

void SnmpMonitorDefinition::RemoveOutput(const OidOutputItem* item) {
    m_outputs.erase(std::remove_if(m_outputs.begin(), m_outputs.end(),
                                   [item](const auto& p) { return p.get() == item; }),
                    m_outputs.end());
}

bool SnmpMonitorDefinition::CopyTemplate(const std::string& typeId) {
    TreeKey key;
    if (key.Open(m_strServer, "ZQ_INI", kTemplateKey) != 1) return false;
    std::unique_ptr<TemplateKeyNode> root = ReadTemplateNode(key.handle, kTemplateKey);
    if (!root) return false;
    if (key.Open(m_strServer, "PluginData", "") != 1) return false;
    return WriteTemplateNode(key.handle, *root, kTemplateKey, typeId);
}

bool SnmpMonitorDefinition::WriteNames() {
    TreeKey key;
    return key.Open(m_strServer, "PluginData", m_strName) == 1 &&
           PutText(key.handle, "zqlabel", m_strLabel) && PutText(key.handle, "zqhelp", m_strHelp);
}

bool SnmpMonitorDefinition::WriteInputsAndOutputs() {
    TreeKey key;
    if (key.Open(m_strServer, "PluginData", m_strName + "\\Input\\page1\\_oid") != 1) return false;
    std::vector<std::string> oids;
    for (const auto& item : m_outputs) oids.push_back(item->oid);
    if (!PutText(key.handle, "zqdefault", JoinOidList(oids))) return false;
    // The outputs are written afresh: a deleted OID leaves no key behind.
    if (!RemoveKey(m_strServer, "PluginData", m_strName + "\\Output")) return false;
    if (key.Open(m_strServer, "PluginData", m_strName) != 1) return false;
    std::string output = "Output";
    int status = AppendSubKey(key.handle, output);
    if (status != 1) {
        LogDatalaneError(static_cast<unsigned>(status));
        return false;
    }
    for (std::size_t n = 0; n < m_outputs.size(); ++n) {
        const OidOutputItem& item = *m_outputs[n];
        // The handle moves back to Output for each OID instead of opening a key afresh.
        if (!key.Reopen(m_strName + "\\Output")) return false;
        std::string name = "Oid" + std::to_string(n + 1);
        status = AppendSubKey(key.handle, name);
        if (status != 1 || ReopenSubKey(key.handle, name, 16) != 1) {
            LogDatalaneError(static_cast<unsigned>(status));
            return false;
        }
        if (!PutText(key.handle, "zqlabel", item.returnName) ||
            !PutText(key.handle, "zqunit", item.unit) ||
            !PutText(key.handle, "zqdatatype", item.dataType))
            return false;
    }
    return true;
}

bool SnmpMonitorDefinition::BumpPluginDataVersion() {
    TreeKey key;
    if (key.Open(m_strServer, "PluginData", "") != 1) return false;
    vorn::VariableData value;
    const int version =
        GetKeyProperty(key.handle, "zq_version", value) == 1 ? value.GetInt() + 1 : 0;
    return PutInt(key.handle, "zq_version", version);
}

bool SnmpMonitorDefinition::WriteMonitorExEntry() {
    const std::string parent = m_strDeviceType + "\\MonitorEx";
    TreeKey key;
    int status = key.Open(m_strServer, "EntityTemplate", parent + "\\" + m_strName);
    if (status == 14) {
        if (key.Open(m_strServer, "EntityTemplate", parent) != 1) return false;
        std::string name = m_strName;
        status = AppendSubKey(key.handle, name);
        if (status == 1) status = ReopenSubKey(key.handle, name, 16);
    }
    if (status != 1) return false;
    if (!PutText(key.handle, "zqpluginname", m_strName) ||
        !PutText(key.handle, "zqlabel", m_strLabel) || !PutInt(key.handle, "zqtype", 0))
        return false;
    return key.Open(m_strServer, "EntityTemplate", parent) == 1 && PutInt(key.handle, m_strName, 0);
}

void SnmpMonitorDefinition::UndoNewType(const std::string& typeId) {
    RemoveKey(m_strServer, "PluginData", typeId);
    RemoveKey(m_strServer, "EntityTemplate", m_strDeviceType + "\\MonitorEx\\" + typeId);
    RemoveProperty(m_strServer, "EntityTemplate", m_strDeviceType + "\\MonitorEx", typeId);
}

SnmpSaveResult SnmpMonitorDefinition::SaveNew(const std::string& typeId, const std::string& label,
                                              const std::string& help) {
    m_strLabel = label;
    m_strHelp = help;
    if (!IsSafeKeyName(typeId)) return kSnmpNameFailed;
    {
        // The id is claimed by making its key: a key that is there already (16), another
        // console's type or a race lost since the id was drawn, is refused before anything is
        // written, and no key is ever shared with another console while the template is copied.
        TreeKey root;
        if (root.Open(m_strServer, "PluginData", "") != 1) return kSnmpUnreachable;
        std::string claimed = typeId;
        const int status = AppendSubKey(root.handle, claimed);
        if (status == 16) return kSnmpNameTaken;
        if (status != 1) {
            LogDatalaneError(static_cast<unsigned>(status));
            return kSnmpNameFailed;
        }
    }
    m_strName = typeId;
    SnmpSaveResult result = kSnmpSaved;
    if (!CopyTemplate(typeId) || !WriteNames())
        result = kSnmpNameFailed;
    else if (!WriteInputsAndOutputs())
        result = kSnmpOutputsFailed;
    else if (!BumpPluginDataVersion())
        result = kSnmpVersionFailed;
    else if (!WriteMonitorExEntry())
        result = kSnmpMonitorFailed;
    if (result != kSnmpSaved) UndoNewType(typeId);
    return result;
}

SnmpSaveResult SnmpMonitorDefinition::SaveEdited(const std::string& typeId,
                                                 const std::string& label,
                                                 const std::string& help) {
    m_strLabel = label;
    m_strHelp = help;
    if (!IsSafeKeyName(typeId)) return kSnmpNameFailed;
    {
        TreeKey root;
        if (root.Open(m_strServer, "PluginData", "") != 1) return kSnmpUnreachable;
    }
    // The key already bears its own name: no rename.
    m_strName = typeId;
    if (!WriteNames()) return kSnmpNameFailed;
    if (!WriteInputsAndOutputs()) return kSnmpOutputsFailed;
    if (!BumpPluginDataVersion()) return kSnmpVersionFailed;
    if (!WriteMonitorExEntry()) return kSnmpMonitorFailed;
    return kSnmpSaved;
}

bool SnmpMonitorDefinition::Delete(const std::string& typeId) {
    if (typeId.empty() || m_strName.empty() || !IsSafeKeyName(typeId)) return false;
    bool gone = RemoveKey(m_strServer, "PluginData", typeId);
    gone = RemoveKey(m_strServer, "EntityTemplate", m_strName) && gone;
    gone = RemoveProperty(m_strServer, "EntityTemplate", m_strDeviceType + "\\MonitorEx", typeId) &&
           gone;
    return gone;
}

std::string NextOidTemplateName(const std::string& server) {
    TreeKey key;
    if (key.Open(server, "ZQ_INI", kTemplateKey) != 1) return std::string();
    vorn::VariableData value;
    int number = GetKeyProperty(key.handle, "zqIndex", value) == 1 ? value.GetInt() : 1;
    // Ids another console drew from the same number are stepped over.
    for (int step = 0; step < kMaxIdSteps; ++step, ++number) {
        TreeKey taken;
        if (taken.Open(server, "PluginData", "Oid_" + std::to_string(number)) != 1) break;
    }
    PutInt(key.handle, "zqIndex", number + 1);
    return "Oid_" + std::to_string(number);
}

}  // namespace varbindwatch
