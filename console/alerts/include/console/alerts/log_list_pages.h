// The log lists' paging, progress, column and clipboard rules, apart from their windows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

class CReturn;

namespace alerts {

inline constexpr std::size_t kLogRowsPerPage = 500;
inline constexpr int kLogPageBarHeight = 28;
inline constexpr int kLogColumnWidth = 120;

// ceil(records / 500), at least 1.
int LogPageCount(std::size_t records);
// Page 1 always shows (an empty list included); any other page only within 1..pages.
bool IsShowableLogPage(int page, std::size_t records);
// The progress value sent after the count-th visited record of a page (counted from 1), or none:
// every 26th record gives 10 + 5 * (count / 26) while that stays below 100.
std::optional<int> LogProgressAt(std::size_t count);

// "label(unit)", or "label" when the unit is empty.
std::string LogColumnHeader(const CReturn& definition);
// The value a cell shows and sorts by: for type texts "2" and "3" (any case) the value read as a
// double and scaled (multiplied or divided by the definition's factor; a zero factor divides to
// nothing and leaves the value as read), otherwise the value itself.
vorn::VariableData LogCellValue(const CReturn& definition, const vorn::VariableData& value);

// Each cell followed by a tab, each row ended by CR LF.
std::string LogRowsClipboardText(const std::vector<std::vector<std::string>>& rows);

// The folder below "tmp" whose pictures the spreadsheet export takes: the object id when it is
// one plain path component (no separators, drive colon, "." or ".."), else none (the export
// goes without pictures and nothing is listed or deleted).
std::optional<std::string> LogExportPictureFolder(const std::string& objectId);
// The text export's offered file name: reserved characters replaced by '-', ".txt" appended.
std::string LogTextExportName(const std::string& name);

// One row of a list's right-click menu: the command it sends back, its text id and icon key
// (empty for none).
struct LogListMenuItem {
    int command;
    int textId;
    const char* iconKey;
};
// The right-click menu in its order: copy only while rows are selected, then reload and the two
// exports.
std::vector<LogListMenuItem> LogListPopupItems(bool rowsSelected);

}  // namespace alerts
