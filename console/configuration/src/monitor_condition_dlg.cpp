#include "console/configuration/monitor_condition_dlg.h"

#include <cstring>

#include "arborstore/arborstore.h"
#include "console/configuration/level_markers.h"
#include "console/configuration/monitor_condition_owner.h"
#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/threshold_text.h"

namespace {

// The operators a parameter's data type offers: "text" (exactly) compares by contents, every
// other type by value.
const std::vector<std::string> kTextOperators{"contains", "!contains", "none", "always"};
const std::vector<std::string> kValueOperators{"==", "!=", ">", "<", ">=", "<=", "none", "always"};

// Where a level's dot is drawn: the caption's rectangle 20 pixels to the left, 5 taller.

// The warning set and the error set of a type's defaults, under PluginData.
std::string ThresholdPath(const std::string& type, const char* level) {
    return type + "\\Threshold\\" + level;
}

// A copy of `set` that the save may write: SaveThresholdToKey writes only changed sets and
// clears the flag and text it writes, which must stay the owner's.
void CopyForSave(CMonitorThreshold& copy, const CMonitorThreshold& set) {
    CMonitorThreshold::CopyFrom(copy, set);
    copy.m_strText = set.m_strText;
    copy.m_nChanged = 1;
}

CString SelectedText(const CDSComboBox& combo) {
    CString text;
    const int sel = combo.GetCurSel();
    if (sel >= 0) combo.GetLBText(sel, text);
    return text;
}

const ReturnFieldDef* SelectedField(const CDSComboBox& combo) {
    const int sel = combo.GetCurSel();
    if (sel < 0) return nullptr;
    return reinterpret_cast<const ReturnFieldDef*>(combo.GetItemData(sel));
}

}  // namespace

BEGIN_MESSAGE_MAP(CMonitorConditionDlg, CDSDialog)
ON_BN_CLICKED(CMonitorConditionDlg::kAddWarning, OnAddWarningRow)
ON_BN_CLICKED(CMonitorConditionDlg::kRemoveWarning, OnRemoveWarningRow)
ON_BN_CLICKED(CMonitorConditionDlg::kAddError, OnAddErrorRow)
ON_BN_CLICKED(CMonitorConditionDlg::kRemoveError, OnRemoveErrorRow)
ON_BN_CLICKED(CMonitorConditionDlg::kSaveAsDefault, OnSaveAsTypeDefault)
ON_CONTROL_RANGE(CBN_SELCHANGE, 4002, 4039, OnParamChanged)
ON_WM_PAINT()
END_MESSAGE_MAP()

CMonitorConditionDlg::CMonitorConditionDlg() : CDSDialog(kTemplate, nullptr) {}

CMonitorConditionDlg::~CMonitorConditionDlg() = default;

BOOL CMonitorConditionDlg::CreatePage(CWnd* parent) { return Create(kTemplate, parent); }

void CMonitorConditionDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(pDX, kWarningParam[i], m_cbParam[i]);
        DDX_Control(pDX, kErrorParam[i], m_cbParam[4 + i]);
        DDX_Control(pDX, kWarningOperator[i], m_cbOperator[i]);
        DDX_Control(pDX, kErrorOperator[i], m_cbOperator[4 + i]);
        DDX_Control(pDX, kWarningValue[i], m_edValue[i]);
        DDX_Control(pDX, kErrorValue[i], m_edValue[4 + i]);
    }
    for (int i = 1; i < 4; ++i) {
        DDX_Control(pDX, kWarningRelation[i], m_cbRelation[i - 1]);
        DDX_Control(pDX, kErrorRelation[i], m_cbRelation[2 + i]);
    }
    DDX_Control(pDX, kAddWarning, m_btnAddWarning);
    DDX_Control(pDX, kAddError, m_btnAddError);
    DDX_Control(pDX, kRemoveError, m_btnRemoveError);
    DDX_Control(pDX, kRemoveWarning, m_btnRemoveWarning);
}

BOOL CMonitorConditionDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    return CDSDialog::PreTranslateMessage(msg);
}

BOOL CMonitorConditionDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const std::string andWord = GetDataHost().LoadText(kTextRelationAnd),
                      orWord = GetDataHost().LoadText(kTextRelationOr);
    for (CDSComboBox& relation : m_cbRelation) {
        relation.AddString(andWord.c_str());
        relation.AddString(orWord.c_str());
        relation.SetCurSel(0);
    }
    MakeRows();
    UpdateData(FALSE);
    return TRUE;
}

void CMonitorConditionDlg::MakeRows() {
    m_warningRows.clear();
    m_errorRows.clear();
    for (int level = 0; level < 2; ++level) {
        auto& rows = level == 0 ? m_warningRows : m_errorRows;
        for (int i = 0; i < 4; ++i) {
            auto row = std::make_unique<CConditionStruct>();
            row->m_nIndex = i;
            row->m_pParam = &m_cbParam[level * 4 + i];
            row->m_pOperator = &m_cbOperator[level * 4 + i];
            row->m_pValue = &m_edValue[level * 4 + i];
            row->m_pRelation = i == 0 ? nullptr : &m_cbRelation[level * 3 + i - 1];
            row->m_bShown = 1;
            rows.push_back(std::move(row));
        }
    }
}

void CMonitorConditionDlg::FillParameterLists(const std::list<ReturnFieldDef>& fields) {
    for (CDSComboBox& param : m_cbParam) {
        param.ResetContent(FALSE);
        for (const ReturnFieldDef& field : fields) {
            const CString& text = field.m_strLabel.IsEmpty() ? field.m_strName : field.m_strLabel;
            const int n = param.AddString(text.GetString());
            if (n >= 0) param.SetItemData(n, reinterpret_cast<DWORD_PTR>(&field));
        }
    }
}

const std::vector<std::string>& CMonitorConditionDlg::OperatorsFor(const CString& dataType) {
    return std::strcmp(dataType.GetString(), "text") == 0 ? kTextOperators : kValueOperators;
}

void CMonitorConditionDlg::FillOperatorList(CDSComboBox& op, CDSComboBox& param) {
    if (param.GetCurSel() < 0) param.SetCurSel(0);
    if (param.GetCount() == 0) return;
    const ReturnFieldDef* field = SelectedField(param);
    const CString kept = op.GetText();
    op.ResetContent(FALSE);
    for (const std::string& name : OperatorsFor(field ? field->m_strDataType : CString()))
        op.AddString(name.c_str());
    op.SetText(kept.GetString());
}

void CMonitorConditionDlg::RefreshOperatorLists() {
    for (int i = 0; i < 8; ++i) FillOperatorList(m_cbOperator[i], m_cbParam[i]);
}

void CMonitorConditionDlg::OnParamChanged(UINT id) {
    for (int i = 0; i < 4; ++i) {
        if (static_cast<int>(id) == kWarningParam[i])
            FillOperatorList(m_cbOperator[i], m_cbParam[i]);
        if (static_cast<int>(id) == kErrorParam[i])
            FillOperatorList(m_cbOperator[4 + i], m_cbParam[4 + i]);
    }
}

void CMonitorConditionDlg::ShowRow(CConditionStruct& row, bool show) {
    const int command = show ? SW_SHOW : SW_HIDE;
    for (CWnd* control : {static_cast<CWnd*>(row.m_pParam), static_cast<CWnd*>(row.m_pOperator),
                          static_cast<CWnd*>(row.m_pValue), static_cast<CWnd*>(row.m_pRelation)})
        if (control != nullptr && control->m_hWnd != nullptr) control->ShowWindow(command);
}

void CMonitorConditionDlg::ShowSet(std::vector<std::unique_ptr<CConditionStruct>>& rows,
                                   const CMonitorThreshold& set) {
    const std::size_t count = set.m_conditions.size();
    for (auto& row : rows) {
        const bool shown = row->m_nIndex == 0 || static_cast<std::size_t>(row->m_nIndex) < count;
        row->m_bShown = shown ? 1 : 0;
        ShowRow(*row, shown);
    }
    std::size_t k = 0;
    for (const CThresholdItem* item : set.m_conditions) {
        if (k >= rows.size()) break;  // four rows: a longer set shows its first four
        CConditionStruct& row = *rows[k++];
        ShowConditionItem(row.m_pRelation, *item, row.m_pParam, row.m_pOperator, row.m_pValue);
    }
}

void CMonitorConditionDlg::ShowWarningSet(const CMonitorThreshold& set) {
    ShowSet(m_warningRows, set);
}

void CMonitorConditionDlg::ShowErrorSet(const CMonitorThreshold& set) { ShowSet(m_errorRows, set); }

void CMonitorConditionDlg::ShowConditionItem(CDSComboBox* relation, const CThresholdItem& item,
                                             CDSComboBox* param, CDSComboBox* op, CDSEdit* value) {
    if (relation != nullptr) {
        const std::string andWord = GetDataHost().LoadText(kTextRelationAnd);
        const bool isAnd = item.m_strRelation.CompareNoCase(andWord.c_str()) == 0;
        relation->SetText((isAnd ? andWord : GetDataHost().LoadText(kTextRelationOr)).c_str());
    }
    for (int i = 0; i < param->GetCount(); ++i) {
        auto* field = reinterpret_cast<const ReturnFieldDef*>(param->GetItemData(i));
        if (field != nullptr && field->m_strName == item.m_strParamName) {
            param->SetCurSel(i);
            break;
        }
    }
    op->SetText(item.m_strOperator.GetString());
    value->SetWindowText(item.m_strValue.GetString());
}

BOOL CMonitorConditionDlg::ReadConditionItem(CThresholdItem& item, const CConditionStruct& row) {
    const ReturnFieldDef* field = SelectedField(*row.m_pParam);
    if (field == nullptr) return FALSE;
    item.m_strParamName = field->m_strName;
    if (row.m_pOperator->GetCurSel() < 0) return FALSE;  // free text is not an operator
    item.m_strOperator = SelectedText(*row.m_pOperator);
    row.m_pValue->GetWindowText(item.m_strValue);
    if (row.m_pRelation != nullptr) {
        if (row.m_pRelation->GetCurSel() < 0) return FALSE;
        item.m_strRelation = SelectedText(*row.m_pRelation);
    } else {
        item.m_strRelation = "";
    }
    return TRUE;
}

void CMonitorConditionDlg::SelectRowDefaults(CConditionStruct& row) {
    for (CDSComboBox* combo : {row.m_pParam, row.m_pOperator, row.m_pRelation})
        if (combo != nullptr && combo->GetCurSel() < 0 && combo->GetCount() > 0)
            combo->SetCurSel(0);
}

void CMonitorConditionDlg::ReadSet(std::vector<std::unique_ptr<CConditionStruct>>& rows,
                                   CMonitorThreshold& set, int level) {
    set.ClearEdited();
    for (const auto& row : rows) {
        if (!row->m_bShown) continue;
        auto item = std::make_unique<CThresholdItem>();
        if (ReadConditionItem(*item, *row)) set.m_edited.push_back(item.release());
    }
    static const std::list<ReturnFieldDef> kNoFields;
    CMonitorThreshold::FormatText(set, m_pOwner ? m_pOwner->GetReturnFields() : kNoFields, level);
    CMonitorThreshold::ApplyEdited(set);
}

void CMonitorConditionDlg::ReadWarningSet(CMonitorThreshold& set) {
    ReadSet(m_warningRows, set, kWarningLevel);
}

void CMonitorConditionDlg::ReadErrorSet(CMonitorThreshold& set) {
    ReadSet(m_errorRows, set, kErrorLevel);
}

int CMonitorConditionDlg::ShownCount(const std::vector<std::unique_ptr<CConditionStruct>>& rows) {
    int shown = 0;
    for (const auto& row : rows) shown += row->m_bShown ? 1 : 0;
    return shown;
}

void CMonitorConditionDlg::AddRow(std::vector<std::unique_ptr<CConditionStruct>>& rows) {
    UpdateData(TRUE);
    for (auto& row : rows) {
        if (row->m_nIndex == 0 || row->m_bShown) continue;
        row->m_bShown = 1;
        ShowRow(*row, true);
        SelectRowDefaults(*row);
        break;
    }
    UpdateData(FALSE);
}

void CMonitorConditionDlg::RemoveRow(std::vector<std::unique_ptr<CConditionStruct>>& rows) {
    UpdateData(TRUE);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        CConditionStruct& row = **it;
        if (row.m_nIndex == 0 || !row.m_bShown) continue;
        row.m_bShown = 0;  // keeps its selections and value for when it is added back
        ShowRow(row, false);
        break;
    }
    UpdateData(FALSE);
    Invalidate();
}

void CMonitorConditionDlg::OnAddWarningRow() { AddRow(m_warningRows); }
void CMonitorConditionDlg::OnRemoveWarningRow() { RemoveRow(m_warningRows); }
void CMonitorConditionDlg::OnAddErrorRow() { AddRow(m_errorRows); }
void CMonitorConditionDlg::OnRemoveErrorRow() { RemoveRow(m_errorRows); }

void CMonitorConditionDlg::OnSaveAsTypeDefault() {
    UpdateData(TRUE);
    // A type without stored defaults gives the page no sets: the save reads into its own.
    CMonitorThreshold ownError, ownWarning;
    CMonitorThreshold& error = m_pErrorSet ? *m_pErrorSet : ownError;
    CMonitorThreshold& warning = m_pWarningSet ? *m_pWarningSet : ownWarning;
    ReadErrorSet(error);
    ReadWarningSet(warning);
    auto notice = [this](const std::string& text) {
        if (m_pOwner)
            m_pOwner->ShowNotice(text);
        else
            CMonitorConditionOwner::ShowNoticeByDefault(text);
    };
    if (error.m_conditions.empty()) {
        notice(GetDataHost().LoadText(kTextNoErrorCondition));
        return;
    }
    if (warning.m_conditions.empty()) {
        notice(GetDataHost().LoadText(kTextNoWarningCondition));
        return;
    }
    const bool server = SaveDefaultsToServer(error, warning);
    SaveDefaultsToTree(error, warning);
    // "Saved" only when the server has the defaults: the local file alone is a cache that the
    // next refresh from the server overwrites.
    if (server) {
        const std::string text = GetDataHost().LoadText(kTextThresholdSaved);
        if (m_pOwner)
            m_pOwner->ShowStatusText(text);
        else
            CMonitorConditionOwner::ShowStatusTextByDefault(text);
    } else {
        notice(GetDataHost().LoadText(kTextThresholdSaveFailed));
    }
}

bool CMonitorConditionDlg::SaveDefaultsToServer(CMonitorThreshold& error,
                                                CMonitorThreshold& warning) {
    if (m_strTypeName.empty()) return false;
    CDataHost& host = GetDataHost();
    const std::string address = host.GetServerAddress();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "PluginData", address) != 1) return false;
    void*& key = lease.Key();
    if (ReopenOrCreateSubKey(key, "", 8) != 1) return false;
    std::string clientGuid;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        clientGuid = app->GetDataDocument().GetClientGuid();
    CCommObj stamp(SharedText(address), host.GetWebPort(), SharedText(clientGuid));
    for (auto [set, level] : {std::pair{&error, "Error"}, std::pair{&warning, "Warning"}}) {
        if (ReopenOrCreateSubKey(key, ThresholdPath(m_strTypeName, level), 8) != 1) return false;
        CMonitorThreshold copy;
        CopyForSave(copy, *set);
        if (SaveThresholdToKey(stamp, key, copy) == 0) return false;
    }
    return true;
}

bool CMonitorConditionDlg::SaveDefaultsToTree(CMonitorThreshold& error,
                                              CMonitorThreshold& warning) {
    if (m_strTypeName.empty()) return false;
    void*& file = GetDataHost().GetLocalTreeFile();
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(file, key, "PluginData", "", 8) != 1) {
        ARB_CloseARBHandle(key);  // a failed open may still hold a handle
        return false;
    }
    bool done = true;
    for (auto [set, level] : {std::pair{&error, "Error"}, std::pair{&warning, "Warning"}}) {
        // The local file is a copy of the server's: its keys are never made here.
        if (ARB_ReopenSubKey(key, ThresholdPath(m_strTypeName, level), 8) != 1 ||
            SaveThresholdToTree(key, *set) != 1) {
            done = false;
            break;
        }
    }
    ARB_CloseARBHandle(key);
    return done;
}

void CMonitorConditionDlg::OnPaint() {
    PaintLevelMarkers(*this, m_paintBuffer, kWarningCaption, kErrorCaption);
}
