/*
 * Counts names in first-seen order: the index maps each name to its slot in the group list, which
 * Total sums.
 */
#include "console/configuration/tpl_count.h"

void CTplCountMap::Add(const std::string& name) {
    auto [it, added] = m_index.try_emplace(name, m_groups.size());
    if (added)
        m_groups.push_back(CTplCount{name, 1});
    else
        ++m_groups[it->second].m_nCount;
}

int CTplCountMap::Total() const {
    int total = 0;
    for (const CTplCount& group : m_groups) total += group.m_nCount;
    return total;
}
