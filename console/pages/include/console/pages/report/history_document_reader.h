// The history pages' reader of a parameter's records from the console: the monitor's object and
// tree node in the data document, its device's log database server, then the record reader its
// monitor way and the server mode call for.
//
// User-interface thread (the reads block it, as a query does); the document's objects are looked
// at under the application-wide data lock only around the log-server lookup.
#pragma once

#include <cstdint>
#include <string>

#include "console/pages/report/history_query.h"

class CDBHandleCache;

// Reads the records of `param`'s monitor between `begin` and `end`:
//   Skip  the document does not hold the monitor's object;
//   Stop  the monitor has no tree node, or its device has no object;
//   Rows  otherwise: state records for monitors of way 1, data records for the rest, through
//         the web service in single-server mode, else from the log database server (a server
//         that cannot be read gives no rows).
HistoryRead ReadHistoryFromDocument(const COneParam& param, std::int64_t begin, std::int64_t end,
                                    RecordRows* rows);
// The same with the query's cache of log database handles: the device's server is looked up in
// `cache` (opened there when absent) and read through its handle under the server's lock; Skip
// when it gives no handle. Null: a handle of the read's own, as above.
HistoryRead ReadHistoryFromDocument(const COneParam& param, std::int64_t begin, std::int64_t end,
                                    RecordRows* rows, CDBHandleCache* cache);

// The label of `param`'s field: the display label of the monitor's output of that name (the
// plug-in's return definitions for monitors of way 1, else the outputs of its most recent data
// line), translated through the plug-in label cache, with "(unit)" when it has a unit. Empty when
// the document does not hold the monitor or no output has that name.
std::string FieldLabelFromDocument(const COneParam& param);
