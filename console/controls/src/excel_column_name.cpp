#include "console/controls/excel_column_name.h"

#include "outside_office/excel_sheet.h"

std::string ExcelColumnName(int column, int row) {
    return office::ExcelColumnLetters(column) + std::to_string(row);
}
