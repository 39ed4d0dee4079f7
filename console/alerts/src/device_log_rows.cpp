#include "console/alerts/device_log_rows.h"

#include "console/alerts/alert.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_group.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/value_conversion.h"
#include "console/frame/hq_main_frame.h"

namespace alerts {

namespace {

constexpr int kDeviceAlertUnknownMonitor = 33544;
constexpr int kDeviceEventUnknownMonitor = 33055;
constexpr int kDeviceEventNormal = 33516;
constexpr int kDeviceEventWarning = 33280;
constexpr int kDeviceEventError = 33653;

const char* const kDeviceStateImages[] = {"DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED",
                                          "SUN_S_RED"};
const char* const kDeviceLevelImages[] = {nullptr, "DOT_S_GREEN", "DOT_S_YELLOW", "DOT_S_RED",
                                          "SUN_S_RED"};

std::string DeviceText(const DeviceLogScope& scope, int id) {
    const auto found = scope.texts.find(id);
    return found == scope.texts.end() ? std::string() : found->second;
}

const vorn::VariableData* DeviceField(const RecordRow& record, const char* name) {
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &found->second;
}

std::int64_t DeviceSeconds(const vorn::VariableData& value) {
    vorn::TimeFace time;
    if (value.GetType() == vorn::VariableData::kTimeFace && value.GetTimeFace(time))
        return time.GetTime();
    return VariableDataToInt64(value);
}

std::string DeviceOneLine(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, ",");
    return text;
}

DeviceLogCell TextCell(const std::string& text) { return {text, vorn::VariableData(text.c_str())}; }

// The monitor of a record of the device: its id, name and object; false when the record is not
// the device's or the document does not hold its monitor.
bool DeviceMonitor(const RecordRow& record, const DeviceLogScope& scope, int unknownText,
                   std::string& id, std::string& name, CCommObj*& object) {
    const vorn::VariableData* monitor = DeviceField(record, "MonitorId");
    if (monitor == nullptr || scope.document == nullptr) return false;
    id = VariableDataToString(*monitor);
    if (!DeviceOwnsMonitor(scope.deviceId, id)) return false;
    TreeData* node = nullptr;
    if (scope.document->FindTreeData(id, node) == 0 && node != nullptr)
        name = static_cast<const char*>(node->GetName());
    else
        name = DeviceText(scope, unknownText);
    object = nullptr;
    return scope.document->FindCommObj(id, object) == 0 && object != nullptr;
}

DeviceLogCell TimeCell(const RecordRow& record, const char* field, const DeviceLogScope& scope) {
    DeviceLogCell cell;
    if (const vorn::VariableData* value = DeviceField(record, field)) {
        const std::int64_t seconds = DeviceSeconds(*value);
        cell.text = vorn::TimeFace(seconds).FormatPattern(scope.timePattern);
        cell.sort = vorn::VariableData(seconds);
    }
    return cell;
}

}  // namespace

bool DeviceOwnsMonitor(const std::string& deviceId, const std::string& monitorId) {
    const std::string prefix = deviceId + ".";
    return !deviceId.empty() && monitorId.compare(0, prefix.size(), prefix) == 0;
}

std::unique_ptr<DeviceLogRow> ReadDeviceAlertRecord(const RecordRow& record,
                                                    const DeviceLogScope& scope) {
    std::string id, name;
    CCommObj* object = nullptr;
    if (!DeviceMonitor(record, scope, kDeviceAlertUnknownMonitor, id, name, object)) return nullptr;
    auto row = std::make_unique<DeviceLogRow>();
    auto info = std::make_unique<CAlertLogInfo>();
    row->cells.resize(6);
    row->cells[0] = TimeCell(record, "SendTime", scope);
    info->m_strSendTime = row->cells[0].text;
    if (const vorn::VariableData* alert = DeviceField(record, "AlertId"))
        if (scope.collection != nullptr)
            if (const CAlert* rule = scope.collection->FindAlert(VariableDataToInt(*alert))) {
                info->m_strAlertName = rule->Label;
                if (const CAlertGroup* group = scope.collection->FindGroup(rule->GroupId))
                    info->m_strGroupName = group->m_strName;
            }
    row->cells[1] = TextCell(info->m_strAlertName);
    row->cells[2] = TextCell(name);
    info->m_strMonitorName = name;
    info->m_strDeviceName = scope.deviceName;
    std::int64_t state = 0;
    if (const vorn::VariableData* rollup = DeviceField(record, "Rollup")) {
        state = VariableDataToInt64(*rollup);
        if (state < 1 || state > 4) state = 0;
    }
    info->m_nStateIndex = state;
    row->cells[3].sort = vorn::VariableData(state);
    row->cells[3].image = kDeviceStateImages[state];
    if (const vorn::VariableData* sendType = DeviceField(record, "SendType"))
        info->m_strSendType = CHqMainFrame::GetCodeText(VariableDataToInt(*sendType));
    row->cells[4] = TextCell(info->m_strSendType);
    if (const vorn::VariableData* remark = DeviceField(record, "Remark"))
        info->m_strRemark = DeviceOneLine(VariableDataToString(*remark));
    row->cells[5] = TextCell(info->m_strRemark);
    if (const vorn::VariableData* rid = DeviceField(record, "zqrid"))
        info->m_nRecordId = DeviceSeconds(*rid);
    row->alert = std::move(info);
    return row;
}

std::unique_ptr<DeviceLogRow> ReadDeviceEventRecord(const RecordRow& record,
                                                    const DeviceLogScope& scope) {
    std::string id, name;
    CCommObj* object = nullptr;
    if (!DeviceMonitor(record, scope, kDeviceEventUnknownMonitor, id, name, object)) return nullptr;
    auto row = std::make_unique<DeviceLogRow>();
    auto info = std::make_unique<CEventInfo>();
    row->cells.resize(6);
    row->cells[0] = TimeCell(record, "CreatTime", scope);
    info->m_strEventTime = row->cells[0].text;
    if (const vorn::VariableData* rid = DeviceField(record, "zqrid"))
        info->m_nRecordId = DeviceSeconds(*rid);
    info->m_strMonitorId = id;
    info->m_strMonitorName = name;
    info->m_strMonitorDisplayName = name;
    info->m_strDeviceId = scope.deviceId;
    info->m_strDeviceName = scope.deviceName;
    int level = 0;
    if (const vorn::VariableData* value = DeviceField(record, "EventLevel"))
        level = VariableDataToInt(*value);
    // The picture of an error goes by the monitor's importance mark; the text by the level.
    int image = 0;
    if (level == 1 || level == 2)
        image = level;
    else if (level == 3 || level == 4)
        image = object->GetPropText("_important_level") == "7" ? 3 : 4;
    int text = kDeviceEventNormal;
    if (level == 2)
        text = kDeviceEventWarning;
    else if (level == 3)
        text = kDeviceEventError;
    else if (level != 1)
        level = 1;
    info->m_nLevelIndex = level;
    row->cells[1].image = kDeviceLevelImages[image];
    row->cells[1].sort = vorn::VariableData(image);
    info->m_strLevelText = DeviceText(scope, text);
    row->cells[2] = {info->m_strLevelText, vorn::VariableData(level), nullptr};
    row->cells[3] = TextCell(name);
    if (DeviceField(record, "EventType") != nullptr && scope.pluginLabel)
        info->m_strEventType = scope.pluginLabel(*object);
    row->cells[4] = TextCell(info->m_strEventType);
    if (const vorn::VariableData* remark = DeviceField(record, "Remark"))
        info->m_strRemark = DeviceOneLine(VariableDataToString(*remark));
    row->cells[5] = TextCell(info->m_strRemark);
    row->event = std::move(info);
    return row;
}

std::vector<int> DeviceLogProgress(int count) {
    std::vector<int> values;
    const int step = count / 10 > 1 ? count / 10 : 1;
    for (int i = 1; i <= count; ++i)
        if (i % step == 0 && i / step != 100) values.push_back(i / step);
    return values;
}

}  // namespace alerts
