#include "console/mapeditors/line_width_rule.h"

#include <cstdlib>

#include "console/maps/map_keys.h"

const char* LineWidthRule::KindWord(int kind) {
    switch (kind) {
        case kInput:
            return "input";
        case kOutput:
            return "output";
        case kWidth:
            return "width";
        default:
            return "";
    }
}

int LineWidthRule::KindOfWord(const std::string& word) {
    for (int kind : {kInput, kOutput, kWidth})
        if (word == KindWord(kind)) return kind;
    return kNone;
}

void LineWidthRule::Load(CMapKeys& keys, const std::string& mapId) {
    m_nKind = kNone;
    const std::string path = mapId + ".linewidth";
    if (keys.ReopenSubKey(path, kMapModeDotted) != kMapKeyOk) return;
    const std::string word = GetMapString(keys, "kind", "");
    if (word.empty()) return;
    m_nKind = KindOfWord(word);
    m_nWidth1 = m_nWidth2 = m_nWidth3 = kDefaultWidth;
    if (m_nKind == kNone) return;
    if (keys.ReopenSubKey(path + "." + word, kMapModeDotted) != kMapKeyOk) return;
    MapPropertyList properties;
    if (keys.SelectKeyPropertys(properties) != kMapKeyOk) return;
    int index = 0;
    for (const auto& [name, value] : properties) {
        const int width = MapValueToInt(value);
        if (index == 0) {
            m_fThreshold1 = std::atoi(name.c_str());
            m_nWidth1 = width;
        } else if (index == 1) {
            m_fThreshold2 = std::atoi(name.c_str());
            m_nWidth2 = width;
        } else {
            m_nWidth3 = width;
        }
        ++index;
    }
}

int LineWidthRule::WidthFor(double in, double out, double bandwidth) const {
    switch (m_nKind) {
        case kInput:
            return WidthForValue(in);
        case kOutput:
            return WidthForValue(out);
        case kWidth:
            return m_fThreshold1 >= bandwidth ? m_nWidth1 : m_nWidth2;
        default:
            return kDefaultWidth;
    }
}

int LineWidthRule::WidthForValue(double value) const {
    if (value <= m_fThreshold1) return m_nWidth1;
    if (value > m_fThreshold1 && value <= m_fThreshold2) return m_nWidth2;
    if (value > m_fThreshold2) return m_nWidth3;
    return 1;
}
