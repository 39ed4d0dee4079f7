// Feeds arbitrary bytes to the pieces of a monitor's data-line text: one output piece is read
// and formatted, and the first bytes also drive the unit scaling (kind, value, unit).
#include <cstdint>
#include <cstring>
#include <string>

#include "console/data/data_line_text.h"
#include "console/data/value_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    FormatDataLinePiece(ParseDataLinePiece(text));
    if (size > 9) {
        double value = 0;
        std::memcpy(&value, data + 1, sizeof value);
        std::string unit(reinterpret_cast<const char*>(data + 9), size - 9);
        ScaleUnitValue(data[0] % 2 ? "2" : "3", value, unit);
    }
    return 0;
}
