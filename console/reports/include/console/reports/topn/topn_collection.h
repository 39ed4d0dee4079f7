// CTopNCollection: the TopN definitions by number, as the reports tree keeps them (through its
// TopN family). The collection owns the definitions; the TopN pages get it by pointer.
#pragma once

#include <memory>

#include "console/common/definition_map.h"
#include "console/reports/topn/topn_data.h"

class CTopNCollection {
public:
    CTopNData* Find(int number) const { return FindDefinition(m_map, number); }
    // Files `definition` under its number, freeing one filed there; null is ignored.
    void Add(std::unique_ptr<CTopNData> definition);
    std::unique_ptr<CTopNData> Take(int number) { return TakeDefinition(m_map, number); }
    // Whether `definition` is one of the collection's now.
    bool Holds(const CTopNData* definition) const;

    DefinitionMap<CTopNData> m_map;
};

// Registers the TopN family of the reports tree (its collection, loaded from the store).
void RegisterTopNFamily();
