/*
 * Splits and joins the stored OID list and checks texts before they enter it or a key path.
 */
#include "varbindwatch/oid_list.h"

namespace varbindwatch {

namespace {

// Without the cast, bytes from 0x80 up (Chinese labels) would be negative where char is signed and
// count as control characters.
bool HasControl(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

std::vector<std::string> ParseOidList(const std::string& text) {
    std::vector<std::string> oids;
    // "1.3;;1.5" gives "1.3" and an empty entry; "1.5" is dropped.
    for (std::size_t at = 0, end; (end = text.find(';', at)) != std::string::npos; at = end + 1)
        oids.push_back(text.substr(at, end - at));
    return oids;
}

std::string JoinOidList(const std::vector<std::string>& oids) {
    std::string text;
    for (const std::string& oid : oids) text += oid + ";";
    return text;
}

bool IsStorableOid(const std::string& oid) {
    return oid.find_first_of(";=") == std::string::npos && !HasControl(oid);
}

bool IsSafeKeyName(const std::string& name) {
    return !name.empty() && name.size() < 256 && name.find('\\') == std::string::npos &&
           !HasControl(name);
}

}  // namespace varbindwatch
