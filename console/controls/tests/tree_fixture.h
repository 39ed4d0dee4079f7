// Local tree files for the controls' tests, written from small text fixtures (tests/data).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "arborstore/arborstore.h"
#include "foundation/values/variable_data.h"

namespace controls_test {

// Writes the fixture's lines into a local tree file: "key <table> <path>" opens the key (made
// with every key above it when missing), "prop <name> <int|text> <value>" appends a property.
// '#' starts a comment line.
inline void LoadTreeFixture(void*& file, const std::string& fixturePath) {
    // The caller keeps ownership of the file handle; only keys are opened and closed here. A
    // failing ASSERT leaves just this function, so the calling test goes on unless it checks for
    // the failure.
    std::ifstream in(fixturePath);
    ASSERT_TRUE(in.good());
    std::string line;
    void* key = reinterpret_cast<void*>(-1);
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "key") {
            std::string main, path;
            words >> main >> path;
            ARB_CloseARBHandle(key);
            key = reinterpret_cast<void*>(-1);
            if (ARB_OpenKey(file, key, main, "", 8) != 1) {
                ARB_CloseARBHandle(key);
                ASSERT_EQ(ARB_OpenKey(file, key, main, "", 1), 1);
                ARB_CloseARBHandle(key);
                ASSERT_EQ(ARB_OpenKey(file, key, main, "", 8), 1);
            }
            std::string prefix;
            std::size_t start = 0;
            // Walks the path one level at a time: "a\b\c" is tried as "a", "a\b" and "a\b\c", each
            // counted from the table's root.
            while (true) {
                const std::size_t end = path.find('\\', start);
                std::string part = path.substr(start, end - start);
                const std::string next = prefix.empty() ? part : prefix + "\\" + part;
                if (ARB_ReopenSubKey(key, next, 8) != 1) {
                    // A new key is appended below the open one, so the handle must first return to
                    // the parent, or to the table's root for the first level.
                    if (!prefix.empty())
                        ASSERT_EQ(ARB_ReopenSubKey(key, prefix, 8), 1);
                    else {
                        ARB_CloseARBHandle(key);
                        ASSERT_EQ(ARB_OpenKey(file, key, main, "", 8), 1);
                    }
                    ASSERT_EQ(ARB_AppendSubKey(key, part), 1) << next;
                }
                prefix = next;
                if (end == std::string::npos) break;
                start = end + 1;
            }
            // After an append the handle still stands on the parent; without this the properties
            // that follow would land there.
            ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
        } else if (verb == "prop") {
            std::string name, type;
            words >> name >> type;
            std::string text;
            // The rest of the line is the value, so it may contain spaces. Only the separating
            // space is removed.
            std::getline(words, text);
            if (!text.empty() && text[0] == ' ') text.erase(0, 1);
            // Any type word other than int makes a text, and atoi turns a value without leading
            // digits into 0.
            vorn::VariableData value = type == "int" ? vorn::VariableData(std::atoi(text.c_str()))
                                                     : vorn::VariableData(text.c_str());
            ASSERT_EQ(ARB_AppendProperty(key, name, value), 1) << name;
        }
    }
    ARB_CloseARBHandle(key);
}

}  // namespace controls_test
