// CSubTreeMapKeys: the data server's map key access with one key's sub-tree read in memory. A
// load that reads many keys below one key (a logic map's lines, quotas, pictures and charts
// under "<map>.prop") asks the server for that key's sub-tree image once (CDefinitionTreeCopy)
// and then reads from the image: the same answers, key for key, in the server's order, at one
// request instead of several per key.
//
// Served from the image: re-opens by a dotted path (kMapModeDotted) at or below the copied key,
// re-opens by one name (kMapModeOneName) from a key of the image, and the reads (sub-key names,
// properties, one property) of a key of the image. Everything else goes to the server: first the
// server handle is moved to the key the access stands on, so calls never land on another key.
// A write or a Close drops the image (what is read after a write comes from the server). When
// the server gives no image every call goes to the server, as through CServerMapKeys.
//
// One thread uses an access; it holds the caller's server access by reference.
#pragma once

#include <string>

#include "console/common/definition_tree_copy.h"
#include "console/maps/server_map_keys.h"

class CSubTreeMapKeys : public CMapKeys {
public:
    // `mainKey`: the table the server handle is open on ("ZQSE").
    CSubTreeMapKeys(CServerMapKeys& server, std::string mainKey);

    // Re-opens the server handle at `key` (a dotted path from the table's root) and copies that
    // key with everything below it. False when the key does not open or no image comes; the
    // access then reads the server.
    bool Fetch(const std::string& key);
    bool HasImage() const { return m_bImage; }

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

private:
    // Index of the image key at `path` (backslash components below the table's root), or -1
    // when the path lies outside the copied key. `held` tells whether it lies inside.
    long FindInImage(const std::string& path, bool& held) const;
    // Puts the server handle where the access stands (after reads served by the image): 1 or
    // the server's answer.
    int SyncServer();
    int BeforeWrite();

    CServerMapKeys& m_server;
    std::string m_strMainKey;
    CDefinitionTreeCopy m_copy;
    bool m_bImage = false;
    long m_at = -1;           // the image key the access stands on; -1: the server handle's key
    std::string m_strAtPath;  // its backslash path below the table's root
};
