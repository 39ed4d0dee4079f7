/*
 * Reads the serial number from a dotted id and orders tree nodes by kind, then by that number.
 */
#include "console/pages/node/id_serial_number.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "console/core/tree_data.h"

int GetIdSerialNumber(std::string_view id) {
    const auto dots = std::count(id.begin(), id.end(), '.');
    if (dots == 0) return -1;
    if (dots >= 3) return 0;
    const std::string tail(id.substr(id.rfind('.') + 1));
    const long long value = std::strtoll(tail.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int CompareByKindAndSerial(const TreeData* a, const TreeData* b) {
    if (a == nullptr || b == nullptr) return 1;
    // The larger m_nType comes first.
    if (a->m_nType != b->m_nType) return a->m_nType > b->m_nType ? -1 : 1;
    const int first = GetIdSerialNumber(a->GetId().str());
    const int second = GetIdSerialNumber(b->GetId().str());
    return first != -1 && second != -1 && first < second ? -1 : 1;
}
