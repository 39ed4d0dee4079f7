#include "console/maps/logic_line.h"

#include <cstdio>

#include "console/data/data_host.h"
#include "console/maps/map_keys.h"

void CLogicLine::CopyFrom(const CLogicLine& other) {
    if (this == &other) return;
    m_strSrcId = other.m_strSrcId;
    m_strDesId = other.m_strDesId;
    m_strTopoId = other.m_strTopoId;
    m_nLineStyle = other.m_nLineStyle;
    m_nLineWidth = other.m_nLineWidth;
    m_nEditState = other.m_nEditState;
    m_nEditorValue = other.m_nEditorValue;
    m_strKey = other.m_strKey;
    m_dependencies.insert(m_dependencies.end(), other.m_dependencies.begin(),
                          other.m_dependencies.end());
}

int CLogicLine::Load(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    // One listing of the key serves every property (missing ones take their defaults).
    MapPropertyList properties;
    keys.SelectKeyPropertys(properties);
    m_strSrcId = FindMapString(properties, "_srcid", "");
    m_strDesId = FindMapString(properties, "_desid", "");
    m_strTopoId = FindMapString(properties, "_topoid", "");
    m_nLineStyle = FindMapInt(properties, "_lineStyle", 0);
    m_nLineWidth = FindMapInt(properties, "_lineWidth", 1);
    MapPropertyList list;
    if (keys.ReopenSubKey(m_strKey + ".Depends", kMapModeDotted) == kMapKeyOk &&
        keys.SelectKeyPropertys(list) == kMapKeyOk) {
        for (const auto& entry : list) m_dependencies.push_back(entry.first);
    }
    return 1;
}

int CLogicLine::Create(CMapKeys& keys, const std::string& mapId) {
    std::string name;
    if (AppendNewMapEntry(keys, mapId + ".prop.line", name) != kMapKeyOk) return 0;
    m_strKey = name;
    return Save(keys);
}

int CLogicLine::Save(CMapKeys& keys) {
    if (keys.ReopenSubKey(m_strKey, kMapModeDotted) != kMapKeyOk) return 0;
    const bool written = PutMapString(keys, "_srcid", m_strSrcId) == kMapKeyOk &&
                         PutMapString(keys, "_desid", m_strDesId) == kMapKeyOk &&
                         PutMapString(keys, "_topoid", m_strTopoId) == kMapKeyOk &&
                         PutMapInt(keys, "_lineStyle", m_nLineStyle) == kMapKeyOk &&
                         PutMapInt(keys, "_lineWidth", m_nLineWidth) == kMapKeyOk;
    const std::string container = m_strKey + ".Depends";
    const int reached = ReopenOrCreateMapKey(keys, container, kMapModeDotted);
    if (reached == kMapKeyOk) {
        DeleteAllMapProperties(keys);
        for (const std::string& dependency : m_dependencies) {
            vorn::VariableData empty("");
            keys.AppendProperty(dependency, empty);
        }
    } else {
        char text[600];
        std::snprintf(text, sizeof text, "%s %d", container.c_str(), reached);
        GetDataHost().MessageBox(text, 0);
    }
    return written ? 1 : 0;
}

CLogicLine* FindLogicLine(const std::string& text, const LogicLineList& lines) {
    for (const auto& line : lines) {
        if (line->m_nEditState == kMapItemDeleted) continue;
        if (line->m_strKey == text || line->m_strTopoId == text) return line.get();
    }
    return nullptr;
}
