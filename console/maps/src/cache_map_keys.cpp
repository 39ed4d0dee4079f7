#include "console/maps/cache_map_keys.h"

#include "arborstore/arborstore.h"

int CCacheMapKeys::ReopenSubKey(const std::string& path, unsigned mode) {
    return ARB_ReopenSubKey(m_key, path, mode);
}
int CCacheMapKeys::SelectSubKeys(std::list<std::string>& names) {
    return ARB_SelectSubKeys(m_key, names);
}
int CCacheMapKeys::SelectKeyPropertys(MapPropertyList& properties) {
    return ARB_SelectKeyPropertys(m_key, properties);
}
int CCacheMapKeys::GetKeyProperty(const std::string& name, vorn::VariableData& value) {
    return ARB_GetKeyProperty(m_key, name, value);
}
int CCacheMapKeys::AppendSubKey(std::string& name) { return ARB_AppendSubKey(m_key, name); }
int CCacheMapKeys::DeleteKey() { return ARB_DeleteKey(m_key); }
int CCacheMapKeys::AppendProperty(const std::string& name, vorn::VariableData& value) {
    return ARB_AppendProperty(m_key, name, value);
}
int CCacheMapKeys::EditProperty(const std::string& name, vorn::VariableData& value) {
    return ARB_EditProperty(m_key, name, value);
}
int CCacheMapKeys::DeleteProperty(const std::string& name) {
    return ARB_DeleteProperty(m_key, name);
}
void CCacheMapKeys::Close() {
    ARB_CloseARBHandle(m_key);
    m_key = reinterpret_cast<void*>(-1);
}
