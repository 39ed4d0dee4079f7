// The local copy's side of the map key access: an Arborstore key handle of the console's local
// tree file held by reference (the caller opens and closes it).
#pragma once

#include "console/maps/map_keys.h"

class CCacheMapKeys : public CMapKeys {
public:
    explicit CCacheMapKeys(void*& key) : m_key(key) {}
    int ReopenSubKey(const std::string& path, unsigned mode) override;
    int SelectSubKeys(std::list<std::string>& names) override;
    int SelectKeyPropertys(MapPropertyList& properties) override;
    int GetKeyProperty(const std::string& name, vorn::VariableData& value) override;
    int AppendSubKey(std::string& name) override;
    int DeleteKey() override;
    int AppendProperty(const std::string& name, vorn::VariableData& value) override;
    int EditProperty(const std::string& name, vorn::VariableData& value) override;
    int DeleteProperty(const std::string& name) override;
    void Close() override;
    bool IsCache() const override { return true; }
    void*& Handle() { return m_key; }

private:
    void*& m_key;
};
