// The result table's fill: the columns of a test run's reply, a number column first, and one
// line per record, its cells in field order (cells a record lacks stay empty).
#pragma once

#include <string>

#include "querywatch/sql_reply.h"
#include "skin/controls/ds_list_ctrl.h"

namespace querywatch {

// Empties `list` (lines and columns) and fills it with `table`; `numberTitle` heads the first
// column, which numbers the records from 1.
void FillResultList(CDSListCtrl& list, const SqlTable& table, const std::string& numberTitle);

}  // namespace querywatch
