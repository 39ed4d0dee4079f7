// The data server's side of the map key access: a Datalane key handle of NNM or ZQSE held by
// reference (the caller leases it from the key pool and returns or closes it).
#pragma once

#include "console/maps/map_keys.h"

class CServerMapKeys : public CMapKeys {
public:
    explicit CServerMapKeys(void*& key) : m_key(key) {}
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
    bool IsCache() const override { return false; }
    void*& Handle() { return m_key; }

private:
    void*& m_key;
};
