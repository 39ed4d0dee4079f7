// What the workbook and document packages share: XML text escaping, the nesting check run on a
// part before the XML reader (which recurses) sees it, column letters and the package reader's
// limits.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace office {

// Appends `text` (UTF-8) to `out` escaped for element content or a quoted attribute value.
// Characters XML cannot carry (controls other than tab, line feed and carriage return) are
// written as the package's "_xHHHH_" escape.
void AppendXmlEscaped(std::string& out, std::string_view text);
// Undoes the package's "_xHHHH_" escapes in a text read from a part.
std::string DecodePackageEscapes(std::string_view text);

// Empty when the part may be parsed: no null byte, no document type declaration (so no entity
// of any kind is defined or loaded), elements nested at most `limit` deep. Otherwise the reason.
std::string CheckPartShape(std::string_view text, int limit);

// The letters of a column (ExcelColumnLetters).
std::string ColumnLetters(int column);
// "B7" to row 7, column 2; false when the text is not a cell name.
bool ParseCellName(std::string_view name, int* row, int* column);

// Limits of the package reader: entries in one package and the unpacked size of one part.
constexpr int kMaxPackageEntries = 4096;
constexpr std::size_t kMaxPartBytes = 256u << 20;
constexpr int kMaxXmlDepth = 256;

}  // namespace office
