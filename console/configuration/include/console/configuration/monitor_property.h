// CMonitorProperty: one monitor a device type's template offers (EntityTemplate\<type>\MonitorEx
// of the local tree file): the type (or group) name and label, the kind (0 one monitor, -1 the
// same but always there, 1 a group whose instances come from the device's data, 2 a type added
// alone through its parameter dialog), the health flag, the sort index, the group's data path,
// the key text of the sub-monitor (filled when chosen) and the group's items (PropGroup).
//
// The readers of the template and the key texts are apart from the dialogs, so tables test them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/data/prop_group.h"

class EntityTreeNode;

struct CMonitorProperty {
    static constexpr int kFixed = -1;
    static constexpr int kSingle = 0;
    static constexpr int kGroup = 1;
    static constexpr int kAlone = 2;
    // Key texts of instances are cut to this many characters.
    static constexpr std::size_t kKeyTextLimit = 200;

    std::string m_strName;
    std::string m_strLabel;
    int m_nKind = kSingle;
    int m_bHealth = 0;
    int m_nIndex = 100;
    std::string m_strPath;  // zqpropname: the group's path in the device's data
    std::string m_strKeyText;
    std::unique_ptr<PropGroup> m_pGroup;

    // A copy of the entry with its items.
    void CopyTo(CMonitorProperty& target) const;
    // The sort key: -1 for kind -1, else the index.
    int SortKey() const { return m_nKind == kFixed ? -1 : m_nIndex; }
    // The key text of a kind 0 or -1 entry: the type name and "_", ".", "~" and "=" made "_".
    std::string SingleKeyText() const;
    // The key text of an instance of a group for its data node, cut to at most 200 bytes on a
    // character boundary of the process code page.
    std::string InstanceKeyText(const EntityTreeNode& node) const;
};

using MonitorPropertyList = std::vector<std::unique_ptr<CMonitorProperty>>;

// The type paths whose MonitorEx keys are read for a device type: the type's own, then, as long
// as the path keeps a backslash after its first character before and after being shortened by
// two components, the shortened path (one to three components read only the type's own, four
// or five two levels).
std::vector<std::string> MonitorExLevels(const std::string& typePath);

// The label of a monitor type (PluginData\<type>\zqlabel, translated).
using TypeLabelLookup = std::function<std::string(const std::string& type)>;

// The entries of kinds -1, 0 and 1 of every level that exists in the local tree file, each type
// of PluginData only, ordered by their sort key (stable); in health mode zqHealth 1 marks them.
// The kinds' values are filled from the device's data tree (null: none).
MonitorPropertyList ReadMonitorEntries(void*& treeFile, const std::string& typePath, int healthMode,
                                       EntityTreeNode* deviceData, const TypeLabelLookup& label);
// The kind 2 entries of the type's own MonitorEx (the list of further types), ordered as above.
MonitorPropertyList ReadOtherTypes(void*& treeFile, const std::string& typePath,
                                   const TypeLabelLookup& label);
// Sorts by the sort key, ascending, keeping the order of equal keys.
void SortMonitorEntries(MonitorPropertyList& entries);
