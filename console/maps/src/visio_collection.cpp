/*
 * Owns the drawings by name and fills the collection from the subkeys of "Visio" on a server. Find
 * and Add hand out plain pointers that stay owned by the map.
 */
#include "console/maps/visio_collection.h"

#include <list>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kVisioListMode = 8;
constexpr int kVisioSendFailed = 107;
constexpr int kVisioBadReply = 108;

}  // namespace

CVisioTopo* CVisioCollection::Find(const std::string& name) const {
    auto found = m_topos.find(name);
    return found != m_topos.end() ? found->second.get() : nullptr;
}

CVisioTopo* CVisioCollection::Add(std::unique_ptr<CVisioTopo> topo) {
    if (topo == nullptr) return nullptr;
    // A drawing already stored under this name is destroyed by the assignment, and pointers to it
    // become invalid.
    std::unique_ptr<CVisioTopo>& slot = m_topos[topo->m_strName];
    slot = std::move(topo);
    return slot.get();
}

bool CVisioCollection::Remove(const CVisioTopo* topo) {
    if (topo == nullptr) return false;
    auto found = m_topos.find(topo->m_strName);
    // The address is compared too, so another drawing that merely shares the name is not erased.
    if (found == m_topos.end() || found->second.get() != topo) return false;
    m_topos.erase(found);
    return true;
}

int LoadVisioTopoList(CVisioCollection& collection, const std::string& server, void*& key) {
    int status = ReopenSubKey(key, "Visio", kVisioListMode);
    // These two statuses make the handle be closed and opened anew; other failures are not
    // retried.
    if (status == kVisioSendFailed || status == kVisioBadReply) {
        CloseCTHandle(key);
        status = OpenKey(server, "ZQ_INI", "Visio", key, kVisioListMode);
    }
    if (status != kKeyOk) return 1;
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != kKeyOk) return 1;
    for (const std::string& name : names) {
        // The same handle moves on to each drawing, which is why the names are gathered
        // beforehand.
        if (ReopenSubKey(key, "Visio\\" + name, kVisioListMode) != kKeyOk) continue;
        auto topo = std::make_unique<CVisioTopo>();
        topo->LoadFromKey(key, name);
        collection.Add(std::move(topo));
    }
    return 1;
}
