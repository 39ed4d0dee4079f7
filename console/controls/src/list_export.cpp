#include "console/controls/list_export.h"

#include <cstdio>
#include <memory>

#include "console/controls/excel_delivery.h"
#include "console/controls/safe_file_name.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "outside_office/excel_export.h"
#include "platform/file_dialog.h"
#include "platform/win_app.h"
#include "platform/wnd.h"

namespace {

constexpr int kTextExcelNotAvailable = 33264;
constexpr int kTextExportDone = 33265;
constexpr int kTextTextFilter = 34799;

TextFileExportHooks& TextFileHooks() {
    static TextFileExportHooks hooks;
    return hooks;
}

bool ChooseTextFile(const std::string& proposed, std::string& path) {
    const std::string filter = GetDataHost().LoadText(kTextTextFilter);
    // Saving names a new file: the file need not exist yet.
    CFileDialog dialog(FALSE, "TXT", proposed.c_str(), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                       filter.c_str(), AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName().GetString();
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using ExportFile = std::unique_ptr<std::FILE, FileCloser>;

// The text a workbook cell gets: the image index for an image cell from the second column on.
std::string SheetCellText(const ListExportSource& list, int row, int column) {
    if (column > 0 && list.IsImageCell(row, column))
        return std::to_string(list.ImageIndex(row, column));
    return list.CellText(row, column);
}

// Header row at `row`, then the list's rows from `firstRow` below it; the next free row.
int WriteListBlock(office::ExcelSheet& sheet, const ListExportSource& list, int row, int firstRow) {
    const int columns = list.HeaderCount();
    for (int column = 0; column < columns; ++column)
        sheet.SetCell(row, column + 1, list.HeaderText(column));
    ++row;
    const int rows = list.RowCount();
    for (int item = firstRow; item < rows; ++item, ++row) {
        for (int column = 0; column < columns; ++column)
            sheet.SetCell(row, column + 1, SheetCellText(list, item, column));
    }
    return row;
}

void DeliverListBook(office::ExcelExport& book) {
    if (!DeliverExcelBook(book, "sheet1"))
        ShowNoticeBox(GetDataHost().LoadText(kTextExcelNotAvailable));
}

std::string Padded(const char* format, const std::string& text) {
    const int size = std::snprintf(nullptr, 0, format, text.c_str());
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(out.data(), out.size() + 1, format, text.c_str());
    return out;
}

bool WriteAll(const std::string& path, const std::string& header, const std::string& rows) {
    ExportFile file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    std::fwrite(header.data(), 1, header.size(), file.get());
    std::fwrite(rows.data(), 1, rows.size(), file.get());
    return true;
}

}  // namespace

void FillListSheet(office::ExcelExport& book, const std::string& title,
                   const ListExportSource& first, const ListExportSource* second, int firstRow) {
    office::ExcelSheet* sheet = book.Item("sheet1");
    sheet->ClearValues();
    sheet->SetCell(1, 1, title);
    const int next = WriteListBlock(*sheet, first, 2, firstRow);
    if (second) WriteListBlock(*sheet, *second, next, 0);
}

void ExportListToExcel(const std::string& title, CDSListCtrl& list) {
    office::ExcelExport book;
    FillListSheet(book, title, DSListExportSource(list), nullptr, 0);
    DeliverListBook(book);
}

void ExportStatisticListToExcel(const std::string& title, CDSStatisticList& list) {
    office::ExcelExport book;
    FillListSheet(book, title, StatisticListExportSource(list), nullptr, 1);
    DeliverListBook(book);
}

void ExportTwoListsToExcel(const std::string& title, CDSListCtrl& first, CDSListCtrl& second) {
    office::ExcelExport book;
    DSListExportSource secondSource(second);
    FillListSheet(book, title, DSListExportSource(first), &secondSource, 0);
    DeliverListBook(book);
}

bool WritePaddedText(const ListExportSource& list, const std::string& path) {
    if (list.RowCount() < 1) return false;
    const int columns = list.HeaderCount();
    std::vector<std::string> formats;
    std::string header;
    for (int column = 0; column < columns; ++column) {
        formats.push_back("%-" + std::to_string(list.HeaderWidth(column) / 6) + "s");
        header += Padded(formats.back().c_str(), list.HeaderText(column));
    }
    header += "\r\n";
    std::string rows;
    for (int row = 0; row < list.RowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::string text = list.IsImageCell(row, column)
                                         ? std::to_string(list.ImageIndex(row, column))
                                         : list.CellText(row, column);
            rows += Padded(formats[static_cast<std::size_t>(column)].c_str(), text);
        }
        rows += "\r\n";
    }
    return WriteAll(path, header, rows);
}

bool WriteFixedWidthText(const ListExportSource& list, const std::string& path) {
    if (list.RowCount() < 1) return false;
    const int columns = list.HeaderCount();
    std::string header;
    for (int column = 0; column < columns; ++column)
        header += Padded("%-15s", list.HeaderText(column));
    header += "\r\n";
    std::string rows;
    for (int row = 1; row < list.RowCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            rows += Padded(column == 0 ? "%-15s" : "%15s", list.CellText(row, column));
        rows += "\r\n";
    }
    return WriteAll(path, header, rows);
}

bool ExportListToText(const std::string&, const std::string& path, CDSListCtrl* list) {
    if (!list) return false;
    return WritePaddedText(DSListExportSource(*list), path);
}

bool ExportListToTextFixedWidth(CDSStatisticList* list, const std::string&,
                                const std::string& path) {
    if (!list) return false;
    return WriteFixedWidthText(StatisticListExportSource(*list), path);
}

bool ExportListToTabbedText(const ListExportSource& list, const std::string& path) {
    std::string header;
    for (int column = 0; column < list.HeaderCount(); ++column)
        header += list.HeaderText(column) + "\t";
    header += "\r\n";
    std::string rows;
    for (int row = 0; row < list.RowCount(); ++row) {
        for (int column = 0; column < list.HeaderCount(); ++column)
            rows += list.CellText(row, column) + "\t";
        rows += "\r\n";
    }
    return WriteAll(path, header, rows);
}

TextFileExportHooks SetTextFileExportHooks(TextFileExportHooks hooks) {
    TextFileExportHooks before = TextFileHooks();
    TextFileHooks() = std::move(hooks);
    return before;
}

void ExportSourceToTextFile(const std::string& title, const ListExportSource& list) {
    ExportToChosenTextFile(
        title, [&list](const std::string& path) { return ExportListToTabbedText(list, path); });
}

void ExportToChosenTextFile(const std::string& title,
                            const std::function<bool(const std::string& path)>& write) {
    const TextFileExportHooks& hooks = TextFileHooks();
    std::string path;
    const std::string proposed = ProposedTextFileName(title);
    if (!(hooks.chooseFile ? hooks.chooseFile(proposed, path) : ChooseTextFile(proposed, path)))
        return;
    if (!write || !write(path)) return;
    const std::string done = GetDataHost().LoadText(kTextExportDone);
    if (hooks.notice)
        hooks.notice(done);
    else
        ShowNoticeBox(done);
}

void ExportListToTextFile(const std::string& title, CDSListCtrl& list) {
    ExportSourceToTextFile(title, DSListExportSource(list));
}

std::string ProposedTextFileName(const std::string& title) {
    return MakeSafeFileName(title) + ".txt";
}
