// SerializeOutTaskPlan and SerializeOutConcurrentBase on arbitrary buffers (total word forced to
// agree with the input).
#include <cstdint>
#include <vector>

#include "taskpack/task_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    if (bytes.size() >= 4) {
        uint32_t n = static_cast<uint32_t>(bytes.size());
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
    }
    TaskPlan* plan = nullptr;
    if (SerializeOutTaskPlan(bytes.data(), static_cast<int>(bytes.size()), &plan)) {
        TaskPlanWrap* wrap = nullptr;
        if (SerializeInTaskPlan(plan, &wrap)) ReleaseTaskPlanWrap(wrap);
        ReleaseTaskPlan(plan);
    }
    ConcurrentBase* record = nullptr;
    if (SerializeOutConcurrentBase(bytes.data(), static_cast<int>(bytes.size()), &record)) {
        ReleaseConcurrentBase(record);
    }
    return 0;
}
