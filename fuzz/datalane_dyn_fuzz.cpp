// DYN blocks (table dynamic state with its record) and the state list of all tables.
#include <cstdint>

#include "datalane/datalane.h"
#include "parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    TableDYN dyn;
    std::list<vorn::VariableData> values;
    datalane::DecodeDyn(data, static_cast<std::int64_t>(size), false, dyn, values);
    datalane::DecodeDyn(data, static_cast<std::int64_t>(size), true, dyn, values);
    std::unordered_map<unsigned int, unsigned char> byNumber;
    std::unordered_map<std::string, unsigned char> byName;
    datalane::DecodeDynStateList(data, static_cast<int>(size), byNumber, byName);
    return 0;
}
