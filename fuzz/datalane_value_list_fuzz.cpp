// Value lists of records and DYN blocks, and the single typed values inside them.
#include <cstdint>

#include "parsers.h"

// Reads the same bytes as a list, which must then be writable, and as one value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::list<vorn::VariableData> values;
    // This byte also stays in the list's input; 7 gives 3.
    const int expected = size > 0 ? data[0] % 4 : 0;
    if (datalane::ReadValueList(data, static_cast<int>(size), values, expected) &&
        !values.empty()) {
        // The null call asks for the size, and the second must succeed with it.
        int needed = 0;
        if (datalane::WriteValueList(values, nullptr, needed)) {
            std::vector<std::uint8_t> again(static_cast<std::size_t>(needed));
            if (!datalane::WriteValueList(values, again.data(), needed)) __builtin_trap();
        }
    }
    vorn::VariableData one;
    datalane::DecodeValue(data, static_cast<std::int64_t>(size), one);
    return 0;
}
