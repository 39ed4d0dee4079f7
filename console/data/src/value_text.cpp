#include "console/data/value_text.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <list>
#include <memory>

#include "console/data/comm_obj.h"
#include "console/data/constant_tables.h"
#include "console/data/data_line.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace {

struct ZqseKey {
    void* handle = reinterpret_cast<void*>(-1);
    ~ZqseKey() { CloseCTHandle(handle); }
};

std::string Format2(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A latest value as a number: texts through atof (a text that is no number gives 0), numbers
// of any width as they are.
double ValueAsDouble(const vorn::VariableData& v) {
    switch (v.GetType()) {
        case vorn::VariableData::kString:
            return std::atof(v.GetString());
        case vorn::VariableData::kShort:
            return v.GetShort();
        case vorn::VariableData::kInt:
            return v.GetInt();
        case vorn::VariableData::kInt64:
            return static_cast<double>(v.GetInt64());
        case vorn::VariableData::kByte:
            return v.GetByte();
        case vorn::VariableData::kDouble:
            return v.GetDouble();
        case vorn::VariableData::kFloat:
            return v.GetFloat();
        default:
            return 0;
    }
}

// One output line and its value line.
void AddLine(CCommObj& object, std::string& text, const char* separator, const std::string& name,
             const std::string& label, const std::string& unit, const std::string& value) {
    text += (unit.empty() ? label + "=" + value : label + "(" + unit + ")=" + value) + separator;
    object.Parts().m_valueLines.push_back(
        new ValueLine{name, unit.empty() ? label : label + "(" + unit + ")", value, unit});
}

// The state texts end as a note line.
CString Note(CCommObj& object, const std::string& text, CString& out) {
    *object.Parts().m_strValueText = text.c_str();
    object.Parts().m_valueLines.push_back(
        new ValueLine{"", GetDeviceKindText(kTextNote), text, ""});
    out = text.c_str();
    return out;
}

void WayOneLines(CPluginLabelCache& cache, void*& treeFile, CCommObj& object, std::string& text,
                 const char* separator) {
    std::list<CReturn*> definitions;  // the registry's records: not ours to delete
    GetMonitorReturnList(object, cache, definitions, treeFile);
    const std::list<vorn::VariableData>& values = object.PartsView().m_values.View();
    auto value = values.begin();
    if (value != values.end()) ++value;  // the first latest value is no output
    for (CReturn* definition : definitions) {
        if (value == values.end()) break;
        const vorn::VariableData& v = *value++;
        const std::string label =
            CPluginLabelCache::TranslateName(cache, definition->m_strLabel.GetString());
        definition->m_strLabel = label.c_str();
        std::string unit = definition->m_strUnit.GetString();
        std::string shown = VariableDataToString(v);
        const std::string kind = definition->m_strVar.GetString();
        if (!unit.empty() && (kind == "2" || kind == "3") && definition->m_bNumeric) {
            double number = ValueAsDouble(v);
            ScaleUnitValue(kind, number, unit);
            shown = Format2(number);
        }
        AddLine(object, text, separator, definition->m_strName.GetString(), label, unit, shown);
    }
}

void DataLineLines(CCommObj& object, const CString& logServer, std::string& text,
                   const char* separator) {
    std::list<CReturn*> owned;
    LoadRecentMonitorData(logServer.GetString(), object.m_strId.GetString(), &owned);
    std::list<std::unique_ptr<CReturn>> definitions;
    for (CReturn* d : owned) definitions.emplace_back(d);
    RecordRow lines;
    if (object.PartsView().m_values.size() >= 2)
        ExpandDataLine(VariableDataToString(*std::next(object.Parts().m_values.begin())), lines);
    for (const auto& definition : definitions) {
        auto line = lines.find(definition->m_strName.GetString());
        if (line == lines.end()) continue;
        AddLine(object, text, separator, definition->m_strName.GetString(),
                definition->m_strLabel.GetString(), definition->m_strUnit.GetString(),
                VariableDataToString(line->second));
    }
}

}  // namespace

const char* LargerUnit(bool bits, char first) {
    switch (first) {
        case 'b':
        case 'B':
            return bits ? "Kbit/s" : "KB";
        case 'k':
        case 'K':
            return bits ? "Mbit/s" : "MB";
        case 'm':
        case 'M':
            return bits ? "Gbit/s" : "GB";
        default:
            return nullptr;
    }
}

const char* SmallerUnit(bool bits, char first) {
    switch (first) {
        case 'm':
        case 'M':
            return bits ? "Kbit/s" : "KB";
        case 'g':
        case 'G':
            return bits ? "Mbit/s" : "MB";
        case 'k':
        case 'K':
            return bits ? "bit/s" : "B";
        default:
            return nullptr;
    }
}

void ScaleUnitValue(const std::string& kind, double& value, std::string& unit) {
    if (kind != "2" && kind != "3") return;
    const bool bits = kind == "2";
    const double step = bits ? 1000.0 : 1024.0;
    while (!unit.empty() && value >= 1 && value / step >= 1) {
        const char* up = LargerUnit(bits, unit[0]);
        if (!up) break;
        value /= step;
        unit = up;
    }
    while (!unit.empty() && value > 0 && value < 1) {
        const char* down = SmallerUnit(bits, unit[0]);
        if (!down) break;
        value *= step;
        unit = down;
    }
}

void ReplaceDependencyMarker(std::string& text, const CString& server) {
    const std::string& marker = GetDeviceKindText(kTextDependsOnMarker);
    const std::size_t at = text.find(marker, 1);
    if (at == std::string::npos) return;
    const std::string id = text.substr(at + marker.size());
    text.resize(at);
    text += GetDeviceKindText(kTextDependsOnPrefix);
    text += GetMonitorDisplayPath(id.c_str(), server).GetString();
}

CString GetMonitorDisplayPath(const CString& monitorId, const CString& server) {
    ZqseKey key;
    vorn::VariableData monitorName, deviceName;
    if (OpenKey(server.GetString(), "ZQSE", monitorId.GetString(), key.handle, 40) != 1 ||
        GetKeyProperty(key.handle, "zqname", monitorName) != 1)
        return CString();
    const std::string device = FindEntityID(monitorId.GetString());
    if (device.empty() || ReopenSubKey(key.handle, device, 40) != 1 ||
        GetKeyProperty(key.handle, "zqname", deviceName) != 1)
        return CString();
    return (VariableDataToString(deviceName) + "\\" + VariableDataToString(monitorName)).c_str();
}

bool OpenTaskServerDB(const std::string& server, void*& handle) {
    return OpenDB(server, "zqdb", "", "", handle, 1) == 1;
}

CString FormatMonitorValues(CPluginLabelCache& cache, void*& treeFile, CCommObj& object,
                            CString& out, const CString& logServer, bool lineBreaks) {
    object.ClearValueLines();
    const char* const separator = lineBreaks ? "\r\n" : ",";
    if (object.m_nDisabled || object.m_nDeviceDisabled) object.m_nState = 5;
    std::string text;
    switch (object.m_nState) {
        case 5:
            if (object.m_nDeviceDisabled) {
                text = GetDeviceKindText(kTextDeviceDisabled);
            } else if (object.m_nDisabled) {
                text = GetDeviceKindText(kTextBanned);
            } else {
                if (object.PartsView().m_values.empty()) return CString();
                text = VariableDataToString(object.Parts().m_values.back());
                ReplaceDependencyMarker(text, logServer);
            }
            if (lineBreaks) text += "\r\n";
            return Note(object, text, out);
        case 4:
            if (object.PartsView().m_values.empty()) return CString();
            text = VariableDataToString(object.Parts().m_values.back());
            if (lineBreaks) text += "\r\n";
            return Note(object, text, out);
        case 0:
            *object.Parts().m_strValueText = "";
            out = lineBreaks ? "\r\n" : "";
            return out;
        default:
            if (object.GetMonitorWayFromTree(treeFile) == 1)
                WayOneLines(cache, treeFile, object, text, separator);
            else
                DataLineLines(object, logServer, text, separator);
            while (!text.empty() && text.back() == ',') text.pop_back();
            *object.Parts().m_strValueText = text.c_str();
            out = text.c_str();
            return out;
    }
}
