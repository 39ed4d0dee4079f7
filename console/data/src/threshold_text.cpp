/*
 * Builds the display text of a monitor's thresholds and writes changed thresholds to key
 * properties. The text comes from the first source that applies: the stream record's prepared
 * text, the set's own text, or one assembled from its conditions. Saving empties the set's text,
 * so the next display is assembled from the conditions.
 */
#include "console/data/threshold_text.h"

#include <list>
#include <string>

#include "console/data/comm_obj.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/task_record.h"

void FormatThresholdText(CPluginLabelCache& cache, void*& treeFile, CCommObj& object, CString& out,
                         const CMonitorThreshold& set) {
    if (!set.m_strText.IsEmpty()) {
        out = set.m_strText;
        return;
    }
    std::list<CReturn*> outputs;
    GetMonitorReturnList(object, cache, outputs, treeFile);
    std::string text;
    for (const CThresholdItem* item : set.m_conditions) {
        // The parameter name stands in as label unless a monitor return has the same name,
        // ignoring case.
        std::string label = item->m_strParamName.GetString();
        for (const CReturn* r : outputs)
            if (r->m_strName.CompareNoCase(item->m_strParamName) == 0) {
                label = r->m_strLabel.GetString();
                break;
            }
        const bool constant = IsConstantOperator(item->m_strOperator);
        const std::string op = item->m_strOperator.GetString();
        const std::string body =
            constant ? op : label + " " + op + " " + item->m_strValue.GetString();
        // A condition without a relation gives "[CPU > 90]"; one joined by "and" gives " and [CPU
        // > 90] ". A constant operator stands alone, without label or value, as in "[always]".
        if (item->m_strRelation.IsEmpty()) {
            text += "[" + body + "]";
        } else {
            const std::string relation = item->m_strRelation.GetString();
            text += " " + relation + " [" + (constant ? " " + op + " " : body) + "] ";
        }
    }
    out = text.c_str();
}

// Returns 1 when nothing had changed or the save ran to its end, and 0 at the first condition
// property that cannot be put. In that case the count, expression and update time are not written.
int SaveThresholdToKey(CCommObj& object, void*& key, CMonitorThreshold& set) {
    if (set.m_nChanged == 0) return 1;
    set.m_nChanged = 0;
    auto put = [&key](const std::string& name, const std::string& text) {
        vorn::VariableData value(text.c_str());
        return PutKeyProperty(key, name, value);
    };
    // Has to come before the text is emptied on the next line.
    put("zqthresholdremark", set.m_strText.GetString());
    set.m_strText = "";  // rebuilt for display
    std::list<std::string> relations;
    int i = 1;
    for (const CThresholdItem* item : set.m_conditions) {
        // Properties are numbered from 1, so the second condition is stored under zq_paramname2
        // and its siblings.
        const std::string n = std::to_string(i++);
        const std::string relation = StoredRelation(item->m_strRelation);
        if (!put("zq_relation" + n, relation) ||
            !put("zq_paramname" + n, item->m_strParamName.GetString()) ||
            !put("zq_operate" + n, item->m_strOperator.GetString()) ||
            !put("zq_paramvalue" + n, item->m_strValue.GetString()))
            return 0;
        // The expression is later built from these stored forms, in the order of the conditions.
        relations.push_back(relation);
    }
    put("zq_conditioncount", std::to_string(set.m_conditions.size()));
    put("zq_expression", BuildThresholdExpression(relations));
    object.SetUpdateTime(key);
    return 1;
}

namespace {
void SetText(CCommObj& object, CString& out, CPluginLabelCache& cache, void*& treeFile,
             const CMonitorThreshold& set, bool error) {
    // An object that still holds only its stream record shows the record's prepared text.
    auto* record = dynamic_cast<MonitorTaskRecord*>(object.m_pRecord.get());
    // All these tests must hold: once properties or conditions have been loaded, they take
    // precedence over the record's text.
    if (object.m_props.empty() && record != nullptr && object.m_nType == 1 &&
        set.m_conditions.empty()) {
        out = (error ? record->ErrorText() : record->WarningText()).c_str();
        return;
    }
    FormatThresholdText(cache, treeFile, object, out, set);
}
}  // namespace

void CCommObj::GetFirstThresholdText(CString& out, CPluginLabelCache& cache, void*& treeFile) {
    SetText(*this, out, cache, treeFile, PartsView().m_errorThreshold.View(), true);
}

void CCommObj::GetSecondThresholdText(CString& out, CPluginLabelCache& cache, void*& treeFile) {
    SetText(*this, out, cache, treeFile, PartsView().m_warningThreshold.View(), false);
}
