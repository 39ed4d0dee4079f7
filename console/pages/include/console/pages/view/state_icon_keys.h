// StateIconKeys: the icon keys of the nodes one fill of a page shows, as GetEntityIconKey gives
// them (console/core/entity_icon_key.h: not expanded, alerts on), with the icon each template
// names looked up once for the whole fill instead of once per node: a fill of 100k devices of a
// few types reads the document's template cache (or, for a type it does not know, the server) a
// few times. Make one for a fill and drop it after, so a template changed later is read again.
//
// User-interface thread only, like the pages that fill with it.
#pragma once

#include <string>
#include <unordered_map>

class CCommObj;
class CHqDataDocoment;
struct TreeData;

class StateIconKeys {
public:
    // For the application's document and server (no application: every key "COMMON_S_WHITE").
    explicit StateIconKeys(bool large);
    StateIconKeys(CHqDataDocoment* document, std::string server, bool large);

    // The key of `node`; a null node or one without an object in the document gives
    // "COMMON_S_WHITE".
    std::string KeyOf(TreeData* node);
    // The same for a node whose object the caller found already (null: none).
    std::string KeyOf(TreeData* node, CCommObj* object);

private:
    CHqDataDocoment* m_pDocument = nullptr;
    std::string m_strServer;
    bool m_bLarge = false;
    std::unordered_map<std::string, std::string> m_icons;  // template name -> its icon
};
