/*
 * Serves an object's named properties from whichever source holds them and derives texts and
 * intervals from them. While the property map is empty, a lookup asks the task record first and
 * loads the full properties when the record cannot decide; then it searches the map and the
 * parameter groups. Once the map has an entry, the record is no longer asked. The lookups and
 * SetProp hold the property lock, and values are copied out before it is released. The interval
 * and device-type getters build on these lookups, and a missing property reaches them as an empty
 * text.
 */
#include "console/data/comm_obj.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "console/data/console_utilities.h"
#include "console/data/constant_tables.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/task_record.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"
#include "rollup/rollup.h"

namespace {
bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Seconds per unit of a polling interval; "second" is not a unit the pages write.
std::int64_t UnitSeconds(const std::string& unit) {
    if (unit == "5seconds") return 5;
    if (unit == "minute") return 60;
    if (unit == "hour") return 3600;
    return 0;
}
}  // namespace

CCommObj::CCommObj(SharedText server, int webPort, SharedText clientGuid)
    : m_nWebPort(webPort), m_strServer(server), m_strClientGuid(clientGuid) {}

CCommObj::~CCommObj() {
    ClearParamList();
    ClearValueLines();
    CommObjParts* parts = PartsIfMade();
    // -1 marks a template key that is not open, and an object whose parts were not made has no key
    // to close.
    if (parts != nullptr && parts->m_hTemplateKey != reinterpret_cast<void*>(-1))
        CloseCTHandle(parts->m_hTemplateKey);
}

bool CCommObj::InRecordForm() const { return !m_strId.IsEmpty() && m_pRecord && m_props.empty(); }

// Step 1 of a lookup in record form. `answered` tells that the record decided (true or false);
// `loadAndLookUp` that the properties must be loaded and the map asked.
bool CCommObj::AnswerFromRecord(const std::string& name, PropertyValue& value, bool& answered,
                                bool& loadAndLookUp) {
    answered = true;
    loadAndLookUp = false;
    TaskRecord& record = *m_pRecord;
    // Each pointer needs both the matching object type and the matching record class. When one is
    // null, the names that belong to it are answered as missing and no load is tried.
    auto* device = m_nType == 2 ? dynamic_cast<DeviceTaskRecord*>(&record) : nullptr;
    auto* monitor = m_nType == 1 ? dynamic_cast<MonitorTaskRecord*>(&record) : nullptr;
    std::string text;
    if (name == "zqname") {
        text = record.m_strName.str();
    } else if (name == "zq_starttime") {
        text = record.m_disableWindow.View().m_strStartTime;
    } else if (name == "zq_endtime") {
        text = record.m_disableWindow.View().m_strEndTime;
    } else if (name == "_snmpdevicetype") {
        if (device == nullptr || !StartsWith(device->GetDeviceType(), "Network\\Networkset"))
            return false;
        text = device->GetSnmpDeviceType();
    } else if (name == "zqdevicetype" || name == "zq_NetConfig") {
        if (device == nullptr) return false;
        text = name == "zqdevicetype" ? device->GetDeviceType() : device->NetConfig().str();
    } else if (name == "zq_logdbserver") {
        if (device == nullptr) return false;
        // An empty log server in the record does not count as an answer; it sends the lookup on to
        // the loaded properties.
        if (device->LogDBServer().empty()) {
            answered = false;
            loadAndLookUp = true;
            return false;
        }
        text = device->LogDBServer();
    } else if (name == "zqpluginname" || name == "_important_level") {
        if (monitor == nullptr) return false;
        text = name == "zqpluginname" ? monitor->PluginName() : monitor->ImportantLevel();
    } else {
        answered = false;
        loadAndLookUp = true;
        return false;
    }
    value.m_strValue = text;
    return true;
}

// The stored value of `name` (the record's answer is made in `answer`), or null when the object
// has none; `group` names the parameter group it came from ("" for the object's own). The
// caller holds the property lock while it reads the value.
const PropertyValue* CCommObj::FindProp(const std::string& name, PropertyValue& answer,
                                        const char*& group) {
    group = "";
    if (m_props.empty() && m_pRecord) {
        bool answered = false, loadAndLookUp = false;
        const bool result = AnswerFromRecord(name, answer, answered, loadAndLookUp);
        // `answer` belongs to the caller, so a pointer to it outlives this call; a pointer into
        // the map or a group holds only until the properties change.
        if (answered) return result ? &answer : nullptr;
        // A load that does not return 1 ends the search, except for zq_logdbserver, which still
        // goes through the map and the groups.
        if (loadAndLookUp && LoadProperties() != 1 && name != "zq_logdbserver") return nullptr;
    }
    auto it = m_props.find(name);
    if (it != m_props.end()) return &it->second;
    // The object's own entry has already won over a group's entry of the same name; among groups
    // the first in the list wins.
    for (CObjParam* params : PartsView().m_params.View())
        if (const PropertyValue* found = params->Find(name)) {
            group = params->m_strName.c_str();
            return found;
        }
    return nullptr;
}

bool CCommObj::GetProp(const CString& name, CString& source, PropertyValue& value) {
    std::lock_guard<CompactRecursiveMutex> lock(m_propLock);
    PropertyValue answer;
    const char* group = "";
    const PropertyValue* found = FindProp(name.GetString(), answer, group);
    // A miss leaves both outputs as the caller set them.
    if (found == nullptr) return false;
    value = *found;
    source = group;
    return true;
}

bool CCommObj::GetPropValueText(const std::string& name, std::string& out) {
    std::lock_guard<CompactRecursiveMutex> lock(m_propLock);
    PropertyValue answer;
    const char* group = "";
    const PropertyValue* found = FindProp(name, answer, group);
    if (found == nullptr) return false;
    out = found->m_strValue;
    return true;
}

void CCommObj::SetProp(const CString& group, const CString& name, bool loadFirst,
                       const PropertyValue& value) {
    std::lock_guard<CompactRecursiveMutex> lock(m_propLock);
    const std::string key = name.GetString();
    // In record form without `loadFirst` the value goes to a record field and `group` is ignored.
    // A name that has no field below is not stored.
    if (!loadFirst && InRecordForm()) {
        TaskRecord& record = *m_pRecord;
        auto* device = m_nType == 2 ? dynamic_cast<DeviceTaskRecord*>(&record) : nullptr;
        auto* monitor = m_nType == 1 ? dynamic_cast<MonitorTaskRecord*>(&record) : nullptr;
        const std::string& text = value.m_strValue;
        if (key == "zqname") {
            record.m_strName = text;
        } else if (device != nullptr) {
            if (key == "_snmpdevicetype")
                device->SetSnmpDeviceType(text);
            else if (key == "zqdevicetype")
                device->SetDeviceType(text);
            else if (key == "zq_logdbserver")
                device->SetLogDBServer(text);
            else if (key == "zq_NetConfig")
                device->SetNetConfig(text);
        } else if (monitor != nullptr) {
            if (key == "zqpluginname")
                monitor->SetPluginName(text);
            else if (key == "_important_level")
                monitor->SetImportantLevel(text);
        }
        return;
    }
    // The load has to come before the store: one entry in the map ends the record form, and later
    // lookups would then neither ask the record nor load the remaining properties.
    if (InRecordForm()) LoadProperties();  // stored whatever the load gave
    if (group.IsEmpty() || group == "main") {
        m_props[key] = value;
        return;
    }
    for (CObjParam* param : Parts().m_params) {
        CString line;
        line.Format("setone prop is  %s %s\r\n", param->m_strName.c_str(), group.GetString());
        OutputDebugStringA(line);
        if (param->m_strName == group.GetString()) {
            param->Set(key, value);
            return;
        }
    }
    // The first value for a group creates the group, and the object's parts hold it from here on.
    auto* param = new CObjParam(group.GetString());
    param->Set(key, value);
    Parts().m_params.push_back(param);
}

// A missing property and one with an empty text look the same to the caller.
CString CCommObj::GetPropText(const CString& name) {
    std::string text;
    if (!GetPropValueText(name.GetString(), text)) return CString();
    return text.c_str();
}

CString CCommObj::GetTargetIp() { return GetPropText("_target_ip"); }

// Splits at the last backslash: "Auto\BaseInfo\zq_Vendor" looks up property "zq_Vendor" on node
// "Auto\BaseInfo". A path with no backslash, or with its only one in front, gives an empty text.
CString CCommObj::GetTemplatePropText(const CString& path) {
    std::string text = path.GetString();
    std::size_t pos = text.rfind('\\');
    if (pos == std::string::npos || pos == 0) return CString();
    EntityTreeNode* node = EntityTreeNode::FindPath(*Parts().m_deviceData, text.substr(0, pos));
    std::string value;
    if (node == nullptr || !EntityTreeNode::GetProp(*node, text.substr(pos + 1), value))
        return CString();
    return value.c_str();
}

CString CCommObj::GetVendor() {
    CString path;
    path.Format("%s\\%s\\%s", "Auto", "BaseInfo", "zq_Vendor");
    return GetTemplatePropText(path);
}

CString CCommObj::GetSnmpDeviceTypeText() {
    // The value is read as a decimal number: empty and non-numeric texts are 0, a hub.
    const int type = std::atoi(GetPropText("_snmpdevicetype").GetString());
    // Going through the number evens out the spelling: "07" and "7abc" are both looked up as "7".
    return GetDeviceKindText(DeviceKindTextOfSnmpType(std::to_string(type))).c_str();
}

// Asks the map alone and loads nothing, so an object still in record form gives an empty label.
// The plug-in name is copied so that the lock is free again before the cache is called.
CString CCommObj::GetPluginLabel(CPluginLabelCache& cache, void*& treeFile) {
    // Under the property lock: a page's worker may be reloading the object's properties.
    std::string plugin;
    {
        std::lock_guard<CompactRecursiveMutex> lock(m_propLock);
        auto it = m_props.find("zqpluginname");
        if (it == m_props.end()) return CString();
        plugin = it->second.m_strValue;
    }
    return CPluginLabelCache::GetPluginLabel(cache, plugin.c_str(), treeFile);
}

// Builds a block of "name=value" entries, each closed by a NUL, with the id as the last entry and
// one more NUL behind it. The zero-filled allocation supplies the NULs. With one property a=b and
// the id 7 the size is 4 + 13 = 17 bytes. Group parameters are not included. The caller owns the
// block and releases it with delete[].
void CCommObj::BuildParamList(char*& buffer, int& size) {
    if (m_props.empty()) LoadProperties();
    const std::string id = m_strId.GetString();
    static constexpr char kIdName[] = "_DeviceId=";
    std::size_t total = std::strlen(kIdName) + id.size() + 2;
    for (const auto& [name, value] : m_props) total += name.size() + value.m_strValue.size() + 2;
    buffer = new char[total]();
    char* at = buffer;
    for (const auto& [name, value] : m_props) {
        std::memcpy(at, name.data(), name.size());
        at += name.size();
        *at++ = '=';
        std::memcpy(at, value.m_strValue.data(), value.m_strValue.size());
        at += value.m_strValue.size() + 1;
    }
    std::memcpy(at, kIdName, std::strlen(kIdName));
    at += std::strlen(kIdName);
    std::memcpy(at, id.data(), id.size());
    size = static_cast<int>(total);
}

namespace {
// A count of "5" with the unit "minute" gives 300. A missing count or unit, or a unit that
// UnitSeconds does not know, gives 0.
int IntervalSeconds(CCommObj& object, const char* countName, const char* unitName) {
    std::string count = object.GetPropText(countName).GetString();
    std::string unit = object.GetPropText(unitName).GetString();
    if (count.empty() || unit.empty()) return 0;
    // Counts come from the server; their product is kept within 32 bits.
    std::int64_t seconds = static_cast<std::int64_t>(std::atoi(count.c_str())) * UnitSeconds(unit);
    // For example, 1000000 hours are 3600000000 seconds, which is above INT_MAX (2147483647).
    if (seconds > INT_MAX) return INT_MAX;
    if (seconds < INT_MIN) return INT_MIN;
    return static_cast<int>(seconds);
}
}  // namespace

int CCommObj::GetFrequencySeconds() {
    return IntervalSeconds(*this, "_distancetime", "_distancetime_unit");
}

int CCommObj::GetErrorFrequencySeconds() {
    return IntervalSeconds(*this, "zq_errfreq", "zq_errfrequint");
}

// Extends the created object's name by the words of `rule`, up to and including the first word
// that names a property, which is replaced by its value. Words before it are kept as they are,
// except TPLLABEL, which becomes the template label. With an empty name, the label "CPU" and
// _distancetime "5", the rule "TPLLABEL _distancetime x" gives "CPU 5"; the x is not reached. The
// first piece joins an existing name without a space.
void CCommObj::ApplyTemplateLabels(CCommObj* parent, CCommObj& created, const CString& rule,
                                   const CString& templateLabel) {
    std::list<std::string> words;
    SplitString(rule.GetString(), ' ', words);
    std::string name = created.m_strName.GetString();
    for (const std::string& word : words) {
        CString source;
        PropertyValue value;
        if (created.GetProp(word.c_str(), source, value)) {
            name += value.m_strValue + " ";
            break;
        }
        // The parent counts only with its loaded map; its record and its parameter groups are not
        // asked.
        if (parent != nullptr) {
            auto it = parent->m_props.find(word);
            if (it != parent->m_props.end()) {
                name += it->second.m_strValue + " ";
                break;
            }
        }
        name += (word == "TPLLABEL" ? std::string(templateLabel.GetString()) : word) + " ";
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    created.m_strName = name.c_str();
}

int SaveToRollup(const CCommObj& object) { return ZqSrcDataToShowStat(object.m_nState, 0); }
