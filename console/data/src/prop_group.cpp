#include "console/data/prop_group.h"

#include <string>

#include "console/data/entity_tree_node.h"
#include "console/data/key_properties.h"
#include "foundation/containers/md5.h"

namespace {

std::string NumberedName(const char* base, int i) {
    return i == 0 ? std::string(base) : std::string(base) + std::to_string(i);
}

std::string ReplaceChars(std::string text, const char* chars) {
    for (char& c : text)
        for (const char* p = chars; *p; ++p)
            if (c == *p) c = '_';
    return text;
}

// Splits "path\name" at its last backslash; false unless both parts are non-empty.
bool SplitReference(const std::string& reference, std::string& path, std::string& name) {
    const std::size_t pos = reference.rfind('\\');
    if (pos == std::string::npos) return false;
    path = reference.substr(0, pos);
    name = reference.substr(pos + 1);
    return !path.empty() && !name.empty();
}

// Calls `visit` for the node and each ancestor below the root, skipping table nodes.
template <class Visit>
void WalkUp(const EntityTreeNode& node, Visit visit) {
    for (const EntityTreeNode* at = &node; at && at->m_pParent; at = at->m_pParent)
        if (at->m_nKind != 1) visit(*at);
}

}  // namespace

void PropertyValueList::Clear(std::list<CZqProp*>& items) {
    for (CZqProp* item : items) delete item;
    items.clear();
}

PropGroup::~PropGroup() { PropertyValueList::Clear(m_items); }

void PropGroup::CopyTo(const PropGroup& source, PropGroup& target) {
    if (&source == &target) return;
    target.m_strKeyName = source.m_strKeyName;
    target.m_strName = source.m_strName;
    target.m_strPropName = source.m_strPropName;
    target.m_strSummary = source.m_strSummary;
    target.m_nNumber = source.m_nNumber;
    PropertyValueList::Clear(target.m_items);
    for (const CZqProp* item : source.m_items) target.m_items.push_back(new CZqProp(*item));
}

void PropGroupList::Clear(std::list<PropGroup*>& groups) {
    for (PropGroup* group : groups) delete group;
    groups.clear();
}

PropGroup* LoadPropGroup(const PropertyList& props, const CString& name, int number,
                         const CString& summary) {
    auto* group = new PropGroup;
    group->m_strName = name;
    group->m_nNumber = number;
    group->m_strSummary = summary;
    for (int i = 0; i < 10; ++i) {
        const std::string show = FindPropertyString(props, NumberedName("zqshowsub", i), "");
        const std::string save = FindPropertyString(props, NumberedName("zqsavesub", i), "");
        const std::string itemName = FindPropertyString(props, NumberedName("zqname", i), "");
        if (save.empty() || itemName.empty()) break;
        auto* item = new CZqProp;
        item->m_strShowRef = show.c_str();
        item->m_strSaveRef = save.c_str();
        item->m_strName = itemName.c_str();
        item->m_nInKey = FindPropertyInt(props, NumberedName("zqisInR", i), 1);
        group->m_items.push_back(item);
    }
    group->m_strPropName = FindPropertyString(props, "zqpropname", "").c_str();
    group->m_nIndex = FindPropertyInt(props, "zqindex", 0);
    return group;
}

CString MakePropGroupKey(const PropGroup& group) {
    return ReplaceChars(std::string(group.m_strName.GetString()) + "_", ".~=").c_str();
}

CString FormatPropGroupText(const EntityTreeNode& node, const PropGroup& group) {
    std::string text;
    WalkUp(node, [&](const EntityTreeNode& at) {
        for (const CZqProp* item : group.m_items) {
            std::string path, name;
            if (item->m_nInKey != 1 || !SplitReference(item->m_strValue.GetString(), path, name))
                continue;
            if (at.m_strPath != path) continue;
            std::string value;
            EntityTreeNode::GetProp(at, name, value);
            text += "_" + value;
        }
    });
    text = ReplaceChars(text, "/\\:*?'<>|");
    if (text.size() > 30) {
        vorn::MD5Context context;
        vorn::MD5HashString(text, &context);
        text = vorn::MD5GetHexDigest(&context);
    }
    return ReplaceChars(std::string(group.m_strName.GetString()) + text, ".~=").c_str();
}

void FillPropGroupValues(const EntityTreeNode& node, PropGroup& group) {
    WalkUp(node, [&](const EntityTreeNode& at) {
        for (CZqProp* item : group.m_items) {
            std::string path, name;
            if (!SplitReference(item->m_strSaveRef.GetString(), path, name)) continue;
            if (at.m_strPath != path) continue;
            // The show reference names a property of the same node, alone or after its path.
            std::string showPath, showName = item->m_strShowRef.GetString();
            SplitReference(item->m_strShowRef.GetString(), showPath, showName);
            std::string value, shown;
            EntityTreeNode::GetProp(at, name, value);
            EntityTreeNode::GetProp(at, showName, shown);
            item->m_strValue = value.c_str();
            item->m_strShowRef = shown.c_str();
        }
    });
    std::string summary = group.m_strSummary.GetString();
    for (const CZqProp* item : group.m_items) {
        const std::string value = item->m_strValue.GetString();
        if (summary.find(value) == std::string::npos) summary += value + " ";
    }
    group.m_strSummary = summary.c_str();
}
