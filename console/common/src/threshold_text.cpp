/*
 * Builds the readable text of threshold conditions, appending those of one parameter to a row.
 */
#include "console/common/threshold_text.h"

#include "console/data/monitor_threshold.h"
#include "console/data/threshold_item.h"

std::string ConditionText(const CThresholdItem& condition, bool afterAnother) {
    std::string text;
    if (afterAnother) text += condition.m_strRelation.str() + " ";
    text += condition.m_strOperator.str();
    // Constant operators are written without a value.
    if (!IsConstantOperator(condition.m_strOperator)) text += " " + condition.m_strValue.str();
    text += " ";
    return text;
}

bool AppendConditionTexts(const CMonitorThreshold& set, const std::string& name, std::string& row) {
    bool marked = false;
    for (const CThresholdItem* condition : set.m_conditions) {
        if (condition == nullptr || condition->m_strParamName.str() != name) continue;
        // The relation is written once the row holds text, including text the caller passed in.
        row += ConditionText(*condition, !row.empty());
        if (!condition->m_strOperator.IsEmpty()) marked = true;
    }
    return marked;
}
