// HTTP byte ranges ("bytes=0-99,-500") and their parsing.
#pragma once

#include <list>
#include <string>
#include <utility>

namespace vorn {

// A byte range (first, last); first -1 is a suffix range (the last bytes), last -1 an open end.
using ByteRange = std::pair<int, int>;
using ByteRangeList = std::list<ByteRange>;

// Parses "unit=first-last,first-,-suffix": 1 on success, 110 when malformed (pairs before the
// malformed piece stay in the list).
int ParseRange(std::string value, std::string* unit, ByteRangeList* ranges);

}  // namespace vorn
