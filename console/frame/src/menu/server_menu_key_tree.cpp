#include "console/frame/server_menu_key_tree.h"

#include "console/data/data_host.h"
#include "datalane/datalane.h"

namespace {
// Opens and moves by path (names separated by "\").
constexpr unsigned kPathMode = 8;
}  // namespace

CServerMenuKeyTree::CServerMenuKeyTree(const std::string& server) {
    m_bLeased = !server.empty() && AcquireKeyHandle(&m_lease, "ZQ_INI", server) == 1;
}

CServerMenuKeyTree::CServerMenuKeyTree() : CServerMenuKeyTree(GetDataHost().GetServerAddress()) {}

bool CServerMenuKeyTree::Open(const std::string& path) {
    return m_bLeased && ReopenSubKey(m_lease.Key(), path, kPathMode) == 1;
}

bool CServerMenuKeyTree::SubKeys(std::list<std::string>& names) {
    return m_bLeased && SelectSubKeys(m_lease.Key(), names) == 1;
}

bool CServerMenuKeyTree::Property(const std::string& name, vorn::VariableData& value) {
    return m_bLeased && GetKeyProperty(m_lease.Key(), name, value) == 1;
}
