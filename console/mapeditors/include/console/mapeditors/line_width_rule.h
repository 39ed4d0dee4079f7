// LineWidthRule: how the traffic of a link turns into its pen width on the topology chart. One
// rule per map, stored in NNM below "<map>.linewidth": its "kind" ("input", "output" or
// "width") names the sub-key "<map>.linewidth.<kind>" whose properties, in stored order, are
// the thresholds (their names, decimal) and the widths (their integer values).
#pragma once

#include <string>

class CMapKeys;

class LineWidthRule {
public:
    static constexpr int kNone = 0;
    static constexpr int kInput = 1;
    static constexpr int kOutput = 2;
    static constexpr int kWidth = 3;
    static constexpr int kDefaultWidth = 2;

    int m_nKind = kNone;
    double m_fThreshold1 = 0;
    double m_fThreshold2 = 0;
    int m_nWidth1 = kDefaultWidth;
    int m_nWidth2 = kDefaultWidth;
    int m_nWidth3 = kDefaultWidth;

    // The kind's word ("input", "output", "width") and back (kNone for any other word).
    static const char* KindWord(int kind);
    static int KindOfWord(const std::string& word);

    // Reads the rule of map `mapId` through `keys`; kind none (every width 2) when the key, its
    // "kind" or the kind's sub-key is missing.
    void Load(CMapKeys& keys, const std::string& mapId);
    // Pen width for in and out (percent of the bandwidth) and the bandwidth (bits per second):
    // by in, by out, or by the bandwidth against threshold1 (no conversion), else 2.
    int WidthFor(double in, double out, double bandwidth) const;
    // Width1 up to threshold1, width2 up to threshold2, width3 above; 1 for a value that
    // compares with neither (not a number).
    int WidthForValue(double value) const;
};
