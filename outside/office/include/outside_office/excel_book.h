// An existing workbook opened for reading and writing cell by cell: the Excel import reads the
// device and monitor workbooks with it, the polling export fills a copy of a template. .xlsx
// books are read, changed and saved here; parts not changed are written back byte-equal. Books
// in the old binary format (.xls) are read through libfreexl and never changed: SetCellValue
// and Save answer 0 for them.
// Every operation answers 1 for success and 0 for failure (LastError() says why). Texts are in
// the process code page. Cell operations take the column first, then the row, both from 1.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace office {

class OfficePackage;
class XlsBook;

class ExcelBook {
public:
    ExcelBook();
    ~ExcelBook();
    ExcelBook(const ExcelBook&) = delete;
    ExcelBook& operator=(const ExcelBook&) = delete;

    // 1 while the book's reader is available (always here; callers test it first).
    int started() const { return m_started; }

    int Open(const std::string& path);
    // The sheet of that name, case-blind ("sheet1" finds "Sheet1").
    int SelectSheet(const std::string& name);
    // The n-th sheet, counted from 1.
    int SelectSheetByIndex(int index);
    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    std::string SheetName(int index) const;
    // The cell's value as text: text as it stands, numbers as the General format shows them
    // (1.0 reads "1"), booleans TRUE / FALSE; an empty or absent cell gives "".
    int GetCellValue(std::string& text, int column, int row);
    // Writes the cell as text (never a formula); an empty text clears its value.
    int SetCellValue(const std::string& text, int column, int row);
    int CloseSheet();
    int CloseWorkbook();
    // Writes the book back to the file it was opened from.
    int Save();

    const std::string& LastError() const { return m_error; }
    // Whether the file is a book in the old binary format (a compound file, as .xls books are):
    // such books are only read, and one that cannot be read is best saved anew as .xlsx.
    static bool IsBinaryWorkbook(const std::string& path);

private:
    struct SheetEntry {
        std::string name;  // UTF-8
        std::string part;
    };
    struct CellEntry {
        std::string value;  // UTF-8, as shown
        std::size_t begin = 0, end = 0;
        std::string style;  // the cell's s attribute
    };
    struct RowEntry {
        std::size_t contentBegin = 0;  // just after the row's start tag
        std::size_t contentEnd = 0;    // at its end tag (or where one is to be written)
        bool selfClosed = false;
        std::size_t tagBegin = 0;
    };

    int Fail(std::string why);
    bool LoadSharedStrings();
    bool IndexSheet();
    std::string RewriteSheet() const;

    int m_started = 1;
    std::unique_ptr<OfficePackage> m_package;
    std::unique_ptr<XlsBook> m_binary;  // instead of the package for a binary book
    std::string m_path;
    std::string m_workbookPart;
    std::vector<SheetEntry> m_sheets;
    std::vector<std::string> m_shared;
    int m_current = -1;
    std::map<std::pair<int, int>, CellEntry> m_cells;  // row, column
    std::map<int, RowEntry> m_rows;
    std::size_t m_sheetDataEnd = 0;  // where rows are appended
    bool m_sheetDataSelfClosed = false;
    std::size_t m_sheetDataTagBegin = 0;
    std::map<std::pair<int, int>, std::string> m_edits;  // UTF-8
    std::string m_error;
};

// How the General format shows a number read from a cell: "1" for 1.0, "0.5", "1E+20".
std::string GeneralNumberText(const std::string& value);

}  // namespace office
