// Feeds arbitrary bytes to the stand-in web service's readers of batch records: the first byte
// picks the parameter record (even) or the threshold record (odd). A record read whole never
// names an id the verbs would refuse.
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "batch_verbs.h"
#include "object_verbs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::list<std::string> ids;
    int code = 0;
    if (data[0] % 2 == 0) {
        std::vector<standins::web::BatchEntry> entries;
        code = standins::web::ReadBatchParamRecord(bytes, entries, ids);
        if (code == 0 && entries.empty()) std::abort();
    } else {
        standins::web::Threshold warning, error;
        code = standins::web::ReadBatchThresholdRecord(bytes, warning, error, ids);
    }
    if (code == 0)
        for (const std::string& id : ids)
            if (!standins::web::IsAcceptableObjectId(id)) std::abort();
    return 0;
}
