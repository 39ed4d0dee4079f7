// A tree of keys in memory for the configured menu entries: keys by path ("\" between names),
// each with its properties and its sub-keys in the order they were added. Failures can be asked
// for: a key that cannot be opened, a key whose sub-keys cannot be listed.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/frame/menu_key_tree.h"

class FakeMenuKeyTree : public CMenuKeyTree {
public:
    struct Key {
        std::map<std::string, vorn::VariableData> properties;
        std::vector<std::string> subKeys;
    };

    // Adds the key at `path` (and its parents, each listing its child once).
    Key& Add(const std::string& path) {
        const std::size_t cut = path.rfind('\\');
        if (cut != std::string::npos) {
            Key& parent = Add(path.substr(0, cut));
            const std::string name = path.substr(cut + 1);
            bool listed = false;
            for (const std::string& s : parent.subKeys) listed = listed || s == name;
            if (!listed) parent.subKeys.push_back(name);
        }
        return keys[path];
    }
    void Set(const std::string& path, const std::string& name, const std::string& text) {
        Add(path).properties[name] = vorn::VariableData(text.c_str());
    }
    void Set(const std::string& path, const std::string& name, int value) {
        Add(path).properties[name] = vorn::VariableData(value);
    }

    bool Open(const std::string& path) override {
        ++opens;
        current = path;
        return keys.count(path) > 0 && unopenable.count(path) == 0;
    }
    bool SubKeys(std::list<std::string>& names) override {
        const auto it = keys.find(current);
        if (it == keys.end() || unlistable.count(current) > 0) return false;
        names.insert(names.end(), it->second.subKeys.begin(), it->second.subKeys.end());
        return true;
    }
    bool Property(const std::string& name, vorn::VariableData& value) override {
        const auto it = keys.find(current);
        if (it == keys.end()) return false;
        const auto p = it->second.properties.find(name);
        if (p == it->second.properties.end()) return false;
        value = p->second;
        return true;
    }

    std::map<std::string, Key> keys;
    std::set<std::string> unopenable;
    std::set<std::string> unlistable;
    std::string current;
    int opens = 0;
};
