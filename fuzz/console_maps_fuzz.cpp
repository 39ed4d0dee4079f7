// Feeds arbitrary bytes to the map models' readers of stored forms: "KeyObj", the font record,
// a quota's data line, an update.ini stamp, an IP line's property list, a chart archive
// loaded as a map's "fcs", and a map's chart copied to a new map (two map ids of any bytes and
// the source's "fcs" archive: only the new map's own chart may appear, nothing else); from
// first byte 0xE0 to 0xEF the Visio pages' readers: the shape data file, the fill markers,
// quoted navigation values, the conversion of exported pages and its sub-path split; from
// 0xD0 to 0xDF a GIS item read from a typed property list.
// The first byte picks the reader; the rest is its input.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <set>
#include <string>

#include "console/data/key_properties.h"
#include "console/maps/connected_hosts.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/dev_img.h"
#include "console/maps/ip_line.h"
#include "console/maps/map_files.h"
#include "console/maps/map_font.h"
#include "console/maps/map_keys.h"
#include "console/maps/quota_value_text.h"
#include "console/maps/topo_map_copy.h"
#include "console/maps/topoly.h"
#include "console/maps/visio_data_xml.h"
#include "console/maps/visio_markers.h"
#include "platform/paths.h"

namespace {

// A key access over one key held in memory: the input's properties, no sub-keys.
class MemoryKeys : public CMapKeys {
public:
    MapPropertyList properties;
    int ReopenSubKey(const std::string& path, unsigned) override {
        return path.empty() || path == "Depends" ? 14 : 1;
    }
    int SelectSubKeys(std::list<std::string>&) override { return 1; }
    int SelectKeyPropertys(MapPropertyList& out) override {
        out = properties;
        return 1;
    }
    int GetKeyProperty(const std::string& name, vorn::VariableData& value) override {
        for (const auto& [n, v] : properties)
            if (n == name) {
                value = v;
                return 1;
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

std::filesystem::path ScratchPath() {
    return std::filesystem::temp_directory_path() /
           ("tarvex-maps-fuzz-" + std::to_string(::getpid()));
}

void RemoveScratch() {
    std::error_code ec;
    std::filesystem::remove_all(ScratchPath(), ec);
}

// The program's scratch folder, removed at exit; it is the program folder of the chart loads.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = ScratchPath();
        std::filesystem::create_directories(path / "program" / "topo");
        tarvex::set_program_folder((path / "program").string());
        std::atexit(RemoveScratch);
        return path;
    }();
    return folder;
}

// The Visio pages' readers over one input; what each gives stays inside what it read.
void FuzzVisioReaders(int which, const std::string& input) {
    switch (which) {
        case 0: {
            ShapeNodeList shapes;
            const int count = ParseVisioDataXmlText(input, shapes);
            if (count != static_cast<int>(shapes.size())) __builtin_trap();
            for (const auto& shape : shapes)
                if (shape == nullptr || shape->m_props.empty()) __builtin_trap();
            break;
        }
        case 1: {
            // Every "fillcolor" as the page colouring meets it.
            VisioMarker marker;
            for (std::size_t o = input.find("fillcolor"); o != std::string::npos;
                 o = input.find("fillcolor", o + 3)) {
                if (!ReadVisioMarker(input, o, marker)) {
                    if (!VisioAttributeAt(input, o).empty()) __builtin_trap();
                    continue;
                }
                if (VisioAttributeAt(input, o) != marker.attribute) __builtin_trap();
                if (input.compare(o, marker.attribute.size(), marker.attribute) != 0)
                    __builtin_trap();
                if (marker.value.size() + 3 > marker.rawValue.size() && !marker.value.empty())
                    __builtin_trap();
                std::string page = input;
                ReplaceAllText(page, marker.attribute,
                               VisioColourAttributes(VisioColour::kWarning));
                if (page.find(marker.attribute) != std::string::npos &&
                    VisioColourAttributes(VisioColour::kWarning).find(marker.attribute) ==
                        std::string::npos)
                    __builtin_trap();
            }
            break;
        }
        case 2: {
            // The name is the input's first line.
            const std::size_t line = input.find('\n');
            const std::string name = input.substr(0, line);
            const std::string text = line == std::string::npos ? "" : input.substr(line + 1);
            const std::string value = ExtractQuotedValue(text, name);
            if (!value.empty() && text.find(value) == std::string::npos) __builtin_trap();
            if (value.find('"') != std::string::npos) __builtin_trap();
            break;
        }
        case 3: {
            const std::string shown = ConvertVmlPageText(input);
            if (shown.size() > input.size()) __builtin_trap();
            break;
        }
        default: {
            const std::string longest = LongestSubpath(input);
            if (!longest.empty() && (longest.front() != 'm' || longest.back() != 'x' ||
                                     input.find(longest) == std::string::npos))
                __builtin_trap();
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] >= 0xF0) {
        // The network-management service's replies: the traffic stream, the port states.
        if ((data[0] & 1) == 0) {
            const auto traffic = ParseTrafficReply(input, 4096);
            if (input.size() > 4096 && !traffic.empty()) __builtin_trap();
            for (const auto& [interface, rates] : traffic)
                if (TrafficLabel(traffic, interface).rfind("in:", 0) != 0) __builtin_trap();
        } else {
            std::map<std::string, std::string> states;
            ParseNameValueList(input.data(), input.size(), states);
            for (const auto& [name, value] : states)
                if (name.empty() || name.size() + value.size() + 1 > input.size()) __builtin_trap();
        }
        return 0;
    }
    if (data[0] >= 0xE0) {
        FuzzVisioReaders((data[0] - 0xE0) % 5, input);
        return 0;
    }
    if (data[0] >= 0xD0) {
        // Records "name=value" separated by NUL; the record's length picks the value's type:
        // text, integer, double (NaN and infinities included) or 64-bit integer.
        PropertyList properties;
        std::size_t at = 0;
        while (at < input.size() && properties.size() < 64) {
            const std::size_t end = input.find('\0', at);
            const std::string record = input.substr(at, end == std::string::npos ? end : end - at);
            at = end == std::string::npos ? input.size() : end + 1;
            const std::size_t eq = record.find('=');
            const std::string name = record.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : record.substr(eq + 1);
            vorn::VariableData typed;
            switch (record.size() % 4) {
                case 0:
                    typed.SetString(value.c_str());
                    break;
                case 1:
                    typed.SetInt(std::atoi(value.c_str()));
                    break;
                case 2:
                    typed.SetDouble(std::strtod(value.c_str(), nullptr));
                    break;
                default:
                    typed.SetInt64(std::strtoll(value.c_str(), nullptr, 10));
            }
            properties.emplace_back(name, std::move(typed));
        }
        CDGisItem item;
        std::string missing;
        const int read = item.ReadProperties(properties, missing);
        // Coordinates are finite whatever was stored; a full read names nothing missing.
        for (const double coordinate : {item.m_dBeginX, item.m_dBeginY, item.m_dEndX, item.m_dEndY})
            if (!std::isfinite(coordinate)) __builtin_trap();
        if (read == 1 && !missing.empty()) __builtin_trap();
        if (read == 0 && missing.empty()) __builtin_trap();
        return 0;
    }
    const int which = data[0] % 7;
    switch (which) {
        case 0: {
            std::list<std::string> objects;
            CTopoly::SplitKeyObjects(input, objects);
            // What reads back is written back the same.
            std::list<std::string> again;
            CTopoly::SplitKeyObjects(CTopoly::JoinKeyObjects(objects), again);
            if (again != objects) __builtin_trap();
            break;
        }
        case 1: {
            CMapFont font;
            if (font.ReadRecord(input, (input.size() & 1) != 0)) {
                CMapFont copy;
                copy.ReadRecord(font.ToRecordBytes(), false);
                if (!(copy == font)) __builtin_trap();
            }
            CMapFont::FaceFromStored(input);
            if (CMapFont::FaceToStored(input).size() > 31) __builtin_trap();
            break;
        }
        case 2: {
            const std::size_t cut = input.find('\0');
            const std::string param = cut == std::string::npos ? "Data0" : input.substr(cut + 1);
            FormatDataLineQuota(input.substr(0, cut), param, (size & 1) ? "L" : "");
            break;
        }
        case 3: {
            const std::string ini = (Scratch() / "update.ini").string();
            {
                std::ofstream out(ini, std::ios::binary | std::ios::trunc);
                out << input;
            }
            ReadPictureStamp(ini, "main");
            break;
        }
        case 4: {
            // Property list: records of name NUL kind value NUL.
            MemoryKeys keys;
            std::size_t at = 0;
            while (at < input.size() && keys.properties.size() < 64) {
                const std::size_t end = input.find('\0', at);
                const std::string record =
                    input.substr(at, end == std::string::npos ? end : end - at);
                at = end == std::string::npos ? input.size() : end + 1;
                if (record.size() < 2) continue;
                const std::size_t eq = record.find('=');
                const std::string name = record.substr(0, eq);
                const std::string value = eq == std::string::npos ? "" : record.substr(eq + 1);
                vorn::VariableData data;
                switch (record.size() % 4) {
                    case 0:
                        data.SetString(value.c_str());
                        break;
                    case 1:
                        data.SetInt(static_cast<int32_t>(value.size() * 7919));
                        break;
                    case 2:
                        data.SetInt64(static_cast<int64_t>(value.size()) << 33);
                        break;
                    default:
                        data.SetBinary(value.data(), static_cast<int>(value.size()), true);
                }
                keys.properties.emplace_back(name, std::move(data));
            }
            CIpLine line;
            LoadIpLine("line\\1", keys, line);
            break;
        }
        case 5: {
            // A chart archive as "fcs" of a map's key: only the chart's own entry is written.
            const auto topo = Scratch() / "program" / "topo";
            MemoryKeys keys;
            vorn::VariableData fcs;
            fcs.SetBinary(input.empty() ? "" : input.data(), static_cast<int>(input.size()), true);
            keys.properties.emplace_back("fcs", std::move(fcs));
            LoadChartFile(keys, "fuzz", kMapChartFiles);
            for (const auto& entry : std::filesystem::directory_iterator(topo)) {
                const std::string name = entry.path().filename().string();
                if (name != "fuzz.zk" && name != "fuzz.fcs") __builtin_trap();
            }
            break;
        }
        case 6: {
            // Two ids (each up to its NUL), then the archive: the copy writes at most the new
            // map's chart, and only for plain ids; the archive's other entries go nowhere.
            const auto topo = Scratch() / "program" / "topo";
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(topo, ec))
                std::filesystem::remove_all(entry.path(), ec);
            const std::size_t first = input.find('\0');
            const std::size_t second =
                first == std::string::npos ? std::string::npos : input.find('\0', first + 1);
            if (second == std::string::npos) break;
            const std::string source = input.substr(0, first);
            const std::string target = input.substr(first + 1, second - first - 1);
            MemoryKeys keys;
            vorn::VariableData fcs;
            const std::string archive = input.substr(second + 1);
            fcs.SetBinary(archive.data(), static_cast<int>(archive.size()), true);
            keys.properties.emplace_back("fcs", std::move(fcs));
            // What the program folder holds besides the charts, before and after.
            const auto listing = [] {
                std::set<std::string> names;
                std::error_code error;
                for (const auto& entry :
                     std::filesystem::recursive_directory_iterator(Scratch() / "program", error))
                    if (entry.path().parent_path().filename() != "topo")
                        names.insert(entry.path().string());
                return names;
            };
            const std::set<std::string> before = listing();
            const int copied = CopyChartFile(source, target, keys);
            if (copied == 1 && (!IsPlainMapId(source) || !IsPlainMapId(target))) __builtin_trap();
            for (const auto& entry : std::filesystem::directory_iterator(topo, ec))
                if (entry.path().filename().string() != target + ".fcs") __builtin_trap();
            if (listing() != before) __builtin_trap();
            // The other readers find the chart folder as they left it.
            for (const auto& entry : std::filesystem::directory_iterator(topo, ec))
                std::filesystem::remove_all(entry.path(), ec);
            break;
        }
    }
    return 0;
}
