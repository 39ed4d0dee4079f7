// CMenuKeyTree: the tree of keys the configured menu entries are read from. On the console it is
// the main key ZQ_INI of the current server (CServerMenuKeyTree); tests and the fuzz target give
// a tree of their own. One cursor: each Open moves it, and the other calls act on the key it
// points at.
#pragma once

#include <list>
#include <string>

#include "foundation/values/variable_data.h"

class CMenuKeyTree {
public:
    virtual ~CMenuKeyTree() = default;
    // Points at `path`, below the main key's root, names separated by "\". False when the key
    // cannot be opened (the cursor is then undefined until the next successful Open).
    virtual bool Open(const std::string& path) = 0;
    // Appends the names of the sub-keys of the key pointed at, in the tree's order; false when
    // they cannot be listed.
    virtual bool SubKeys(std::list<std::string>& names) = 0;
    // The property `name` of the key pointed at; false when it is missing.
    virtual bool Property(const std::string& name, vorn::VariableData& value) = 0;
};
