#include "console/data/data_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/data/code_page_text.h"
#include "foundation/values/string_helpers.h"
#include "foundation/values/time_face.h"

namespace {

enum class Marker { Int, Int64, Float, Text, Percent, Time, None };

struct MarkerInfo {
    const char* tag;
    Marker marker;
    const char* dataType;
    unsigned char numeric;
};

constexpr MarkerInfo kMarkers[] = {
    {"<$Int$>", Marker::Int, "int32", 1},          {"<$Int64$>", Marker::Int64, "double", 1},
    {"<$Float$>", Marker::Float, "double", 1},     {"<$string$>", Marker::Text, "text", 0},
    {"<$Percent$>", Marker::Percent, "double", 1}, {"<$Time$>", Marker::Time, "text", 0},
};
constexpr MarkerInfo kNoMarker = {"", Marker::None, "text", 0};

const char* const kSeparator = "<$data_line$>";
const char* const kUnitMark = "<$Unit$>";

const MarkerInfo& FindMarker(const std::string& item) {
    for (const MarkerInfo& m : kMarkers)
        if (item.find(m.tag) != std::string::npos) return m;
    return kNoMarker;
}

std::string Label(const std::string& item) {
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos) return std::string();
    const std::size_t equals = item.find('=', colon + 1);
    return item.substr(colon + 1,
                       equals == std::string::npos ? std::string::npos : equals - colon - 1);
}

std::string Value(const std::string& item) {
    const std::size_t equals = item.find('=');
    return equals == std::string::npos ? std::string() : item.substr(equals + 1);
}

std::string Unit(const std::string& item) {
    const std::size_t mark = item.find(kUnitMark);
    if (mark == std::string::npos) return std::string();
    const std::size_t start = mark + std::strlen(kUnitMark);
    const std::size_t stop = item.find_first_of(":<", start);
    return item.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

vorn::VariableData TimeItem(const std::string& text) {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    const int read = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour,
                                 &minute, &second);
    if (read < 1) {
        static const std::string bad = CodePageText("时间格式不对");
        return vorn::VariableData(bad.c_str());
    }
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(year, month, day, hour, minute, second));
    return value;
}

vorn::VariableData TypedValue(const MarkerInfo& marker, const std::string& text) {
    switch (marker.marker) {
        case Marker::Int:
            return vorn::VariableData(static_cast<int>(std::atoi(text.c_str())));
        case Marker::Int64:
            return vorn::VariableData(
                static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
        case Marker::Float:
            return vorn::VariableData(static_cast<float>(std::atof(text.c_str())));
        case Marker::Percent:
            return vorn::VariableData(std::atof(text.c_str()));
        case Marker::Time:
            return TimeItem(text);
        case Marker::Text:
        case Marker::None:
            break;
    }
    return vorn::VariableData(text.c_str());
}

// The non-empty pieces, in order; false when the text does not split.
bool Pieces(const std::string& text, std::list<std::string>& pieces) {
    std::list<std::string> all;
    if (!vorn::SplitString(text, kSeparator, all)) return false;
    for (std::string& piece : all)
        if (!piece.empty()) pieces.push_back(std::move(piece));
    return true;
}

}  // namespace

void ParseDataLineItem(RecordRow& row, const std::string& name, CReturn* definition,
                       const std::string& item) {
    const MarkerInfo& marker = FindMarker(item);
    if (!definition) {
        row[name] = TypedValue(marker, Value(item));
        return;
    }
    definition->m_strLabel = Label(item).c_str();
    definition->m_bFlag = 1;
    definition->m_strExtra1 = "";
    definition->m_strExtra2 = "";
    definition->m_strDataType = marker.dataType;
    definition->m_bNumeric = marker.numeric;
    definition->m_strUnit = Unit(item).c_str();
    definition->m_strShowUnit = definition->m_strUnit;
}

void ExpandDataLine(const std::string& text, RecordRow& row) {
    std::list<std::string> pieces;
    if (!Pieces(text, pieces)) return;
    int n = 0;
    for (const std::string& piece : pieces)
        ParseDataLineItem(row, "Data" + std::to_string(n++), nullptr, piece);
}

void DefineDataLineOutputs(const std::string& text, RecordRow& scratch,
                           std::list<CReturn*>* definitions) {
    std::list<std::string> pieces;
    if (!definitions || !Pieces(text, pieces)) return;
    int n = 0;
    for (const std::string& piece : pieces) {
        auto definition = std::make_unique<CReturn>();
        ParseDataLineItem(scratch, std::string(), definition.get(), piece);
        definition->m_nIndex = n;
        definition->m_strName = ("Data" + std::to_string(n)).c_str();
        definitions->push_back(definition.release());
        ++n;
    }
}
