// XlsBook: a workbook in the old binary format (.xls: BIFF records in a compound file), read
// through libfreexl. It only reads: nothing here ever writes the file. ExcelBook uses it for
// such books and answers every change with 0.
//
// Texts come out in UTF-8 as libfreexl gives them; numbers as the General format shows them
// (1.0 reads "1"); dates and times as "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS". One
// thread per object.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace office {

class XlsBook {
public:
    // The most cells of one sheet the format holds.
    static constexpr unsigned kMaxRows = 65536;
    static constexpr unsigned kMaxColumns = 256;

    XlsBook() = default;
    ~XlsBook();
    XlsBook(const XlsBook&) = delete;
    XlsBook& operator=(const XlsBook&) = delete;

    // Opens the book and reads its sheet names; false with the reason when libfreexl refuses
    // the file (not a book, a damaged or encrypted one, a file it cannot read).
    bool Open(const std::string& path, std::string* error);
    // The sheets' names in the book's order, UTF-8.
    const std::vector<std::string>& SheetNames() const { return m_names; }
    // Every cell of sheet `index` (from 0) that holds a value, by (row, column) from 1, as text;
    // false with the reason when the sheet cannot be read.
    bool ReadSheet(int index, std::map<std::pair<int, int>, std::string>& cells,
                   std::string* error);

private:
    const void* m_handle = nullptr;
    std::vector<std::string> m_names;
};

}  // namespace office
