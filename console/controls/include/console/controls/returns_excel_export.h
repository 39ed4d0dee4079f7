// The records a monitor returned, into a new workbook ("sheet1", cleared): the title in A1, the
// chart pictures the page saved stacked below row 1 at their own sizes (pixels taken as points,
// one under the other), the page list's headers in the first row below them and one row per
// record: with time and state, the time (text 185's pattern) and the state ("%d", 4 written as
// 3, -1 when absent) first and the rewritten state description (CStateDescriptionRewriter)
// after the values; then the value of each shown return definition the record has (one
// without that field takes no column). The book is delivered as excel_delivery.h tells; text
// 33264 when it cannot be written.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "console/controls/list_export_source.h"
#include "console/controls/returns_text_export.h"

class CReturn;
class CStateDescriptionRewriter;

namespace office {
class ExcelExport;
}

void ExportReturnsToExcel(const std::vector<std::string>& pictures,
                          const std::vector<ReturnRecord>& records, const std::string& title,
                          CDSListCtrl& list, const std::list<CReturn*>& returns,
                          bool withTimeAndState);

// The sheet itself, the headers from any source and the descriptions by `rewriter`.
void FillReturnsSheet(office::ExcelExport& book, const std::vector<std::string>& pictures,
                      const std::vector<ReturnRecord>& records, const std::string& title,
                      const ListExportSource& headers, const std::list<CReturn*>& returns,
                      bool withTimeAndState, CStateDescriptionRewriter& rewriter);

// A record's state as the workbook shows it: "zq_stat" with 4 as 3; -1 when it is absent or no
// integer.
int RecordSheetState(const ReturnRecord& record);
