// Feeds arbitrary bytes to the topology editor's readers of outside input: a map's width rule
// as stored below "<map>.linewidth" (its "kind" and the properties of its sub-keys, names and
// values of any bytes) read by the editor's rule, the editing dialog's form and the rule display;
// the line dialog's bandwidth text; an interface monitor's value texts taken into its traffic
// figures; and an IP line read from the properties of its key. The first byte picks the reader
// (modulo 8: 5 the traffic values, 6 the IP line, 7 the network-management service's port-state
// list, other even values the rule, other odd values the bandwidth; a first byte of 0xF0 or more
// instead the logic map editor's checked filling of text-table texts, 0xE0-0xE7 the reader of a
// chart record's "fcs" member, 0xE8-0xEF the file-name cleaners of picture-set, chart and
// save-as names); the rest is its input.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <map>
#include <string>

#include "console/core/base_app_helpers.h"
#include "console/mapeditors/chart_archive_member.h"
#include "console/mapeditors/line_width_rule.h"
#include "console/mapeditors/logic_form_rules.h"
#include "console/mapeditors/panel_port_states.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/mapeditors/topo_lin_conf_dialog.h"
#include "console/mapeditors/width_rule_form.h"
#include "console/maps/interface_traffic.h"
#include "console/maps/ip_line.h"
#include "console/maps/map_files.h"
#include "console/maps/map_keys.h"
#include "foundation/values/variable_data.h"
#include "outside_zip/zip_archive.h"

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

// The input as a chart record's "fcs": whatever it holds, a member taken is at most the limit.
// Then the input as the chart member of an archive beside entries named to climb out of the
// folder or into another: exactly the input comes back, or, above the limit, nothing.
void ReadChartMember(const std::string& input) {
    const std::string name = ChartMemberName("Logic.SD.1.prop.TopoFile.1");
    constexpr std::uint64_t kLimit = 4096;
    std::string member;
    if (ReadChartArchiveMember(input, name, kLimit, member) == ChartMemberResult::kTaken &&
        member.size() > kLimit)
        std::abort();
    CZipMemFile file;
    {
        CZipArchive zip;
        zip.Open(file, CZipArchive::zipCreate);
        const std::string other = "x";
        for (const std::string& entry : {"../" + name, "topo/" + name, std::string("a.fcs")}) {
            CZipMemFile bytes(other.data(), other.size());
            if (!zip.AddNewFile(bytes, entry.c_str())) std::abort();
        }
        CZipMemFile bytes(input.data(), input.size());
        if (!zip.AddNewFile(bytes, name.c_str())) std::abort();
        if (!zip.Close()) std::abort();
    }
    const std::string archive(reinterpret_cast<const char*>(file.GetData()), file.GetLength());
    member.clear();
    const ChartMemberResult result = ReadChartArchiveMember(archive, name, kLimit, member);
    if (input.size() <= kLimit && (result != ChartMemberResult::kTaken || member != input))
        std::abort();
    if (input.size() > kLimit && result != ChartMemberResult::kTooLarge) std::abort();
}

// One name component: not empty, not "." or "..", no separator and no NUL.
bool IsOneComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// A name from outside (a picture set's or a map's id, a map's label) made a file name: a server
// name becomes one component of letters, digits, ".", "-", "_" and %XX that decodes back to the
// name (so two names never share a file; a folder's "%" alone for the empty name), the chart
// member's name is that component with the chart extension, and the proposed save-as name keeps its
// length, holds no separator, and as the C string a file dialog takes is empty or one component.
void CleanFileNames(const std::string& input) {
    const std::string component = MapFolderComponent(input);
    if (!IsOneComponent(component)) std::abort();
    if (!input.empty() && MapFileComponent(input) != component) std::abort();
    std::string decoded;
    if (component != "%") {
        for (std::size_t i = 0; i < component.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(component[i]);
            if (c == '%') {
                if (i + 2 >= component.size()) std::abort();
                const std::string hex = component.substr(i + 1, 2);
                if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) std::abort();
                decoded += static_cast<char>(std::stoi(hex, nullptr, 16));
                i += 2;
            } else if (std::isalnum(c) != 0 || c == '.' || c == '-' || c == '_') {
                decoded += static_cast<char>(c);
            } else {
                std::abort();
            }
        }
    }
    if (decoded != input) std::abort();
    if (ChartMemberName(input) != MapFileComponent(input) + ".fcs") std::abort();
    const std::string proposed = CTopoFormView::CleanPictureName(input);
    if (proposed.size() != input.size()) std::abort();
    if (proposed.find_first_of("/\\") != std::string::npos) std::abort();
    const std::string shown(proposed.c_str());
    if (!shown.empty() && !IsOneComponent(shown)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] >= 0xF0) {
        FillTexts(input);
        return 0;
    }
    if (data[0] >= 0xE0) {
        if (data[0] < 0xE8)
            ReadChartMember(input);
        else
            CleanFileNames(input);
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
