#include "log_view_pages.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include <json/json.h>

#include "datalane/datalane.h"
#include "store_handles.h"

namespace standins::web {

namespace {

bool ParseSeconds(const std::string& text, std::int64_t& out) {
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (text.size() == i || text.size() - i > 18) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

std::string Compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;  // stored texts are code-page bytes: they travel as they are
    std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    std::ostringstream out;
    writer->write(value, &out);
    return out.str();
}

// A stored value as its JSON member: times as seconds, numbers as numbers, texts as strings;
// binary blocks and empty values are left out.
bool ToJson(const vorn::VariableData& value, Json::Value& out) {
    switch (value.GetType()) {
        case vorn::VariableData::kString:
            out = value.GetString();
            return true;
        case vorn::VariableData::kShort:
            out = value.GetShort();
            return true;
        case vorn::VariableData::kInt:
            out = value.GetInt();
            return true;
        case vorn::VariableData::kInt64:
            out = Json::Int64(value.GetInt64());
            return true;
        case vorn::VariableData::kByte:
            out = value.GetByte();
            return true;
        case vorn::VariableData::kDouble:
            out = value.GetDouble();
            return true;
        case vorn::VariableData::kFloat:
            out = value.GetFloat();
            return true;
        case vorn::VariableData::kTimeFace: {
            vorn::TimeFace time;
            value.GetTimeFace(time);
            out = Json::Int64(time.GetTime());
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

std::string LogViewTable(const std::string& path) {
    if (path == "getAlertReportView.json") return "AlertReport";
    if (path == "getEventLogView.json") return "EventLog";
    if (path == "getOperateLogView.json") return "OperateLog";
    return std::string();
}

bool ParseLogViewQuery(const std::string& path, const std::map<std::string, std::string>& query,
                       LogViewQuery& out, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    out.table = LogViewTable(path);
    if (out.table.empty()) return fail("not a log view");
    auto opt = query.find("opt");
    if (opt == query.end() || opt->second != "2") return fail("opt is not 2");
    auto mrid = query.find("mrid");
    auto time = query.find("time");
    if (mrid == query.end() || !ParseSeconds(mrid->second, out.begin))
        return fail("mrid is not a number");
    if (time == query.end() || !ParseSeconds(time->second, out.end))
        return fail("time is not a number");
    return true;
}

std::string LogViewBody(bool ok, const std::vector<std::string>& records) {
    if (!ok) return "0   ";
    Json::Value root(Json::objectValue);
    int n = 0;
    for (const std::string& record : records)
        root["SendData" + std::to_string(++n)] = PercentEncodeText(record);
    return "1   " + Compact(root);
}

std::string DeleteLogViewRecord(const std::string& path,
                                const std::map<std::string, std::string>& query,
                                const PageContext& context) {
    const std::string table = LogViewTable(path);
    const auto mrid = query.find("mrid");
    std::int64_t id = 0;
    if (table.empty() || mrid == query.end() || !ParseSeconds(mrid->second, id) || id < 1)
        return "0";
    ScopedDb db;
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 0) != 1) return "0";
    return ::DeleteRecord(db.handle, table, id, 2) == 1 ? "1" : "0";
}

HttpReply LogView(const std::string& path, const std::map<std::string, std::string>& query,
                  const PageContext& context) {
    HttpReply reply;
    reply.contentType = "application/json";
    const auto opt = query.find("opt");
    if (opt != query.end() && opt->second == "1") {
        reply.body = DeleteLogViewRecord(path, query, context);
        return reply;
    }
    LogViewQuery q;
    if (!ParseLogViewQuery(path, query, q, nullptr)) {
        reply.body = LogViewBody(false, {});
        return reply;
    }
    std::vector<std::string> records;
    ScopedDb db;
    void* set = reinterpret_cast<void*>(-1);
    if (OpenDB(context.dataHost, "zqdb", "", "", db.handle, 1) == 1 &&
        SelectRecordByTime(db.handle, set, q.table, vorn::TimeFace(q.begin),
                           vorn::TimeFace(q.end)) == 1) {
        void* cursor = reinterpret_cast<void*>(-1);
        if (GetCursor(set, cursor) == 1) {
            std::map<std::string, vorn::VariableData> row;
            std::int64_t rid = 0;
            vorn::TimeFace time;
            while (CursorNext(cursor, row, rid, time) == 1) {
                Json::Value record(Json::objectValue);
                for (const auto& [name, value] : row) {
                    Json::Value member;
                    if (ToJson(value, member))
                        record[name == "CreatTime" ? std::string("CreateTime") : name] = member;
                }
                record["zq_monitortime"] = Json::Int64(time.GetTime());
                record["zqrid"] = Json::Int64(rid);
                records.push_back(Compact(record));
                row.clear();
            }
            CloseCRHandle(cursor);
        }
    }
    CloseRSHandle(set);
    reply.body = LogViewBody(true, std::vector<std::string>(records.rbegin(), records.rend()));
    return reply;
}

}  // namespace standins::web
