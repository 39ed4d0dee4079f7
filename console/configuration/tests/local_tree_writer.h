// What the configuration tests write into a local tree file: rows of a key path below a main
// key (made with its parents) and one property, text or integer, or only the key.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "foundation/values/variable_data.h"

namespace local_tree_writer {

struct TreeRow {
    const char* path;
    const char* name = nullptr;
    const char* value = nullptr;
    bool integer = false;
};

inline void WriteLocalTree(void*& file, const std::string& mainKey,
                           const std::vector<TreeRow>& rows) {
    void* key = reinterpret_cast<void*>(-1);
    ARB_OpenKey(file, key, mainKey, "", 1);
    ARB_CloseARBHandle(key);
    key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenKey(file, key, mainKey, "", 8), 1);
    for (const TreeRow& row : rows) {
        const std::string path = row.path;
        std::string prefix;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = path.find('\\', start);
            std::string part = path.substr(start, end - start);
            const std::string next = prefix.empty() ? part : prefix + "\\" + part;
            if (ARB_ReopenSubKey(key, next, 8) != 1) {
                if (prefix.empty()) {
                    ARB_CloseARBHandle(key);
                    key = reinterpret_cast<void*>(-1);
                    ASSERT_EQ(ARB_OpenKey(file, key, mainKey, "", 8), 1);
                } else {
                    ASSERT_EQ(ARB_ReopenSubKey(key, prefix, 8), 1);
                }
                ASSERT_EQ(ARB_AppendSubKey(key, part), 1) << next;
            }
            prefix = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
        if (row.name == nullptr) continue;
        vorn::VariableData value =
            row.integer ? vorn::VariableData(std::atoi(row.value)) : vorn::VariableData(row.value);
        ASSERT_EQ(ARB_AppendProperty(key, row.name, value), 1) << path << " " << row.name;
    }
    ARB_CloseARBHandle(key);
}

}  // namespace local_tree_writer
