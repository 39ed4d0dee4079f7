/*
 * Gives the ticked monitors of one type a new warning and error threshold. Each level has four
 * rows of controls, of which the first is always in use and the others are shown on demand.
 * Choosing a type filters the tree, carries over ticks made while all types were listed, and loads
 * the type's parameters and default condition into the rows. Applying reads the shown rows into
 * one record per level and sends both; after the server accepts them, they are copied into the
 * console's own monitors.
 */
#include "console/configuration/modify_threshold.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "console/configuration/batch_tree.h"
#include "console/configuration/level_markers.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/monitor_threshold.h"
#include "console/data/threshold_record.h"

namespace {

// The operator's text is both shown and stored in the record, and a type's default operator must
// equal one of these texts exactly to be selected. The first entry is the preset of rows 1 to 3,
// so the order matters.
constexpr const char* kThresholdOperators[] = {
    "==", "!=", ">", "<", ">=", "<=", "contains", "!contains", "none", "always"};

// The text with its first "%s" marks filled in turn; the text is never used as a format.
std::string FillMarks(std::string text, std::initializer_list<std::string> values) {
    std::size_t at = 0;
    for (const std::string& value : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // The search goes on behind the inserted value, so a "%s" typed by the operator is not
        // filled in turn: "%s or %s" with "a%s" and "b" gives "a%s or b". Values left over when
        // the marks run out are dropped.
        at += value.size();
    }
    return text;
}

std::string SelectedText(CDSComboBox& combo) {
    const int n = combo.GetCurSel();
    CString text;
    // Without a selection the result is empty, which callers can't tell from an entry with empty
    // text; ReadLevel therefore checks the indexes as well.
    if (n >= 0) combo.GetLBText(n, text);
    return text.GetString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CModifyThreshold, CDSDialog)
ON_BN_CLICKED(CModifyThreshold::kApply, OnApply)
ON_CBN_SELCHANGE(CModifyThreshold::kTypeCombo, OnTypeChanged)
ON_BN_CLICKED(CModifyThreshold::kAddWarning, OnAddWarning)
ON_BN_CLICKED(CModifyThreshold::kRemoveWarning, OnRemoveWarning)
ON_BN_CLICKED(CModifyThreshold::kAddError, OnAddError)
ON_BN_CLICKED(CModifyThreshold::kRemoveError, OnRemoveError)
ON_WM_PAINT()
END_MESSAGE_MAP()

CModifyThreshold::CModifyThreshold() : CModifyThreshold(BatchDialogSource::DocumentSource()) {}

CModifyThreshold::CModifyThreshold(BatchDialogSource source)
    : CDSDialog(kTemplate, nullptr), m_source(std::move(source)) {}

// Compares whole names, with case. CollectTypes asks this before it adds a type, so a name listed
// here is missing from the combo and also from the tree of all types.
bool CModifyThreshold::IsOfferedType(const std::string& plugin) {
    static constexpr const char* kNeverOffered[] = {
        "WindowCustom",    "MonitorPassive", "QuorrelMonitor", "SyslogPassive",
        "SnmpTrapPassive", "UnixCustom",     "MorePassive"};
    return std::none_of(std::begin(kNeverOffered), std::end(kNeverOffered),
                        [&](const char* name) { return plugin == name; });
}

void CModifyThreshold::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTypeCombo, m_cbType);
    for (int level = 0; level < 2; ++level) {
        for (int row = 0; row < 4; ++row) {
            DDX_Control(pDX, kParam[level][row], m_cbParam[level][row]);
            DDX_Control(pDX, kOperator[level][row], m_cbOperator[level][row]);
            DDX_Control(pDX, kValue[level][row], m_edValue[level][row]);
            // Row 0 has no condition before it to be joined to, so its relation combo is never
            // attached to a control.
            if (row > 0) DDX_Control(pDX, kRelation[level][row], m_cbRelation[level][row]);
        }
    }
}

BOOL CModifyThreshold::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // Types come first, then their labels, then the combo and the tree: each step reads what the
    // one before it left in m_types.
    if (TreeData* root = m_source.root ? m_source.root() : nullptr) CollectTypes(root);
    for (MonitorInfo& type : m_types) type.label = m_source.TypeText(type.name, "", "zqlabel");
    m_strLastTypeText = GetDataHost().LoadText(kTextAllTypes);
    m_cbType.AddString(m_strLastTypeText.c_str());
    std::vector<std::string> texts;
    for (const MonitorInfo& type : m_types) texts.push_back(type.label + "-" + type.name);
    std::sort(texts.begin(), texts.end());
    for (const std::string& text : texts) m_cbType.AddString(text.c_str());
    m_cbType.SetCurSel(0);
    for (int level = 0; level < 2; ++level)
        for (int row = 1; row < 4; ++row) ShowRow(level, row, false);
    ClearConditionRows();

    CRect place;
    if (CWnd* placeholder = GetDlgItem(kTreePlace)) {
        placeholder->GetWindowRect(&place);
        // GetWindowRect gives screen coordinates, while a child window is created in its parent's
        // client coordinates.
        ScreenToClient(&place);
        placeholder->ShowWindow(SW_HIDE);
    }
    if (m_tree.Create(kBatchTreeStyle, place, this, kBatchTreeId)) RebuildTree();
    return TRUE;
}

// Descends through the nodes that are not monitors and adds each offered plugin to m_types once,
// leaving its label empty.
void CModifyThreshold::CollectTypes(TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) {
        if (child == nullptr) continue;
        if (child->m_nType != TreeData::kKindMonitor) {
            CollectTypes(child);
            continue;
        }
        CCommObj* object = m_source.Find(child->GetId().GetString());
        std::string plugin;
        if (object == nullptr || object->m_nType != TreeData::kKindMonitor ||
            !object->GetPluginName(plugin) || plugin.empty() || !IsOfferedType(plugin))
            continue;
        if (std::none_of(m_types.begin(), m_types.end(),
                         [&](const MonitorInfo& t) { return t.name == plugin; }))
            m_types.push_back({plugin, std::string()});
    }
}

// Fills the tree from m_strChosenType and m_carried, which must be set before the call. No chosen
// type shows the monitors of all offered types.
void CModifyThreshold::RebuildTree() {
    CDSTreeCtrl::Node* top = ResetBatchTree(m_tree, m_source);
    if (top == nullptr) return;
    FillBatchTree(
        m_tree, top, BatchNodeOf(top), m_source,
        [&](TreeData* node) {
            const std::string id = node->GetId().GetString();
            const std::string plugin = m_source.PluginOf(id);
            if (plugin.empty()) return BatchMonitorRule::kLeaveOut;
            if (m_strChosenType.empty())
                return std::any_of(m_types.begin(), m_types.end(),
                                   [&](const MonitorInfo& t) { return t.name == plugin; })
                           ? BatchMonitorRule::kInsert
                           : BatchMonitorRule::kLeaveOut;
            if (plugin != m_strChosenType) return BatchMonitorRule::kLeaveOut;
            // With nothing carried over, all monitors of the type appear unticked. Otherwise only
            // the carried ones appear, already ticked, so the tree holds just the operator's
            // earlier choice.
            if (m_carried.empty()) return BatchMonitorRule::kInsert;
            return m_carried.count(id) != 0 ? BatchMonitorRule::kInsertTicked
                                            : BatchMonitorRule::kLeaveOut;
        },
        true);
    m_tree.Expand(top, 2);
    m_tree.RecalcLayout();
    m_tree.Invalidate();
}

// Acts only when the text differs from the last one, so choosing the same type again keeps both
// the ticks and the typed conditions.
void CModifyThreshold::OnTypeChanged() {
    const std::string text = SelectedText(m_cbType);
    const std::string all = GetDataHost().LoadText(kTextAllTypes);
    if (text != m_strLastTypeText) {
        if (text == all) {
            m_strChosenType.clear();
            m_carried.clear();
            RebuildTree();
            ClearConditionRows();
        } else {
            // Ticks are taken over only when leaving the list of all types, and before the tree is
            // rebuilt. Moving from one type to another keeps that set: with a1, a2 and b1 ticked
            // among all types, choosing A shows a1 and a2, and then choosing B shows b1.
            if (m_strLastTypeText == all) {
                std::list<TreeData*> ticked;
                if (CDSTreeCtrl::Node* top = m_tree.GetRootItem())
                    CollectTickedOfKind(top->pChild, TreeData::kKindMonitor, ticked);
                m_carried.clear();
                for (TreeData* node : ticked) m_carried.insert(node->GetId().GetString());
            }
            auto type = std::find_if(m_types.begin(), m_types.end(), [&](const MonitorInfo& t) {
                // The text is label, one separator and name. For label "CPU" and name "X" it is
                // "CPU-X": the first 3 characters match the label and the rest from position 4 is
                // the name. The length check comes first because substr throws when its start lies
                // beyond the end.
                return text.size() > t.label.size() &&
                       text.compare(0, t.label.size(), t.label) == 0 &&
                       text.substr(t.label.size() + 1) == t.name;
            });
            if (type != m_types.end()) {
                m_strChosenType = type->name;
                RebuildTree();
                FillConditionRows();
            }
        }
    }
    m_strLastTypeText = text;
    if (CDSTreeCtrl::Node* top = m_tree.GetRootItem()) m_tree.Expand(top, 2);
}

void CModifyThreshold::ClearConditionRows() {
    for (int level = 0; level < 2; ++level) {
        for (int row = 0; row < 4; ++row) {
            for (CDSComboBox* combo :
                 {&m_cbParam[level][row], &m_cbOperator[level][row], &m_cbRelation[level][row]}) {
                // The relation combos of row 0 have no window, so they must be skipped here.
                if (combo->m_hWnd == nullptr) continue;
                combo->ResetContent(FALSE);
                combo->SetText("");
            }
        }
        m_edValue[level][0].SetWindowText("");
    }
}

// Loads the rows for m_strChosenType. The type's default parameter is preselected in all four rows
// of a level, but its default operator and value go to row 0 only.
void CModifyThreshold::FillConditionRows() {
    m_params.clear();
    // Without a typeOutputs function the loop runs over an empty container of the same type; the
    // call inside decltype is never carried out.
    for (const auto& [name, label] : m_source.typeOutputs ? m_source.typeOutputs(m_strChosenType)
                                                          : decltype(m_source.typeOutputs(""))())
        m_params.push_back({name, label});
    const std::string and_ = GetDataHost().LoadText(kTextRelationAnd),
                      or_ = GetDataHost().LoadText(kTextRelationOr);
    for (int level = 0; level < 2; ++level) {
        // Level 0 is warning and level 1 is error; OnApply relies on the same numbering when it
        // reads the levels.
        const std::string path = level == 0 ? "Threshold\\Warning" : "Threshold\\Error";
        const std::string name = m_source.TypeText(m_strChosenType, path, "zq_paramname1");
        const std::string op = m_source.TypeText(m_strChosenType, path, "zq_operate1");
        const std::string value = m_source.TypeText(m_strChosenType, path, "zq_paramvalue1");
        for (int row = 0; row < 4; ++row) {
            CDSComboBox& param = m_cbParam[level][row];
            param.ResetContent(FALSE);
            int chosen = -1;
            for (std::size_t i = 0; i < m_params.size(); ++i) {
                const int n = param.AddString(m_params[i].label.c_str());
                // If several parameters bear the default name, the first one stays selected.
                if (m_params[i].name == name && chosen < 0) chosen = n;
            }
            param.SetCurSel(chosen);
            if (chosen < 0) param.SetText("");
            CDSComboBox& oper = m_cbOperator[level][row];
            oper.ResetContent(FALSE);
            // Row 0 stays unselected when the type's default operator is not in the list, so
            // applying is refused until one is picked. The other rows start on the first operator.
            int chosenOp = row == 0 ? -1 : 0;
            for (const char* text : kThresholdOperators) {
                const int n = oper.AddString(text);
                if (row == 0 && op == text) chosenOp = n;
            }
            oper.SetCurSel(chosenOp);
            if (chosenOp < 0) oper.SetText("");
            if (row > 0) {
                CDSComboBox& relation = m_cbRelation[level][row];
                relation.ResetContent(FALSE);
                // "And" must be added before "or": ReadLevel takes index 1 as "or" and anything
                // else as "and", since the shown words come from loaded texts.
                relation.AddString(and_.c_str());
                relation.AddString(or_.c_str());
                relation.SetCurSel(0);
            }
        }
        m_edValue[level][0].SetWindowText(value.c_str());
    }
}

// Changes visibility only. A hidden row keeps its contents and has them again when shown, but
// ReadLevel skips it meanwhile.
void CModifyThreshold::ShowRow(int level, int row, bool shown) {
    for (int id :
         {kRelation[level][row], kParam[level][row], kOperator[level][row], kValue[level][row]})
        if (CWnd* control = id != 0 ? GetDlgItem(id) : nullptr)
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

bool CModifyThreshold::IsRowShown(int level, int row) {
    if (row == 0) return true;
    CWnd* relation = GetDlgItem(kRelation[level][row]);
    // The relation combo stands for its whole row. Windows reports a control as visible only if
    // its parents are visible too, so the answer for rows 1 to 3 holds only while the dialog
    // itself is on screen.
    return relation != nullptr && relation->IsWindowVisible();
}

// Shows the first hidden row; when all four are in use, nothing happens.
void CModifyThreshold::ShowNextRow(int level) {
    for (int row = 1; row < 4; ++row)
        if (!IsRowShown(level, row)) {
            ShowRow(level, row, true);
            return;
        }
}

void CModifyThreshold::HideLastRow(int level) {
    // Going from the bottom up keeps the shown rows together, and stopping at 1 means row 0 can't
    // be removed.
    for (int row = 3; row >= 1; --row)
        if (IsRowShown(level, row)) {
            ShowRow(level, row, false);
            return;
        }
}

// Turns the shown rows of one level into a record with its description and expression. On false
// the outputs may be partly filled and must not be used. An empty value is accepted; a missing
// parameter or operator is not.
bool CModifyThreshold::ReadLevel(int level, ThresholdRecord& out, std::string& description) {
    out = ThresholdRecord();
    description.clear();
    std::list<std::string> relations;
    for (int row = 0; row < 4; ++row) {
        if (!IsRowShown(level, row)) continue;
        const std::string label = SelectedText(m_cbParam[level][row]);
        const std::string op = SelectedText(m_cbOperator[level][row]);
        if (m_cbParam[level][row].GetCurSel() < 0 || m_cbOperator[level][row].GetCurSel() < 0)
            return false;
        auto param = std::find_if(m_params.begin(), m_params.end(),
                                  [&](const TypeValue& p) { return p.label == label; });
        CString valueText;
        m_edValue[level][row].GetWindowText(valueText);
        const std::string value = valueText.GetString();
        std::string relation;
        if (row == 0) {
            // Parameter "Load", operator ">" and value "90" give "[Load>90]"; later rows are
            // appended with the loaded "and" or "or" text.
            description = "[" + label + op + value + "]";
        } else {
            relation = m_cbRelation[level][row].GetCurSel() == 1 ? "or" : "and";
            description +=
                FillMarks(GetDataHost().LoadText(relation == "or" ? kTextMoreOr : kTextMoreAnd),
                          {label, op, value});
        }
        // Each shown row adds one entry, empty for row 0, so the expression is built from as many
        // relations as there are conditions.
        relations.push_back(relation);
        out.m_conditions.push_back(
            {param != m_params.end() ? param->name : std::string(), value, op, relation});
    }
    out.m_strText = description;
    out.m_strExpression = BuildThresholdExpression(relations);
    return true;
}

void CModifyThreshold::OnApply() {
    m_ids.clear();
    if (CDSTreeCtrl::Node* top = m_tree.GetRootItem()) CollectTickedLeafIds(top->pChild, m_ids);
    // A type must be chosen because the rows hold one type's parameters; they are cleared when the
    // combo returns to all types.
    if (SelectedText(m_cbType) == GetDataHost().LoadText(kTextAllTypes)) {
        ShowNoticeBox(GetDataHost().LoadText(kTextChooseType), std::string(), 0);
        return;
    }
    if (m_ids.empty()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNothingTicked), std::string(), 0);
        return;
    }
    ThresholdRecord warning, error;
    std::string warningText, errorText;
    // A shown row without its parameter or operator would go out as an empty condition to
    // every ticked monitor.
    if (!ReadLevel(0, warning, warningText) || !ReadLevel(1, error, errorText)) {
        ShowNoticeBox(GetDataHost().LoadText(kTextIncompleteRow), std::string(), 0);
        return;
    }
    Send(warning, error);
}

void CModifyThreshold::Send(const ThresholdRecord& warning, const ThresholdRecord& error) {
    std::vector<std::uint8_t> payload;
    bool connected = false;
    int result = 0;
    // If the payload can't be built, nothing is sent, connected stays false and the operator sees
    // outcome 0.
    if (BuildThresholdPayload(warning, error, m_ids, payload) == 1 && m_source.send)
        result = m_source.send("BatchModifyThreshold", payload, connected);
    if (connected && result == 1) {
        CMonitorThreshold warningSet, errorSet;
        CMonitorThreshold::AssignFromRecord(warningSet, warning);
        CMonitorThreshold::AssignFromRecord(errorSet, error);
        for (const std::string& id : m_ids) {
            CCommObj* object = m_source.Find(id);
            if (object == nullptr) continue;
            // Both thresholds are replaced under one hold of the lock, so other code that takes it
            // never sees a new error threshold beside an old warning one. The lock ends with each
            // pass, so none of these locks is still held when the notices are pushed.
            std::lock_guard<CompactRecursiveMutex> lock(object->m_propLock);
            CMonitorThreshold::CopyFrom(*object->Parts().m_errorThreshold, errorSet);
            CMonitorThreshold::CopyFrom(*object->Parts().m_warningThreshold, warningSet);
        }
        PushTrackNotices(m_ids, "MONITOR:UPDATE", m_source.Server(), m_source.push);
    }
    const int outcome = connected ? result : 0;
    ShowNoticeBox(GetDataHost().LoadText(BatchOutcomeTextId(outcome)), std::string(),
                  BatchOutcomeBoxType(outcome));
}

// PaintLevelMarkers calls BeginPaint and EndPaint itself, so this handler must not open a paint
// context of its own: the first BeginPaint clears the update region and the second would have
// nothing left to paint.
void CModifyThreshold::OnPaint() {
    PaintLevelMarkers(*this, m_paintBuffer, kWarningCaption, kErrorCaption);
}
