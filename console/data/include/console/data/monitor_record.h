// The records behind a monitor's site pages: the current monitor's records over a chosen time
// range, one row per record, and its output definitions with a display unit and scale for every
// numeric output. The data document keeps one object for the whole run; the pages read its
// definition and row lists right after a refresh. User-interface thread only.
//
// Time ranges (r = the reference time, s = midnight of r's local day):
//   mode 0  today: s .. r; whole period: s .. s + 1 day - 1 s; previous: both a day earlier
//   mode 1  three days: s - 2 days .. r; previous: both three days earlier
//   mode 2  week: s - 7 days .. r; whole: from the last Sunday's midnight; previous (with
//           whole only): both seven days earlier
//   mode 3  month: s - 30 days .. r; whole: from the 1st's midnight; previous (with whole only):
//           the previous month from its 1st's midnight to r's day and time of day in it (the
//           day cut to that month's last), so the two months begin on their 1sts
//   mode 4  custom (SetTimeRanges / SetTimeSpan): the longer of the two pairs' spans, from the
//           first begin (the second with the previous flag)
//
// Definitions: plug-in outputs belong to the plug-in data registry; the definitions this object
// has made (a data line's "Data<n>", a passive log's fields) belong to it and are freed when a
// list is emptied for the next refresh and when the object dies.
#pragma once

#include <cstdint>
#include <list>
#include <set>

#include "console/data/data_host.h"
#include "console/data/record_row.h"
#include "console/data/return.h"
#include "foundation/values/time_face.h"

class CCommObj;

class CMonitorRecord {
public:
    CMonitorRecord();
    virtual ~CMonitorRecord();
    CMonitorRecord(const CMonitorRecord&) = delete;
    CMonitorRecord& operator=(const CMonitorRecord&) = delete;

    // Loads unless the mode, both flags and the current node equal the last load's (force or a
    // new time span loads anyway). Log kind and source go to LoadRecords.
    virtual void Refresh(int mode, int whole, int previous, int force, int logKind, void* source);
    // 0 when nothing was loaded; otherwise the loaded node and the mode, and 1.
    virtual int GetCurrentKey(std::intptr_t& node, int& mode);
    virtual void LoadRecords(int mode, RecordRows* rows, std::list<CReturn*>* definitions,
                             int logKind, void* source);
    virtual int LoadFieldDefs(std::list<CReturn*>* definitions);

    void SetTimeRanges(vorn::TimeFace begin1, vorn::TimeFace end1, vorn::TimeFace begin2,
                       vorn::TimeFace end2);
    void SetTimeSpan(vorn::TimeFace begin, vorn::TimeFace end);
    static void ComputeTimeRange(CMonitorRecord& record, int mode, vorn::TimeFace reference);

    std::list<CReturn*>* m_pDefinitions;
    RecordRows m_rows;
    std::list<CReturn*>* m_pSecondDefinitions;
    RecordRows m_secondRows;
    vorn::TimeFace m_rangeBegin;
    vorn::TimeFace m_rangeEnd;
    int m_nPrevious = 0;
    int m_nWhole = 0;
    const DataNode* m_pLoadedNode = nullptr;
    int m_nMode = 0;
    vorn::TimeFace m_secondEnd;
    vorn::TimeFace m_secondBegin;
    vorn::TimeSegment m_customSpan;
    int m_nReload = 0;
    int m_nPageMark = 0;
    // Moves whenever the rows are read again or some are removed (RefreshWith, RemoveRecordRows):
    // a holder of positions in m_rows or m_secondRows keeps them only while it stays the same.
    // Code that replaces or reorders the rows itself moves it too.
    std::uint64_t m_nRowsRevision = 0;

protected:
    // Frees the definitions of the list that this object made, then empties it.
    void EmptyDefinitions(std::list<CReturn*>& definitions);
    // Takes every definition of the list as this object's own (lists it filled itself).
    void AdoptDefinitions(const std::list<CReturn*>& definitions);
    // The reference time: the server clock of `timeServer` (the login server in single-server
    // mode or when empty), the host's clock when it cannot be read.
    static vorn::TimeFace ReferenceTime(const std::string& timeServer);
    // The range to read after ComputeTimeRange, with the custom pairs of mode 4.
    void RangeToRead(int mode, vorn::TimeFace& begin, vorn::TimeFace& end);
    // The device's log database server, read under the data lock.
    static std::string LogDBServer(CCommObj& device);
    bool KeyUnchanged(int mode, int whole, int previous, bool nodeMatters) const;
    void RefreshWith(int mode, int whole, int previous, int force, int logKind, void* source,
                     bool nodeMatters);

    std::set<CReturn*> m_owned;
};

// The previous month of `reference`: from its 1st 00:00 to the reference's day of month and
// time of day, the day cut to that month's length (31 March gives February's last day).
void PreviousMonthRange(vorn::TimeFace reference, vorn::TimeFace& begin, vorn::TimeFace& end);

// Scales every numeric definition with a variable other than "1": "2" bit rates in steps of
// 1000, "3" byte counts in steps of 1024, by the largest value of its field over the rows.
void ScaleDefinitions(std::list<CReturn*>& definitions, const RecordRows& rows);

// Removes the plain rows whose "zqrid" is one of the ids.
void RemoveRecordRows(CMonitorRecord& record, std::list<std::int64_t> ids);
