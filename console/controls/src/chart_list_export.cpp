/*
 * Builds a workbook sheet with a title, a chart picture and the rows of a list below it, then
 * delivers it. ExportChartListToExcel owns the book for one call and wraps the list as a source;
 * FillChartListSheet does the writing and works with any ListExportSource.
 */
#include "console/controls/chart_list_export.h"

#include <algorithm>

#include "console/controls/excel_delivery.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "outside_office/excel_export.h"
#include "platform/image_codecs.h"

namespace {

constexpr int kTextChartExcelMissing = 33264;
constexpr double kChartWidth = 600;
constexpr double kChartHeight = 300;

// 0xAARRGGBB as the workbook's font colour 0x00BBGGRR.
std::uint32_t FontColourOf(std::uint32_t pixel) {
    // Red and blue change places and alpha is dropped: 0xFF112233 becomes 0x00332211.
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
}

}  // namespace

// Counts the whole rows the pictures cover and adds 2: 300 high with rows of 13.5 gives 300 / 13 =
// 23, so row 25. The minimum of 1 prevents a division by zero.
int HeaderRowBelowPictures(double picturesHeight, double rowHeight) {
    const int whole = std::max(1, static_cast<int>(rowHeight));
    return static_cast<int>(picturesHeight) / whole + 2;
}

bool InsertPictureFile(office::ExcelSheet& sheet, const std::string& path, double left, double top,
                       int& width, int& height) {
    // Cleared first, so every failure reports 0 x 0. The file is decoded only to learn its size,
    // which AddPicture needs.
    width = height = 0;
    if (path.empty()) return false;
    tarvex::DecodedImage image;
    if (tarvex::LoadImageFile(path, &image) != tarvex::ImageError::None) return false;
    if (!sheet.AddPicture(path, left, top, image.width, image.height)) return false;
    width = image.width;
    height = image.height;
    return true;
}

void FillChartListSheet(office::ExcelExport& book, const std::string& title,
                        const ListExportSource& list, const std::string& picture, bool rowColours) {
    office::ExcelSheet& sheet = *book.Item("sheet1");
    sheet.ClearValues();
    // A1's metrics are read once, before the picture goes in.
    const double left = sheet.CellLeft(), top = sheet.CellTop(), height = sheet.CellHeight();
    sheet.SetCell(1, 1, title);
    if (!picture.empty())
        sheet.AddPicture(picture, top + 3, left + height + 3, kChartWidth, kChartHeight);
    // Starts at the header row; each item advances it before writing, so data begins one row
    // below.
    int row = HeaderRowBelowPictures(kChartHeight, height);
    const int columns = list.HeaderCount();
    for (int column = 0; column < columns; ++column)
        sheet.SetCell(row, column + 1, list.HeaderText(column));
    for (int item = 0; item < list.RowCount(); ++item) {
        ++row;
        for (int column = 0; column < columns; ++column)
            sheet.SetCell(row, column + 1, list.CellText(item, column));
        // A negative colour means the row keeps the sheet's default font colour.
        const std::int64_t colour = rowColours ? list.RowColour(item) : -1;
        if (colour < 0) continue;
        for (int column = 1; column <= columns; ++column)
            sheet.SetFontColour(row, column, FontColourOf(static_cast<std::uint32_t>(colour)));
    }
}

void ExportChartListToExcel(const std::string& title, CDSListCtrl& list, const std::string& picture,
                            bool rowColours) {
    office::ExcelExport book;
    FillChartListSheet(book, title, DSListExportSource(list), picture, rowColours);
    if (!DeliverExcelBook(book, "sheet1"))
        ShowNoticeBox(GetDataHost().LoadText(kTextChartExcelMissing));
}
