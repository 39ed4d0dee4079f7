// CServerMenuKeyTree: the main key ZQ_INI of a server as a CMenuKeyTree, through a handle leased
// from the shared pool for the object's lifetime (given back by its end on every path).
#pragma once

#include <string>

#include "console/data/key_handle_pool.h"
#include "console/frame/menu_key_tree.h"

class CServerMenuKeyTree : public CMenuKeyTree {
public:
    // Leases a ZQ_INI handle on `server`; Leased() tells whether that worked.
    explicit CServerMenuKeyTree(const std::string& server);
    // The current server of the application state (empty without one: nothing is leased).
    CServerMenuKeyTree();

    bool Leased() const { return m_bLeased; }

    bool Open(const std::string& path) override;
    bool SubKeys(std::list<std::string>& names) override;
    bool Property(const std::string& name, vorn::VariableData& value) override;

private:
    CKeyHandleLease m_lease;
    bool m_bLeased = false;
};
