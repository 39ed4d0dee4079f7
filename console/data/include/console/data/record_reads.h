// Reads of monitor records (the table of zqdb named by the monitor's id): through Datalane on
// the monitor's log database server, or through the web service's record list in single-server
// mode. Rows are those of record_row.h.
//
// The Datalane request time-out is process-wide (20 s). The data reads need 50 s; while any of
// them runs the time-out is 50, and the last one to end sets it back to 20, so one thread's end
// never cuts another thread's long read short (LongReadTimeout).
#pragma once

#include <list>
#include <string>

#include "console/data/record_row.h"
#include "console/data/return.h"
#include "foundation/values/time_face.h"

// Raises the Datalane time-out to 50 s for its life; the last one alive sets it back to 20 s.
class LongReadTimeout {
public:
    LongReadTimeout();
    ~LongReadTimeout();
    LongReadTimeout(const LongReadTimeout&) = delete;
    LongReadTimeout& operator=(const LongReadTimeout&) = delete;
};

// State records between the two times: "zqrid", "zq_monitortime" and every field of the record,
// its "State" as "zq_stat". A null handle pointer uses a handle of its own; a given handle that
// holds -1 is opened here (two tries) and left open for the caller. Always true.
bool LoadStateHistory(const std::string& table, RecordRows* rows, const std::string& server,
                      vorn::TimeFace begin, vorn::TimeFace end, void** handle);
// State records with the four fixed fields and every defined field the record has. A select
// that fails to send or receive (107) reopens the database once (the caller's handle then
// holds the new one); false only when that reopening fails.
bool LoadStateDetails(const std::string& table, RecordRows* rows, const std::string& userId,
                      const std::string& server, void*& handle,
                      const std::list<CReturn*>* definitions, vorn::TimeFace begin,
                      vorn::TimeFace end);
// LoadStateDetails on a handle of its own. Always true.
bool OpenAndLoadStateDetails(const std::string& table, RecordRows* rows, const std::string& userId,
                             const std::string& server, const std::list<CReturn*>* definitions,
                             vorn::TimeFace begin, vorn::TimeFace end);
// Data records: "zq_monitortime", "zq_stat", "zqrid", the data line's "Data<n>" values and
// "zq_statdes". A given handle must hold -1 (an open one gives false, nothing read); the handle
// is closed at the end. False when the database cannot be opened (or reopened after a 107).
bool LoadMonitorDataByTime(const std::string& server, const std::string& table, RecordRows* rows,
                           void** handle, vorn::TimeFace begin, vorn::TimeFace end);
// The same through the caller's open handle of the server's "zqdb" (a cached one), which stays
// open: a select that fails to send or receive (107) reopens it once. False for a closed handle
// or when that reopening fails.
bool LoadMonitorDataOnHandle(const std::string& server, const std::string& table, RecordRows* rows,
                             void*& handle, vorn::TimeFace begin, vorn::TimeFace end);
// The same through the web service. Always true.
bool LoadMonitorDataByTimeThHqU(const std::string& server, const std::string& table,
                                RecordRows* rows, int port, vorn::TimeFace begin,
                                vorn::TimeFace end);
// Appends a definition "Data<n>" per item of the newest of the three newest records whose data
// line is not empty. False when the database cannot be opened or the select fails.
bool LoadRecentMonitorData(const std::string& server, const std::string& table,
                           std::list<CReturn*>* definitions);
// The same through the web service. Always true.
bool LoadRecentMonitorDataThHqU(const std::string& server, const std::string& table,
                                std::list<CReturn*>* definitions, int port);
