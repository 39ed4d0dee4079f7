// The load step of a history query: every parameter of the report, in order, gets the records of
// its monitor over the query range as its slots. Where the records come from is a seam
// (HistoryRecordReader): the pages read through the data document and the record readers, tests
// give rows of their own.
#pragma once

#include <functional>

#include "console/data/record_row.h"
#include "console/pages/report/history_slots.h"

class COneParam;
class CRealReport;

// What reading one parameter's records came to.
enum class HistoryRead {
    Rows,  // `rows` hold the records (none is a valid answer: the parameter then has no slots)
    Skip,  // nothing to read for it (its monitor is unknown, its database does not open): the
           // parameter keeps the data of its last query and the load goes on
    Stop,  // the load ends here (the monitor's node or its device is gone): this parameter and
           // the ones after it keep their last data
};

using HistoryRecordReader = std::function<HistoryRead(const COneParam& param, RecordRows* rows)>;

// Loads the report's parameters through `read`; the number whose slots were made.
int LoadReportParameters(CRealReport& report, const HistoryRecordReader& read,
                         MissingField missing);
