// One OID of a custom SNMP monitor type and the value the task server reads for it.
#pragma once

#include <string>

namespace varbindwatch {

struct OidOutputItem {
    std::string oid;         // dotted numeric form; the n-th entry of the stored list
    std::string returnName;  // zqlabel of Output\Oid<n>
    std::string unit;        // zqunit
    std::string dataType;    // zqdatatype: "text", "double" or "int32"
};

}  // namespace varbindwatch
