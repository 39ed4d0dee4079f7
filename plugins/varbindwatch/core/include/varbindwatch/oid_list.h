// The texts of a custom SNMP monitor type that end up in the tree: the stored OID list (every OID
// followed by ";"), the OIDs an operator types, and the names read from the server that become
// parts of key paths.
#pragma once

#include <string>
#include <vector>

namespace varbindwatch {

// The entries of a stored list: each part before a ";" (an empty part an empty entry); a rest
// without ";" is not an entry.
std::vector<std::string> ParseOidList(const std::string& text);
// Every OID followed by ";".
std::string JoinOidList(const std::vector<std::string>& oids);

// An OID the list can hold: no ";" (it would split the entry at the next load), no "=" (the
// test's "_oid=" entry), no control character. Empty OIDs are the dialog's own question.
bool IsStorableOid(const std::string& oid);

// A type id or label from the server that may become part of a key path: 1 to 255 bytes, no
// "\" and no control character.
bool IsSafeKeyName(const std::string& name);

}  // namespace varbindwatch
