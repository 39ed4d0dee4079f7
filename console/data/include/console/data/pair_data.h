// A pair of texts handed between the console's data code and its workers (for the property
// self-get worker: a plug-in library's name and the name of its function).
#pragma once

#include <string>

struct PairData {
    std::string m_strFirst;
    std::string m_strSecond;
};
