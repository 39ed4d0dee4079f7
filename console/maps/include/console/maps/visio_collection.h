// CVisioCollection: the Visio drawings of the console's server by name, owned by the data
// document as a slot (document_slots.h; RegisterMaps registers it, reloaded by replacing it).
// Lists built from it (the views tree, the Visio list page) follow its order, the names'
// byte order. The collection owns its entries; a page that deletes a drawing removes its entry
// with Remove. User-interface thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "console/maps/visio_topo.h"

class CVisioCollection {
public:
    CVisioCollection() = default;
    CVisioCollection(const CVisioCollection&) = delete;
    CVisioCollection& operator=(const CVisioCollection&) = delete;

    // The entry of that name, or null.
    CVisioTopo* Find(const std::string& name) const;
    // Stores `topo` under its name; an entry of that name is replaced (and freed). The stored
    // entry.
    CVisioTopo* Add(std::unique_ptr<CVisioTopo> topo);
    // Frees the entry and forgets it; false when the collection does not hold it.
    bool Remove(const CVisioTopo* topo);
    void RemoveAll() { m_topos.clear(); }

    std::map<std::string, std::unique_ptr<CVisioTopo>> m_topos;
};

// Adds one entry per sub-key of ZQ_INI "Visio" on `server` through the caller's handle `key`
// (moved there; reopened once on `server` when the connection was lost). A missing "Visio", a
// failed listing or a sub-key that cannot be reached leaves what was read so far. Always 1.
int LoadVisioTopoList(CVisioCollection& collection, const std::string& server, void*& key);
