#include "console/data/log_view_query.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <json/json.h>

#include "console/data/json_text.h"
#include "console/data/log_view_records.h"
#include "foundation/http/http_client.h"

namespace {

using Row = std::map<std::string, vorn::VariableData>;

std::atomic<int> g_logViewTimeoutSeconds{60};

vorn::VariableData TimeValue(std::int64_t seconds) {
    vorn::VariableData v;
    v.SetTimeFace(vorn::TimeFace(seconds));
    return v;
}

vorn::VariableData IntValue(std::int32_t value) {
    vorn::VariableData v;
    v.SetInt(value);
    return v;
}

vorn::VariableData TextValue(const std::string& text) { return vorn::VariableData(text.c_str()); }

Row AlertReportRow(const std::string& text) {
    AlertReportJson r;
    ParseAlertReportJson(r, text);
    return {{"zqrid", TimeValue(r.zqrid)},      {"zq_monitortime", TimeValue(r.zq_monitortime)},
            {"AlertId", IntValue(r.AlertId)},   {"MonitorId", TextValue(r.MonitorId)},
            {"Rollup", IntValue(r.Rollup)},     {"Remark", TextValue(r.Remark)},
            {"SendType", IntValue(r.SendType)}, {"SendTime", TimeValue(r.SendTime)}};
}

Row EventLogRow(const std::string& text) {
    EventLogJson r;
    ParseEventLogJson(r, text);
    return {{"zqrid", TimeValue(r.zqrid)},          {"zq_monitortime", TimeValue(r.zq_monitortime)},
            {"CreatTime", TimeValue(r.CreateTime)}, {"DeviceId", TextValue(r.DeviceId)},
            {"EventType", TextValue(r.EventType)},  {"MonitorId", TextValue(r.MonitorId)},
            {"Rollup", IntValue(r.Rollup)},         {"Remark", TextValue(r.Remark)},
            {"Source", TextValue(r.Source)},        {"EventLevel", IntValue(r.EventLevel)},
            {"LastRollup", IntValue(r.LastRollup)}};
}

Row OperateLogRow(const std::string& text) {
    OperateLogJson r;
    ParseOperateLogJson(r, text);
    return {{"zqrid", TimeValue(r.zqrid)},
            {"zq_monitortime", TimeValue(r.zq_monitortime)},
            {"CreatTime", TimeValue(r.CreateTime)},
            {"Description", TextValue(r.Description)},
            {"LoginPCIp", TextValue(r.LoginPCIp)},
            {"LoginPCName", TextValue(r.LoginPCName)},
            {"OperateType", IntValue(r.OperateType)},
            {"Remark", TextValue(r.Remark)},
            {"UserId", IntValue(r.UserId)},
            {"UserName", TextValue(r.UserName)}};
}

using RowFunction = Row (*)(const std::string&);

RowFunction RowMaker(const std::string& logKind) {
    if (logKind == "AlertReport") return AlertReportRow;
    if (logKind == "EventLog") return EventLogRow;
    if (logKind == "OperateLog") return OperateLogRow;
    return nullptr;
}

// A port of 1 to 65535 written in decimal digits only.
bool IsPortText(const std::string& port) {
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    const long value = std::strtol(port.c_str(), nullptr, 10);
    return value >= 1 && value <= 65535;
}

// A host name, an IPv4 address or a bracketed IPv6 address: nothing that could end the
// authority and start a path, query or user part.
bool IsHostText(const std::string& server) {
    if (server.empty() || server.size() > 255) return false;
    for (unsigned char c : server) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' || c == '[' ||
                        c == ']' || c == ':';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

void SetLogViewTimeout(int seconds) { g_logViewTimeoutSeconds.store(seconds); }

bool ReadLogViewBody(const std::string& logKind, const std::string& text, std::list<Row>& rows) {
    const RowFunction makeRow = RowMaker(logKind);
    if (!makeRow) return false;
    if (std::strtoll(text.c_str(), nullptr, 10) <= 0 || text.size() <= 5) return false;
    Json::Value root;
    if (!ReadJsonText(text.substr(4), root)) return false;
    std::list<Row> read;
    if (root.isObject()) {
        const Json::ArrayIndex n = root.size();
        for (Json::ArrayIndex i = 1; i <= n; ++i) {
            const Json::Value& member = root["SendData" + std::to_string(i)];
            std::string record;
            try {
                record = member.asString();
            } catch (const std::exception&) {
                // An object or array where the record's text belongs: a row of initial values.
            }
            read.push_back(makeRow(record));
        }
    }
    rows.splice(rows.end(), read);
    return true;
}

bool SelectLogViewRecords(std::list<Row>* rows, const std::string& server, const std::string& port,
                          const std::string& logKind, vorn::TimeFace first, vorn::TimeFace second) {
    const char* page = nullptr;
    if (logKind == "AlertReport")
        page = "/getAlertReportView.json?opt=2&mrid=";
    else if (logKind == "EventLog")
        page = "/getEventLogView.json?opt=2&mrid=";
    else if (logKind == "OperateLog")
        page = "/getOperateLogView.json?opt=2&mrid=";
    else
        return false;
    if (!rows || !IsHostText(server) || !IsPortText(port)) return false;
    const std::string url = "http://" + server + ":" + port + page +
                            std::to_string(first.GetTime()) +
                            "&time=" + std::to_string(second.GetTime());

    vorn::HttpClient client;
    client.m_nTimeout = g_logViewTimeoutSeconds.load();
    if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1)
        return false;
    int size = 0;
    const char* body = client.GetBody(&size);
    std::string text;
    if (body && size > 0) {
        const void* nul = std::memchr(body, 0, static_cast<std::size_t>(size));
        text.assign(body, nul ? static_cast<const char*>(nul) : body + size);
    }
    return ReadLogViewBody(logKind, text, *rows);
}
