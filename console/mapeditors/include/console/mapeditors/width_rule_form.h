// The width rule of a map as its editing dialog holds it: the thresholds as texts (as entered),
// the kind and the eight widths; read from and written to the map's keys below NNM
// "<map>.linewidth" ("kind", and the sub-keys ".input", ".output" and ".width" whose property
// names are the thresholds and values the widths, in stored order: threshold 1, threshold 2,
// "100"; threshold, "-1").
#pragma once

#include <array>
#include <string>

class CMapKeys;

struct WidthRuleForm {
    std::string input1 = "30";
    std::string input2 = "50";
    std::string output1 = "30";
    std::string output2 = "50";
    std::string bandwidth = "100";
    std::string kind = "input";  // "input", "output", "width"; empty: none chosen
    std::array<int, 3> inputWidths{1, 2, 3};
    std::array<int, 3> outputWidths{1, 2, 3};
    std::array<int, 2> bandwidthWidths{1, 3};

    // Reads the stored rule of map `mapId` into the form: a map without a kind keeps the
    // defaults; the kind "no" leaves the thresholds empty and no kind chosen; sub-keys whose
    // number of properties is not as written leave their fields as they are.
    void Load(CMapKeys& keys, const std::string& mapId);

    // Whether the values of the chosen kind may be stored: traffic thresholds whole numbers from 1
    // to 99, the first below the second; the bandwidth threshold a whole number of 0 or more;
    // widths 1 to 5. True without a kind.
    bool IsValid() const;
    bool InputValid() const;
    bool OutputValid() const;
    bool BandwidthValid() const;

    // Writes the rule into map `mapId` (a map marked "IsGroup" 1 is skipped and counts as
    // written). The chosen kind's sub-key is always rewritten; the other kinds' sub-keys are
    // rewritten only when their values pass the same checks, else left as stored. True when every
    // write succeeded.
    bool Write(CMapKeys& keys, const std::string& mapId) const;
};

// What the rule display shows of a map: the kind and, for the traffic kinds, the lowest and the
// middle threshold with their widths and the width above; for the width kind the threshold,
// the width up to it and the width above.
struct WidthRuleView {
    enum class Result { kGroup, kTraffic, kBandwidth, kNone };
    Result result = Result::kNone;
    std::string kind;
    bool complete = false;  // the kind's sub-key holds as many properties as written
    std::string low, lowWidth, middle, middleWidth, aboveWidth;

    static WidthRuleView Read(CMapKeys& keys, const std::string& mapId);
};
