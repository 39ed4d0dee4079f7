/*
 * Takes a Visio map's label from its server key, and removes that key or rewrites its label over a
 * briefly leased handle. The key path is built from the name set on loading, so the two server
 * calls act on the key of the current name; both give 0 when that key cannot be reached.
 */
#include "console/maps/visio_topo.h"

#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kVisioKeyMode = 8;

// Leases a ZQ_INI handle of `server` and moves it to `path`; false when either step fails.
bool ReachVisioKey(CKeyHandleLease& lease, const std::string& server, const std::string& path) {
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return false;
    return ReopenSubKey(lease.Key(), path, kVisioKeyMode) == kKeyOk;
}

}  // namespace

std::string CVisioTopo::LabelFromName(const std::string& name) {
    // "core.v2.vsd" gives "core"; ".vsd" and "core" come back whole, so a non-empty name yields a
    // non-empty label.
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

int CVisioTopo::LoadFromKey(void*& key, const std::string& name) {
    m_strName = name;
    std::string label;
    // A stored but empty label counts as missing, and the name supplies one.
    if (ReadKeyPropertyString("zqlabel", key, label) && !label.empty())
        m_strLabel = label;
    else
        m_strLabel = LabelFromName(name);
    return 1;
}

std::string CVisioTopo::KeyPath() const { return "Visio\\" + m_strName; }

int CVisioTopo::RemoveFromServer(const std::string& server) const {
    CKeyHandleLease lease;
    if (!ReachVisioKey(lease, server, KeyPath())) return 0;
    DeleteSubKey(KeyPath(), kVisioKeyMode, lease.Key());
    return 1;
}

int CVisioTopo::StoreLabel(const std::string& server) const {
    CKeyHandleLease lease;
    if (!ReachVisioKey(lease, server, KeyPath())) return 0;
    PutKeyPropertyString("zqlabel", m_strLabel, lease.Key());
    return 1;
}
