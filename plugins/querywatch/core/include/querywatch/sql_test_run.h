// The test run of a SQL definition: the task-side module of the device type ("Larkfen.dll" for a
// type containing "Larkfen", else "Rowsieve.dll"), function "GetSqlTableData", the device's
// parameters followed by "_SqlCommand=<statement>" (sent as typed: it runs on the task side
// against the monitored database, never here), through the plug-ins' test-run frame into the
// wizard's result buffer.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "plugins/common/task_side_call.h"

class CHqUObject;

namespace querywatch {

class CMonitorTpl;

// The wizard's shared result buffer.
constexpr std::size_t kResultBufferSize = 512000;

std::string SqlModuleFor(const std::string& deviceType);
constexpr const char* kSqlFunction = "GetSqlTableData";

// The parameter block of the record's device, as stored on `server`, with the statement.
std::string BuildSqlTestBlock(const CMonitorTpl& record, const std::string& server);

// Runs the test; the reply lands in `buffer` (kResultBufferSize bytes) on kReply. `cluster`
// routes the call (null: the task server's name as it is, routed through the data server).
tarvex::plugins::TaskCallResult RunSqlTestRun(const CMonitorTpl& record, const std::string& server,
                                              const std::string& taskServer, CHqUObject* cluster,
                                              char* buffer, const std::atomic<bool>* cancel);

}  // namespace querywatch
