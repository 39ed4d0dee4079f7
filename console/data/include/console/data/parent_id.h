// The parent of a dotted entity id without a copy: GetParentId's rule (console_utilities.h) on a
// view. Callers that walk many ids up to their tops (the document's tree build) use it.
#pragma once

#include <cstddef>
#include <string_view>

// The parent of `id` as a view into `id` (always a prefix of it); an id without a parent is its
// own parent. GetParentId returns the same text.
std::string_view GetParentIdView(std::string_view id);

// The number of parent steps from `id` to an id that is its own parent: 0 for a top group "1",
// 1 for "1.SG.3" or "1.SD.2", 3 for "1.SG.3.SD.5.SubMonitor.Ping_1".
std::size_t GetIdDepth(std::string_view id);
