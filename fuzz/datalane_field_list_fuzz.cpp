// The table field list of a selection reply.
#include <cstddef>
#include <cstdint>

#include "parsers.h"

// Reads one field list, touches the name and type of each field, and frees the list even after a
// failed read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    datalane::FieldList fields;
    const bool ok = datalane::ReadFieldList(data, static_cast<int>(size), fields);
    std::size_t total = 0;
    for (const auto& field : fields) total += field.name().size() + field.type();
    // Two fields need at least 2 * 56 + 8 = 120 bytes.
    if (ok && fields.size() * 56 + 8 > size) __builtin_trap();
    datalane::FreeFieldList(fields);
    return total == SIZE_MAX ? 1 : 0;
}
