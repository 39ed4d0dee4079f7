/*
 * Lays monitor records out on one worksheet and delivers the book. ExportReturnsToExcel builds the
 * book and calls FillReturnsSheet, which puts in the title, the pictures, a header row taken from
 * the list and one row per record. The header row depends on the total picture height, so the
 * pictures must go in first. A failed delivery ends in a notice box.
 */
#include "console/controls/returns_excel_export.h"

#include "console/controls/chart_list_export.h"
#include "console/controls/excel_delivery.h"
#include "console/controls/state_description_rewriter.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "console/data/return.h"
#include "console/data/value_conversion.h"
#include "outside_office/excel_export.h"

namespace {

constexpr int kTextReturnsExcelMissing = 33264;

}  // namespace

// Reads the state for the sheet: 4 is written as 3, other values as they are, and -1 stands for an
// absent or non-integer field.
int RecordSheetState(const ReturnRecord& record) {
    auto found = record.find("zq_stat");
    // The state is a 32-bit integer field; anything else counts as absent.
    if (found == record.end() || found->second.GetType() != vorn::VariableData::kInt) return -1;
    const int state = found->second.GetInt();
    return state == 4 ? 3 : state;
}

void FillReturnsSheet(office::ExcelExport& book, const std::vector<std::string>& pictures,
                      const std::vector<ReturnRecord>& records, const std::string& title,
                      const ListExportSource& headers, const std::list<CReturn*>& returns,
                      bool withTimeAndState, CStateDescriptionRewriter& rewriter) {
    office::ExcelSheet& sheet = *book.Item("sheet1");
    sheet.ClearValues();
    // A1's metrics are read once, before any picture goes in.
    const double left = sheet.CellLeft(), top = sheet.CellTop(), height = sheet.CellHeight();
    sheet.SetCell(1, 1, title);
    double stacked = 0;
    for (const std::string& picture : pictures) {
        int width = 0, pictureHeight = 0;
        InsertPictureFile(sheet, picture, top + 3, left + 3 + height + stacked, width,
                          pictureHeight);
        // Each picture is offset by the heights of those before it: heights 100 and 80 put the
        // second at 100 and the third at 180.
        stacked += pictureHeight;
    }
    int row = HeaderRowBelowPictures(stacked, height);
    for (int column = 0; column < headers.HeaderCount(); ++column)
        sheet.SetCell(row, column + 1, headers.HeaderText(column));
    for (const ReturnRecord& record : records) {
        // Stepped before writing, so the first record lands directly below the headers.
        ++row;
        int column = 1;
        const int state = RecordSheetState(record);
        if (withTimeAndState) {
            sheet.SetCell(row, column++, RecordTimeText(record));
            sheet.SetCell(row, column++, std::to_string(state));
        }
        for (const CReturn* definition : returns) {
            // Definitions with flag 0 take no column.
            if (definition->m_bFlag == 0) continue;
            auto value = record.find(definition->m_strName.GetString());
            if (value == record.end()) continue;
            sheet.SetCell(row, column++, VariableDataToString(value->second));
        }
        if (!withTimeAndState) continue;
        std::string description;
        if (auto found = record.find("zq_statdes"); found != record.end())
            description = VariableDataToString(found->second);
        // After the loop column is one past the last value, where the description goes. One
        // rewriter serves all the records, in their order.
        sheet.SetCell(row, column, rewriter.Rewrite(state, description));
    }
}

void ExportReturnsToExcel(const std::vector<std::string>& pictures,
                          const std::vector<ReturnRecord>& records, const std::string& title,
                          CDSListCtrl& list, const std::list<CReturn*>& returns,
                          bool withTimeAndState) {
    office::ExcelExport book;
    CStateDescriptionRewriter rewriter;
    FillReturnsSheet(book, pictures, records, title, DSListExportSource(list), returns,
                     withTimeAndState, rewriter);
    if (!DeliverExcelBook(book, "sheet1"))
        ShowNoticeBox(GetDataHost().LoadText(kTextReturnsExcelMissing));
}
