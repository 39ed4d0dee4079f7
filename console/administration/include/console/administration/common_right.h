// CommonRight: what a rights page keeps for one node of its object tree (a group, device, alert,
// view, map or receiver). The page makes one per node, owns it for its own life, and hangs it on
// the node as the node's data.
//
// `m_rights` is what the group dialog stores for the object at OK; `m_pendingRights` is, on the
// device page, the choice made in the right trees and not yet applied (the other pages set it
// together with the rights and never read it).
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "console/core/right_lists.h"

struct CommonRight {
    CommonRight() = default;
    explicit CommonRight(std::string key, std::int32_t kind = 0)
        : m_strKey(std::move(key)), m_nKind(kind) {}

    // The object's key as the group record's map stores it.
    std::string m_strKey;
    // On the device page the object's level in the object tree (2 device, 3 group, 4 the top
    // node); 0 elsewhere.
    std::int32_t m_nKind = 0;
    RightList m_rights;
    RightList m_pendingRights;
};
