#include "console/data/log_view_records.h"

#include <exception>
#include <initializer_list>

#include <json/json.h>

#include "console/data/json_text.h"
#include "foundation/http/url_helpers.h"

namespace {

// One member of a record: its JSON name and the field it fills.
struct Member {
    enum Kind { kInt, kText, kTime };
    const char* name;
    Kind kind;
    void* field;
};

Member Int(const char* name, std::int32_t& field) { return {name, Member::kInt, &field}; }
Member LogRecordText(const char* name, std::string& field) { return {name, Member::kText, &field}; }
Member Time(const char* name, std::int64_t& field) { return {name, Member::kTime, &field}; }

// JsonCpp's conversion of one member; false when it does not convert. Writes only with `write`.
bool Convert(const Json::Value& value, const Member& member, bool write) {
    switch (member.kind) {
        case Member::kInt: {
            std::int32_t v = value.asInt();
            if (write) *static_cast<std::int32_t*>(member.field) = v;
            return true;
        }
        case Member::kText: {
            std::string v = value.asString();
            if (write) *static_cast<std::string*>(member.field) = std::move(v);
            return true;
        }
        case Member::kTime: {
            // Times travel as doubles; the whole part is kept. A double beyond the 64-bit range
            // (or not a number) has no whole part to keep.
            double v = value.asDouble();
            if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0)) return false;
            if (write) *static_cast<std::int64_t*>(member.field) = static_cast<std::int64_t>(v);
            return true;
        }
    }
    return false;
}

// Every member is converted first and only written when all of them convert, so a row that
// does not read leaves the record as it was.
void ReadRow(const std::string& text, std::initializer_list<Member> members) {
    const std::string json = vorn::UrlDecode(text.c_str(), false);
    Json::Value root;
    if (!ReadJsonText(json, root) || !root.isObject()) return;
    try {
        for (bool write : {false, true})
            for (const Member& m : members)
                if (!Convert(root[m.name], m, write)) return;
    } catch (const std::exception&) {
        // JsonCpp throws for a member it cannot convert (a text where a number belongs).
    }
}

}  // namespace

void ParseAlertReportJson(AlertReportJson& r, const std::string& text) {
    ReadRow(text, {Int("AlertId", r.AlertId), LogRecordText("MonitorId", r.MonitorId),
                   Int("Rollup", r.Rollup), LogRecordText("Remark", r.Remark),
                   Int("SendType", r.SendType), Time("SendTime", r.SendTime),
                   Time("zq_monitortime", r.zq_monitortime), Time("zqrid", r.zqrid)});
}

void ParseEventLogJson(EventLogJson& r, const std::string& text) {
    ReadRow(text, {Time("CreateTime", r.CreateTime), LogRecordText("DeviceId", r.DeviceId),
                   Int("EventLevel", r.EventLevel), LogRecordText("EventType", r.EventType),
                   Int("LastRollup", r.LastRollup), LogRecordText("MonitorId", r.MonitorId),
                   Int("Rollup", r.Rollup), LogRecordText("Remark", r.Remark),
                   LogRecordText("Source", r.Source), Time("zq_monitortime", r.zq_monitortime),
                   Time("zqrid", r.zqrid)});
}

void ParseOperateLogJson(OperateLogJson& r, const std::string& text) {
    ReadRow(text, {Time("CreateTime", r.CreateTime), LogRecordText("Description", r.Description),
                   Int("OperateType", r.OperateType), LogRecordText("LoginPCIp", r.LoginPCIp),
                   LogRecordText("LoginPCName", r.LoginPCName), LogRecordText("Remark", r.Remark),
                   Int("UserId", r.UserId), LogRecordText("UserName", r.UserName),
                   Time("zq_monitortime", r.zq_monitortime), Time("zqrid", r.zqrid)});
}
