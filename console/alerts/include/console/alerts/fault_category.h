// A fault category: a set of monitored objects (groups, devices, monitors) whose faults a fault
// report counts together. Stored under ZQ_INI's `faultcategory` key (fault_definitions.h).
#pragma once

#include <string>
#include <vector>

namespace alerts {

class CFaultCategory {
public:
    int m_nCategoryId = -1;  // -1 until stored
    // 0: the scope holds ids of monitored objects (all the console writes); other values make
    // the scope name keys under ZQSE's "1" whose Scope properties hold the ids.
    int m_nIncludeType = 0;
    std::string m_strName;
    std::string m_strLabel;  // the title lists, trees, charts and the report show
    // Dotted ids of the ZQSE tree; an id covers itself and every id that extends it.
    std::vector<std::string> m_scope;
};

}  // namespace alerts
