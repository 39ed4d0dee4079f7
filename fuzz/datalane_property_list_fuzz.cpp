// Property lists and single property records of the tree of keys.
#include <cstdint>

#include "parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::list<std::pair<std::string, vorn::VariableData>> properties;
    datalane::ReadPropertyList(data, static_cast<int>(size), properties);
    std::string name;
    vorn::VariableData value;
    datalane::ReadPropertyRecord(data, static_cast<std::int64_t>(size), name, value);
    return 0;
}
