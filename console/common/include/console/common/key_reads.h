// The reads the definition loads make on a tree of keys: on the data server (Datalane), or on a
// copy of a server key held in memory (CDefinitionTreeCopy::Reads): the same calls with the same
// paths, flags and answers, so one load reads either.
#pragma once

#include <list>
#include <string>

#include "console/data/packed_values.h"

namespace definition_store {

struct KeyReads {
    int (*reopen)(void*& key, const std::string& path, unsigned flags);
    int (*properties)(void*& key, PropertyList& properties);
    int (*subKeys)(void*& key, std::list<std::string>& names);
};

// Datalane's ReopenSubKey, SelectKeyPropertys and SelectSubKeys.
const KeyReads& ServerKeyReads();

}  // namespace definition_store
