// Reads of the stand-in data server's tree for the plug-ins' tests.
#pragma once

#include <list>
#include <string>

#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace plugins_test {

// The property's text form, "<no key>" or "<no property>".
inline std::string TreeProp(const std::string& server, const std::string& table,
                            const std::string& path, const std::string& name) {
    void* key = reinterpret_cast<void*>(-1);
    // Stands when the open fails; a key that opens without the property gives the other marker, so
    // a test can tell the two apart.
    std::string out = "<no key>";
    if (OpenKey(server, table, path, key, 8) == 1) {
        vorn::VariableData value;
        out = GetKeyProperty(key, name, value) == 1 ? VariableDataToString(value) : "<no property>";
    }
    CloseCTHandle(key);
    return out;
}

inline bool TreeKeyExists(const std::string& server, const std::string& table,
                          const std::string& path) {
    void* key = reinterpret_cast<void*>(-1);
    const bool exists = OpenKey(server, table, path, key, 8) == 1;
    CloseCTHandle(key);
    return exists;
}

inline std::list<std::string> TreeSubKeys(const std::string& server, const std::string& table,
                                          const std::string& path) {
    void* key = reinterpret_cast<void*>(-1);
    std::list<std::string> names;
    // A key that cannot be opened and a key without sub-keys both give an empty list;
    // TreeKeyExists tells them apart.
    if (OpenKey(server, table, path, key, 8) == 1) SelectSubKeys(key, names);
    CloseCTHandle(key);
    return names;
}

inline int TreeVersion(const std::string& server, const std::string& table) {
    const std::string text = TreeProp(server, table, "", "zq_version");
    // Both markers of TreeProp start with '<' and so give -1, as does an empty text; "12" gives
    // 12. Other text has to start with a number, because std::stoi throws when it finds none.
    return text.empty() || text[0] == '<' ? -1 : std::stoi(text);
}

}  // namespace plugins_test
