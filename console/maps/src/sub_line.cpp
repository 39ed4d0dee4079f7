/*
 * Keeps a line's two end ids, two interface numbers and line id in one record: Load reads them,
 * Save writes them back, and Append creates the record first.
 */
#include "console/maps/sub_line.h"

#include "console/maps/map_keys.h"

int CSubLine::Load(CMapKeys& keys, const std::string& key) {
    m_strKey = key;
    MapPropertyList list;
    if (keys.ReopenSubKey(key, kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(list) != kMapKeyOk)
        return 0;
    m_strSrcId = FindMapString(list, "srcid", "");
    m_strDestId = FindMapString(list, "destid", "");
    // A missing number reads as -1, which keeps it apart from a stored 0.
    m_nSrcIf = FindMapInt(list, "srcif", -1);
    m_nDestIf = FindMapInt(list, "destif", -1);
    m_nLineId = FindMapInt(list, "id", -1);
    return 1;
}

int CSubLine::Save(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    PutMapString(keys, "srcid", m_strSrcId);
    PutMapString(keys, "destid", m_strDestId);
    PutMapInt(keys, "srcif", m_nSrcIf);
    PutMapInt(keys, "destif", m_nDestIf);
    PutMapInt(keys, "id", m_nLineId);
    return 1;
}

int CSubLine::Append(CMapKeys& keys, const std::string& container) {
    std::string name;
    if (AppendNewMapEntry(keys, container, name) != kMapKeyOk) return 0;
    // Save opens the record by m_strKey, so the new name must be in place before it runs.
    m_strKey = name;
    return Save(keys);
}
