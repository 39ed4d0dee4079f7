#include "console/maps/topo_collection.h"

CTopoly* CTopoCollection::FindTopoly(const std::string& id) const {
    for (const auto& map : m_maps)
        if (map->m_strId == id) return map.get();
    for (const auto& group : m_groups)
        for (const auto& map : group->m_maps)
            if (map->m_strId == id) return map.get();
    return nullptr;
}

void CTopoCollection::RemoveAll() {
    // The name index goes first: it must never name a freed map.
    m_byName.clear();
    while (!m_maps.empty()) m_maps.pop_front();
    while (!m_groups.empty()) m_groups.pop_front();
}
