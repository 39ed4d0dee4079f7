#include "console/alerts/event_log_row.h"

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/value_conversion.h"

namespace alerts {

namespace {

const vorn::VariableData* EventField(const EventLogRecord& record, const char* name) {
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &found->second;
}

std::int64_t EventSeconds(const vorn::VariableData& value) {
    vorn::TimeFace time;
    if (value.GetType() == vorn::VariableData::kTimeFace && value.GetTimeFace(time))
        return time.GetTime();
    return VariableDataToInt64(value);
}

std::string OneLine(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, ",");
    return text;
}

}  // namespace

EventLevelLook GetEventLevelText(int level, bool important) {
    switch (level) {
        case 1:
            return {33516, important ? "SUN_S_GREEN" : "DOT_S_GREEN"};
        case 2:
            return {33280, important ? "SUN_S_YELLOW" : "DOT_S_YELLOW"};
        case 3:
            return {33653, important ? "SUN_S_RED" : "DOT_S_RED"};
        default:
            return {33516, "SUN_S_GREEN"};
    }
}

std::int64_t EventRecordId(const vorn::VariableData& value) { return EventSeconds(value); }

std::unique_ptr<EventLogRow> ReadEventLogRecord(const EventLogRecord& record,
                                                const EventLogScope& scope) {
    const vorn::VariableData* monitor = EventField(record, "MonitorId");
    if (monitor == nullptr || scope.document == nullptr) return nullptr;
    const std::string monitorId = VariableDataToString(*monitor);
    TreeData* node = nullptr;
    if (scope.document->FindTreeData(monitorId, node) != 0 || node == nullptr) return nullptr;
    if (!IsUnderAnyParent(static_cast<const char*>(node->GetId()), scope.objects)) return nullptr;

    auto row = std::make_unique<EventLogRow>();
    CEventInfo& info = row->info;
    row->node = node;
    info.m_strMonitorId = monitorId;
    info.m_strMonitorName = static_cast<const char*>(node->GetName());
    info.m_strMonitorDisplayName = info.m_strMonitorName;
    CCommObj* object = nullptr;
    if (scope.document->FindCommObj(monitorId, object) != 0) object = nullptr;
    const bool important = object != nullptr && object->IsImportant();
    if (node->m_pParent != nullptr) {
        info.m_strDeviceId = static_cast<const char*>(node->m_pParent->GetId());
        info.m_strDeviceName = static_cast<const char*>(node->m_pParent->GetName());
    }
    if (const vorn::VariableData* created = EventField(record, "CreatTime")) {
        row->hasTime = true;
        row->timeValue = *created;
        info.m_strEventTime =
            vorn::TimeFace(EventSeconds(*created)).FormatPattern(scope.timePattern);
    }
    if (const vorn::VariableData* rid = EventField(record, "zqrid"))
        info.m_nRecordId = EventSeconds(*rid);
    if (const vorn::VariableData* level = EventField(record, "EventLevel")) {
        const int value = VariableDataToInt(*level);
        const EventLevelLook look = GetEventLevelText(value, important);
        row->hasLevel = true;
        row->levelValue = *level;
        row->icon = look.icon;
        info.m_nLevelIndex = value;
        const auto text = scope.levelTexts.find(look.textId);
        if (text != scope.levelTexts.end()) info.m_strLevelText = text->second;
    }
    // An event of a monitor the document holds only as a node ends with its level: no type
    // label and no remark.
    if (EventField(record, "EventType") != nullptr) {
        if (object == nullptr) return row;
        if (scope.pluginLabel) info.m_strEventType = scope.pluginLabel(*object);
        row->hasType = true;
    }
    if (const vorn::VariableData* remark = EventField(record, "Remark"))
        info.m_strRemark = OneLine(VariableDataToString(*remark));
    return row;
}

std::vector<int> EventLogProgress(int count) {
    std::vector<int> values = {1, 2};
    const int step = count < 0 ? 1 : (count - count % 100 + 100) / 100;
    for (int i = 1; i <= count; ++i)
        if (i % step == 0 || i == 1) {
            const int percent = i / step;
            if (percent != 0 && percent != 100) values.push_back(percent);
        }
    values.push_back(100);
    return values;
}

}  // namespace alerts
