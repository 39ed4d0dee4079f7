// The state stream of one id read in two requests, whatever the size of its sub-tree: the
// sub-tree exported once (the objects, their properties and threshold sets) and the state bytes
// of its record tables listed once. The records are the ones an object-by-object read gives,
// byte for byte; only a state byte that may be clamped (0 or 255) is asked of its table alone.
#pragma once

#include <string>
#include <vector>

#include "object_tree.h"

namespace standins::web {

// Appends the state records of `id` and every object below it, parents first (the order of
// CollectSubtree), to `records`. An id that is not an object or not in the tree adds nothing.
// False, with nothing appended, when the sub-tree cannot be exported or its image does not read
// as the tree an object-by-object read walks: the caller then reads object by object.
bool ExportedStateRecords(ObjectTreeReader& reader, const std::string& id,
                          std::vector<std::string>& records);

}  // namespace standins::web
