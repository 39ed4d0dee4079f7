/*
 * Keeps types in a map by number, through shared map helpers. LoadAll empties the map first, so
 * the former types are gone even when loading fails.
 */
#include "console/common/real_monitor_type_collection.h"

#include <utility>

bool CRealMonitorTypeCollection::LoadAll(const std::string& server) {
    m_types.clear();
    void* key = reinterpret_cast<void*>(-1);
    return CRealMonitorTypeData::LoadAll(server, m_types, key);
}

CRealMonitorTypeData* CRealMonitorTypeCollection::Find(int number) const {
    return FindDefinition(m_types, number);
}

void CRealMonitorTypeCollection::Add(std::unique_ptr<CRealMonitorTypeData> type) {
    if (!type) return;
    // The number is copied first because the order in which call arguments are evaluated is not
    // fixed, and `type` is moved from in the same call.
    int number = type->m_nId;
    FileDefinition(m_types, number, std::move(type));
}

std::unique_ptr<CRealMonitorTypeData> CRealMonitorTypeCollection::Take(int number) {
    return TakeDefinition(m_types, number);
}
