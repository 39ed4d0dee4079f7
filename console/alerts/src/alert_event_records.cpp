#include "console/alerts/alert_event_records.h"

#include "console/data/console_helpers.h"
#include "console/data/value_conversion.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

const vorn::VariableData* EventField(const AlertEventFields& fields, const char* name) {
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : &found->second;
}

void ReadEventText(const AlertEventFields& fields, const char* name, std::string& out) {
    if (const vorn::VariableData* value = EventField(fields, name))
        out = VariableDataToString(*value);
}

void ReadEventInt(const AlertEventFields& fields, const char* name, int& out) {
    if (const vorn::VariableData* value = EventField(fields, name)) out = VariableDataToInt(*value);
}

void ReadEventTime(const AlertEventFields& fields, const char* name, vorn::TimeFace& out) {
    const vorn::VariableData* value = EventField(fields, name);
    if (value == nullptr || value->GetType() != vorn::VariableData::kTimeFace) return;
    vorn::TimeFace time;
    if (value->GetTimeFace(time)) out = time;
}

void ReadCommonEventFields(const AlertEventFields& fields, AlertEventRow& row) {
    ReadEventInt(fields, "UpdateId", row.m_nUpdateId);
    ReadEventText(fields, "MonitorId", row.m_strMonitorId);
    ReadEventTime(fields, "BeginTime", row.m_tmBegin);
    ReadEventTime(fields, "UpdateTime", row.m_tmUpdate);
    ReadEventText(fields, "DeviceId", row.m_strDeviceId);
    ReadEventText(fields, "Source", row.m_strSource);
    ReadEventInt(fields, "EventLevel", row.m_nEventLevel);
    ReadEventText(fields, "EventType", row.m_strEventType);
    ReadEventInt(fields, "EventNum", row.m_nEventNum);
    ReadEventText(fields, "Remark", row.m_strRemark);
    ReadEventText(fields, "ConfirmTime", row.m_strConfirmTime);
    ReadEventText(fields, "ConfirmContent", row.m_strConfirmContent);
    ReadEventInt(fields, "ConfirmMan", row.m_nConfirmMan);
}

vorn::VariableData TimeValue(vorn::TimeFace time) {
    vorn::VariableData value;
    value.SetTimeFace(time);
    return value;
}

}  // namespace

void ReadAlertEventRecord(std::int64_t recordId, const AlertEventFields& fields,
                          AlertEventRow& row) {
    row.m_nRecordId = recordId;
    row.m_table = AlertEventTable::kCurrent;
    ReadCommonEventFields(fields, row);
}

bool ReadHistoryAlertEventRecord(std::int64_t recordId, const AlertEventFields& fields,
                                 AlertEventRow& row) {
    row.m_nRecordId = recordId;
    row.m_table = AlertEventTable::kHistory;
    ReadCommonEventFields(fields, row);
    ReadEventTime(fields, "CloseTime", row.m_tmClose);
    ReadEventInt(fields, "CloseMan", row.m_nCloseMan);
    return true;
}

std::list<vorn::VariableData> AlertEventValues(const AlertEventRow& row) {
    std::list<vorn::VariableData> values;
    values.push_back(TimeValue(row.m_tmUpdate));
    values.push_back(TimeValue(row.m_tmBegin));
    values.emplace_back(row.m_strMonitorId.c_str());
    values.emplace_back(row.m_strDeviceId.c_str());
    values.emplace_back(row.m_strSource.c_str());
    values.emplace_back(row.m_nEventLevel);
    values.emplace_back(row.m_strEventType.c_str());
    values.emplace_back(row.m_nEventNum);
    values.emplace_back(row.m_strRemark.c_str());
    values.emplace_back(row.m_strConfirmTime.c_str());
    values.emplace_back(row.m_nConfirmMan);
    values.emplace_back(row.m_strConfirmContent.c_str());
    values.emplace_back(row.m_nUpdateId);
    return values;
}

std::list<vorn::VariableData> HistoryAlertEventValues(const AlertEventRow& row) {
    std::list<vorn::VariableData> values = AlertEventValues(row);
    values.push_back(TimeValue(row.m_tmClose));
    values.emplace_back(row.m_nCloseMan);
    return values;
}

bool WriteAlertEventRecord(const AlertEventRow& row, void*& database) {
    const bool history = row.m_table == AlertEventTable::kHistory;
    std::list<vorn::VariableData> values =
        history ? HistoryAlertEventValues(row) : AlertEventValues(row);
    const int result = UpdateRecord(database, history ? kHistoryAlertEventTable : kAlertEventTable,
                                    row.m_nRecordId, values);
    if (result != 1) LogDatalaneError(static_cast<unsigned>(result));
    return result == 1;
}

bool MoveAlertEventToHistory(const AlertEventRow& row, void*& database, vorn::TimeFace closeTime,
                             int closingUser) {
    if (row.m_table != AlertEventTable::kCurrent) return false;
    AlertEventRow closed = row;
    closed.m_tmClose = closeTime;
    closed.m_nCloseMan = closingUser;
    std::list<vorn::VariableData> values = HistoryAlertEventValues(closed);
    const int written = UpdateRecord(database, kHistoryAlertEventTable,
                                     static_cast<std::int64_t>(row.m_nUpdateId), values);
    if (written != 1) {
        LogDatalaneError(static_cast<unsigned>(written));
        return false;
    }
    return DeleteRecord(database, kAlertEventTable, row.m_nRecordId, 2) == 1;
}

int PushAlertEventConfirm(const AlertEventRow& row, void*& queue) {
    const vorn::VariableData body(static_cast<std::int64_t>(row.m_nRecordId));
    return PushMQMessage(queue, body, kConfirmLabel, 1);
}

int PushAlertEventDelete(const AlertEventRow& row, void*& queue) {
    const vorn::VariableData body(row.m_strMonitorId.c_str());
    return PushMQMessage(queue, body, kDeleteLabel, 1);
}

}  // namespace alerts
