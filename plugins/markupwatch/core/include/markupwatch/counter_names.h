// The names of an XML definition's counters: "ret_<n>" with the smallest n from 0 to 99 that no
// counter carries, so that a deleted counter's name is given again. A definition has at most
// 100 counters: with all names taken no name is given (and no counter made).
#pragma once

#include <string>
#include <vector>

namespace markupwatch {

constexpr int kMaxCounters = 100;

// False when "ret_0" to "ret_99" are all in `taken`.
bool NextCounterName(const std::vector<std::string>& taken, std::string& name);

}  // namespace markupwatch
