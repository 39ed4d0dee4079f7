// The name of a cell as the workbooks address it: column letters (A for 1, AA for 27, ZZ for
// 702, AAA for 703, on in base 26 as far as the format goes) followed by the decimal row.
#pragma once

#include <string>

std::string ExcelColumnName(int column, int row);
