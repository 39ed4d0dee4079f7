/*
 * Sends a record's SQL statement to the task server as a test call and returns the outcome. The
 * device type picks the module, and the device id picks the stored entries to which the statement
 * is appended. Nothing is kept between calls; the reply goes into the caller's buffer.
 */
#include "querywatch/sql_test_run.h"

#include "console/data/comm_obj.h"
#include "platform/debug_output.h"
#include "querywatch/monitor_tpl.h"

namespace querywatch {

// The match is a case-sensitive substring: "Larkfen 12" gives Larkfen.dll, while "larkfen" or an
// empty type falls through to Rowsieve.dll.
std::string SqlModuleFor(const std::string& deviceType) {
    return deviceType.find("Larkfen") != std::string::npos ? "Larkfen.dll" : "Rowsieve.dll";
}

namespace {

// The record's own id wins; the attached device is asked only when that is empty, and with neither
// the result is an empty string.
std::string DeviceIdOf(const CMonitorTpl& record) {
    if (!record.m_strDeviceId.empty()) return record.m_strDeviceId;
    return record.m_pDevice ? std::string(record.m_pDevice->m_strId.GetString()) : std::string();
}

}  // namespace

std::string BuildSqlTestBlock(const CMonitorTpl& record, const std::string& server) {
    const std::string deviceId = DeviceIdOf(record);
    const std::string device = tarvex::plugins::StoredDeviceBlock(server, deviceId);
    return tarvex::plugins::AppendBlockEntries(device.data(), static_cast<int>(device.size()),
                                               {"_SqlCommand=" + record.m_strSql});
}

tarvex::plugins::TaskCallResult RunSqlTestRun(const CMonitorTpl& record, const std::string& server,
                                              const std::string& taskServer, CHqUObject* cluster,
                                              char* buffer, const std::atomic<bool>* cancel) {
    tarvex::plugins::TaskCallRequest request;
    request.server = server;
    request.taskServer = taskServer;
    request.entityId = DeviceIdOf(record);
    request.module = SqlModuleFor(record.m_strDeviceType);
    request.function = kSqlFunction;
    request.cluster = cluster;
    request.cancel = cancel;
    // The trace names where the statement goes and the statement; never the device's values.
    const std::string trace = "server " + server + " \n ts Server" + taskServer +
                              " \n SqlCommand _SqlCommand=" + record.m_strSql + " \n";
    OutputDebugStringA(trace.c_str());
    request.parameters = BuildSqlTestBlock(record, server);
    // The size passed is fixed, so buffer must have room for kResultBufferSize bytes.
    return tarvex::plugins::CallTaskSideFunction(request, buffer, kResultBufferSize);
}

}  // namespace querywatch
