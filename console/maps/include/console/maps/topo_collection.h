// The data document's topology collection: loose maps, map groups (each owning its maps) and an
// index of maps by name that owns nothing. A document slot (document_slots.h): the document
// makes it on first use and frees it with itself; RegisterMaps registers its type.
// User-interface thread only.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "console/maps/topoly.h"
#include "console/maps/topoly_group.h"

class CTopoCollection {
public:
    CTopoCollection() = default;
    ~CTopoCollection() { RemoveAll(); }
    CTopoCollection(const CTopoCollection&) = delete;
    CTopoCollection& operator=(const CTopoCollection&) = delete;

    std::list<std::unique_ptr<CTopoly>> m_maps;
    std::list<std::unique_ptr<CTopolyGroup>> m_groups;
    std::map<std::string, CTopoly*> m_byName;

    // The loose maps first, then each group's maps in list order.
    CTopoly* FindTopoly(const std::string& id) const;
    void RemoveAll();
};
