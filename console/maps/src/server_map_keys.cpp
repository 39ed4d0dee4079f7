#include "console/maps/server_map_keys.h"

#include "datalane/datalane.h"

int CServerMapKeys::ReopenSubKey(const std::string& path, unsigned mode) {
    return ::ReopenSubKey(m_key, path, mode);
}
int CServerMapKeys::SelectSubKeys(std::list<std::string>& names) {
    return ::SelectSubKeys(m_key, names);
}
int CServerMapKeys::SelectKeyPropertys(MapPropertyList& properties) {
    return ::SelectKeyPropertys(m_key, properties);
}
int CServerMapKeys::GetKeyProperty(const std::string& name, vorn::VariableData& value) {
    return ::GetKeyProperty(m_key, name, value);
}
int CServerMapKeys::AppendSubKey(std::string& name) { return ::AppendSubKey(m_key, name); }
int CServerMapKeys::DeleteKey() { return ::DeleteKey(m_key); }
int CServerMapKeys::AppendProperty(const std::string& name, vorn::VariableData& value) {
    return ::AppendProperty(m_key, name, value);
}
int CServerMapKeys::EditProperty(const std::string& name, vorn::VariableData& value) {
    return ::EditProperty(m_key, name, value);
}
int CServerMapKeys::DeleteProperty(const std::string& name) {
    return ::DeleteProperty(m_key, name);
}
void CServerMapKeys::Close() { CloseCTHandle(m_key); }
