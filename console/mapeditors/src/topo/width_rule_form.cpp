/*
 * Loads, checks and stores a map's line width rule, kept in the keys below "<map id>.linewidth".
 * The form edits the rule, while WidthRuleView reads the same keys into display strings. The
 * functions share one CMapKeys object whose current key moves with each reopen, so a path is
 * opened directly before its properties are read or written.
 */
#include "console/mapeditors/width_rule_form.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "console/maps/map_keys.h"

namespace {

// A whole decimal number (optional sign, digits only, within 32 bits).
bool WholeNumber(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0' && value >= -2147483647L &&
           value <= 2147483647L;
}

bool WidthValid(int width) { return width >= 1 && width <= 5; }

bool TrafficValid(const std::string& first, const std::string& second,
                  const std::array<int, 3>& widths) {
    long a = 0, b = 0;
    if (!WholeNumber(first, a) || !WholeNumber(second, b)) return false;
    // The thresholds must rise strictly: 30 and 70 pass, 70 and 70 do not. The limit of 99 keeps
    // both below the fixed "100" entry that Write adds.
    if (a < 1 || a > 99 || b < 1 || b > 99 || a >= b) return false;
    return std::all_of(widths.begin(), widths.end(), WidthValid);
}

// The properties of a sub-key sorted by the integer of their names.
std::vector<std::pair<std::string, int>> SortedWidths(CMapKeys& keys, const std::string& path) {
    std::vector<std::pair<std::string, int>> sorted;
    MapPropertyList properties;
    // A key that cannot be read gives an empty list, which callers notice by its size.
    if (keys.ReopenSubKey(path, kMapModeDotted) != kMapKeyOk ||
        keys.SelectKeyPropertys(properties) != kMapKeyOk)
        return sorted;
    for (const auto& [name, value] : properties) sorted.emplace_back(name, MapValueToInt(value));
    // Sorted as numbers, because as text "100" would come before "30" and the widths would land in
    // the wrong slots.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::atoi(a.first.c_str()) < std::atoi(b.first.c_str());
    });
    return sorted;
}

// Re-opens at `path`, making it below its parent when missing.
bool OpenOrMake(CMapKeys& keys, const std::string& path) {
    return ReopenOrCreateMapKey(keys, path, kMapModeDotted) == kMapKeyOk;
}

bool WriteWidths(CMapKeys& keys, const std::string& path,
                 const std::vector<std::pair<std::string, int>>& widths) {
    if (!OpenOrMake(keys, path)) return false;
    // Thresholds are property names, so changing 30 to 40 would leave the old 30 behind. Load
    // would then find four entries instead of three and ignore them all.
    DeleteAllMapProperties(keys);
    for (const auto& [name, width] : widths) {
        vorn::VariableData value(width);
        if (keys.AppendProperty(name, value) != kMapKeyOk) return false;
    }
    return true;
}

}  // namespace

// Reads the values of all three kinds, not just the stored one, so switching the kind in the form
// brings up what was saved for it.
void WidthRuleForm::Load(CMapKeys& keys, const std::string& mapId) {
    const std::string path = mapId + ".linewidth";
    std::string stored;
    if (keys.ReopenSubKey(path, kMapModeDotted) == kMapKeyOk)
        stored = GetMapString(keys, "kind", "");
    if (stored.empty()) {
        *this = WidthRuleForm();
        return;
    }
    if (stored == "no") {
        input1 = input2 = output1 = output2 = bandwidth = "";
        kind.clear();
        return;
    }
    // Any other stored word is treated as "input".
    kind = stored == "output" || stored == "width" ? stored : "input";
    const auto traffic = [&](const char* name, std::string& first, std::string& second,
                             std::array<int, 3>& widths) {
        const auto sorted = SortedWidths(keys, path + "." + name);
        // An incomplete set leaves the form's present values alone.
        if (sorted.size() != 3) return;
        first = std::to_string(std::atoi(sorted[0].first.c_str()));
        second = std::to_string(std::atoi(sorted[1].first.c_str()));
        widths = {sorted[0].second, sorted[1].second, sorted[2].second};
    };
    traffic("input", input1, input2, inputWidths);
    traffic("output", output1, output2, outputWidths);
    const auto sorted = SortedWidths(keys, path + ".width");
    if (sorted.size() == 2) {
        for (const auto& [name, width] : sorted) {
            // The name "-1" marks the width for the other side of the threshold; the remaining
            // name is the threshold itself.
            if (name == "-1") {
                bandwidthWidths[1] = width;
            } else {
                bandwidth = name;
                bandwidthWidths[0] = width;
            }
        }
    }
}

bool WidthRuleForm::InputValid() const { return TrafficValid(input1, input2, inputWidths); }
bool WidthRuleForm::OutputValid() const { return TrafficValid(output1, output2, outputWidths); }

bool WidthRuleForm::BandwidthValid() const {
    long threshold = 0;
    return WholeNumber(bandwidth, threshold) && threshold >= 0 &&
           std::all_of(bandwidthWidths.begin(), bandwidthWidths.end(), WidthValid);
}

// Checks the chosen kind alone; a kind outside these three has nothing to check and passes.
bool WidthRuleForm::IsValid() const {
    if (kind == "input") return InputValid();
    if (kind == "output") return OutputValid();
    if (kind == "width") return BandwidthValid();
    return true;
}

// A group map stores no rule of its own, so this reports success without writing. The chosen kind
// is written without a check here, so call IsValid first.
bool WidthRuleForm::Write(CMapKeys& keys, const std::string& mapId) const {
    if (keys.ReopenSubKey(mapId, kMapModeDotted) == kMapKeyOk && GetMapInt(keys, "IsGroup", 0) == 1)
        return true;
    const std::string path = mapId + ".linewidth";
    if (!OpenOrMake(keys, path)) return false;
    if (PutMapString(keys, "kind", kind) != kMapKeyOk) return false;
    bool ok = true;
    // The kinds not chosen are saved too when their values are valid. The old result stands last
    // in each && so that a failed section does not stop the next from being written.
    if (kind == "input" || InputValid())
        ok = WriteWidths(
                 keys, path + ".input",
                 {{input1, inputWidths[0]}, {input2, inputWidths[1]}, {"100", inputWidths[2]}}) &&
             ok;
    if (kind == "output" || OutputValid())
        ok = WriteWidths(keys, path + ".output",
                         {{output1, outputWidths[0]},
                          {output2, outputWidths[1]},
                          {"100", outputWidths[2]}}) &&
             ok;
    if (kind == "width" || BandwidthValid())
        ok = WriteWidths(keys, path + ".width",
                         {{bandwidth, bandwidthWidths[0]}, {"-1", bandwidthWidths[1]}}) &&
             ok;
    return ok;
}

WidthRuleView WidthRuleView::Read(CMapKeys& keys, const std::string& mapId) {
    WidthRuleView view;
    if (keys.ReopenSubKey(mapId, kMapModeDotted) == kMapKeyOk &&
        GetMapInt(keys, "IsGroup", 0) == 1) {
        view.result = Result::kGroup;
        return view;
    }
    const std::string path = mapId + ".linewidth";
    if (keys.ReopenSubKey(path, kMapModeDotted) == kMapKeyOk)
        view.kind = GetMapString(keys, "kind", "");
    if (view.kind == "input" || view.kind == "output") {
        view.result = Result::kTraffic;
        // The kind doubles as the name of the sub-key.
        const auto sorted = SortedWidths(keys, path + "." + view.kind);
        // Without exactly three entries the view keeps its kind, but complete stays unset and the
        // value strings are not filled.
        if (sorted.size() == 3) {
            view.complete = true;
            view.low = sorted[0].first;
            view.lowWidth = std::to_string(sorted[0].second);
            view.middle = sorted[1].first;
            view.middleWidth = std::to_string(sorted[1].second);
            view.aboveWidth = std::to_string(sorted[2].second);
        }
        return view;
    }
    if (view.kind == "width") {
        view.result = Result::kBandwidth;
        const auto sorted = SortedWidths(keys, path + ".width");
        if (sorted.size() != 2) return view;
        view.complete = true;
        // With entries "-1" and "1000", the first gives aboveWidth and the second gives low and
        // lowWidth.
        for (const auto& [name, width] : sorted) {
            if (name == "-1") {
                view.aboveWidth = std::to_string(width);
            } else {
                view.low = name;
                view.lowWidth = std::to_string(width);
            }
        }
        return view;
    }
    return view;
}
