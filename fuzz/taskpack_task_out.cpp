// SerializeOut on arbitrary buffers: the total word is forced to agree with the input so the
// fuzzer reaches the fields behind it. A rebuilt task is packed again and released.
#include <cstdint>
#include <cstring>
#include <vector>

#include "taskpack/task_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    if (bytes.size() >= 4) {
        uint32_t n = static_cast<uint32_t>(bytes.size());
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
    }
    ZQMonitorTask* task = nullptr;
    if (SerializeOut(bytes.data(), static_cast<int>(bytes.size()), &task)) {
        TaskWrap* wrap = nullptr;
        if (SerializeIn(task, &wrap)) ReleaseTaskWrap(wrap);
        ReleaseZQMonitorTask(task);
    }
    return 0;
}
