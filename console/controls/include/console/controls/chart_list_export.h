// A chart picture above the content of a list, into a new workbook ("sheet1", cleared): the
// title in A1, the picture (600 x 300 points) 3 points from the left and 3 points below row 1,
// the list's headers in the first row below the picture and its rows under them (texts only),
// each row optionally in its row colour. The picture is an image file the page saved from its
// chart beforehand. The book is delivered as excel_delivery.h tells; text 33264 when it cannot
// be written.
#pragma once

#include <string>

#include "console/controls/list_export_source.h"

namespace office {
class ExcelExport;
class ExcelSheet;
}  // namespace office

void ExportChartListToExcel(const std::string& title, CDSListCtrl& list, const std::string& picture,
                            bool rowColours);

// The row the headers go in below pictures `picturesHeight` points high: the pictures' height
// divided by row 1's height in whole points, plus 2. A row under one point counts as one point,
// so that no height ever divides by zero.
int HeaderRowBelowPictures(double picturesHeight, double rowHeight);
// Adds the picture at its own size in pixels (taken as points); false, and the size 0 x 0, when
// the path is empty or the file holds no picture the platform reads.
bool InsertPictureFile(office::ExcelSheet& sheet, const std::string& path, double left, double top,
                       int& width, int& height);
// The sheet itself; `rowColours` colours each row's cells in its row colour (0xAARRGGBB, written
// to the workbook as 0x00BBGGRR) where the list has one.
void FillChartListSheet(office::ExcelExport& book, const std::string& title,
                        const ListExportSource& list, const std::string& picture, bool rowColours);
