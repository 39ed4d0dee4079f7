// A .docx document opened to read and fill the cells of its tables (the polling export to
// Word). Tables are the body's own (a table inside a cell is part of its cell), counted from 1,
// rows and columns from 1. Changes are saved into the file when the object is destroyed.
// Every operation answers 1 for success and 0 for failure. A .doc file is not opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace office {

class OfficePackage;

class WordDocument {
public:
    WordDocument();
    ~WordDocument();
    WordDocument(const WordDocument&) = delete;
    WordDocument& operator=(const WordDocument&) = delete;

    int started() const { return m_started; }
    int Open(const std::string& path);
    // Needed before reading or writing cells.
    int AttachSelection();
    int GetTableCount(int& count);
    int GetTableSize(int table, int& rows, int& columns);
    // The cell's paragraphs joined by "\r".
    int GetCellText(int table, int row, int column, std::string& text);
    // The cell holds `text` alone afterwards, in its first paragraph's and run's formatting.
    int SetCellText(int table, int row, int column, const std::string& text);
    const std::string& LastError() const { return m_error; }

private:
    struct CellSpan {
        std::size_t begin, end;  // the w:tc element
    };
    struct Table {
        int columns = 0;
        std::vector<std::vector<CellSpan>> rows;
    };
    int Fail(std::string why);
    bool IndexTables();
    const CellSpan* FindCell(int table, int row, int column);

    int m_started = 1;
    bool m_selection = false;
    std::unique_ptr<OfficePackage> m_package;
    std::string m_path;
    std::string m_body;  // word/document.xml
    std::vector<Table> m_tables;
    bool m_modified = false;
    std::string m_error;
};

}  // namespace office
