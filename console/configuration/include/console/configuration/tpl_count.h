// CTplCount: one counted group of the statistics dialog (a monitor type or a device template
// label), and CTplCountMap, the groups of one list keyed by name. The groups keep the order in
// which they were first seen: the dialog lists them unsorted, as they come from the document.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

struct CTplCount {
    std::string m_strText;  // the shown name of the group
    int m_nCount = 0;
};

class CTplCountMap {
public:
    // One more under `name`; a new group starts with `name` as its text and count 1.
    void Add(const std::string& name);
    const std::vector<CTplCount>& Groups() const { return m_groups; }
    // The sum of the counts.
    int Total() const;
    bool Empty() const { return m_groups.empty(); }

private:
    std::vector<CTplCount> m_groups;
    std::unordered_map<std::string, std::size_t> m_index;
};
