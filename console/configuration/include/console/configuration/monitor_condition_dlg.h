// CMonitorConditionDlg: the threshold page of the monitor parameter dialog (template 4057, a
// child page). Per level (warning, error) up to four rows of parameter, operator and value, the
// second to fourth joined to the one before by "and" or "or". The page shows a monitor's (or a
// type's default) sets, offers the operators that fit each parameter's data type, reads the
// shown rows back into the sets, and stores the shown sets as the type's default thresholds on
// the server and in the local tree file.
//
// The page never owns the sets: the owner sets m_pErrorSet and m_pWarningSet (null when the type
// has no stored defaults; the save then reads into two sets of its own). The parameter combos'
// item data points at the owner's ReturnFieldDef records, which outlive the page.
//
// Calling order of the owner: construct, Create as a child, FillParameterLists,
// ShowWarningSet, ShowErrorSet, RefreshOperatorLists, UpdateData(FALSE), set the owner, type
// name and sets; on OK: UpdateData(TRUE), check that row 0 of each level has a parameter, then
// ReadWarningSet and ReadErrorSet.
#pragma once

#include <array>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/common/condition.h"
#include "console/configuration/condition_struct.h"
#include "console/data/monitor_threshold.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/render/ds_back_buffer.h"

class CMonitorConditionOwner;

// Texts of the page.
constexpr int kTextRelationAnd = 33420;
constexpr int kTextRelationOr = 33185;
constexpr int kTextNoErrorCondition = 34214;
constexpr int kTextNoWarningCondition = 33942;
constexpr int kTextThresholdSaved = 33018;
constexpr int kTextThresholdSaveFailed = 34366;

class CMonitorConditionDlg : public CDSDialog, public CCondition {
public:
    static constexpr UINT kTemplate = 4057;
    // Control ids, per level in row order.
    static constexpr int kWarningParam[4] = {4026, 4002, 4007, 4010};
    static constexpr int kWarningOperator[4] = {4027, 4005, 4008, 4011};
    static constexpr int kWarningValue[4] = {4046, 4028, 4029, 4030};
    static constexpr int kWarningRelation[4] = {0, 4047, 4006, 4009};
    static constexpr int kErrorParam[4] = {4037, 4024, 4032, 4035};
    static constexpr int kErrorOperator[4] = {4038, 4025, 4033, 4036};
    static constexpr int kErrorValue[4] = {4039, 4040, 4041, 4042};
    static constexpr int kErrorRelation[4] = {0, 4023, 4031, 4034};
    static constexpr int kAddWarning = 4045;
    static constexpr int kRemoveWarning = 4004;
    static constexpr int kAddError = 4043;
    static constexpr int kRemoveError = 4044;
    static constexpr int kSaveAsDefault = 4048;
    static constexpr int kWarningCaption = 61226;
    static constexpr int kErrorCaption = 61227;
    // Level numbers of the display texts.
    static constexpr int kWarningLevel = 1;
    static constexpr int kErrorLevel = 2;

    CMonitorConditionDlg();
    ~CMonitorConditionDlg() override;

    // Creates the page as a child of `parent` (template 4057).
    BOOL CreatePage(CWnd* parent);

    // Fills the eight parameter combos with the return values (text: the label, else the name;
    // data: the record).
    void FillParameterLists(const std::list<ReturnFieldDef>& fields);
    void ShowWarningSet(const CMonitorThreshold& set);
    void ShowErrorSet(const CMonitorThreshold& set);
    // Refills each row's operator combo for the row's parameter, warning rows then error rows.
    void RefreshOperatorLists();
    // Read the shown rows of a level into the set's pending list, rebuild its text and commit
    // the conditions when they differ from the stored ones (position by position).
    void ReadWarningSet(CMonitorThreshold& set);
    void ReadErrorSet(CMonitorThreshold& set);

    // One row: show a condition, read it (FALSE when the parameter, a listed operator or the
    // relation is not selected), select item 0 wherever nothing is selected.
    void ShowConditionItem(CDSComboBox* relation, const CThresholdItem& item, CDSComboBox* param,
                           CDSComboBox* op, CDSEdit* value);
    BOOL ReadConditionItem(CThresholdItem& item, const CConditionStruct& row);
    void SelectRowDefaults(CConditionStruct& row);
    // The operators that fit the parameter's data type, the kept text put back (free text when
    // the new list lacks it).
    void FillOperatorList(CDSComboBox& op, CDSComboBox& param);

    // The four add and remove commands and the save (also reachable by the buttons).
    void OnAddWarningRow();
    void OnRemoveWarningRow();
    void OnAddErrorRow();
    void OnRemoveErrorRow();
    void OnSaveAsTypeDefault();

    const std::vector<std::unique_ptr<CConditionStruct>>& WarningRows() const {
        return m_warningRows;
    }
    const std::vector<std::unique_ptr<CConditionStruct>>& ErrorRows() const { return m_errorRows; }
    // The number of shown rows of a level.
    static int ShownCount(const std::vector<std::unique_ptr<CConditionStruct>>& rows);

    // The operator lists of a parameter data type ("text", exactly, or any other).
    static const std::vector<std::string>& OperatorsFor(const CString& dataType);

    CMonitorConditionOwner* m_pOwner = nullptr;
    std::string m_strTypeName;
    CMonitorThreshold* m_pErrorSet = nullptr;    // not owned
    CMonitorThreshold* m_pWarningSet = nullptr;  // not owned

    // Parameter combos: warning rows 0-3 then error rows 0-3; operators in the same order;
    // relations: warning rows 1-3 then error rows 1-3; values as the parameters.
    std::array<CDSComboBox, 8> m_cbParam;
    std::array<CDSComboBox, 8> m_cbOperator;
    std::array<CDSComboBox, 6> m_cbRelation;
    std::array<CDSEdit, 8> m_edValue;
    CDSButton m_btnAddWarning;
    CDSButton m_btnAddError;
    CDSButton m_btnRemoveError;
    CDSButton m_btnRemoveWarning;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Return and Escape are swallowed: they close neither the page nor its owner.
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnCancel() override {}
    void OnOK() override {}
    void OnPaint();
    // A parameter combo of either level changed: its row's operators are refilled.
    void OnParamChanged(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSet(std::vector<std::unique_ptr<CConditionStruct>>& rows,
                 const CMonitorThreshold& set);
    void ReadSet(std::vector<std::unique_ptr<CConditionStruct>>& rows, CMonitorThreshold& set,
                 int level);
    void AddRow(std::vector<std::unique_ptr<CConditionStruct>>& rows);
    void RemoveRow(std::vector<std::unique_ptr<CConditionStruct>>& rows);
    void ShowRow(CConditionStruct& row, bool show);
    void MakeRows();
    // The server part and the local part of the save; true when done.
    bool SaveDefaultsToServer(CMonitorThreshold& error, CMonitorThreshold& warning);
    bool SaveDefaultsToTree(CMonitorThreshold& error, CMonitorThreshold& warning);

    std::vector<std::unique_ptr<CConditionStruct>> m_errorRows;
    std::vector<std::unique_ptr<CConditionStruct>> m_warningRows;
    CDSBackBuffer m_paintBuffer;
};
