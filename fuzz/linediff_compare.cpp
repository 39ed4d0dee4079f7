// CompareText and GetCompareText on arbitrary byte pairs: the input is split at its first 0xFF
// byte (or in the middle) into two NUL-terminated texts.
#include <cstdint>
#include <string>

#include "linediff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\xFF');
    if (split == std::string::npos) split = size / 2;
    std::string first = input.substr(0, split);
    std::string second = split < size ? input.substr(split + 1) : std::string();
    LineLists lists;
    CompareText(first.c_str(), static_cast<int32_t>(first.size()), second.c_str(),
                static_cast<int32_t>(second.size()), &lists);
    std::string listing;
    GetCompareText(first.c_str(), static_cast<int32_t>(first.size()), second.c_str(),
                   static_cast<int32_t>(second.size()), &listing);
    return 0;
}
