// One worksheet of a new workbook being filled by an export: text cells, the text number format
// over a block, font colours and pictures. Rows and columns count from 1, as the exports count
// them. Texts are in the process code page; the workbook stores them as UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace office {

// A picture placed on a sheet, its position and size in points from the sheet's top left.
struct ExcelPicture {
    std::vector<unsigned char> bytes;
    std::string extension;  // "png", "jpeg", "gif" or "bmp"
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

class ExcelSheet {
public:
    // The metrics of cell A1 that the exports place things by: the sheet's default row height.
    static constexpr double kDefaultRowHeight = 15.0;

    explicit ExcelSheet(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    // Renames the sheet. The caller makes the name valid (ExcelSheetName) and unique.
    void SetName(std::string name) { m_name = std::move(name); }

    // Cells.Item(row, column) = text. An empty text clears the cell's value (not its format).
    // Rows and columns below 1, or past the format's limits, are ignored (false).
    bool SetCell(int row, int column, const std::string& text);
    // The cell's text as written; empty when none.
    std::string Cell(int row, int column) const;
    // Cells.Value2 = "": every value goes, formats stay.
    void ClearValues();
    // Range(first, last).Value2 = "" for the block between the two corners.
    void ClearBlock(int row1, int column1, int row2, int column2);
    // Range(first, last).NumberFormatLocal = "@": the block is text.
    void SetTextFormat(int row1, int column1, int row2, int column2);
    bool IsTextFormat(int row, int column) const;
    // Cells.Item(row, column).Font.Color = colour, a COLORREF (0x00BBGGRR).
    bool SetFontColour(int row, int column, std::uint32_t colour);
    // The colour set on a cell, or -1 when it has none.
    std::int64_t FontColour(int row, int column) const;

    // Range("A1").Left, Top, Height.
    double CellLeft() const { return 0.0; }
    double CellTop() const { return 0.0; }
    double CellHeight() const { return kDefaultRowHeight; }

    // Shapes.AddPicture(file, false, true, left, top, width, height): the picture's bytes are
    // read now and kept in the workbook. False (nothing added) when the file cannot be read or
    // is not a PNG, JPEG, GIF or BMP picture.
    bool AddPicture(const std::string& path, double left, double top, double width, double height);
    const std::vector<ExcelPicture>& Pictures() const { return m_pictures; }

    struct CellData {
        std::string text;  // UTF-8
        std::int64_t colour = -1;
    };
    using Key = std::pair<int, int>;  // row, column
    const std::map<Key, CellData>& Cells() const { return m_cells; }
    struct Block {
        int row1, column1, row2, column2;
    };
    const std::vector<Block>& TextBlocks() const { return m_textBlocks; }

    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

private:
    static bool InRange(int row, int column);

    std::string m_name;
    std::map<Key, CellData> m_cells;
    std::vector<Block> m_textBlocks;
    std::vector<ExcelPicture> m_pictures;
};

// A sheet name as the format allows it: the characters [ ] : * ? / \ become '_', and the name
// is cut to 31 characters (whole characters of the process code page), or fewer by `reserve` to
// leave room for a suffix. An empty name stays empty.
std::string ExcelSheetName(const std::string& name, int reserve = 0);

// Column letters: 1 A, 26 Z, 27 AA, 702 ZZ, 703 AAA. Empty below 1.
std::string ExcelColumnLetters(int column);

}  // namespace office
