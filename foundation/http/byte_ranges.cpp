#include "foundation/http/byte_ranges.h"

#include <cstdlib>

#include "foundation/values/string_helpers.h"

namespace vorn {

int ParseRange(std::string value, std::string* unit, ByteRangeList* ranges) {
    std::string::size_type eq = value.find('=');
    if (eq == std::string::npos) return 110;
    if (unit != nullptr) *unit = value.substr(0, eq);
    std::list<std::string> pieces;
    if (!SplitString(value.substr(eq + 1), ",", pieces)) return 110;
    for (const std::string& piece : pieces) {
        std::string::size_type dash = piece.find('-');
        if (dash == std::string::npos) return 110;
        int first;
        int last;
        if (dash != 0) {
            first = std::atoi(piece.substr(0, dash).c_str());
            last = dash + 1 == piece.size() ? -1 : std::atoi(piece.c_str() + dash + 1);
        } else {
            first = -1;
            last = std::atoi(piece.c_str() + 1);
            if (last < 1) return 110;
        }
        if (ranges != nullptr) ranges->push_back(ByteRange(first, last));
    }
    return 1;
}

}  // namespace vorn
