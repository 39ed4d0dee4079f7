/*
 * Holds one worksheet in memory as a sparse map of cells, a list of text-format blocks and a list
 * of pictures, which the workbook export later reads. A cell entry carries text and a font colour,
 * and a negative colour means none. Text is stored as UTF-8 and converted on the way in and out,
 * so callers keep working in the program's own encoding. Clearing removes the text but keeps the
 * colours and the text blocks.
 */
#include "outside_office/excel_sheet.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/codepage.h"

namespace office {

// Rows and columns count from 1, and both limits are included.
bool ExcelSheet::InRange(int row, int column) {
    return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
}

bool ExcelSheet::SetCell(int row, int column, const std::string& text) {
    if (!InRange(row, column)) return false;
    // Empty text means clearing the cell. The entry is erased unless it has a colour to keep, so
    // the map does not fill with blank cells that the export would write out.
    if (text.empty()) {
        auto found = m_cells.find({row, column});
        if (found != m_cells.end()) {
            if (found->second.colour < 0) {
                m_cells.erase(found);
            } else {
                found->second.text.clear();
            }
        }
        return true;
    }
    m_cells[{row, column}].text = tarvex::to_utf8(text);
    return true;
}

// Gives an empty string both for a missing cell and for one that has just a colour.
std::string ExcelSheet::Cell(int row, int column) const {
    auto found = m_cells.find({row, column});
    return found == m_cells.end() ? std::string() : tarvex::from_utf8(found->second.text);
}

void ExcelSheet::ClearValues() {
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (it->second.colour < 0) {
            // erase returns the next entry, so the loop advances the iterator itself only when it
            // keeps one.
            it = m_cells.erase(it);
        } else {
            it->second.text.clear();
            ++it;
        }
    }
}

// The corners may come in any order. The scan runs over the stored cells of the rows, not over
// every position, so a huge block costs no more than the cells in those rows.
void ExcelSheet::ClearBlock(int row1, int column1, int row2, int column2) {
    if (row1 > row2) std::swap(row1, row2);
    if (column1 > column2) std::swap(column1, column2);
    // Starts at the first stored cell of row1, as column 0 sorts before every real column. For
    // rows 2 to 3 and columns 2 to 3, cell (2,5) is skipped, (3,2) is cleared and (4,1) ends the
    // loop.
    for (auto it = m_cells.lower_bound({row1, 0});
         it != m_cells.end() && it->first.first <= row2;) {
        const int column = it->first.second;
        if (column < column1 || column > column2) {
            ++it;
        } else if (it->second.colour < 0) {
            it = m_cells.erase(it);
        } else {
            it->second.text.clear();
            ++it;
        }
    }
}

void ExcelSheet::SetTextFormat(int row1, int column1, int row2, int column2) {
    if (row1 > row2) std::swap(row1, row2);
    if (column1 > column2) std::swap(column1, column2);
    // The block is trimmed to the sheet, so rows 0 to 5 become 1 to 5, and a block wholly outside
    // is dropped by the test below.
    row1 = std::max(row1, 1);
    column1 = std::max(column1, 1);
    row2 = std::min(row2, kMaxRows);
    column2 = std::min(column2, kMaxColumns);
    if (row1 > row2 || column1 > column2) return;
    m_textBlocks.push_back({row1, column1, row2, column2});
}

// Blocks are kept as given and may overlap; one match is enough.
bool ExcelSheet::IsTextFormat(int row, int column) const {
    return std::any_of(m_textBlocks.begin(), m_textBlocks.end(), [&](const Block& block) {
        return row >= block.row1 && row <= block.row2 && column >= block.column1 &&
               column <= block.column2;
    });
}

bool ExcelSheet::SetFontColour(int row, int column, std::uint32_t colour) {
    if (!InRange(row, column)) return false;
    // The mask keeps the value between 0 and 0xFFFFFF, so a colour that was set cannot be mistaken
    // for the negative "none".
    m_cells[{row, column}].colour = colour & 0xFFFFFFu;
    return true;
}

std::int64_t ExcelSheet::FontColour(int row, int column) const {
    auto found = m_cells.find({row, column});
    return found == m_cells.end() ? -1 : found->second.colour;
}

namespace {

// The picture kind by its first bytes; empty when it is none the workbook can carry.
std::string PictureKind(const std::vector<unsigned char>& bytes) {
    auto starts = [&](const char* magic, std::size_t size) {
        // The size is tested first, so that a file shorter than the signature is not read past its
        // end.
        return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
    };
    // The result serves both as the file extension and as the subtype after "image/" in the
    // exported package, so a new kind has to be valid as both.
    if (starts("\x89PNG\r\n\x1a\n", 8)) return "png";
    if (starts("\xff\xd8\xff", 3)) return "jpeg";
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return "gif";
    if (starts("BM", 2)) return "bmp";
    return {};
}

}  // namespace

bool ExcelSheet::AddPicture(const std::string& path, double left, double top, double width,
                            double height) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    ExcelPicture picture;
    picture.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // The kind comes from the contents, so the extension in the path does not matter. An unknown
    // kind or an empty size adds nothing to the sheet.
    picture.extension = PictureKind(picture.bytes);
    if (picture.extension.empty() || width <= 0 || height <= 0) return false;
    picture.left = left;
    picture.top = top;
    picture.width = width;
    picture.height = height;
    m_pictures.push_back(std::move(picture));
    return true;
}

// Replaces the characters a sheet name may not contain and cuts the name to 31 characters less the
// reserve: a reserve of 3 leaves 28.
std::string ExcelSheetName(const std::string& name, int reserve) {
    std::u16string wide = tarvex::to_utf16(name);
    for (auto& ch : wide) {
        if (ch == u'[' || ch == u']' || ch == u':' || ch == u'*' || ch == u'?' || ch == u'/' ||
            ch == u'\\')
            ch = u'_';
    }
    std::size_t cut = 0;
    int characters = 0;
    while (cut < wide.size() && characters < 31 - reserve) {
        // A surrogate pair counts as one character and is taken whole, so the cut cannot leave
        // half of it behind.
        const bool pair = wide[cut] >= 0xD800 && wide[cut] <= 0xDBFF && cut + 1 < wide.size();
        cut += pair ? 2 : 1;
        ++characters;
    }
    wide.resize(cut);
    return tarvex::from_utf16(wide);
}

}  // namespace office
