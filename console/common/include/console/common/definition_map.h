// The lookups of a map of owned definitions by number, shared by the collections of the reports
// tree (report definitions, statistic types and the families later areas add).
#pragma once

#include <map>
#include <memory>
#include <utility>

template <class Definition>
using DefinitionMap = std::map<int, std::unique_ptr<Definition>>;

// The definition of `number`, or null.
template <class Definition>
Definition* FindDefinition(const DefinitionMap<Definition>& map, int number) {
    auto it = map.find(number);
    return it == map.end() ? nullptr : it->second.get();
}

// Files `definition` under `number`, freeing one filed there before; null is ignored.
template <class Definition>
void FileDefinition(DefinitionMap<Definition>& map, int number,
                    std::unique_ptr<Definition> definition) {
    if (definition) map[number] = std::move(definition);
}

// Takes the definition of `number` out of the map and hands it over (null when none).
template <class Definition>
std::unique_ptr<Definition> TakeDefinition(DefinitionMap<Definition>& map, int number) {
    auto it = map.find(number);
    if (it == map.end()) return nullptr;
    std::unique_ptr<Definition> definition = std::move(it->second);
    map.erase(it);
    return definition;
}
