// The one record order of every report of the report definitions: newest first, by
// "zq_monitortime", rows of one time keeping the order they came in. The two record roads (the
// log database's cursor and the web service's record query) need not answer in one order, so a
// report orders what it read before it takes "the first record"; rows without a time go last.
#pragma once

#include "console/data/record_row.h"

void OrderRecordsNewestFirst(RecordRows& rows);
