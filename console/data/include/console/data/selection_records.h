// Small records that dialogs use to carry a choice or a list entry: a device picked in the
// monitor picker with the monitors ticked under it, the picker's list of them (which owns its
// nodes), and an id with three texts for the user and group dialogs.
#pragma once

#include <cstdint>

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/object.h"

class CTableNode : public CObject {
public:
    CTableNode();
    ~CTableNode() override;

    std::int32_t m_nWhole = 0;  // 1: the device itself is ticked (all of its monitors)
    CString m_strName;
    CString m_strId;             // the device's entity id
    CStringList m_listChildIds;  // the ticked monitors when m_nWhole is 0, in tree order
};

class CNodeCollection : public CObject {
public:
    CNodeCollection() = default;
    // Deletes every node, from the head.
    ~CNodeCollection() override;
    CNodeCollection(const CNodeCollection&) = delete;
    CNodeCollection& operator=(const CNodeCollection&) = delete;

    CList<CTableNode*, CTableNode*> m_list;
};

class NameIdRecord {
public:
    NameIdRecord() = default;
    ~NameIdRecord() = default;

    std::int32_t m_nId = -1;
    CString m_strText;  // the entry's display text
    CString m_strKey;   // the key under which the entry was listed
    CString m_strThird;
};
