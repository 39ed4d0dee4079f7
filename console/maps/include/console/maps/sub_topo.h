// A sub-topology entry of a topology map (a box that opens another map): one server-named
// sub-key of "<map>.subtopo" with "zqlabel" and "topoid".
#pragma once

#include <string>

class CMapKeys;

class CSubTopo {
public:
    std::string m_strLabel;   // "zqlabel"
    std::string m_strKey;     // the entry's key (empty until stored)
    std::string m_strTopoId;  // "topoid": the map the entry opens
    int m_bDeleted = 0;       // set by the editor
    int m_bValid = 1;         // 0 when the entry's key cannot be read

    int Load(CMapKeys& keys, const std::string& key);
    int Save(CMapKeys& keys);
    int Append(CMapKeys& keys, const std::string& container);
};
