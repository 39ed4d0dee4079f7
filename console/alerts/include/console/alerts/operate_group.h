// The group list reply of the alert service: a JSON object whose members "Group_1" ... "Group_N"
// (N the number of members) each hold one group's JSON as a string.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "console/data/group_data.h"

namespace alerts {

class CoperateGroup {
public:
    // Appends one record per member in number order: 1; 1000 when the text does not parse, a
    // member is missing or not a string, or its group does not parse (a line on standard
    // output each time).
    static std::int32_t JsonAllin(std::list<CGroupData::Record>& groups, const std::string& text);
};

}  // namespace alerts
