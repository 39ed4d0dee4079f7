// A line between two chart objects of a map (a logic map's or a topology map's), stored as one
// server-named sub-key of the map's "<map>.prop.line" with its dependencies as the property
// names of "<line key>.Depends".
#pragma once

#include <list>
#include <memory>
#include <string>

class CMapKeys;

// Edit marks of map records: deleted at the next save, changed (rewritten), unchanged.
constexpr int kMapItemDeleted = 1;
constexpr int kMapItemChanged = 2;
constexpr int kMapItemUnchanged = 3;

class CLogicLine {
public:
    std::string m_strSrcId;   // "_srcid"
    std::string m_strDesId;   // "_desid"
    std::string m_strTopoId;  // "_topoid": the chart link drawing the line, as text
    int m_nLineStyle = 0;     // "_lineStyle" (0 when missing on load)
    int m_nLineWidth = 2;     // "_lineWidth" (1 when missing on load)
    int m_nEditState = kMapItemUnchanged;
    int m_nEditorValue = 0;  // the editor's, not stored
    std::string m_strKey;    // full key name; empty until first saved
    std::list<std::string> m_dependencies;

    // Copies every field and appends the other's dependencies to this line's.
    void CopyFrom(const CLogicLine& other);

    // Reads the line at its key (set before); 0 when the key cannot be reached. Either side of
    // the tree (the cache name is the same operation).
    int Load(CMapKeys& keys);
    int LoadFromCache(CMapKeys& keys) { return Load(keys); }
    // Makes the line's key below "<map>.prop.line" and writes it.
    int Create(CMapKeys& keys, const std::string& mapId);
    // Writes the five properties (stopping at the first failure) and then the dependencies;
    // 1 when the five were written. A dependency container that cannot be reached shows the
    // message "%s %d" (container, answer).
    int Save(CMapKeys& keys);
};

using LogicLineList = std::list<std::unique_ptr<CLogicLine>>;

// The first line not marked deleted whose key, or else whose topology id, equals the text.
CLogicLine* FindLogicLine(const std::string& text, const LogicLineList& lines);
