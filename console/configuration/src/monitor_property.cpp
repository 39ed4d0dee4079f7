#include "console/configuration/monitor_property.h"

#include <algorithm>
#include <list>

#include "arborstore/arborstore.h"
#include "console/configuration/monitor_naming.h"
#include "console/data/entity_tree_node.h"
#include "console/data/key_properties.h"
#include "console/data/packed_values.h"

namespace {

// A backslash somewhere after the first character.
bool HasInnerBackslash(const std::string& path) {
    return path.size() > 1 && path.find('\\', 1) != std::string::npos;
}

std::string CutLastComponent(const std::string& path) {
    const std::size_t at = path.find_last_of('\\');
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

// The value of a data path on the device: the node of the path without its last component, and
// that component's property on it.
std::string DataValue(EntityTreeNode* data, const std::string& path) {
    if (data == nullptr) return std::string();
    const std::size_t at = path.find_last_of('\\');
    EntityTreeNode* node =
        at == std::string::npos ? data : EntityTreeNode::FindPath(*data, path.substr(0, at));
    std::string value;
    if (node != nullptr)
        EntityTreeNode::GetProp(*node, at == std::string::npos ? path : path.substr(at + 1), value);
    return value;
}

struct MonitorExEntry {
    std::string type;
    PropertyList props;
};

// The MonitorEx sub-keys of one level that name a type, in key order.
std::vector<MonitorExEntry> ReadLevel(void*& treeFile, const std::string& level) {
    std::vector<MonitorExEntry> out;
    void* key = reinterpret_cast<void*>(-1);
    const std::string path = level + "\\MonitorEx";
    std::list<std::string> names;
    if (ARB_OpenKey(treeFile, key, "EntityTemplate", path, 8) == 1) ARB_SelectSubKeys(key, names);
    for (const std::string& name : names) {
        if (ARB_ReopenSubKey(key, path + "\\" + name, 8) != 1) continue;
        MonitorExEntry entry;
        ARB_SelectKeyPropertys(key, entry.props);
        entry.type = FindPropertyString(entry.props, "zqpluginname", "");
        if (!entry.type.empty()) out.push_back(std::move(entry));
    }
    ARB_CloseARBHandle(key);
    return out;
}

bool TypeKnown(void*& treeFile, const std::string& type) {
    void* key = reinterpret_cast<void*>(-1);
    const bool known = ARB_OpenKey(treeFile, key, "PluginData", type, 8) == 1;
    ARB_CloseARBHandle(key);
    return known;
}

std::unique_ptr<CMonitorProperty> MakeEntry(const MonitorExEntry& source, int kind,
                                            const TypeLabelLookup& label) {
    auto entry = std::make_unique<CMonitorProperty>();
    entry->m_strName = source.type;
    entry->m_nKind = kind;
    entry->m_nIndex = FindPropertyInt(source.props, "zqindex", 100);
    entry->m_strLabel = label ? label(source.type) : source.type;
    entry->m_pGroup.reset(LoadPropGroup(source.props, source.type.c_str(), kind, ""));
    entry->m_pGroup->m_nIndex = entry->m_nIndex;
    entry->m_strPath = entry->m_pGroup->m_strPropName.GetString();
    // Until an instance fills them, the items hold their references (the key text reads them).
    for (CZqProp* item : entry->m_pGroup->m_items) item->m_strValue = item->m_strSaveRef;
    return entry;
}

}  // namespace

void CMonitorProperty::CopyTo(CMonitorProperty& target) const {
    target.m_strName = m_strName;
    target.m_strLabel = m_strLabel;
    target.m_nKind = m_nKind;
    target.m_bHealth = m_bHealth;
    target.m_nIndex = m_nIndex;
    target.m_strPath = m_strPath;
    target.m_strKeyText = m_strKeyText;
    target.m_pGroup.reset();
    if (m_pGroup) {
        target.m_pGroup = std::make_unique<PropGroup>();
        PropGroup::CopyTo(*m_pGroup, *target.m_pGroup);
        target.m_pGroup->m_nFlag = m_pGroup->m_nFlag;
        target.m_pGroup->m_nIndex = m_pGroup->m_nIndex;
    }
}

std::string CMonitorProperty::SingleKeyText() const {
    PropGroup named;
    named.m_strName = m_strName.c_str();
    return MakePropGroupKey(m_pGroup ? *m_pGroup : named).GetString();
}

std::string CMonitorProperty::InstanceKeyText(const EntityTreeNode& node) const {
    PropGroup named;
    named.m_strName = m_strName.c_str();
    const std::string text = FormatPropGroupText(node, m_pGroup ? *m_pGroup : named).GetString();
    return CutOnCharBoundary(text, kKeyTextLimit);
}

std::vector<std::string> MonitorExLevels(const std::string& typePath) {
    std::vector<std::string> levels;
    std::string path = typePath;
    while (!path.empty()) {
        levels.push_back(path);
        if (!HasInnerBackslash(path)) break;
        path = CutLastComponent(path);
        if (!HasInnerBackslash(path)) break;
        path = CutLastComponent(path);
        if (!HasInnerBackslash(path)) break;
    }
    return levels;
}

void SortMonitorEntries(MonitorPropertyList& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->SortKey() < b->SortKey(); });
}

MonitorPropertyList ReadMonitorEntries(void*& treeFile, const std::string& typePath, int healthMode,
                                       EntityTreeNode* deviceData, const TypeLabelLookup& label) {
    MonitorPropertyList entries;
    for (const std::string& level : MonitorExLevels(typePath)) {
        void* key = reinterpret_cast<void*>(-1);
        const bool exists = ARB_OpenKey(treeFile, key, "EntityTemplate", level, 8) == 1;
        ARB_CloseARBHandle(key);
        // A shortened path that is no key of the template ends the walk.
        if (!exists) break;
        for (const MonitorExEntry& source : ReadLevel(treeFile, level)) {
            if (!TypeKnown(treeFile, source.type)) continue;
            const int kind = FindPropertyInt(source.props, "zqtype", 0);
            if (kind != CMonitorProperty::kFixed && kind != CMonitorProperty::kSingle &&
                kind != CMonitorProperty::kGroup)
                continue;
            auto entry = MakeEntry(source, kind, label);
            entry->m_bHealth =
                healthMode != 0 && FindPropertyInt(source.props, "zqHealth", 0) == 1 ? 1 : 0;
            if (kind != CMonitorProperty::kGroup)
                for (CZqProp* item : entry->m_pGroup->m_items)
                    item->m_strValue =
                        DataValue(deviceData, item->m_strSaveRef.GetString()).c_str();
            entries.push_back(std::move(entry));
        }
    }
    SortMonitorEntries(entries);
    return entries;
}

MonitorPropertyList ReadOtherTypes(void*& treeFile, const std::string& typePath,
                                   const TypeLabelLookup& label) {
    MonitorPropertyList entries;
    if (typePath.empty()) return entries;
    for (const MonitorExEntry& source : ReadLevel(treeFile, typePath)) {
        if (FindPropertyInt(source.props, "zqtype", 0) != CMonitorProperty::kAlone) continue;
        entries.push_back(MakeEntry(source, CMonitorProperty::kAlone, label));
    }
    SortMonitorEntries(entries);
    return entries;
}
