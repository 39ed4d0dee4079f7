#include "console/alerts/log_list_pages.h"

#include <strings.h>
#include <cstdlib>

#include "console/controls/safe_file_name.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"

namespace alerts {

int LogPageCount(std::size_t records) {
    std::size_t pages = (records + kLogRowsPerPage - 1) / kLogRowsPerPage;
    return pages == 0 ? 1 : static_cast<int>(pages);
}

bool IsShowableLogPage(int page, std::size_t records) {
    return page == 1 || (page >= 1 && page <= LogPageCount(records));
}

std::optional<int> LogProgressAt(std::size_t count) {
    if (count == 0 || count % 26 != 0) return std::nullopt;
    std::size_t value = 10 + 5 * (count / 26);
    if (value >= 100) return std::nullopt;
    return static_cast<int>(value);
}

std::string LogColumnHeader(const CReturn& definition) {
    std::string label = definition.m_strLabel.GetString();
    std::string unit = definition.m_strUnit.GetString();
    return unit.empty() ? label : label + "(" + unit + ")";
}

namespace {

double LogValueAsDouble(const vorn::VariableData& value) {
    switch (value.GetType()) {
        case vorn::VariableData::kDouble:
            return value.GetDouble();
        case vorn::VariableData::kFloat:
            return value.GetFloat();
        default:
            break;
    }
    std::string text = VariableDataToString(value);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

vorn::VariableData LogCellValue(const CReturn& definition, const vorn::VariableData& value) {
    const char* type = definition.m_strDataType.GetString();
    if (strcasecmp(type, "2") != 0 && strcasecmp(type, "3") != 0) return value;
    double number = LogValueAsDouble(value);
    if (definition.m_bMultiply)
        number *= definition.m_dScale;
    else if (definition.m_dScale != 0.0)
        number /= definition.m_dScale;
    return vorn::VariableData(number);
}

std::string LogRowsClipboardText(const std::vector<std::vector<std::string>>& rows) {
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        for (const std::string& cell : row) {
            text += cell;
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

std::optional<std::string> LogExportPictureFolder(const std::string& objectId) {
    if (objectId.empty() || objectId == "." || objectId == "..") return std::nullopt;
    if (objectId.find_first_of("/\\:") != std::string::npos) return std::nullopt;
    if (objectId.find('\0') != std::string::npos) return std::nullopt;
    return objectId;
}

std::string LogTextExportName(const std::string& name) { return MakeSafeFileName(name) + ".txt"; }

std::vector<LogListMenuItem> LogListPopupItems(bool rowsSelected) {
    std::vector<LogListMenuItem> items;
    if (rowsSelected) items.push_back({262, 225, ""});
    items.push_back({309, 33401, "ICON_REFRESH"});
    items.push_back({276, 34767, "ICON_EXPORT"});
    items.push_back({277, 34712, "ICON_EXPORT"});
    return items;
}

}  // namespace alerts
