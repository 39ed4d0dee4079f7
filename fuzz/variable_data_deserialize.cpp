// Reads typed values from arbitrary bytes as a reader of the wire and page form does: one value
// after another, each advancing by its serialised size. Every value read must serialise back to
// exactly the bytes it came from.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/values/variable_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const int length = static_cast<int>(size);
    vorn::VariableData value;
    int offset = 0;
    while (offset < length) {
        if (!value.Deserialize(data + offset, length - offset)) {
            if (value.GetType() != vorn::VariableData::kEmpty) std::abort();
            break;
        }
        const int used = value.GetSerializedSize();
        if (used < 1 || used > length - offset) std::abort();
        std::vector<char> out(static_cast<size_t>(used));
        int outSize = used;
        if (value.Serialize(out.data(), &outSize) != out.data() || outSize != used) std::abort();
        if (std::memcmp(out.data(), data + offset, static_cast<size_t>(used)) != 0) std::abort();

        vorn::VariableData copy(value);
        if (value.GetType() != vorn::VariableData::kBinary &&
            value.GetType() != vorn::VariableData::kDouble &&
            value.GetType() != vorn::VariableData::kFloat && !(copy == value))
            std::abort();
        offset += used;
    }
    return 0;
}
