/*
 * Cuts a dotted path before the last ".ST." or ".SD." marker, or at its last dot if there is no
 * marker.
 */
#include "console/maps/key_owner.h"

namespace {

std::string KeyOwnerBefore(const std::string& path, const char* marker) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::string();
    // The dot is kept so that a closing marker still matches: "a.ST.5" becomes "a.ST." and then
    // "a".
    const std::string head = path.substr(0, dot + 1);
    const std::size_t at = head.rfind(marker);
    return head.substr(0, at == std::string::npos ? dot : at);
}

}  // namespace

std::string KeyOwnerBeforeST(const std::string& path) { return KeyOwnerBefore(path, ".ST."); }
std::string KeyOwnerBeforeSD(const std::string& path) { return KeyOwnerBefore(path, ".SD."); }
