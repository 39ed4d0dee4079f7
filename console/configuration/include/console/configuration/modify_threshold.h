// CModifyThreshold (template 4070, command 61218): the same warning and error conditions for
// many monitors of one type at once. The type combo switches between the all-types view (every
// offered monitor) and a type view (that type's monitors; the monitors ticked when the operator
// left the all-types view come along ticked); up to four rows per level of relation, parameter,
// operator and value. Apply sends "BatchModifyThreshold" with both sets and the ticked ids, and
// once the server accepted it copies the sets into the console's monitors and tells their task
// servers ("MONITOR:UPDATE"). The dialog stays open after applying.
#pragma once

#include <array>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "console/configuration/batch_dialog_source.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class ThresholdRecord;

class CModifyThreshold : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4070;
    static constexpr UINT kCommand = 61218;
    static constexpr int kTypeCombo = 4098;
    static constexpr int kTreePlace = 4037;
    static constexpr int kAddWarning = 4105, kRemoveWarning = 21002, kAddError = 4003,
                         kRemoveError = 4004, kApply = 4099;
    static constexpr int kWarningCaption = 61226, kErrorCaption = 61227;
    static constexpr int kTextAllTypes = 33044;
    static constexpr int kTextRelationAnd = 33420, kTextRelationOr = 33185;
    static constexpr int kTextChooseType = 33659;
    static constexpr int kTextNothingTicked = 34688;
    static constexpr int kTextIncompleteRow = 34076;
    static constexpr int kTextMoreOr = 34813, kTextMoreAnd = 32909;
    // Per level (warning, error) and row: the controls. Row 0 has no relation.
    static constexpr std::array<std::array<int, 4>, 2> kParam{
        {{4067, 4070, 4073, 4077}, {4083, 4086, 4088, 4091}}};
    static constexpr std::array<std::array<int, 4>, 2> kOperator{
        {{4068, 4071, 4074, 4078}, {4084, 4097, 4089, 4092}}};
    static constexpr std::array<std::array<int, 4>, 2> kValue{
        {{4111, 4112, 4007, 4008}, {4009, 4010, 4011, 4012}}};
    static constexpr std::array<std::array<int, 4>, 2> kRelation{
        {{0, 4080, 4081, 4082}, {0, 4094, 4095, 4096}}};

    struct MonitorInfo {
        std::string name;
        std::string label;
    };
    struct TypeValue {
        std::string name;
        std::string label;
    };

    CModifyThreshold();
    explicit CModifyThreshold(BatchDialogSource source);
    ~CModifyThreshold() override = default;

    BOOL OnInitDialog() override;

    // Monitor types the dialog never offers (passive and custom kinds).
    static bool IsOfferedType(const std::string& plugin);

    // Reads the shown rows of one level (0 warning, 1 error) into a set: its description and
    // conditions. False when a shown row lacks its parameter or operator.
    bool ReadLevel(int level, ThresholdRecord& out, std::string& description);

    CDSTreeCtrl m_tree;
    CDSComboBox m_cbType;
    std::array<std::array<CDSComboBox, 4>, 2> m_cbParam;
    std::array<std::array<CDSComboBox, 4>, 2> m_cbOperator;
    std::array<std::array<CDSEdit, 4>, 2> m_edValue;
    std::array<std::array<CDSComboBox, 4>, 2> m_cbRelation;  // [level][0] unused
    std::string m_strChosenType;
    std::vector<MonitorInfo> m_types;
    std::string m_strLastTypeText;
    std::list<std::string> m_ids;  // the ticked monitors of the last apply
    std::vector<TypeValue> m_params;
    std::set<std::string> m_carried;  // ticked when the all-types view was left

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTypeChanged();
    void OnAddWarning() { ShowNextRow(0); }
    void OnRemoveWarning() { HideLastRow(0); }
    void OnAddError() { ShowNextRow(1); }
    void OnRemoveError() { HideLastRow(1); }
    void OnApply();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void CollectTypes(TreeData* node);
    void RebuildTree();
    void FillConditionRows();
    void ClearConditionRows();
    void ShowRow(int level, int row, bool shown);
    bool IsRowShown(int level, int row);
    void ShowNextRow(int level);
    void HideLastRow(int level);
    void Send(const ThresholdRecord& warning, const ThresholdRecord& error);

    BatchDialogSource m_source;
    CDSBackBuffer m_paintBuffer;
};
