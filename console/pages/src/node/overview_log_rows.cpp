/*
 * Converts raw log records into the alert and event entries shown for one monitor.
 * TakeOverviewLogScope first copies what the conversion needs from the tree, the document and the
 * text resources into a scope. MakeAlertLogInfo and MakeEventInfo then work from a record and that
 * scope alone, and return null for a record that does not belong in the list. They compare and
 * store the scope's node pointer without following it, which lets a worker thread call them.
 */
#include "console/pages/node/overview_log_rows.h"

#include "console/common/alert_rules_source.h"
#include "console/controls/new_event_rows.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/value_conversion.h"
#include "console/frame/hq_main_frame.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/event_info.h"
#include "foundation/values/time_face.h"

namespace {

std::string LogText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

constexpr unsigned kLogTimePattern = 185;
constexpr unsigned kLevelNormalText = 33516;
constexpr unsigned kLevelWarningText = 33280;
constexpr unsigned kLevelErrorText = 33653;

// Looks a field up without inserting it, and gives null when the record lacks it. The pointer
// refers into the record, so it is good only as long as the record is.
const vorn::VariableData* Field(const RecordRow& fields, const char* name) {
    auto found = fields.find(name);
    return found == fields.end() ? nullptr : &found->second;
}

std::string LogFieldText(const RecordRow& fields, const char* name) {
    const vorn::VariableData* value = Field(fields, name);
    return value ? VariableDataToString(*value) : std::string();
}

// A time field in the console's pattern; a field that is not a time shows as its text.
std::string LogTimeText(const RecordRow& fields, const char* name, const std::string& pattern) {
    const vorn::VariableData* value = Field(fields, name);
    if (value == nullptr) return std::string();
    vorn::TimeFace time;
    // Both tests have to pass; a time value that cannot be read out also falls through to the
    // plain text.
    if (value->GetType() == vorn::VariableData::kTimeFace && value->GetTimeFace(time))
        return time.FormatPattern(pattern);
    return VariableDataToString(*value);
}

std::string ReplaceAll(std::string text, const std::string& from, const char* to) {
    // The search resumes one character after the match, which steps over the "," that both callers
    // put in. A longer replacement containing the searched text would be found again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Without a node the scope still holds the texts and alert rules but no monitor. MakeEventInfo
// then rejects every record, and MakeAlertLogInfo keeps only those with no MonitorId field.
OverviewLogScope TakeOverviewLogScope(TreeData* node) {
    OverviewLogScope scope;
    scope.timePattern = LogText(kLogTimePattern);
    for (int code = 0; code < 5; ++code)
        scope.sendTypeTexts[code] = CHqMainFrame::GetCodeText(code);
    // The order is normal, warning, error, because GetEventLevelText picks from this array by
    // position.
    scope.levelTexts = {LogText(kLevelNormalText), LogText(kLevelWarningText),
                        LogText(kLevelErrorText)};
    // Rules are keyed by alert id, so an id listed in two groups keeps the label and group read
    // last.
    for (const AlertGroupInfo& group : ListAlertGroups(false))
        for (const AlertRuleInfo& rule : group.rules)
            scope.alerts[rule.alertId] = OverviewAlertRule{rule.label, group.name};
    if (node == nullptr) return scope;
    scope.node = node;
    scope.monitorId = node->GetId().str();
    scope.monitorName = node->GetName().str();
    if (node->m_pParent != nullptr) {
        scope.deviceId = node->m_pParent->GetId().str();
        scope.deviceName = node->m_pParent->GetName().str();
    }
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    // A result of 0 means the object was found; otherwise important and pluginLabel keep their
    // initial values.
    if (app != nullptr && app->GetDataDocument().FindCommObj(scope.monitorId, object) == 0) {
        scope.important = object->IsImportant();
        CDataHost& host = GetDataHost();
        scope.pluginLabel =
            object->GetPluginLabel(host.GetPluginLabelCache(), host.GetLocalTreeFile()).str();
    }
    return scope;
}

std::unique_ptr<CAlertLogInfo> MakeAlertLogInfo(const RecordRow& fields,
                                                const OverviewLogScope& scope) {
    const vorn::VariableData* alertId = Field(fields, "AlertId");
    if (alertId == nullptr) return nullptr;
    auto rule = scope.alerts.find(static_cast<int>(FieldNumber(*alertId)));
    // A record whose alert id matches no listed rule is dropped, since its name and group come
    // from that rule.
    if (rule == scope.alerts.end()) return nullptr;
    auto info = std::make_unique<CAlertLogInfo>();
    info->m_strAlertName = rule->second.name;
    info->m_strGroupName = rule->second.groupName;
    info->m_strSendTime = LogTimeText(fields, "SendTime", scope.timePattern);
    bool important = false;
    // An alert with no MonitorId is kept without a node or monitor name, and counts as not
    // important below. One that names another monitor is dropped.
    if (const vorn::VariableData* monitor = Field(fields, "MonitorId")) {
        if (scope.node == nullptr || VariableDataToString(*monitor) != scope.monitorId)
            return nullptr;
        info->m_pNode = scope.node;
        info->m_strMonitorName = scope.monitorName;
        info->m_strDeviceName = scope.deviceName;
        important = scope.important;
    }
    if (const vorn::VariableData* rollup = Field(fields, "Rollup")) {
        // Shifts the state to an index that also tells importance: 2 stays 2 or becomes 3, and 3
        // becomes 4 or 5. The else matters, because without it an important 2 would turn into 3
        // and then into 5. Other states pass unchanged.
        std::int64_t state = FieldNumber(*rollup);
        if (state == 2 && important)
            state = 3;
        else if (state == 3)
            state = important ? 5 : 4;
        info->m_nStateIndex = state;
    }
    if (const vorn::VariableData* sendType = Field(fields, "SendType")) {
        // The scope holds five texts, for codes 0 to 4; any other code leaves the send type unset.
        const std::int64_t code = FieldNumber(*sendType);
        if (code >= 0 && code < 5) info->m_strSendType = scope.sendTypeTexts[code];
    }
    info->m_strRemark = LogFieldText(fields, "Remark");
    info->m_nRecordId = RecordIdOf(fields);
    return info;
}

std::unique_ptr<CEventInfo> MakeEventInfo(const RecordRow& fields, const OverviewLogScope& scope) {
    const vorn::VariableData* monitor = Field(fields, "MonitorId");
    if (monitor == nullptr || scope.node == nullptr ||
        VariableDataToString(*monitor) != scope.monitorId)
        return nullptr;
    auto info = std::make_unique<CEventInfo>();
    info->m_strEventTime = LogTimeText(fields, "CreatTime", scope.timePattern);
    info->m_strMonitorId = scope.monitorId;
    info->m_strMonitorName = scope.monitorName;
    info->m_strMonitorDisplayName = scope.monitorName;
    info->m_strDeviceId = scope.deviceId;
    info->m_strDeviceName = scope.deviceName;
    info->m_nRecordId = RecordIdOf(fields);
    int level = 0;
    if (const vorn::VariableData* value = Field(fields, "EventLevel"))
        level = static_cast<int>(FieldNumber(*value));
    // The call rewrites level, so m_nLevelIndex has to be taken after it. A record without
    // EventLevel goes in as 0 and comes out as normal.
    info->m_strLevelText = GetEventLevelText(level, scope.important, scope.levelTexts);
    info->m_nLevelIndex = level;
    // The field's value is not used: its presence alone makes the entry show the monitor's plugin
    // label.
    if (Field(fields, "EventType") != nullptr) info->m_strEventType = scope.pluginLabel;
    info->m_strRemark = LogFieldText(fields, "Remark");
    return info;
}

// Returns the level's text and replaces level with an index, even for ordinary monitors and odd
// for important ones: level 2 becomes 2 or 3, and level 3 becomes 4 or 5. Do not pass the result
// in again, as an index of 3 would be read as an error level.
std::string GetEventLevelText(int& level, bool important,
                              const std::array<std::string, 3>& levelTexts) {
    switch (level) {
        case 2:
            level = important ? 3 : 2;
            return levelTexts[1];
        case 3:
            level = important ? 5 : 4;
            return levelTexts[2];
        default:
            level = important ? 1 : 0;
            return levelTexts[0];
    }
}

// Matches the four typed characters backslash, r, backslash, n, while JoinLineBreaks below matches
// a real carriage return and line feed.
std::string JoinEscapedBreaks(const std::string& remark) {
    return ReplaceAll(remark, "\\r\\n", ",");
}

std::string JoinLineBreaks(const std::string& remark) { return ReplaceAll(remark, "\r\n", ","); }

// Gives -1 when the record has no id field. An id stored as a time becomes that time's number, so
// callers can compare ids as integers either way.
std::int64_t RecordIdOf(const RecordRow& fields) {
    const vorn::VariableData* id = Field(fields, "zqrid");
    if (id == nullptr) return -1;
    vorn::TimeFace time;
    if (id->GetType() == vorn::VariableData::kTimeFace && id->GetTimeFace(time))
        return time.GetTime();
    return FieldNumber(*id);
}
