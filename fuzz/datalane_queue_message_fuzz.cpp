// The message data of a pop or peek reply: the 24-byte message head and the queue record.
#include <cstdint>

#include "parsers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    datalane::QueueRecord record;
    std::int64_t time = 0;
    if (datalane::ParseQueueMessage(data, static_cast<int>(size), record, time) == 1) {
        int needed = 0;
        if (record.Serialize(nullptr, needed)) {
            std::vector<std::uint8_t> again(static_cast<std::size_t>(needed));
            if (!record.Serialize(again.data(), needed)) __builtin_trap();
        }
    }
    return 0;
}
