// A new workbook filled by a one-shot export, written as an .xlsx file at the end. A new book
// holds the default sheets "Sheet1", "Sheet2" and "Sheet3", as a freshly added workbook does;
// sheets are found by name case-blind ("sheet1" finds "Sheet1").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "outside_office/excel_sheet.h"

namespace office {

class ExcelExport {
public:
    ExcelExport();
    ~ExcelExport();
    ExcelExport(const ExcelExport&) = delete;
    ExcelExport& operator=(const ExcelExport&) = delete;

    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    // Worksheets.Item(name): null when the book has no such sheet.
    ExcelSheet* Item(const std::string& name);
    // Worksheets.Item(n), counted from 1: null outside the book.
    ExcelSheet* Item(int index);
    // Worksheets.Add: a new empty sheet after the others, named "Sheet<n>" with the first
    // number no sheet has.
    ExcelSheet* Add();
    // Worksheet.Delete: false when the book has no such sheet, or it is the last one.
    bool Delete(const std::string& name);

    // The package's bytes; the book needs at least one sheet (else empty).
    std::vector<unsigned char> Package() const;
    // Writes the package to `path` (replacing any file). False with `error` set when the file
    // cannot be written.
    bool Save(const std::string& path, std::string* error = nullptr) const;

private:
    std::vector<std::unique_ptr<ExcelSheet>> m_sheets;
};

}  // namespace office
