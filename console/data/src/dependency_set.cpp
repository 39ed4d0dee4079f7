#include "console/data/dependency_set.h"

#include <algorithm>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

bool AppendRecordValue(std::list<DependencyPair>& list, const std::string& name,
                       const std::string& text) {
    list.emplace_back(name, vorn::VariableData(text.c_str()));
    return true;
}

void DependencySet::Load(const ValueMap& map) {
    for (const auto& [name, value] : map) m_known.emplace_back(name, value);
    m_nLoaded = 1;
}

void DependencySet::DropPending(const std::string& name, const vorn::VariableData& value) {
    m_pending.remove_if(
        [&](const DependencyPair& p) { return p.first == name && p.second == value; });
}

bool DependencySet::Reconcile() {
    for (auto it = m_known.begin(); it != m_known.end();) {
        auto pending = std::find_if(m_pending.begin(), m_pending.end(),
                                    [&](const DependencyPair& p) { return p.first == it->first; });
        if (pending == m_pending.end()) {
            m_removals.push_back(it->first);
            it = m_known.erase(it);
            continue;
        }
        if (pending->second == it->second) {
            DropPending(it->first, vorn::VariableData(it->second));
        } else {
            it->second = pending->second;
        }
        ++it;
    }
    for (const DependencyPair& p : m_pending) {
        bool known = std::any_of(m_known.begin(), m_known.end(),
                                 [&](const DependencyPair& k) { return k.first == p.first; });
        if (!known) m_known.push_back(p);
    }
    return !m_pending.empty() || !m_removals.empty();
}

void DependencySet::TakeInto(ValueMap& map) {
    Reconcile();
    map.clear();
    for (const auto& [name, value] : m_known) map[name] = value;
    m_pending.clear();
    m_removals.clear();
}

bool DependencySet::Save(void*& key, const std::string& devicePath) {
    m_strKeyPath = devicePath + ".Depends";
    if (m_pending.empty() && m_removals.empty()) return true;
    int rc = ReopenSubKey(key, m_strKeyPath, 40);
    if (rc == 14) {
        if (ReopenSubKey(key, devicePath, 40) == 1) {
            std::string name = m_strKeyPath;
            AppendSubKey(key, name);
        }
        rc = ReopenSubKey(key, m_strKeyPath, 40);
    }
    if (rc != 1) return false;
    for (DependencyPair& p : m_pending) PutKeyProperty(key, p.first, p.second);
    for (const std::string& name : m_removals) DeleteProperty(key, name);
    m_pending.clear();
    m_removals.clear();
    return true;
}
