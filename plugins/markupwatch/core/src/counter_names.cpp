#include "markupwatch/counter_names.h"

#include <algorithm>

namespace markupwatch {

bool NextCounterName(const std::vector<std::string>& taken, std::string& name) {
    for (int n = 0; n < kMaxCounters; ++n) {
        const std::string candidate = "ret_" + std::to_string(n);
        if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) {
            name = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace markupwatch
