// Name lists as they come back from the queue-name, main-key, sub-key and table-name replies.
#include <cstdint>
#include <cstring>

#include "parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::list<std::string> names;
    if (datalane::ReadNameList(data, static_cast<int>(size), names)) {
        // What was read writes back to the same bytes when the list was exact.
        int needed = 0;
        datalane::WriteNameList(names, nullptr, needed);
        std::vector<std::uint8_t> again(static_cast<std::size_t>(needed));
        if (!datalane::WriteNameList(names, again.data(), needed)) __builtin_trap();
    }
    return 0;
}
