// Feeds arbitrary bytes to the office documents layer. The first byte picks the target (modulo 5):
//   0  the rest as a whole file opened as a workbook: every sheet selected, cells read, one cell
//      written (refused for a book in the old binary format) and the book saved;
//   1  the rest split at NUL bytes into the workbook, its relationships, the shared strings and
//      one sheet, packed by us and read the same way (so the XML readers see the text itself);
//   2  the rest as a document part: its tables counted, sized, read and one cell filled;
//   3  cell and sheet names: a column number round-trips through its letters, any text parsed
//      as a cell name names a cell in the format's bounds, a sheet name never passes 31
//      characters nor holds a character the format refuses;
//   4  the rest behind a compound file's signature, so that it is read as a book in the old
//      binary format (through libfreexl) the way target 0 reads a book.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "office_xml.h"
#include "outside_office/excel_book.h"
#include "outside_office/excel_sheet.h"
#include "outside_office/word_document.h"
#include "outside_zip/zip_archive.h"
#include "platform/codepage.h"
#include "testing/temp_folder.h"

namespace {

const tarvex_test::TempFolder& Folder() {
    static tarvex_test::TempFolder folder("office-fuzz", tarvex_test::TempPlace::kPreferMemory);
    return folder;
}

std::string Packed(const std::vector<std::pair<std::string, std::string>>& parts) {
    CZipMemFile memory;
    CZipArchive archive;
    archive.Open(memory, CZipArchive::zipCreate);
    for (const auto& [name, bytes] : parts) {
        CZipMemFile part(bytes.data(), bytes.size());
        archive.AddNewFile(part, name.c_str(), 0);
    }
    archive.Close();
    return std::string(reinterpret_cast<const char*>(memory.GetData()), memory.GetLength());
}

void ReadWholeBook(const std::string& bytes) {
    const std::string path = Folder().Write("book.xlsx", bytes);
    office::ExcelBook book;
    if (book.Open(path) != 1) {
        if (book.LastError().empty()) std::abort();
        return;
    }
    for (int sheet = 1; sheet <= book.SheetCount() && sheet <= 8; ++sheet) {
        if (book.SelectSheetByIndex(sheet) != 1) continue;
        std::string text;
        for (int row = 1; row <= 12; ++row)
            for (int column = 1; column <= 12; ++column)
                if (book.GetCellValue(text, column, row) != 1) std::abort();
        if (office::ExcelBook::IsBinaryWorkbook(path)) {
            // Only read: the change is refused with a reason and the cell keeps its value.
            std::string before;
            book.GetCellValue(before, 3, 2);
            if (book.SetCellValue("fuzz", 3, 2) != 0 || book.LastError().empty()) std::abort();
            book.GetCellValue(text, 3, 2);
            if (text != before) std::abort();
            continue;
        }
        book.SetCellValue("fuzz", 3, 2);
        book.GetCellValue(text, 3, 2);
        if (text != "fuzz") std::abort();
    }
    book.Save();
}

std::vector<std::string> Pieces(const std::string& text, std::size_t count) {
    std::vector<std::string> pieces(count);
    std::size_t at = 0;
    for (std::size_t i = 0; i < count && at <= text.size(); ++i) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        pieces[i] = text.substr(at, end - at);
        at = end + 1;
    }
    return pieces;
}

void ReadParts(const std::string& text) {
    const auto parts = Pieces(text, 4);
    ReadWholeBook(Packed({{"xl/workbook.xml", parts[0]},
                          {"xl/_rels/workbook.xml.rels", parts[1]},
                          {"xl/sharedStrings.xml", parts[2]},
                          {"xl/worksheets/sheet1.xml", parts[3]}}));
}

void ReadDocument(const std::string& text) {
    const std::string path = Folder().Write("doc.docx", Packed({{"word/document.xml", text}}));
    office::WordDocument document;
    if (document.Open(path) != 1 || document.AttachSelection() != 1) return;
    int tables = 0;
    document.GetTableCount(tables);
    for (int table = 1; table <= tables && table <= 4; ++table) {
        int rows = 0, columns = 0;
        if (document.GetTableSize(table, rows, columns) != 1 || rows < 0 || columns < 0)
            std::abort();
        std::string cell;
        for (int row = 1; row <= rows && row <= 6; ++row)
            for (int column = 1; column <= 6; ++column)
                document.GetCellText(table, row, column, cell);
        if (rows > 0 && document.SetCellText(table, 1, 1, "fuzz") == 1) {
            document.GetCellText(table, 1, 1, cell);
            if (cell != "fuzz") std::abort();
        }
    }
}

void Names(const uint8_t* data, size_t size) {
    int column = 0;
    for (size_t i = 0; i < size && i < 3; ++i) column = column * 256 + data[i];
    column = column % 20000;
    const std::string letters = office::ColumnLetters(column);
    int row = 0, parsed = 0;
    if (column >= 1 && column <= 16384) {
        if (!office::ParseCellName(letters + "7", &row, &parsed) || parsed != column || row != 7)
            std::abort();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (office::ParseCellName(text, &row, &parsed) &&
        (row < 1 || row > 1048576 || parsed < 1 || parsed > 16384))
        std::abort();
    const std::string name = office::ExcelSheetName(text, size % 5);
    if (tarvex::utf8_to_utf16(tarvex::to_utf8(name)).size() > 31) std::abort();
    if (name.find_first_of("[]:*?/\\") != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    tarvex::set_ansi_code_page(CP_UTF8);
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0:
            ReadWholeBook(rest);
            break;
        case 1:
            ReadParts(rest);
            break;
        case 2:
            ReadDocument(rest);
            break;
        case 3:
            Names(data + 1, size - 1);
            break;
        default:
            ReadWholeBook(std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + rest);
            break;
    }
    return 0;
}
