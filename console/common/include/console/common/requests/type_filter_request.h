// TypeFilterRequest: chooses the monitor types (plug-in names) shown for a node
// (CDlgTypeFilter, owned by the reports area).
#pragma once

#include <string>
#include <vector>

struct TreeData;

struct TypeFilterRequest {
    // In: the node whose monitors' types are offered (the document's; never freed).
    TreeData* node = nullptr;
    // In and out: the plug-in names chosen; replaced only after IDOK.
    std::vector<std::string> names;
    // Out after IDOK: 1 when every type was chosen.
    int allTypes = 0;
};
