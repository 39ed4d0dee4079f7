// A device's dependency entries (one value per entity it depends on), kept on the server under
// <device key>.Depends and carried in the device record's second map: the values the server
// has, the values to write and the names to remove on the next save.
#pragma once

#include <list>
#include <string>
#include <utility>

#include "console/data/packed_values.h"

using DependencyPair = std::pair<std::string, vorn::VariableData>;

class DependencySet {
public:
    DependencySet() = default;
    DependencySet(const DependencySet&) = delete;
    DependencySet& operator=(const DependencySet&) = delete;

    // Appends the map's entries to the known values and marks the set loaded.
    void Load(const ValueMap& map);
    // Per known pair: no pending pair of its name makes it a pending removal (and drops it); an
    // equal pending value cancels the write; a different one replaces the known value. New
    // pending names join the known values. True when anything stays pending.
    bool Reconcile();
    void DropPending(const std::string& name, const vorn::VariableData& value);
    // Reconciles, then replaces the whole map by the known values and empties the pending lists.
    void TakeInto(ValueMap& map);
    // Writes the pending changes under <devicePath>.Depends through a Datalane key handle
    // (creating that key when missing); no server call when nothing is pending. False when the
    // key cannot be reached or made: the pending lists stay for a later save.
    bool Save(void*& key, const std::string& devicePath);

    std::list<DependencyPair> m_pending;
    std::list<std::string> m_removals;
    std::string m_strKeyPath;
    std::list<DependencyPair> m_known;
    int m_nLoaded = 0;
};

// Appends (name, text value) to the pending values; always true.
bool AppendRecordValue(std::list<DependencyPair>& list, const std::string& name,
                       const std::string& text);
