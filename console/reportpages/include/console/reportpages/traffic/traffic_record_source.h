// Where a traffic report build reads its interfaces' records: the document's interfaces and
// devices, the log database servers, and the two roads to the records (the web service in
// single-server mode, Datalane on the device's log database server otherwise). The console's
// source is MakeConsoleTrafficRecordSource; tests give their own.
//
// One source serves one build on the user-interface thread; its database handles (one per log
// database server, opened at most once) live as long as the source.
#pragma once

#include <memory>
#include <string>

#include "console/data/record_row.h"
#include "foundation/values/time_face.h"

class TrafficRecordSource {
public:
    virtual ~TrafficRecordSource() = default;
    // The log database server of the device above the interface monitor `monitorId`; false when
    // the document holds no node for the monitor or no device above it.
    virtual bool FindLogServer(const std::string& monitorId, std::string& server) = 0;
    // Whether the records come over HTTP (the single-server mode).
    virtual bool ReadsOverHttp() = 0;
    // The monitor's records between the two times through the web service.
    virtual void ReadOverHttp(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                              RecordRows& rows) = 0;
    // The open "zqdb" handle of `server`, opened on the first ask; null when it cannot be opened.
    virtual void** DatabaseHandle(const std::string& server) = 0;
    // The monitor's records between the two times through `handle` (the reader may reopen it
    // and leaves the new one there).
    virtual void ReadOnHandle(const std::string& table, const std::string& server, void*& handle,
                              vorn::TimeFace begin, vorn::TimeFace end, RecordRows& rows) = 0;
};

// The console's source: the application's document and settings, a CDBHandleCache of its own,
// the "networkinterface" plug-in's return values for the Datalane reads.
std::unique_ptr<TrafficRecordSource> MakeConsoleTrafficRecordSource();
