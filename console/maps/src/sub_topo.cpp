/*
 * Keeps a sub map's label and topology id in one record, which Append creates in a container and
 * then fills through Save.
 */
#include "console/maps/sub_topo.h"

#include "console/maps/map_keys.h"

int CSubTopo::Load(CMapKeys& keys, const std::string& key) {
    m_strKey = key;
    MapPropertyList list;
    if (keys.ReopenSubKey(key, kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk) {
        // Marks the entry when its record can't be read; the label and topology id keep their
        // earlier values.
        m_bValid = 0;
        return 0;
    }
    m_strLabel = FindMapString(list, "zqlabel", "");
    m_strTopoId = FindMapString(list, "topoid", "");
    return 1;
}

int CSubTopo::Save(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    PutMapString(keys, "zqlabel", m_strLabel);
    PutMapString(keys, "topoid", m_strTopoId);
    return 1;
}

int CSubTopo::Append(CMapKeys& keys, const std::string& container) {
    std::string name;
    if (AppendNewMapEntry(keys, container, name) != kMapKeyOk) return 0;
    // Both the open below and Save go by this key.
    m_strKey = name;
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    return Save(keys);
}
