// A sub-line entry of a topology map (a link between two devices through their interfaces): one
// server-named sub-key of "<map>.subline" with "srcid", "destid", "srcif", "destif" and "id".
#pragma once

#include <string>

class CMapKeys;

class CSubLine {
public:
    std::string m_strKey;
    std::string m_strSrcId;   // "srcid"
    int m_nSrcIf = -1;        // "srcif"
    int m_nDestIf = -1;       // "destif"
    std::string m_strDestId;  // "destid"
    int m_nLineId = -1;       // "id"
    int m_bDeleted = 0;

    int Load(CMapKeys& keys, const std::string& key);
    int LoadFromCache(CMapKeys& keys, const std::string& key) { return Load(keys, key); }
    int Save(CMapKeys& keys);
    int Append(CMapKeys& keys, const std::string& container);
};
