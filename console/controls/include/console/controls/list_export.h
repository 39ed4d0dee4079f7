// The shared exports of what a list shows: into a new workbook (sheet "sheet1", cleared first:
// the title in A1, the header texts in row 2, the rows from row 3) or into a text file whose
// every line ends in CR LF. A cell the list draws as an image exports its image index in
// decimal: in the workbooks from the second column on, in the padded text form in every
// column. The statistic-list forms never export the list's first row (its totals row 0).
//
// The workbook forms deliver the book as excel_delivery.h tells and show text 33264 when the
// book cannot be written. Every routine runs on the calling page's thread and keeps nothing.
#pragma once

#include <functional>
#include <string>

#include "console/controls/list_export_source.h"

namespace office {
class ExcelExport;
}

void ExportListToExcel(const std::string& title, CDSListCtrl& list);
void ExportStatisticListToExcel(const std::string& title, CDSStatisticList& list);
// The second list's headers in the row after the first list's last row, its rows below.
void ExportTwoListsToExcel(const std::string& title, CDSListCtrl& first, CDSListCtrl& second);

// Each column (header width in pixels) / 6 characters wide, left-aligned, padded and never cut;
// no separator. The title is not written. False without a list, with no rows (no file is made
// then) or when the file cannot be created.
bool ExportListToText(const std::string& title, const std::string& path, CDSListCtrl* list);
// Every header "%-15s"; rows from 1: the first column "%-15s", the others "%15s". False without
// a list, with no rows at all, or when the file cannot be created.
bool ExportListToTextFixedWidth(CDSStatisticList* list, const std::string& title,
                                const std::string& path);
// Tab after every header text and every cell text. False when the file cannot be created.
bool ExportListToTabbedText(const ListExportSource& list, const std::string& path);
// The file name the tab-separated export proposes: the title made safe, then ".txt".
std::string ProposedTextFileName(const std::string& title);

// The tab-separated export asking for its file: a save dialog proposes the title made safe
// plus ".txt" (default extension "TXT", filter text 34799, an existing file replaced only after
// the operator said so); the file is written and text 33265 shown. Cancel does nothing, and a
// file that cannot be created is left silently, as the pages expect.
void ExportListToTextFile(const std::string& title, CDSListCtrl& list);
void ExportSourceToTextFile(const std::string& title, const ListExportSource& list);
// The same dialog step before any writer: the file chosen as above goes to `write`, and text
// 33265 is shown when it answers true. Cancel calls nothing. The pages' own text forms (padded,
// fixed width) go through it.
void ExportToChosenTextFile(const std::string& title,
                            const std::function<bool(const std::string& path)>& write);

// What the dialog step reaches outside itself; tests replace it. `chooseFile` gets the proposed
// name and answers the chosen path (false: cancelled); `notice` shows a text.
struct TextFileExportHooks {
    std::function<bool(const std::string& proposed, std::string& path)> chooseFile;
    std::function<void(const std::string& text)> notice;
};
// Sets the hooks (an empty member: the default) and answers the ones there were.
TextFileExportHooks SetTextFileExportHooks(TextFileExportHooks hooks);

// The same over any source (the routines above call these).
void FillListSheet(office::ExcelExport& book, const std::string& title,
                   const ListExportSource& first, const ListExportSource* second, int firstRow);
bool WritePaddedText(const ListExportSource& list, const std::string& path);
bool WriteFixedWidthText(const ListExportSource& list, const std::string& path);
