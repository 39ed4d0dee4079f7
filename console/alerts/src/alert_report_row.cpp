/*
 * Turns one alert send record into a report row, or rejects it. The record is checked against the
 * send type, the rule and, in mode 0, the chosen objects, while names are looked up in the alert
 * collection and the object tree. Fields are filled as the checks proceed, so a rejected row may
 * be partly filled and must be dropped.
 */
#include "console/alerts/alert_report_row.h"

#include "console/alerts/alert.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_group.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/value_conversion.h"
#include "console/frame/hq_main_frame.h"

namespace alerts {

namespace {

const vorn::VariableData* ReportField(const std::map<std::string, vorn::VariableData>& record,
                                      const char* name) {
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &found->second;
}

std::int64_t ReportSeconds(const vorn::VariableData& value) {
    // Accepts both forms a field may have: a time value gives its seconds, anything else is
    // converted as an integer.
    vorn::TimeFace time;
    if (value.GetType() == vorn::VariableData::kTimeFace && value.GetTimeFace(time))
        return time.GetTime();
    return VariableDataToInt64(value);
}

}  // namespace

const char* AlertReportStateImage(std::int64_t state) {
    static const char* const kImages[] = {"DOT_S_WHITE",  "DOT_S_GREEN", "DOT_S_YELLOW",
                                          "SUN_S_YELLOW", "DOT_S_RED",   "SUN_S_RED"};
    // States outside 0 to 5 give null, and the caller then draws no image.
    return state >= 0 && state < 6 ? kImages[state] : nullptr;
}

bool ReadAlertReportRecord(const std::map<std::string, vorn::VariableData>& record,
                           const AlertReportFilter& filter, AlertReportRow& row) {
    const vorn::VariableData* sendType = ReportField(record, "SendType");
    // A filter of -1 accepts each type; a record without SendType passes whatever the filter.
    if (sendType != nullptr && filter.sendType != -1 &&
        VariableDataToInt(*sendType) != filter.sendType)
        return false;
    const vorn::VariableData* alertId = ReportField(record, "AlertId");
    if (alertId == nullptr) return false;
    const int id = VariableDataToInt(*alertId);
    const CAlert* rule = nullptr;
    // Mode 1 reports on a single given rule; other modes find the rule by id, and records of a
    // rule no longer in the collection are dropped.
    if (filter.mode == 1) {
        if (filter.rule == nullptr || id != filter.rule->AlertId) return false;
        rule = filter.rule;
    } else {
        rule = filter.collection != nullptr ? filter.collection->FindAlert(id) : nullptr;
        if (rule == nullptr) return false;
    }
    row.alertLabel = rule->Label;
    if (filter.collection != nullptr)
        if (const CAlertGroup* group = filter.collection->FindGroup(rule->GroupId))
            row.groupName = group->m_strName;
    if (const vorn::VariableData* sent = ReportField(record, "SendTime")) {
        row.sendSeconds = ReportSeconds(*sent);
        // Needs sendSeconds from the line before; the shown text is for display, the seconds serve
        // for sorting.
        row.sendTime = vorn::TimeFace(row.sendSeconds).FormatPattern(filter.timePattern);
    }
    bool important = false;
    if (const vorn::VariableData* monitor = ReportField(record, "MonitorId")) {
        const std::string monitorId = VariableDataToString(*monitor);
        TreeData* node = nullptr;
        // A monitor that is no longer in the tree takes its record out of the report.
        if (filter.document == nullptr || filter.document->FindTreeData(monitorId, node) != 0 ||
            node == nullptr)
            return false;
        // In mode 0 an empty object list matches nothing, rather than everything.
        if (filter.mode == 0 &&
            (filter.objects.empty() ||
             !IsUnderAnyParent(static_cast<const char*>(node->GetId()), filter.objects)))
            return false;
        row.node = node;
        row.monitorName = static_cast<const char*>(node->GetName());
        if (node->m_pParent != nullptr)
            row.deviceName = static_cast<const char*>(node->m_pParent->GetName());
        CCommObj* object = nullptr;
        // Importance must be known before Rollup is read below; without a communication object the
        // monitor counts as not important.
        if (filter.document->FindCommObj(monitorId, object) == 0 && object != nullptr)
            important = object->IsImportant();
    }
    if (const vorn::VariableData* rollup = ReportField(record, "Rollup")) {
        const std::int64_t status = VariableDataToInt64(*rollup);
        // Makes room for the important variants: status 2 becomes 2 or 3, and status 3 becomes 4
        // or 5. An important monitor with status 3 thus gets state 5, "SUN_S_RED". Other values
        // pass through.
        row.state = status == 2 ? (important ? 3 : 2) : status == 3 ? (important ? 5 : 4) : status;
    }
    if (sendType != nullptr) {
        row.sendType = VariableDataToInt(*sendType);
        row.sendTypeText = CHqMainFrame::GetCodeText(row.sendType);
    }
    if (const vorn::VariableData* remark = ReportField(record, "Remark"))
        row.remark = VariableDataToString(*remark);
    if (const vorn::VariableData* rid = ReportField(record, "zqrid"))
        row.recordId = ReportSeconds(*rid);
    return true;
}

// Lists the progress values for a number of records. With 250 records the step is 3, so every
// third one reports, giving 1 to 83 and then 100. The fixed 1 and 100 are not repeated, and a
// count of 0 gives just those two.
std::vector<int> AlertReportProgress(int count) {
    std::vector<int> cents = {1};
    const int step = count / 100 + 1;
    for (int k = 1; k <= count; ++k)
        if (k % step == 0) {
            const int cent = k / step;
            if (cent != 1 && cent != 100) cents.push_back(cent);
        }
    cents.push_back(100);
    return cents;
}

}  // namespace alerts
