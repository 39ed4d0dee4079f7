// Property groups of monitor configuration pages: a group of sub-properties that a monitor
// type's template describes (for example the interfaces of a device), shown together and used to
// build key names. Items come from numbered template properties: zqshowsub, zqsavesub, zqname
// and zqisInR, then the same names followed by 1 to 9.
#pragma once

#include <cstdint>
#include <list>

#include "console/data/packed_values.h"
#include "platform/cstring.h"

class EntityTreeNode;

// One item of a group.
struct CZqProp {
    // The entity's value, once filled; as a reference a key path, a backslash and a name.
    CString m_strValue;
    CString m_strSaveRef;       // zqsavesub: key path \ name of the property whose value is stored
    CString m_strShowRef;       // zqshowsub: the property whose value is shown
    CString m_strName;          // zqname
    std::int32_t m_nInKey = 1;  // zqisInR: 1 when the value takes part in the group's key text
};

// Deletes every item of a group.
struct PropertyValueList {
    static void Clear(std::list<CZqProp*>& items);
};

struct PropGroup {
    PropGroup() = default;
    ~PropGroup();
    PropGroup(const PropGroup&) = delete;
    PropGroup& operator=(const PropGroup&) = delete;

    // The target takes the source's key name, name, property name, summary and number; its
    // items are deleted and replaced by copies of the source's, in order. Flag and index stay.
    static void CopyTo(const PropGroup& source, PropGroup& target);

    CString m_strName;
    CString m_strSummary;
    std::list<CZqProp*> m_items;  // owned, in template order
    CString m_strKeyName;
    CString m_strPropName;  // zqpropname
    std::int32_t m_nNumber = -1;
    std::int32_t m_nFlag = 0;
    std::int32_t m_nIndex = 0;  // zqindex
};

// Deletes every group of a list, with its items.
struct PropGroupList {
    static void Clear(std::list<PropGroup*>& groups);
};

// A new group (the caller owns it) from a template key's properties: items 0 to 9 in order,
// ending at the first whose save reference or name is empty.
PropGroup* LoadPropGroup(const PropertyList& props, const CString& name, int number,
                         const CString& summary);
// "<name>_" with every '.', '~' and '=' made '_'.
CString MakePropGroupKey(const PropGroup& group);
// The group's key text for an entity node: "_" and the node's value for every in-key item whose
// reference names a property of the node or of one of its ancestors (table nodes and the root
// are skipped); characters a key name cannot hold become '_'; a text over 30 characters becomes
// its lowercase MD5 digest; the group's name goes first and '.', '~', '=' become '_'.
CString FormatPropGroupText(const EntityTreeNode& node, const PropGroup& group);
// Fills the items' value and show texts from the node and its ancestors (as above, by the save
// reference), then appends every value text not yet in the summary, each followed by a blank.
void FillPropGroupValues(const EntityTreeNode& node, PropGroup& group);
