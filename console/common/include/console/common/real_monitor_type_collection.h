// CRealMonitorTypeCollection: the real-time statistic types by number, as the reports tree
// keeps them. The collection owns the types.
#pragma once

#include <memory>
#include <string>

#include "console/common/definition_map.h"
#include "console/common/real_monitor_type_data.h"

class CRealMonitorTypeCollection {
public:
    // Replaces the collection with the stored types; false (and empty) when the main key does
    // not list.
    bool LoadAll(const std::string& server);
    CRealMonitorTypeData* Find(int number) const;
    // Files `type` under its number (replacing and freeing one there); null is ignored.
    void Add(std::unique_ptr<CRealMonitorTypeData> type);
    std::unique_ptr<CRealMonitorTypeData> Take(int number);

    DefinitionMap<CRealMonitorTypeData> m_types;
};
