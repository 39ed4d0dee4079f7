/*
 * Turns one monitor into display data: a list of labelled cells and a threshold row for each of
 * its value lines. BuildOverviewCells reads the tree node, the object's parts and properties and
 * the callbacks in OverviewCellSources, and stores an id in value1 and a link flag in state.
 * LinkPageOfCell reads those two fields back to pick a page, so the ids used in the two functions
 * must agree. BuildThresholdRows matches warning and error conditions to outputs by name and flags
 * rows by the node's state.
 */
#include "console/pages/node/overview_cells.h"

#include <strings.h>
#include <cstdlib>

#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/threshold_item.h"
#include "console/frame/hq_main_frame.h"
#include "console/pages/node/node_page_context.h"

namespace {

std::string CellText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

constexpr unsigned kNameLabel = 34186;
constexpr unsigned kStateLabel = 34919;
constexpr unsigned kDurationLabel = 33402;
constexpr unsigned kAlertLabel = 33281;
constexpr unsigned kTypeLabel = 33517;
constexpr unsigned kFrequencyLabel = 33834;
constexpr unsigned kDeviceLabel = 33122;
constexpr unsigned kLastCheckLabel = 34372;
constexpr unsigned kPassiveCheckLabel = 61334;
constexpr unsigned kScheduleLabel = 228;
constexpr unsigned kCheckErrorLabel = 218;
constexpr unsigned kErrorFrequencyLabel = 219;
constexpr unsigned kIdLabel = 220;
constexpr unsigned kNoneText = 226;
constexpr unsigned kLoadingText = 33764;
constexpr unsigned kTimePatternText = 185;
constexpr unsigned kSecondsUnit = 229;
constexpr unsigned kMinutesUnit = 33563;
constexpr unsigned kHoursUnit = 33327;

const char* const kPassivePlugins[] = {"VlanPassive", "VADari", "MonitorPassive", "SnmpTrapPassive",
                                       "SyslogPassive"};

// The exact moment 1990-01-01 01:01:01 stands for "no time yet"; BuildOverviewCells leaves its
// texts blank for it instead of formatting it.
bool IsTimeSet(const vorn::TimeFace& time) { return time != vorn::TimeFace(1990, 1, 1, 1, 1, 1); }

// Text made up of blanks alone has to return early, because substr with npos as its start throws
// std::out_of_range. " Plan \n" becomes "Plan".
std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The id in value1 and the flag in state are the pair LinkPageOfCell decides on. The texts pass
// through c_str(), so each one ends at its first null byte.
RecordCell MakeCell(int id, const std::string& label, const std::string& value, bool link) {
    RecordCell cell;
    cell.label = label.c_str();
    cell.valueText = value.c_str();
    cell.state = link ? 1 : 0;
    cell.value1 = id;
    return cell;
}

// present takes the lookup's own result, which lets a caller tell a missing property from one
// whose text is empty.
std::string Property(CCommObj& object, const char* name, bool& present) {
    std::string value;
    present = object.GetPropValueText(name, value);
    return value;
}

// Calling an unset std::function throws, so a source that was not supplied gives an empty text
// instead. The overload below does the same for objects.
std::string Call(const std::function<std::string(TreeData*)>& f, TreeData* node) {
    return f ? f(node) : std::string();
}

std::string Call(const std::function<std::string(CCommObj&)>& f, CCommObj& object) {
    return f ? f(object) : std::string();
}

// Without an intervalText source the bare number of seconds is shown, such as "300".
std::string FrequencyText(CCommObj& object, const OverviewCellSources& sources) {
    const int seconds = object.GetFrequencySeconds();
    return sources.intervalText ? sources.intervalText(seconds) : std::to_string(seconds);
}

// One condition on the row's text: its relation first when the text already holds one.
void AppendCondition(CString& text, const CThresholdItem& condition) {
    std::string piece;
    // A relation needs something before it, so the first condition's is dropped. "> 90" followed
    // by "< 10" with the relation "or" gives "> 90 or < 10 ", and the closing space separates
    // whatever comes next.
    if (!text.IsEmpty()) piece = condition.m_strRelation.str() + " ";
    // A constant operator is shown alone, so m_strValue is left out for it.
    if (IsConstantOperator(condition.m_strOperator))
        piece += condition.m_strOperator.str();
    else
        piece += condition.m_strOperator.str() + " " + condition.m_strValue.str();
    text += (piece + " ").c_str();
}

// The node's state, not the set passed in, picks the flag: value1 for yellow, value2 for red. Both
// calls from BuildThresholdRows can therefore raise the same flag, and in any other state the text
// is filled without one.
void AppendConditions(RecordColumn& row, CString& text, const std::list<CThresholdItem*>& set,
                      const std::string& outputName, int nodeState) {
    for (const CThresholdItem* condition : set) {
        if (condition == nullptr || condition->m_strParamName.str() != outputName) continue;
        AppendCondition(text, *condition);
        // A condition with no operator still adds to the text but does not mark the row.
        if (condition->m_strOperator.IsEmpty()) continue;
        if (nodeState == TreeData::kStateYellow) row.value1 = 1;
        if (nodeState == TreeData::kStateRed) row.value2 = 1;
    }
}

// The output's label as the row shows it: a passive monitor's unit in full-width brackets.
std::string RowName(const ValueLine& line, bool passive) {
    if (!passive || line.m_strUnit.empty()) return line.m_strLabel;
    std::string label = line.m_strLabel;
    const std::string suffix = "(" + line.m_strUnit + ")";
    // A label that already ends in its unit loses that ending first, so the unit does not appear
    // twice: "Load(%)" with the unit "%" is cut to "Load" before the unit is added again.
    if (label.size() >= suffix.size() &&
        label.compare(label.size() - suffix.size(), suffix.size(), suffix) == 0)
        label.resize(label.size() - suffix.size());
    return label + "\xEF\xBC\x88" + line.m_strUnit + ")";
}

}  // namespace

// Whole names are compared and case counts, so "vadari" does not match "VADari".
bool IsPassivePlugin(const std::string& pluginName) {
    for (const char* passive : kPassivePlugins)
        if (pluginName == passive) return true;
    return false;
}

std::string CheckErrorFrequencyText(CCommObj& object) {
    bool present = false;
    // The Property call on the left fills present, so it has to stay ahead of the !present test.
    if (Property(object, "zq_errfreqsave", present) != "1" || !present) return CellText(kNoneText);
    std::string value = Property(object, "zq_errfreq", present);
    // This read overwrites present, so the next test is about the unit: without one the amount is
    // returned bare.
    const std::string unit = Property(object, "zq_errfrequint", present);
    if (!present) return value;
    // The stored amount counts steps of five seconds, so "3" is shown as 15 in seconds. Minutes
    // and hours keep their amount, and an unknown unit leaves it bare.
    if (unit == "5second")
        return NodeAmountText(std::to_string(std::atoi(value.c_str()) * 5), kSecondsUnit);
    if (unit == "minute") return NodeAmountText(value, kMinutesUnit);
    if (unit == "hour") return NodeAmountText(value, kHoursUnit);
    return value;
}

// A passive monitor gets nine cells, any other twelve: cell 13 takes the place of 6, 9, 10 and 11.
// Ids are not positions, since 13 comes before 12 in the list, so find a cell by value1.
std::vector<RecordCell> BuildOverviewCells(TreeData& node, CCommObj& object, bool passive,
                                           const OverviewCellSources& sources) {
    std::vector<RecordCell> cells;
    const CommObjParts& parts = object.PartsView();
    const std::string device = node.m_pParent ? node.m_pParent->GetName().str() : std::string();
    std::string span;
    // The span runs from m_stateSince to the server's time but depends on m_lastCheck, so a
    // monitor with no check so far shows no duration.
    if (IsTimeSet(parts.m_lastCheck))
        span =
            CHqMainFrame::FormatTimeSpan((sources.serverTime - parts.m_stateSince).GetTimeSpan());
    cells.push_back(MakeCell(1, CellText(kNameLabel), node.GetName().str(), true));
    cells.push_back(MakeCell(2, CellText(kStateLabel), Call(sources.iconKey, &node), false));
    cells.push_back(MakeCell(3, CellText(kDurationLabel), span, false));
    cells.push_back(MakeCell(4, CellText(kAlertLabel), Call(sources.alertSummary, &node), false));
    cells.push_back(MakeCell(
        5, CellText(kTypeLabel),
        sources.documentLoading ? CellText(kLoadingText) : Call(sources.pluginLabel, object),
        false));
    if (!passive)
        cells.push_back(
            MakeCell(6, CellText(kFrequencyLabel), FrequencyText(object, sources), true));
    cells.push_back(MakeCell(7, CellText(kDeviceLabel), device, false));
    cells.push_back(MakeCell(8, CellText(kLastCheckLabel),
                             IsTimeSet(parts.m_lastCheck)
                                 ? parts.m_lastCheck.FormatPattern(CellText(kTimePatternText))
                                 : std::string(),
                             false));
    bool present = false;
    const std::string checkError = Property(object, "zq_checkerr", present);
    if (passive) {
        // The interval appears only if zq_checkerr is present and exactly "0"; a missing property
        // gives the none text. Cell 10 in the other branch shows the property's raw text.
        cells.push_back(MakeCell(
            13, CellText(kPassiveCheckLabel),
            present && checkError == "0" ? FrequencyText(object, sources) : CellText(kNoneText),
            true));
    } else {
        cells.push_back(MakeCell(9, Trimmed(CellText(kScheduleLabel)),
                                 Call(sources.scheduleLabel, object), true));
        cells.push_back(MakeCell(10, CellText(kCheckErrorLabel), checkError, true));
        cells.push_back(
            MakeCell(11, CellText(kErrorFrequencyLabel), CheckErrorFrequencyText(object), true));
    }
    cells.push_back(MakeCell(12, CellText(kIdLabel), node.GetId().str(), false));
    return cells;
}

int LinkPageOfCell(const RecordCell& cell) {
    // The link flag is tested before the id, so even cell 1 gives -1, meaning no page, when it was
    // made without a link.
    if (cell.state == 0) return -1;
    switch (cell.value1) {
        case 1:
        case 6:
        case 9:
            return 0;
        case 10:
        case 11:
        case 13:
            return 1;
        default:
            return -1;
    }
}

std::vector<RecordColumn> BuildThresholdRows(TreeData& node, CCommObj& object, bool passive,
                                             bool documentLoading) {
    std::vector<RecordColumn> rows;
    // This returns before the object's parts are read, and the caller gets one row holding just
    // the loading text.
    if (documentLoading) {
        RecordColumn row;
        row.label = CellText(kLoadingText).c_str();
        rows.push_back(std::move(row));
        return rows;
    }
    const CommObjParts& parts = object.PartsView();
    const int nodeState = node.m_nState;
    // With object state 4, a red node and a single value line, that row gets the red flag even
    // when no condition names its output. The size also counts null entries, which the loop skips.
    const bool specialRed =
        object.m_nState == 4 && nodeState == TreeData::kStateRed && parts.m_valueLines.size() == 1;
    const auto& errors = parts.m_errorThreshold.View().m_conditions;
    const auto& warnings = parts.m_warningThreshold.View().m_conditions;
    for (const ValueLine* line : parts.m_valueLines) {
        if (line == nullptr) continue;
        RecordColumn row;
        row.label = RowName(*line, passive).c_str();
        row.valueText = line->m_strValue.c_str();
        // The numbering is easy to mix up: warnings fill condition2 and errors fill condition1.
        AppendConditions(row, row.condition2, warnings, line->m_strName, nodeState);
        AppendConditions(row, row.condition1, errors, line->m_strName, nodeState);
        if (specialRed) row.value2 = 1;
        rows.push_back(std::move(row));
    }
    return rows;
}
