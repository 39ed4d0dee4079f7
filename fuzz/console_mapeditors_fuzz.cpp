// Feeds arbitrary bytes to the topology editor's readers of outside input: a map's width rule
// as stored below "<map>.linewidth" (its "kind" and the properties of its sub-keys, names and
// values of any bytes) read by the editor's rule, the editing dialog's form and the rule display;
// the line dialog's bandwidth text; an interface monitor's value texts taken into its traffic
// figures; and an IP line read from the properties of its key. The first byte picks the reader
// (modulo 8: 5 the traffic values, 6 the IP line, 7 the network-management service's port-state
// list, other even values the rule, other odd values the bandwidth; a first byte of 0xF0 or more
// instead the logic map editor's checked filling of text-table texts); the rest is its input.
#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <string>

#include "console/core/base_app_helpers.h"
#include "console/mapeditors/line_width_rule.h"
#include "console/mapeditors/logic_form_rules.h"
#include "console/mapeditors/panel_port_states.h"
#include "console/mapeditors/topo_lin_conf_dialog.h"
#include "console/mapeditors/width_rule_form.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/ip_line.h"
#include "console/maps/map_keys.h"
#include "foundation/values/variable_data.h"

namespace {

// Keys in memory: the rule's key and the sub-key of each kind, made from the input.
class RuleKeys : public CMapKeys {
public:
    std::map<std::string, MapPropertyList> keys;
    std::string at;
    int ReopenSubKey(const std::string& path, unsigned) override {
        if (keys.count(path) == 0) return kMapKeyMissing;
        at = path;
        return kMapKeyOk;
    }
    int SelectSubKeys(std::list<std::string>&) override { return kMapKeyOk; }
    int SelectKeyPropertys(MapPropertyList& out) override {
        out = keys[at];
        return kMapKeyOk;
    }
    int GetKeyProperty(const std::string& name, vorn::VariableData& value) override {
        for (const auto& [n, v] : keys[at])
            if (n == name) {
                value = v;
                return kMapKeyOk;
            }
        return 7;
    }
    int AppendSubKey(std::string&) override { return 51; }
    int DeleteKey() override { return 51; }
    int AppendProperty(const std::string&, vorn::VariableData&) override { return 51; }
    int EditProperty(const std::string&, vorn::VariableData&) override { return 51; }
    int DeleteProperty(const std::string&) override { return 51; }
    void Close() override {}
    bool IsCache() const override { return false; }
};

// Lines of the input: "kind" first, then "<sub-key> <name>=<value>" entries; a value of digits
// is stored as an integer, anything else as text.
void ReadRule(const std::string& text, RuleKeys& keys) {
    std::size_t start = 0;
    bool first = true;
    const std::string base = "Topo.1.linewidth";
    keys.keys[base];
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (first) {
            keys.keys[base].emplace_back("kind", vorn::VariableData(line.c_str()));
            first = false;
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::size_t equals = line.find('=', space == std::string::npos ? 0 : space);
        if (space == std::string::npos || equals == std::string::npos) continue;
        const std::string sub = base + "." + line.substr(0, space);
        const std::string name = line.substr(space + 1, equals - space - 1);
        const std::string value = line.substr(equals + 1);
        const bool digits = !value.empty() && value.size() < 10 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        keys.keys[sub].emplace_back(name, digits ? vorn::VariableData(std::atoi(value.c_str()))
                                                 : vorn::VariableData(value.c_str()));
    }
}

std::list<std::string> SplitLines(const std::string& text, char separator) {
    std::list<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The first line names the plug-in's outputs (comma-separated), every further line is one value
// text in output order.
void ReadTraffic(const std::string& input) {
    std::list<std::string> lines = SplitLines(input, '\n');
    const std::list<std::string> names = SplitLines(lines.front(), ',');
    lines.pop_front();
    const TrafficPositions positions = TrafficPositions::FromOutputNames(names);
    const std::vector<std::string> values(lines.begin(), lines.end());
    for (double bandwidth : {0.0, 1e9}) {
        BandwidthText record;
        TrafficInputs inputs;
        TakeTrafficValues(values, positions, record, inputs);
        FinishTraffic(record, inputs, bandwidth, 1024);
    }
}

// Lines "<name>=<value>" are the line key's properties (digits stored as an integer, else a
// text); "depends <id>" lines the names of its "Depends" sub-key's properties.
void ReadIpLine(const std::string& input) {
    RuleKeys keys;
    const std::string path = "line\\1";
    keys.keys[path];
    bool srcif = false, bandwidth = false;
    for (const std::string& line : SplitLines(input, '\n')) {
        if (line.rfind("depends ", 0) == 0) {
            keys.keys["Depends"].emplace_back(line.substr(8), vorn::VariableData(""));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        const bool digits = !value.empty() && value.size() < 10 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        srcif = srcif || name == "srcif";
        bandwidth = bandwidth || name == "bandwidth";
        keys.keys[path].emplace_back(name, digits ? vorn::VariableData(std::atoi(value.c_str()))
                                                  : vorn::VariableData(value.c_str()));
    }
    CIpLine read;
    if (LoadIpLine(path, keys, read) != 1) std::abort();
    // What is not stored keeps its default.
    if (!srcif && read.m_nSrcIf != -1) std::abort();
    if (!bandwidth && read.m_nBandwidth != 0) std::abort();
    CIpLine same = read;
    if (!read.IsSameLink(same)) std::abort();
}

// The answer block as it came, and once more under a limit just below its size: every state
// read is a "name=value" text of the block, and the limit drops the block whole.
void ReadPortStates(const std::string& input) {
    vorn::VariableData answer;
    answer.SetBinary(input.data(), static_cast<int>(input.size()), true);
    const std::map<std::string, std::string> states = ReadPortStateList(answer);
    for (const auto& [name, value] : states)
        if (name.empty() || input.find(name + "=" + value) == std::string::npos) std::abort();
    if (!input.empty() && !ReadPortStateList(answer, input.size() - 1).empty()) std::abort();
}

// The first line is a text of the text table, the rest a value: filled with one text, with a
// text and a number, and as a card with each. A text without "%" is shown as it stands with the
// value after it; a fill never loses the value's text when no conversion took it.
void FillTexts(const std::string& input) {
    const std::size_t newline = input.find('\n');
    const std::string pattern = input.substr(0, newline);
    const std::string value =
        newline == std::string::npos ? std::string() : input.substr(newline + 1);
    const std::string one = FillLogicText(pattern, {std::string_view(value)});
    (void)FillLogicText(pattern, {std::string_view(value), std::int64_t{42}});
    (void)FillLogicCardText(pattern, CardValue::Number(static_cast<double>(value.size())));
    const std::string card = FillLogicCardText(pattern, CardValue::Text(value));
    if (pattern.find('%') == std::string::npos &&
        (one != pattern + " " + value || card != pattern + " " + value))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] >= 0xF0) {
        FillTexts(input);
        return 0;
    }
    const unsigned pick = data[0] % 8u;
    if (pick == 5) {
        ReadTraffic(input);
        return 0;
    }
    if (pick == 6) {
        ReadIpLine(input);
        return 0;
    }
    if (pick == 7) {
        ReadPortStates(input);
        return 0;
    }
    switch (pick % 2) {
        case 0: {
            RuleKeys keys;
            ReadRule(input, keys);
            LineWidthRule rule;
            rule.Load(keys, "Topo.1");
            for (double v : {-1.0, 0.0, 30.0, 50.5, 100.0, 1e12}) (void)rule.WidthFor(v, v, v);
            WidthRuleForm form;
            form.Load(keys, "Topo.1");
            (void)form.IsValid();
            (void)WidthRuleView::Read(keys, "Topo.1");
            break;
        }
        default: {
            const std::int64_t bits = CTopoLinConfDialog::BandwidthBits(input);
            if (bits < 0) std::abort();
            (void)CTopoLinConfDialog::BandwidthText(bits);
            break;
        }
    }
    return 0;
}
