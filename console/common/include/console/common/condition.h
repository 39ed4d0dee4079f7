// CCondition: the operator vocabulary of threshold conditions, shared by the threshold page and
// the monitor type record. The page builds its own operator lists by data type and does not read
// this one; it is the full set, in the order the export and the import of monitors list them.
#pragma once

#include <string>
#include <vector>

class CCondition {
public:
    CCondition();
    virtual ~CCondition() = default;

    // "==", "!=", "<=", "<", ">=", ">", "!contains", "contains", in this order.
    std::vector<std::string> m_operators;
};
