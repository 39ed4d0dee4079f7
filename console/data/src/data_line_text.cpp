#include "console/data/data_line_text.h"

#include <iterator>

#include "console/data/comm_obj.h"
#include "console/data/constant_tables.h"
#include "console/data/value_conversion.h"
#include "console/data/value_text.h"

namespace {

const char kLineMarker[] = "<$data_line$>";
const char kUnitMarker[] = "<$Unit$>";

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void RemoveTrailingCommas(std::string& text) {
    while (!text.empty() && text.back() == ',') text.pop_back();
}

}  // namespace

DataLinePiece ParseDataLinePiece(const std::string& piece) {
    DataLinePiece out;
    const std::size_t colon = piece.find(':');
    if (colon != std::string::npos) {
        const std::size_t equals = piece.find('=', colon + 1);
        out.label = piece.substr(
            colon + 1, equals == std::string::npos ? std::string::npos : equals - colon - 1);
    }
    const std::size_t equals = piece.find('=');
    if (equals != std::string::npos) out.value = piece.substr(equals + 1);
    const std::size_t unit = piece.find(kUnitMarker);
    if (unit != std::string::npos) {
        out.hasUnit = true;
        const std::size_t start = unit + sizeof kUnitMarker - 1;
        const std::size_t end = piece.find_first_of(":<", start);
        out.unit = piece.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    return out;
}

std::string FormatDataLinePiece(const DataLinePiece& piece) {
    return Trim(piece.hasUnit ? piece.label + "(" + piece.unit + ")=" + piece.value
                              : piece.label + "=" + piece.value);
}

std::string FormatDataLineList(const std::string& list, bool lineBreaks) {
    std::string text;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = list.find(kLineMarker, start);
        const std::string piece =
            list.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!piece.empty())
            text += FormatDataLinePiece(ParseDataLinePiece(piece)) + (lineBreaks ? "\r\n" : ",");
        if (at == std::string::npos) break;
        start = at + sizeof kLineMarker - 1;
    }
    RemoveTrailingCommas(text);
    return text;
}

std::string ReadableValueText(const std::string& value) {
    if (value.rfind("<$", 0) != 0 && value.find(kLineMarker) == std::string::npos) return value;
    return FormatDataLineList(value, false);
}

CString FormatDataLineTemplate(CCommObj& object, const CString& server, bool lineBreaks) {
    if (object.m_nDisabled || object.m_nDeviceDisabled) object.m_nState = 5;
    const char* const end = lineBreaks ? "\r\n" : "";
    std::string text;
    switch (object.m_nState) {
        case 5:
            if (object.m_nDeviceDisabled) {
                text = GetDeviceKindText(kTextDeviceDisabled);
            } else {
                if (object.PartsView().m_values.empty()) return CString();
                text = VariableDataToString(object.Parts().m_values.back());
                ReplaceDependencyMarker(text, server);
            }
            break;
        case 0:
            *object.Parts().m_strValueText = "";
            return end;
        case 4:
            if (object.PartsView().m_values.empty()) return CString();
            text = VariableDataToString(object.Parts().m_values.back());
            break;
        default: {
            std::string list;
            if (object.PartsView().m_values.size() >= 2)
                list = VariableDataToString(*std::next(object.Parts().m_values.begin()));
            text = FormatDataLineList(list, lineBreaks);
            *object.Parts().m_strValueText = text.c_str();
            return text.c_str();
        }
    }
    text += end;
    *object.Parts().m_strValueText = text.c_str();
    return text.c_str();
}
