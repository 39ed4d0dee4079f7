// A local tree file (Arborstore) filled from tables of keys, as the template cache holds it.
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "arborstore/arborstore.h"
#include "testing/temp_folder.h"

using TreeProps = std::vector<std::pair<std::string, std::string>>;

// Owns the open file handle, hence no copies: a second owner would close the same handle again.
// The folder is a member, so it is destroyed only after the destructor body has closed the file
// inside it.
class LocalTree {
public:
    LocalTree() {
        path_ = folder_.File("template.arb");
        EXPECT_EQ(ARB_OpenFile(path_.c_str(), file_, 1), 1);
    }
    ~LocalTree() { ARB_CloseARBFHandle(file_); }
    LocalTree(const LocalTree&) = delete;
    LocalTree& operator=(const LocalTree&) = delete;

    // Lends the handle by reference; it stays owned here and must not be closed by the caller.
    void*& File() { return file_; }
    const std::string& Folder() const { return folder_.Path(); }

    // Creates the main key and every missing level of the backslash path, then stores the
    // properties as texts (replacing existing ones).
    void Put(const std::string& main, const std::string& path, const TreeProps& props = {}) {
        void* key = reinterpret_cast<void*>(-1);
        // A missing main key is created with mode 1, closed and opened again with mode 8, so the
        // steps below work on the same kind of handle in both cases.
        if (ARB_OpenKey(file_, key, main, "", 8) != 1) {
            ARB_CloseARBHandle(key);
            ASSERT_EQ(ARB_OpenKey(file_, key, main, "", 1), 1) << main;
            ARB_CloseARBHandle(key);
            ASSERT_EQ(ARB_OpenKey(file_, key, main, "", 8), 1) << main;
        }
        std::string prefix;
        std::size_t start = 0;
        while (start <= path.size() && !path.empty()) {
            std::size_t end = path.find('\\', start);
            std::string part = path.substr(start, end == std::string::npos ? end : end - start);
            std::string next = prefix.empty() ? part : prefix + "\\" + part;
            // For "A\B" this tries "A", then "A\B". Where a level is missing, the key goes back to
            // the parent, the empty prefix for the first level, and appends the one part there.
            if (ARB_ReopenSubKey(key, next, 8) != 1) {
                ASSERT_EQ(ARB_ReopenSubKey(key, prefix, 8), 1) << prefix;
                ASSERT_EQ(ARB_AppendSubKey(key, part), 1) << next;
            }
            prefix = next;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // An append leaves the key on the parent, so it is moved to the full path before the
        // properties are stored; an empty path stores them on the main key.
        ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
        for (const auto& [name, text] : props) {
            vorn::VariableData value(text.c_str());
            if (ARB_AppendProperty(key, name, value) != 1) {
                ASSERT_EQ(ARB_EditProperty(key, name, value), 1) << name;
            }
        }
        ARB_CloseARBHandle(key);
    }

private:
    tarvex_test::TempFolder folder_{"tarvex-local-tree"};
    std::string path_;
    void* file_ = reinterpret_cast<void*>(-1);
};
